// The greeting at start: the readme viewer when README.1ST is there, then the Hello box.
#include "support/program_fixture.h"

#include "app/text_viewer.h"
#include "support/special_files.h"
#include "tv/desktop.h"
#include "tv/dialog.h"

#include <fstream>
#include <optional>
#include <unistd.h>

namespace kestrova::uitest {
namespace {

namespace fs = std::filesystem;

// The readme is looked for by bare name in the working directory, so each test runs inside its own
// directory, where Write puts its files. The Hello box is played while TMainApp is being
// constructed; its keys must therefore be queued before StartWithWelcome, while keys for the
// program itself may follow.
class WelcomeTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        ProgramTest::TearDown();
    }
    void StartWithWelcome() {
        ResetSubject(state.subject);
        AppOptions options = TestOptions();
        options.showWelcome = true;
        app = std::make_unique<TMainApp>(term, state, commands, std::move(options));
    }
    static void Write(const std::string& name, const std::string& text) {
        // Binary mode writes the line ends exactly as given, which matters for the tests with \r\n
        // and with counted bytes.
        std::ofstream(name, std::ios::binary) << text;
    }
    fs::path previous_;
};

TEST_F(WelcomeTest, HelloBoxAloneWithoutAReadme) {
    Seen seen;
    term.checkpoint(seen.Record()).key(tv::kbEnter).checkpoint(seen.Record());
    StartWithWelcome();
    term.key(tv::kbAltX);
    app->run();
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "Hello"));
    EXPECT_TRUE(seen.Shows(0, "Kestrova v 4.0.1"));
    EXPECT_TRUE(seen.Shows(0, "Dos Version"));
    EXPECT_TRUE(seen.Shows(0, "Welcome to KESTROVA v4.0"));
    EXPECT_FALSE(seen.Shows(1, "Hello"));
    // The number the next viewer window will get; it is still 1 because no viewer was opened.
    EXPECT_EQ(state.ViewerWindowNumber, 1);

    const auto hello = BuildHelloBox();
    EXPECT_EQ(hello->size(), (tv::Point{40, 12}));
    EXPECT_EQ(hello->helpCtx, 1004);
}

TEST_F(WelcomeTest, ReadmeOpensBehindTheHelloBoxAndStays) {
    // Three lines with one difficulty each: a lower-case file name for the title to normalise, a
    // line of 301 characters, and a line with a tab and a \r\n end.
    Write("readme.1st", "First line\n" + std::string(300, 'x') + "y\nThird\tline\r\n");
    Seen seen;
    term.checkpoint(seen.Record()).key(tv::kbEnter).checkpoint(seen.Record());
    StartWithWelcome();
    term.key(tv::kbAltX);
    app->run();
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "Hello"));
    EXPECT_TRUE(seen.Shows(1, "README.1ST"));
    EXPECT_TRUE(seen.Shows(1, "First line"));
    EXPECT_TRUE(seen.Shows(1, "Third○line")) << "a tab shows as its PC glyph";
    EXPECT_EQ(state.ViewerWindowNumber, 2);

    // The program object outlives run(), and Alt-X leaves the viewer on the desktop, so the window
    // can still be examined.
    auto* window = dynamic_cast<TTextFileWindow*>(app->desktop->current);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title, "README.1ST");
    // The window took number 1 and moved the counter to 2.
    EXPECT_EQ(window->number, 1);
    EXPECT_EQ(window->getBounds(), app->desktop->getExtent());
    const TTextFileViewer& viewer = *window->viewer();
    ASSERT_EQ(viewer.Lines().size(), 3u);
    // The long line is cut at 255 characters and its rest, the "y" included, is dropped; it
    // doesn't wrap, so there are still three lines. The \r goes with the line end, while the tab
    // stays in the text and becomes a glyph only when drawn.
    EXPECT_EQ(viewer.Lines()[1], std::string(255, 'x'));
    EXPECT_EQ(viewer.Lines()[2], "Third\tline");
    // Width of the longest line kept, then the number of lines.
    EXPECT_EQ(viewer.limit(), (tv::Point{255, 3}));
}

TEST_F(WelcomeTest, TheReadmeViewerTakesEveryWindowCommandUntilItCloses) {
    Write("README.1ST", "text\n");
    std::vector<bool> whileOpen;
    // Reads app when called, not when defined. app is null until StartWithWelcome has returned, so
    // this may be used only from steps that play in run(), after the Hello box.
    auto enabledWindowCommands = [&] {
        std::vector<bool> enabled;
        for (std::uint16_t command : tv::windowCommands)
            enabled.push_back(app->commandEnabled(command));
        return enabled;
    };
    term.key(tv::kbEnter) // the Hello box
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            whileOpen = enabledWindowCommands();
        })
        .key(tv::kbAltF3)
        .key(tv::kbAltX);
    StartWithWelcome();
    app->run();
    // Every step was consumed, so Alt-F3 really reached the viewer before Alt-X ended the program.
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(whileOpen, (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(app->desktop->current, nullptr) << "Alt-F3 closed the viewer";
    EXPECT_EQ(enabledWindowCommands(), (std::vector<bool>{false, false, false, false, false}));
}

TEST_F(WelcomeTest, ReadmeIsFoundUnderEachSpellingInOrderAndNotUnderOthers) {
    // One spelling at a time, removed again before the next, so that each must be found by itself.
    for (const std::string_view spelling : ReadmeSpellings()) {
        const std::string name(spelling);
        Write(name, "text\n");
        EXPECT_EQ(FindReadme(), name);
        fs::remove(name);
    }
    // Where file names are case-sensitive these are two files. The one written second must win, so
    // the choice follows the order of the spellings and not the age of the files.
    Write("Readme.1st", "second\n");
    Write("README.1ST", "first\n");
    EXPECT_EQ(FindReadme(), "README.1ST") << "the program's own spelling first";
    fs::remove("README.1ST");
    fs::remove("Readme.1st");
    Write("rEaDmE.1sT", "odd\n");
    Write("README.1ST.bak", "other\n");
    EXPECT_EQ(FindReadme(), "") << "a spelling nobody writes is not looked for";
    // The name is free again since the file was removed above. The two odd files are still there
    // and must go on being ignored.
    fs::create_directory("README.1ST");
    EXPECT_EQ(FindReadme(), "") << "a directory of that name is no readme";
}

TEST_F(WelcomeTest, EmptyReadmeGivesAnEmptyWindow) {
    Write("README.1ST", "");
    term.key(tv::kbEnter);
    StartWithWelcome();
    auto* window = dynamic_cast<TTextFileWindow*>(app->desktop->current);
    ASSERT_NE(window, nullptr);
    // An empty file counts as read and differs from one that couldn't be opened: a window appears,
    // with nothing in it.
    EXPECT_TRUE(window->viewer()->FileRead());
    EXPECT_EQ(window->viewer()->limit(), (tv::Point{0, 0}));
}

TEST_F(WelcomeTest, ReadOnlyReadmeIsNotShown) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    Write("README.1ST", "text\n");
    // Readable is not enough: FindReadme passes over a file that its user may not write. Root gets
    // past the permission bits, hence the skip above.
    fs::permissions("README.1ST", fs::perms::owner_read);
    EXPECT_EQ(FindReadme(), "");
}

TEST_F(WelcomeTest, ViewerOfAMissingFileSaysSoAndAddsNothing) {
    StartApp();
    Seen seen;
    term.checkpoint(seen.Record()).key(tv::kbEnter);
    // Counted before the call and compared after it, when the message box is gone too, so a window
    // left behind would show.
    const std::size_t before = app->desktop->children().size();
    OpenTextViewer(context(), "NOPE.TXT", "NOPE.TXT");
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Cannot open file NOPE.TXT."));
    EXPECT_EQ(app->desktop->children().size(), before);
}

TEST(ReadTextLines, MissingFileIsNotRead) {
    const auto missing = ReadTextLines("/nonexistent/file");
    EXPECT_FALSE(missing.has_value());
}

// A FIFO, a link to an endless device or a directory under the readme's name counts as no
// readme: the Hello box comes at once and alone.
TEST_F(WelcomeTest, SpecialFileAsReadmeIsNoReadme) {
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never reaches
    // an end, so a reader that trusted the name would hang at start-up.
    for (const char* kind : {"fifo", "zero", "directory"}) {
        SCOPED_TRACE(kind);
        std::optional<support::TestFifo> fifo;
        if (kind == std::string_view("fifo"))
            fifo.emplace(dir_ / "README.1ST");
        else if (kind == std::string_view("zero"))
            fs::create_symlink("/dev/zero", "Readme.1st");
        else
            fs::create_directory("readme.1ST");

        Seen seen;
        term.checkpoint(seen.Record()).key(tv::kbEnter);
        // The start runs under a time limit. If it gets stuck on the FIFO, the second function
        // releases it, so the test can fail instead of hanging.
        const auto started = support::FinishesWithin(
            support::kBlockLimit,
            [&] {
                StartWithWelcome();
                return true;
            },
            [&] {
                if (fifo) fifo->unblock();
            });
        ASSERT_TRUE(started.has_value());
        EXPECT_TRUE(term.scriptDone());
        ASSERT_EQ(seen.screens.size(), 1u);
        EXPECT_TRUE(seen.Shows(0, "Hello"));
        EXPECT_FALSE(seen.Shows(0, "README.1ST"));
        EXPECT_FALSE(seen.Shows(0, "Cannot open file")) << "as if there were none";
        EXPECT_EQ(state.ViewerWindowNumber, 1);
        if (fifo) {
            EXPECT_TRUE(fifo->isStillAFifo());
        }
        // The program goes before the files it was started with. remove_all removes the link and
        // not its target, and a missing name is no error, so both calls can be made in each round.
        app.reset();
        fifo.reset();
        fs::remove_all("Readme.1st");
        fs::remove_all("readme.1ST");
    }
}

TEST_F(WelcomeTest, ViewerOfAFifoSaysItCannotOpenIt) {
    support::TestFifo fifo(dir_ / "NOTES.TXT");
    StartApp();
    Seen seen;
    term.checkpoint(seen.Record()).key(tv::kbEnter);
    const std::size_t before = app->desktop->children().size();
    const auto done = support::FinishesWithin(
        support::kBlockLimit,
        [&] {
            // The first argument is the path to open and the second the name to show; the message
            // carries the short name, not the full path.
            OpenTextViewer(context(), fifo.str(), "NOTES.TXT");
            return true;
        },
        [&] { fifo.unblock(); });
    ASSERT_TRUE(done.has_value());
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Cannot open file NOTES.TXT."));
    EXPECT_EQ(app->desktop->children().size(), before);
}

// Bounds no real readme reaches: 100,000 lines, 64 MiB; the rest is not shown.
TEST_F(WelcomeTest, ViewerReadsUpToItsBounds) {
    {
        // The block closes the stream, so that all lines are on disk before they are read. They
        // are numbered from 0, so with 100,000 kept the last one reads 99999, and the five beyond
        // are dropped.
        std::ofstream out("LINES.TXT", std::ios::binary);
        for (std::size_t i = 0; i < kViewerLineLimit + 5; ++i)
            out << i << "\n";
    }
    const auto lines = ReadTextLines("LINES.TXT");
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), kViewerLineLimit);
    EXPECT_EQ(lines->back(), std::to_string(kViewerLineLimit - 1));

    // A sparse file longer than the byte bound, its only line end far past it.
    { std::ofstream create("BIG.TXT"); }
    // 64 MiB plus 16 MiB: truncate() extends the file to 80 MiB, which read as zero bytes without
    // taking up that much disk.
    const auto size = static_cast<off_t>(kViewerByteLimit + (std::size_t{16} << 20));
    ASSERT_EQ(::truncate("BIG.TXT", size), 0);
    // The append puts the first line end behind the 80 MiB. Reading stops at 64 MiB without having
    // met one, so all of it is a single line of zero bytes, cut to the viewer's line length.
    std::ofstream("BIG.TXT", std::ios::binary | std::ios::app) << "end\nafter\n";
    const auto big = ReadTextLines("BIG.TXT");
    ASSERT_TRUE(big.has_value());
    ASSERT_EQ(big->size(), 1u) << "nothing past the bound";
    EXPECT_EQ((*big)[0], std::string(kViewerLineLength, '\0'));
}

} // namespace
} // namespace kestrova::uitest
