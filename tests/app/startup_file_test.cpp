// A results file named on the command line: retrieved once the Hello box is closed, as F3
// would; one that does not load gives Retrieve's message and leaves a New User.
#include "support/program_fixture.h"

#include "files/save_retrieve.h"
#include "subject/user_info_dialog.h"

namespace kestrova::uitest {
namespace {

namespace fs = std::filesystem;

// Retrieval happens inside the TMainApp constructor: it shows the Hello box, and once that is
// closed loads the file or shows the error. So a test must queue its keys before StartWith, and
// can check the subject straight after it without calling run().
class StartupFileTest : public ProgramTest {
protected:
    // Starts the program with the greeting and file as the command line's results file.
    void StartWith(const std::string& file) {
        ResetSubject(state.subject);
        AppOptions options = TestOptions();
        options.showWelcome = true;
        options.startupFile = file;
        app = std::make_unique<TMainApp>(term, state, commands, std::move(options));
    }
};

TEST_F(StartupFileTest, AFileThatLoadsIsRetrievedAfterTheHelloBox) {
    // Name, date and push-up values differ from those of a new user, so finding them afterwards
    // proves that they came from the file.
    TSubjectData saved;
    ResetSubject(saved);
    saved.UserName = "Avery Stone";
    saved.DateText = "01-02-2025";
    saved.PushUpText = "31";
    saved.PushUpCount = 31;
    saved.UserInfoComplete = 1;
    const std::string path = PathOf("AVERY.KV4");
    ASSERT_EQ(SaveResultsFile(path, saved).outcome, SaveOutcome::Saved);

    // "unset" would survive if the checkpoint never ran, so the comparison with "New User" shows
    // both that the Hello box appeared and that nothing had been loaded by then.
    std::string nameWhileHello = "unset";
    term.checkpoint([&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            EXPECT_NE(screen.textUtf8().find("Dos Version"), std::string::npos);
            nameWhileHello = std::string(state.subject.UserName.view());
        })
        .key(tv::kbEnter);
    StartWith(path);
    EXPECT_EQ(nameWhileHello, "New User") << "the greeting comes first";
    EXPECT_EQ(subject().UserName.view(), "Avery Stone");
    EXPECT_EQ(subject().PushUpText.view(), "31");
    EXPECT_EQ(subject().PushUpCount, 31);
    EXPECT_EQ(subject().DateText.view(), "01-02-2025") << "not replaced by today's date";
    EXPECT_EQ(subject().UserInfoComplete, 1);
    EXPECT_EQ(subject().HaveResults, 1);
    // What has just been loaded is already on disk, so it counts as saved.
    EXPECT_EQ(subject().ResultsSaved, 1);
    EXPECT_EQ(state.ResultsFileName, path);
}

TEST_F(StartupFileTest, ARelativeNameBecomesTheFullPathAsTheFileDialogGivesIt) {
    TSubjectData saved;
    ResetSubject(saved);
    saved.UserName = "Rel";
    ASSERT_EQ(SaveResultsFile(PathOf("REL.KV4"), saved).outcome, SaveOutcome::Saved);
    const fs::path previous = fs::current_path();
    // The name is resolved against the working directory during StartWith, so the change must
    // surround that call. It is undone before the checks.
    fs::current_path(dir_);
    term.key(tv::kbEnter);
    StartWith("REL.KV4");
    fs::current_path(previous);
    EXPECT_EQ(subject().UserName.view(), "Rel");
    // The working directory is reported with symbolic links resolved, which dir_ may still
    // contain, hence canonical() on the expected side.
    EXPECT_EQ(state.ResultsFileName, (fs::canonical(dir_) / "REL.KV4").string());
}

// One results file that must be refused, with the text the error box has to show for it.
struct Unloadable {
    const char* name;
    std::size_t bytes; // written to the file; npos: no file at all
    const char* message;
};

TEST_F(StartupFileTest, AFileThatDoesNotLoadGivesRetrievesMessageAndANewUser) {
    // A missing file and an empty one must give different messages; an empty one and one of 100
    // bytes give the same.
    const Unloadable cases[] = {
        {"MISSING.KV4", std::string::npos, "File not found"},
        {"SHORT.KV4", 100, "Incompatible file"},
        {"EMPTY.KV4", 0, "Incompatible file"},
    };
    for (const Unloadable& c : cases) {
        const std::string path = PathOf(c.name);
        // Opening the stream would create the file, so the missing case has to skip the statement
        // altogether.
        if (c.bytes != std::string::npos)
            std::ofstream(path, std::ios::binary) << std::string(c.bytes, 'x');
        Seen seen;
        // The first Enter closes the Hello box, the checkpoint catches the error box, and the
        // second Enter closes that. All three steps are used up inside StartWith.
        term.key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbEnter);
        StartWith(path);
        ASSERT_EQ(seen.screens.size(), 1u) << c.name;
        EXPECT_TRUE(seen.Shows(0, "ERROR")) << seen.screens[0];
        EXPECT_TRUE(seen.Shows(0, c.message)) << c.name << "\n" << seen.screens[0];
        EXPECT_FALSE(seen.Shows(0, "Dos Version")) << "the Hello box was closed first";
        // The expected subject is built with the program's own functions and the fixture's fixed
        // date, so the test doesn't repeat the default values.
        TSubjectData fresh;
        ResetSubject(fresh);
        SetDefaultDate(fresh, kToday);
        EXPECT_EQ(subject().UserName.view(), fresh.UserName.view()) << c.name;
        EXPECT_EQ(subject().DateText.view(), fresh.DateText.view()) << c.name;
        EXPECT_EQ(subject().HaveResults, fresh.HaveResults) << c.name;
        EXPECT_EQ(subject().ResultsSaved, 1) << c.name << ": nothing to lose on exit";
        // The next StartWith constructs its program before the assignment to app would destroy the
        // old one. Resetting here keeps two programs from sharing one terminal and state.
        app.reset();
    }
}

} // namespace
} // namespace kestrova::uitest
