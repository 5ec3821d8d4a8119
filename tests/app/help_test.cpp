// F1: the help file beside the program (or in the current directory) and the help window.
#include "support/program_fixture.h"

#include "app/help.h"
#include "subject/user_info_dialog.h"
#include "support/special_files.h"

#include <fstream>

namespace kestrova::uitest {
namespace {

namespace fs = std::filesystem;

// The stream is closed on return, so the text is on disk before the code under test looks for it.
// An existing file is overwritten.
void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Runs the body with dir as the current directory.
template <class F> void InDirectory(const fs::path& dir, F body) {
    // The current directory belongs to the whole process, so it is remembered here and put back
    // for the tests that follow.
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    body();
    fs::current_path(previous);
}

// Gives each test a bin directory with a program path and its help file, and an empty work
// directory to run in. The help file is thus found beside the program unless a test puts another
// in its way.
class HelpTest : public ProgramTest {
protected:
    void SetUp() override {
        // The base class goes first, before dir_ is used to build the directories.
        ProgramTest::SetUp();
        fs::create_directories(dir_ / "bin");
        fs::create_directories(dir_ / "work");
        // No program is created at this path; the search needs just its directory and its name.
        program_ = (dir_ / "bin" / "kvtest").string();
        WriteText(dir_ / "bin" / "kvtest.hlp",
                  ".topic 0\nGeneral help.\n\n.topic 1028\nSaving writes one results file.\n\n"
                  ".topic 1042\nHeight in inches or centimetres.\n");
    }
    // Replaces app with one that knows program_. A test that changes program_ must do so before
    // this call, because the path is copied into the options here.
    TMainApp& StartWithProgram() {
        ResetSubject(state.subject);
        AppOptions options = TestOptions();
        options.programPath = program_;
        app = std::make_unique<TMainApp>(term, state, commands, std::move(options));
        return *app;
    }
    // The path handed to the program as its own; the help file takes its name from the last part,
    // so kvtest leads to kvtest.hlp.
    std::string program_;
};

TEST_F(HelpTest, FindsTheFileInTheCurrentDirectoryFirstThenBesideTheProgram) {
    InDirectory(dir_ / "work", [&] {
        // work is still empty, so the search goes on to the program's directory and returns a full
        // path.
        EXPECT_EQ(FindHelpFile(program_), (dir_ / "bin" / "kvtest.hlp").string());
        // The extension is written in capitals to show that either spelling is found.
        WriteText(dir_ / "work" / "kvtest.HLP", ".topic 0\nHere.\n");
        // A file in the current directory comes back as a bare name, so it can be opened only
        // while that directory stays current.
        EXPECT_EQ(FindHelpFile(program_), "kvtest.HLP");
        EXPECT_EQ(FindHelpFile((dir_ / "bin" / "renamed").string()), "")
            << "the name follows the program";
        fs::create_directory(dir_ / "work" / "renamed.hlp");
        EXPECT_EQ(FindHelpFile((dir_ / "bin" / "renamed").string()), "")
            << "a directory does not count";
    });
}

TEST_F(HelpTest, AFifoOrADeviceInTheCurrentDirectoryIsPassedOver) {
    InDirectory(dir_ / "work", [&] {
        const std::string beside = (dir_ / "bin" / "kvtest.hlp").string();
        {
            support::TestFifo fifo(dir_ / "work" / "kvtest.HLP");
            EXPECT_EQ(FindHelpFile(program_), beside) << "a FIFO";
        }
        // The link is followed and its target judged: a device is passed over here, while the same
        // name linked to a regular file is accepted below.
        fs::create_symlink("/dev/zero", dir_ / "work" / "kvtest.hlp");
        EXPECT_EQ(FindHelpFile(program_), beside) << "a link to a device";
        fs::remove(dir_ / "work" / "kvtest.hlp");
        fs::create_symlink(beside, dir_ / "work" / "kvtest.hlp");
        EXPECT_EQ(FindHelpFile(program_), "kvtest.hlp") << "a link to a regular file counts";
    });
}

TEST_F(HelpTest, F1OnAMenuItemShowsItsTopicAndF1InsideHelpDoesNothing) {
    StartWithProgram();
    Seen seen;
    bool inUseWhileOpen = false;
    // The keys and checkpoints are queued now and played when the program runs. Alt-R opens
    // Results on its first item, and four steps down from Print Results lead to Save Results,
    // whose context 1028 has a topic in the fixture's file.
    term.key(Alt('r'))
        .keys({tv::kbDown, tv::kbDown, tv::kbDown, tv::kbDown}) // ~S~ave Results
        .key(tv::kbF1)
        .checkpoint(seen.Record())
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            inUseWhileOpen = state.HelpInUse;
        })
        .key(tv::kbF1)
        .checkpoint(seen.Record())
        .key(tv::kbEsc) // closes the help
        .key(tv::kbEsc)
        .key(tv::kbEsc)
        .key(tv::kbAltX);
    // Running in work, which has no help file, makes sure that the one in bin is used.
    InDirectory(dir_ / "work", [&] { app->run(); });
    // Asserted because the recorded screens are read by index below.
    ASSERT_EQ(seen.screens.size(), 2u);
    // The help window is in front of the open menu box.
    EXPECT_TRUE(seen.Shows(0, "║Saving writes one results file.")) << seen.screens[0];
    EXPECT_TRUE(seen.Shows(0, "HELP MODE"));
    EXPECT_TRUE(seen.Shows(0, "Esc Exit"));
    EXPECT_EQ(seen.screens[1], seen.screens[0]) << "no second help window";
    EXPECT_TRUE(inUseWhileOpen);
    EXPECT_FALSE(state.HelpInUse);
}

TEST_F(HelpTest, F1InTheHeightFieldShowsItsTopic) {
    StartWithProgram();
    Seen seen;
    // The focus starts on the buttons for the subject's sex, so three tabs reach the height field,
    // context 1042.
    term.keys({tv::kbTab, tv::kbTab, tv::kbTab}) // name, age, height
        .key(tv::kbF1)
        .checkpoint(seen.Record())
        .key(tv::kbEsc)
        .key(tv::kbEsc);
    // The dialog is run directly, without the program's main loop; of the two Escapes queued
    // above, the first closes help and the second the dialog.
    InDirectory(dir_ / "work", [&] { UserInfoDialog(context()); });
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Height in inches or centimetres."));
}

TEST_F(HelpTest, F1OnAClusterShowsTheTopicOfItsCurrentItem) {
    // Replaces the fixture's file with one topic for each button, so the text on the screen tells
    // which button help was asked for.
    WriteText(dir_ / "bin" / "kvtest.hlp",
              ".topic 1007\nAbout the subject.\n\n.topic 1008\nA female subject.\n\n"
              ".topic 1043\nMetric units.\n\n.topic 1044\nEnglish units.\n");
    StartWithProgram();
    Seen seen;
    term.key(tv::kbDown) // Female
        .key(tv::kbF1)
        .checkpoint(seen.Record())
        .key(tv::kbEsc);
    for (int i = 0; i < 7; ++i)
        term.key(tv::kbTab); // the units buttons
    // The same cluster is asked twice, with a different button current each time, so one context
    // for the whole cluster would fail.
    term.key(tv::kbUp)
        .key(tv::kbF1)
        .checkpoint(seen.Record())
        .key(tv::kbEsc)
        .key(tv::kbDown)
        .key(tv::kbF1)
        .checkpoint(seen.Record())
        .key(tv::kbEsc)
        .key(tv::kbEsc);
    InDirectory(dir_ / "work", [&] { UserInfoDialog(context()); });
    ASSERT_EQ(seen.screens.size(), 3u);
    EXPECT_TRUE(seen.Shows(0, "A female subject.")) << seen.screens[0];
    EXPECT_TRUE(seen.Shows(1, "Metric units."));
    EXPECT_TRUE(seen.Shows(2, "English units."));
}

TEST_F(HelpTest, MissingHelpFileSaysSoAndWhereItLooked) {
    fs::create_directories(dir_ / "p" / "bin");
    // Neither this directory nor work has a file called nohelp.hlp, and the share directory next
    // to bin does not exist.
    program_ = (dir_ / "p" / "bin" / "nohelp").string();
    StartWithProgram();
    Seen seen;
    // Enter closes the error box and Alt-X then ends the program; the failed attempt must not
    // leave the menu out of reach.
    term.key(tv::kbF1).checkpoint(seen.Record()).key(tv::kbEnter).key(tv::kbAltX);
    InDirectory(dir_ / "work", [&] { app->run(); });
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Could not open help file.")) << seen.screens[0];
    EXPECT_TRUE(seen.Shows(0, "No nohelp.hlp in .")) << seen.screens[0];
    // The flag must be clear after a failure too, or a later F1 would be taken for one inside
    // help.
    EXPECT_FALSE(state.HelpInUse);
    // An empty second argument means that nothing was found, and the directories are then listed
    // in the order they are searched.
    const std::string message = HelpFileMessage(program_, "", "/opt/kv/data");
    EXPECT_EQ(message, "Could not open help file.\nNo nohelp.hlp in . " +
                           (dir_ / "p" / "bin").string() + " " +
                           (dir_ / "p" / "share" / "kestrova").string() + " /opt/kv/data");
    EXPECT_EQ(HelpFileMessage(program_, "x/nohelp.hlp"), "Could not open help file.\nx/nohelp.hlp")
        << "a file that was found but would not load is named";
}

// An installed tree: bin/kvtest and share/kestrova/kvtest.hlp, and a data directory.
TEST_F(HelpTest, LooksInShareKestrovaFromTheProgramThenInTheDataDirectory) {
    const fs::path prefix = dir_ / "usr";
    const fs::path data = dir_ / "data";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "kestrova");
    fs::create_directories(data);
    const std::string program = (prefix / "bin" / "kvtest").string();
    // The share directory is reached from the parent of the program's directory: usr/bin/kvtest
    // leads to usr/share/kestrova.
    EXPECT_EQ(HelpFileDirectories(program, data.string()),
              (std::vector<std::string>{".", (prefix / "bin").string(),
                                        (prefix / "share" / "kestrova").string(), data.string()}));
    EXPECT_EQ(HelpFileDirectories("kvtest", ""), (std::vector<std::string>{"."}))
        << "a bare name has no directory of its own";
    // The program's directory equals the current one and is listed once, but it still leads to a
    // share directory, given as a relative path.
    EXPECT_EQ(HelpFileDirectories("./kvtest", ""),
              (std::vector<std::string>{".", "../share/kestrova"}))
        << "the program's directory is . again";

    // The files are added from the last place searched to the first and none is removed, so each
    // new one has to win over those before it. That proves the whole order.
    InDirectory(dir_ / "work", [&] {
        EXPECT_EQ(FindHelpFile(program, data.string()), "");
        WriteText(data / "kvtest.hlp", ".topic 0\nData.\n");
        EXPECT_EQ(FindHelpFile(program, data.string()), (data / "kvtest.hlp").string());
        WriteText(prefix / "share" / "kestrova" / "kvtest.hlp", ".topic 0\nShare.\n");
        EXPECT_EQ(FindHelpFile(program, data.string()),
                  (prefix / "share" / "kestrova" / "kvtest.hlp").string());
        WriteText(prefix / "bin" / "kvtest.HLP", ".topic 0\nBeside.\n");
        EXPECT_EQ(FindHelpFile(program, data.string()), (prefix / "bin" / "kvtest.HLP").string());
        WriteText(dir_ / "work" / "kvtest.hlp", ".topic 0\nHere.\n");
        EXPECT_EQ(FindHelpFile(program, data.string()), "kvtest.hlp");
    });
}

// A FIFO or a link to an endless device under the help file's name: the help error at
// once, never a wait on the FIFO's other end.
TEST_F(HelpTest, SpecialHelpFileSaysItCannotBeOpened) {
    // The regular file has to go first, since the FIFO takes its name.
    fs::remove(dir_ / "bin" / "kvtest.hlp");
    support::TestFifo fifo(dir_ / "bin" / "kvtest.hlp");
    fs::create_symlink("/dev/zero", dir_ / "work" / "kvtest.HLP");
    // From work the search meets the link to the device and then the FIFO beside the program; from
    // bin the FIFO is in the current directory as well.
    for (const char* where : {"work", "bin"}) {
        SCOPED_TRACE(where);
        // A new program for each round, as Alt-X ended the one before.
        StartWithProgram();
        Seen seen;
        term.key(tv::kbF1).checkpoint(seen.Record()).key(tv::kbEnter).key(tv::kbAltX);
        // The run is given a time limit, and unblock is there to release a reader stuck on the
        // FIFO, so a mistake ends in a failed test and not in a hang.
        const auto ran = support::FinishesWithin(
            support::kBlockLimit,
            [&] {
                InDirectory(dir_ / where, [&] { app->run(); });
                return true;
            },
            [&] { fifo.unblock(); });
        ASSERT_TRUE(ran.has_value());
        ASSERT_EQ(seen.screens.size(), 1u);
        EXPECT_TRUE(seen.Shows(0, "Could not open help file."));
        EXPECT_FALSE(state.HelpInUse);
    }
    // The program must also leave the FIFO as it is and not replace it with a file of its own.
    EXPECT_TRUE(fifo.isStillAFifo());
}

} // namespace
} // namespace kestrova::uitest
