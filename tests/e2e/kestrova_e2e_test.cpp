// The real program in a real terminal (tmux): start, menus, a subject, Save, New User,
// Retrieve, and the exit with the banner left on the console.
#include "support/program_session.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using kestrova::e2e::TmuxSession;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// Drops the blanks at the end of a screen row and keeps those at the start. For a row of blanks
// find_last_not_of gives npos, which plus 1 is 0, so the whole row is erased.
std::string Trimmed(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

class KestrovaE2E : public kestrova::e2e::ProgramSession {};

TEST_F(KestrovaE2E, StartsWithTheMenusAndLeavesAtOnceWithTheBanner) {
    auto s = Start();
    const auto lines = s->lines();
    // An ASSERT, because rows 0 to 24 are indexed below and a shorter screen would be read past
    // its end.
    ASSERT_GE(lines.size(), 25u);
    EXPECT_EQ(Trimmed(lines[0]), "  ≡  Kestrova  Results  Windows  Options");
    EXPECT_EQ(Trimmed(lines[24]),
              " F1 Help  F2 Save Results  F3 Retrieve Results  Alt-X Quit │ Hi, :)");
    EXPECT_NE(lines[1].find("░░░░"), std::string::npos);

    s->sendKey("M-t");
    ASSERT_TRUE(s->waitFor("Circumference Measurements")) << s->screen();
    EXPECT_TRUE(s->waitFor("Set user information, do this first"));
    s->sendKey("Escape");
    // In a terminal an Escape with a key close behind it looks like Alt and that key. Waiting for
    // the menu to go keeps the Escape apart from the Alt-X that follows.
    ASSERT_TRUE(s->waitForGone("Circumference Measurements", 2s)) << s->screen();

    s->sendKey("M-x"); // nothing entered: no question
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
    // Read after the exit: the banner is what stays on the console.
    EXPECT_NE(s->output().find("KESTROVA v4.0"), std::string::npos) << s->output();
}

TEST_F(KestrovaE2E, F1ShowsTheHelpFileBesideTheProgram) {
    auto s = Start();
    s->sendKey("F1");
    ASSERT_TRUE(s->waitFor("Kestrova takes one subject at a time")) << s->screen();
    EXPECT_TRUE(s->waitFor("HELP MODE"));
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitForGone("HELP MODE")) << s->screen();
    s->sendKey("M-x");
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
}

TEST_F(KestrovaE2E, SubjectSavedRetrievedAndTheQuestionOnExit) {
    auto s = Start();
    s->sendKey("M-u");
    ASSERT_TRUE(s->waitFor("Your Name")) << s->screen();
    // The dialog opens on the sex buttons; one Tab leads to the name and the next to the age.
    s->sendKey("Tab");
    s->sendText("Ann Lee");
    s->sendKey("Tab");
    s->sendText("35");
    s->sendKey("M-o");
    ASSERT_TRUE(s->waitForGone("Your Name")) << s->screen();

    s->sendKey("F2");
    ASSERT_TRUE(s->waitFor("Save Results As")) << s->screen();
    s->sendText("RUN1");
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForGone("Save Results As")) << s->screen();
    // Typed without an extension, the name gets .KV4 from the program.
    const fs::path saved = dir() / "RUN1.KV4";
    ASSERT_TRUE(fs::exists(saved));
    // The size is the same whatever was entered: one record of fixed length.
    EXPECT_EQ(fs::file_size(saved), 573u);

    // Nothing unsaved: New User resets at once and opens the dialog.
    s->sendKey("M-n");
    ASSERT_TRUE(s->waitFor("Your Name")) << s->screen();
    EXPECT_TRUE(s->waitFor("New User"));
    // Looked for after the new default name has shown, so an old screen cannot decide the answer.
    EXPECT_EQ(s->screen().find("Ann Lee"), std::string::npos);
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitForGone("Your Name")) << s->screen();

    s->sendKey("F3");
    // The frame character belongs to the search text: the status line also says "Retrieve
    // Results", so without it the wait would succeed before the dialog opened, and the wait for it
    // to go could fail with the dialog closed.
    ASSERT_TRUE(s->waitFor("Retrieve Results ═")) << s->screen();
    s->sendText("RUN1.KV4");
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForGone("Retrieve Results ═")) << s->screen();

    s->sendKey("M-u");
    // New User had removed the name, so it can have come back from the file alone.
    ASSERT_TRUE(s->waitFor("Ann Lee")) << s->screen();
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitForGone("Your Name")) << s->screen();

    s->sendKey("M-x"); // the dialog cleared ResultsSaved: the question comes
    ASSERT_TRUE(s->waitFor("Current results will be lost.")) << s->screen();
    // Escape refuses the exit. The second Alt-X shows that the program is still running and that
    // the question comes again.
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitForGone("Current results will be lost.")) << s->screen();
    s->sendKey("M-x");
    ASSERT_TRUE(s->waitFor("Current results will be lost.")) << s->screen();
    s->sendKey("Enter"); // Yes
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
    EXPECT_NE(s->output().find("KESTROVA v4.0"), std::string::npos) << s->output();
}

// tmux sends F1-F4 as ESC O P .. S whatever TERM says inside it; under linux and
// xterm-mono that form is not in the description, and F2 once came as Alt-O (Options).
TEST_F(KestrovaE2E, FunctionKeysWorkUnderTheLinuxAndMonochromeTerminalTypes) {
    // Each type gets a session of its own, and the trace puts its name into any failure.
    for (const char* term : {"linux", "xterm-mono"}) {
        SCOPED_TRACE(term);
        auto s = Start({{"TERM", term}});
        s->sendKey("F1");
        ASSERT_TRUE(s->waitFor("Kestrova takes one subject at a time")) << s->screen();
        EXPECT_TRUE(s->waitFor("HELP MODE"));
        s->sendKey("Escape");
        ASSERT_TRUE(s->waitForGone("HELP MODE")) << s->screen();

        s->sendKey("F2");
        ASSERT_TRUE(s->waitFor("Save Results As")) << s->screen();
        // Mouse is an entry of the Options menu, so seeing it here would mean that F2 had been
        // taken for Alt-O.
        EXPECT_EQ(s->screen().find("Mouse"), std::string::npos) << s->screen();
        s->sendKey("Escape");
        ASSERT_TRUE(s->waitForGone("Save Results As")) << s->screen();

        s->sendKey("F3");
        ASSERT_TRUE(s->waitFor("Retrieve Results ═")) << s->screen();
        s->sendKey("Escape");
        ASSERT_TRUE(s->waitForGone("Retrieve Results ═")) << s->screen();

        s->sendKey("M-o"); // ESC O, the start of ESC O P, is still Alt-O on its own
        ASSERT_TRUE(s->waitFor("Mouse")) << s->screen();
        s->sendKey("Escape");
        ASSERT_TRUE(s->waitForGone("Mouse")) << s->screen();

        s->sendKey("M-x");
        ASSERT_TRUE(s->waitForExit()) << s->screen();
        EXPECT_EQ(s->exitCode(), 0);
    }
}

// A terminal that cannot place the cursor is refused as a missing one is: a message on
// standard error, exit code 1, and the screen left alone.
TEST_F(KestrovaE2E, ADumbTerminalIsRefusedWithAMessageAndExitCodeOne) {
    TmuxSession::Options options;
    options.workingDirectory = dir().string();
    options.env = {{"TERM", "dumb"}};
    const std::string errors = (dir() / "stderr.txt").string();
    // The shell sends standard error to a file, with the program as $0 and the file as $1, so the
    // message can be compared apart from what appears on the screen.
    TmuxSession s({"sh", "-c", "exec \"$0\" 2>\"$1\"", kestrova::e2e::KestrovaBinary(), errors},
                  options);
    // The file is read after the exit, when the whole message has been written.
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 1);
    std::ifstream in(errors);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string message((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(
        message,
        "kestrova: the terminal type \"dumb\" (TERM) cannot place the cursor; kestrova needs a "
        "full-screen terminal\n");
    // The opening screen must not have appeared, though the banner is still printed.
    EXPECT_EQ(s.output().find("Welcome"), std::string::npos) << s.output();
    EXPECT_NE(s.output().find("KESTROVA v4.0"), std::string::npos) << s.output();
}

TEST_F(KestrovaE2E, AltSpaceOpensTheSystemMenu) {
    auto s = Start();
    s->sendKey("M-Space"); // the terminal sends Esc and a blank
    ASSERT_TRUE(s->waitFor("│ About │")) << s->screen();
    EXPECT_TRUE(s->waitFor("│ Copyright information")) << s->screen();
    // The menu opens with About highlighted, so Enter chooses it; the next Enter closes the box.
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Kestrova v4.0.1")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForGone("Kestrova v4.0.1")) << s->screen();
    s->sendKey("M-x");
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
}

TEST_F(KestrovaE2E, UnitsButtonsHintFollowsTheItem) {
    auto s = Start();
    s->sendKey("M-u");
    ASSERT_TRUE(s->waitFor("Your Name")) << s->screen();
    // The first Tab reaches the name, the second the age and the seventh the units; a field added
    // to the dialog before them changes this count.
    for (int i = 0; i < 7; ++i)
        s->sendKey("Tab"); // from the sex buttons to the units
    // English is the choice at the start, so Up moves to metric and Down moves back. The bar in
    // the search texts ties them to the hint on the status line.
    s->sendKey("Up");
    ASSERT_TRUE(s->waitFor("│ Enter all data using the metric system")) << s->screen();
    s->sendKey("Down");
    ASSERT_TRUE(s->waitFor("│ Enter all data using the English system (i.e. miles, pounds)"))
        << s->screen();
    // The complete row is compared, so nothing of the shorter metric hint or of the usual keys may
    // be left in it.
    EXPECT_EQ(Trimmed(s->lines()[24]),
              " F1 Help │ Enter all data using the English system (i.e. miles, pounds)");
    s->sendKey("Up");
    ASSERT_TRUE(s->waitFor("│ Enter all data using the metric system")) << s->screen();

    s->sendKey("Escape");
    ASSERT_TRUE(s->waitForGone("Your Name")) << s->screen();
    s->sendKey("M-x");
    // The dialog was cancelled, and still the question comes.
    ASSERT_TRUE(s->waitFor("Current results will be lost.")) << s->screen();
    s->sendKey("Enter"); // Yes
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
}

} // namespace
