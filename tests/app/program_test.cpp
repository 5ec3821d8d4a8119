// Start-up, menus, status line, command dispatch and the exit question.
#include "support/program_fixture.h"

#include "core/commands.h"
#include "subject/user_info_dialog.h"
#include "tv/menu.h"
#include "tv/status_line.h"

#include <csignal>
#include <map>
#include <sys/resource.h>

namespace kestrova::uitest {
namespace {

// The tests load the scripted terminal with keys, clicks, resizes and checkpoints first, then
// start the program or a dialog, which takes the script in order until a key ends it. A checkpoint
// looks at the screen as drawn at that point of the script, so most expectations are read from
// recorded screens after the run. The terminal and the program state belong to the fixture; the
// state outlives the run, so the tests can read what the program left in it. RunProgram covers
// start-up to exit code, while tests that call StartApp work on the application object itself.
TEST_F(ProgramTest, LeavingRightAfterStartAsksNothing) {
    Seen seen;
    term.checkpoint(seen.Record()).key(tv::kbAltX);
    EXPECT_EQ(RunProgram(term, state, TestOptions()), 0);
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 1u);
    // Nothing was entered, so the results count as saved and Alt-X has nothing to ask about.
    EXPECT_EQ(state.subject.ResultsSaved, 1);
    EXPECT_EQ(state.subject.DateText, "03-07-2026") << "start-up puts today's date in";
}

TEST_F(ProgramTest, MenuBarAndStatusLineAsSpecified) {
    std::string top, bottom;
    term.checkpoint([&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            // Rows count from 0, so 24 is the last of 25 rows, where the status line stands.
            top = screen.rowUtf8(0);
            bottom = screen.rowUtf8(24);
        })
        .key(tv::kbAltX);
    RunProgram(term, state, TestOptions());
    // The position of the last non-blank plus one is the length to keep. On a blank row npos + 1
    // wraps to 0, which gives an empty text and a plain mismatch.
    EXPECT_EQ(top.substr(0, top.find_last_not_of(' ') + 1),
              "  ≡  Kestrova  Results  Windows  Options");
    EXPECT_EQ(bottom.substr(0, bottom.find_last_not_of(' ') + 1),
              " F1 Help  F2 Save Results  F3 Retrieve Results  Alt-X Quit │ Hi, :)");
}

TEST_F(ProgramTest, KestrovaMenuShowsItsItemsAndTheHintOfTheHighlightedOne) {
    std::string screenText;
    std::string bottom;
    // The hot key of this menu is T, not K. The checkpoint runs while the menu is open; the two
    // Esc keys then back out of it before Alt-X.
    term.key(Alt('t'))
        .checkpoint([&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            screenText = screen.textUtf8();
            bottom = screen.rowUtf8(24);
        })
        .key(tv::kbEsc)
        .key(tv::kbEsc)
        .key(tv::kbAltX);
    RunProgram(term, state, TestOptions());
    for (const char* item :
         {"User Information", "Alt-U", "New User", "Alt-N", "Strength", "Flexibility", "Endurance",
          "Body Fat Measurements", "Circumference Measurements", "Alt-M", "Data Entry Form",
          "Alt-A", "Print test taking form", "Exit program", "Alt-X"})
        EXPECT_NE(screenText.find(item), std::string::npos) << item;
    // While a menu is open, the hint of the highlighted item follows the bar in the status row.
    // The first item is highlighted on opening.
    EXPECT_NE(bottom.find("│ Set user information, do this first"), std::string::npos) << bottom;
    // The open menu switches the status line to another set of items, so the F2 entry of the
    // normal set must be gone.
    EXPECT_EQ(bottom.find("F2 Save Results"), std::string::npos) << "set 1000..65534";
}

TEST_F(ProgramTest, AltSpaceOpensTheSystemMenu) {
    std::string bottom;
    Seen seen;
    term.key(tv::kbAltSpace)
        .checkpoint([&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            // The rectangle's right and bottom edges are exclusive: columns 0 to 8 and rows 1 to
            // 3, which is the 9 by 3 box drawn here.
            EXPECT_TRUE(tvtest::snapshotIs(screen, tv::Rect(0, 1, 9, 4), R"(
┌───────┐
│ About │
└───────┘)"));
            bottom = screen.rowUtf8(24);
        })
        .key(tv::kbEnter)
        .checkpoint(seen.Record())
        .key(tv::kbEnter)
        .key(tv::kbAltX);
    EXPECT_EQ(RunProgram(term, state, TestOptions()), 0);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_NE(bottom.find("│ Copyright information"), std::string::npos) << bottom;
    // Stops the test here if the screen was not recorded, because the next check looks at index 0.
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Kestrova v4.0.1")) << "the About box";
}

TEST_F(ProgramTest, OpeningUserInformationThenLeavingAsksAndYesLeaves) {
    Seen seen;
    // Opening the dialog is enough to make unsaved results: even after Esc, HaveResults is 1 and
    // ResultsSaved is 0, which is what makes Alt-X ask.
    term.key(tv::kbAltU)
        .checkpoint(seen.Record())
        .key(tv::kbEsc) // Cancel still completes the user information
        .key(tv::kbAltX)
        .checkpoint(seen.Record())
        .key(tv::kbEnter); // Yes has the focus
    EXPECT_EQ(RunProgram(term, state, TestOptions()), 0);
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "Your Name"));
    EXPECT_TRUE(seen.Shows(1, "Current results will be lost.")) << seen.screens[1];
    EXPECT_TRUE(seen.Shows(1, "Warning"));
    // The answer stays in the state after the program has ended. Yes means leaving without a save,
    // so ResultsSaved must still be 0 below.
    EXPECT_EQ(state.ExitAnswer, tv::cmYes);
    EXPECT_EQ(state.subject.UserInfoComplete, 1);
    EXPECT_EQ(state.subject.HaveResults, 1);
    EXPECT_EQ(state.subject.ResultsSaved, 0) << "nothing saved";
}

TEST_F(ProgramTest, EscOnTheQuestionReturnsAndTheNextQuitAsksAgain) {
    Seen seen;
    term.key(tv::kbAltU)
        .key(tv::kbEsc)
        .key(tv::kbAltX)
        .key(tv::kbEsc) // back to the menus
        .checkpoint(seen.Record())
        .key(tv::kbAltX)
        .checkpoint(seen.Record())
        .key('y');
    EXPECT_EQ(RunProgram(term, state, TestOptions()), 0);
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 2u);
    // The first screen is taken after Esc: the question is gone, and the program's name still on
    // the screen shows that it runs on.
    EXPECT_FALSE(seen.Shows(0, "Current results will be lost"));
    EXPECT_TRUE(seen.Shows(0, "Kestrova"));
    EXPECT_TRUE(seen.Shows(1, "Current results will be lost"));
}

TEST_F(ProgramTest, NoThenCancelReturnsToTheMenusNoThenSaveLeaves) {
    // The path has no extension; the save adds ".KV4", as the checks at the end show.
    const std::string target = PathOf("EXIT");
    Seen seen;
    // Two rounds of the same question. In the first, Esc in the Save dialog calls off the exit as
    // well as the save. In the second, the save succeeds and the program leaves by itself, so the
    // script needs no further Alt-X.
    term.key(tv::kbAltU)
        .key(tv::kbEsc)
        .key(tv::kbAltX)
        .key('n')
        .checkpoint(seen.Record()) // the Save dialog
        .key(tv::kbEsc)
        .checkpoint(seen.Record()) // back at the menus
        .key(tv::kbAltX)
        .key('n')
        .text(target)
        .key(tv::kbEnter);
    EXPECT_EQ(RunProgram(term, state, TestOptions()), 0);
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "Save Results As"));
    EXPECT_TRUE(seen.Shows(0, "Save File Name"));
    EXPECT_FALSE(seen.Shows(1, "Save Results As"));
    EXPECT_TRUE(std::filesystem::exists(target + ".KV4"));
    // One results record is 573 bytes, so the file holds exactly one.
    EXPECT_EQ(std::filesystem::file_size(target + ".KV4"), 573u);
    EXPECT_EQ(state.ResultsFileName, target + ".KV4");
    EXPECT_EQ(state.subject.ResultsSaved, 1);
}

// A file size limit stands in for a disk that is full.
TEST_F(ProgramTest, FailedSaveFromTheQuestionReturnsToTheMenus) {
    Seen seen;
    // The script is complete before the limit is set, so only the run itself works under it.
    term.key(tv::kbAltU)
        .key(tv::kbEsc)
        .key(tv::kbAltX)
        .key('n')
        .text(PathOf("FULL"))
        .key(tv::kbEnter)
        .checkpoint(seen.Record()) // the ERROR box
        .key(tv::kbEsc)
        .checkpoint(seen.Record()) // the menus, not the end
        .key(tv::kbAltX)
        .checkpoint(seen.Record())
        .key('y');
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ kills the process that writes past the limit. Ignored, it lets the write
    // fail with an error that the program can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 100 bytes is less than the 573 of a record, so the save must fail. Only the soft limit is
    // lowered, so the process may raise it again afterwards.
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The limit holds for every file the process writes, the test's own output included, so it is
    // lifted right after the run and before any check can report.
    const int code = RunProgram(term, state, TestOptions());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The signal's old action comes back only after the limit is lifted; the other way round, a
    // write in between could end the test process.
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.screens.size(), 3u);
    EXPECT_TRUE(seen.Shows(0, "ERROR"));
    EXPECT_TRUE(seen.Shows(0, "Disk write error"));
    EXPECT_FALSE(seen.Shows(1, "Disk write error"));
    // The failed save left the results unsaved, so the next Alt-X asks again.
    EXPECT_TRUE(seen.Shows(2, "Current results will be lost"));
    // No partly written file may stay behind under the chosen name.
    EXPECT_FALSE(std::filesystem::exists(PathOf("FULL.KV4")));
    EXPECT_EQ(state.subject.ResultsSaved, 0);
}

TEST_F(ProgramTest, F2InsideADialogDoesNothingF2AtTheMenusSaves) {
    // Builds the application without running its loop, so that the dialog can be called directly
    // below.
    StartApp();
    Seen seen;
    int bellsBefore = term.bellCount();
    term.key(tv::kbF2).checkpoint(seen.Record()).key(tv::kbEsc);
    // The dialog reads the script itself and returns at Esc, before the menus have had any input.
    UserInfoDialog(context());
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_FALSE(seen.Shows(0, "Save Results As"));
    EXPECT_TRUE(seen.Shows(0, "Your Name"));
    // The key is ignored without a beep, not refused with one.
    EXPECT_EQ(term.bellCount(), bellsBefore);

    // A second script for the menus. The recorded screens go on in the same list: index 0 is from
    // the dialog, 1 and 2 are from here.
    term.key(tv::kbF2)
        .checkpoint(seen.Record())
        .key(tv::kbEsc)
        .key(tv::kbF3)
        .checkpoint(seen.Record())
        .key(tv::kbEsc)
        .key(tv::kbAltX);
    app->run();
    ASSERT_EQ(seen.screens.size(), 3u);
    EXPECT_TRUE(seen.Shows(1, "Save Results As"));
    EXPECT_TRUE(seen.Shows(2, "Retrieve Results"));
    EXPECT_EQ(state.subject.ResultsSaved, 0) << "Cancel changes nothing";
}

// Column 6 of row 0 is the second letter of "Kestrova", which starts at column 5. The second click
// holds both buttons and must be dropped as well. The last one, with the left button alone, opens
// the menu and so proves that the spot was right.
TEST_F(ProgramTest, RightClicksAreDropped) {
    StartApp();
    Seen seen;
    // A right click on the menu bar's "Kestrova" would open it; it must not.
    term.click({6, 0}, tv::mbRightButton)
        .checkpoint(seen.Record())
        .click({6, 0}, tv::mbLeftButton | tv::mbRightButton)
        .checkpoint(seen.Record())
        .click({6, 0})
        .checkpoint(seen.Record())
        .key(tv::kbEsc)
        .key(tv::kbAltX);
    app->run();
    ASSERT_EQ(seen.screens.size(), 3u);
    EXPECT_FALSE(seen.Shows(0, "User Information"));
    EXPECT_FALSE(seen.Shows(1, "User Information"));
    EXPECT_TRUE(seen.Shows(2, "User Information"));
}

TEST_F(ProgramTest, ProgramCommandsRunTheirHandlerAndAreConsumed) {
    // A table whose handlers only count, so no dialog opens.
    CommandTable counting;
    std::map<std::uint16_t, int> runs;
    // The command number is captured by value, because the loop variable is gone when the handler
    // runs; the counters are shared by reference.
    for (const auto& entry : kProgramCommands)
        counting.Register(entry.command,
                          [&runs, command = entry.command](Context&) { ++runs[command]; });
    ResetSubject(state.subject);
    TMainApp countingApp(term, state, counting, TestOptions());
    for (const auto& entry : kProgramCommands) {
        tv::Event event = tv::Event::command(entry.command);
        countingApp.handleEvent(event);
        // A handled event is turned into evNothing, so nobody after this handles it a second time.
        EXPECT_EQ(event.what, tv::evNothing) << entry.name;
        EXPECT_EQ(runs[entry.command], 1) << entry.name;
    }
    // A program number no command has.
    std::uint16_t free = cmFirstProgramCommand;
    // Walks up to the first gap in the numbers, so the test still holds when commands are added.
    while (counting.Contains(free))
        ++free;
    tv::Event unknown = tv::Event::command(free);
    countingApp.handleEvent(unknown);
    EXPECT_EQ(unknown.what, tv::evCommand) << "a command not in the table is left alone";
    EXPECT_EQ(unknown.message.command, free);
}

TEST_F(ProgramTest, WindowCommandsAreDisabledWhileNoWindowTakesThem) {
    StartApp();
    for (const auto& entry : kProgramCommands)
        EXPECT_TRUE(app->commandEnabled(entry.command)) << entry.name;
    for (std::uint16_t framework : {tv::cmQuit, tv::cmHelp, tv::cmMenu})
        EXPECT_TRUE(app->commandEnabled(framework)) << framework;

    // The Windows box: Zoom on row 2, Close on row 3, their text from column 24.
    struct Row {
        tv::Attr zoom = 0, close = 0;
        bool formOpen = false;
    };
    std::vector<Row> rows;
    // Column 25 is the second letter of both words, which avoids the first letter, the one typed
    // to choose the item. The form's state is taken at the same moment as the colours.
    auto record = [&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
        EXPECT_TRUE(tvtest::hasText(screen, "Zoom")) << screen.textUtf8();
        rows.push_back(
            {screen.at(25, 2).attr, screen.at(25, 3).attr, state.DataEntryForm != nullptr});
    };
    // Down moves the highlight from Zoom to Close before the first record. The later two records
    // open the menu afresh without Down, so there Zoom is highlighted.
    term.key(Alt('w'))
        .keys({tv::kbEnter, tv::kbDown, tv::kbEnter, 'z', 'c'}) // nothing is chosen
        .checkpoint(record)
        .keys({tv::kbEsc, tv::kbEsc, tv::kbF5, tv::kbAltF3}) // their keys do nothing
        .key(tv::kbAltA)
        .key(tv::kbEsc) // the user information first, then the form
        .key(Alt('w'))
        .checkpoint(record)
        .keys({tv::kbEsc, tv::kbEsc, tv::kbAltF3}) // closes the form
        .key(Alt('w'))
        .checkpoint(record)
        .keys({tv::kbEsc, tv::kbEsc, tv::kbAltX});
    app->run();
    EXPECT_TRUE(term.scriptDone());

    // Asks the application for the colour of a role, so the checks don't depend on fixed attribute
    // values.
    const auto role = [&](tv::Role r) {
        return app->mapColor(tv::paletteIndex(r, tv::WindowPalette::Gray));
    };
    ASSERT_EQ(rows.size(), 3u);
    // At start: both disabled, Close highlighted.
    EXPECT_EQ(rows[0].zoom, role(tv::Role::MenuDisabled));
    EXPECT_EQ(rows[0].close, role(tv::Role::MenuSelectedDisabled));
    EXPECT_FALSE(rows[0].formOpen);
    // The data entry form closes but does not zoom.
    EXPECT_TRUE(rows[1].formOpen);
    EXPECT_EQ(rows[1].zoom, role(tv::Role::MenuSelectedDisabled));
    // Close is enabled and not highlighted, so it has the normal colour.
    EXPECT_EQ(rows[1].close, role(tv::Role::MenuNormal));
    // Alt-F3 closed it, the last window: disabled again.
    EXPECT_FALSE(rows[2].formOpen);
    EXPECT_EQ(rows[2].zoom, role(tv::Role::MenuSelectedDisabled));
    EXPECT_EQ(rows[2].close, role(tv::Role::MenuDisabled));
}

TEST_F(ProgramTest, TooSmallTerminalNoticeNamesTheProgram) {
    Seen seen;
    // The terminal grows back before Alt-X, so that the program leaves the normal way with code 0.
    // Alt-X on the notice itself would end it by a ProgramExit exception.
    term.resize(70, 20).checkpoint(seen.Record()).resize(80, 25).key(tv::kbAltX);
    EXPECT_EQ(RunProgram(term, state, TestOptions()), 0);
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(
        seen.Shows(0, "Kestrova needs a terminal of at least 80 x 25; this one is 70 x 20."))
        << seen.screens[0];
}

} // namespace
} // namespace kestrova::uitest
