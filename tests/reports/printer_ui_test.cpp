// The printer from the program: "Printing..." on the status line while a destination
// takes the report, a destination that does not finish in time, and a failed command's
// own words beneath "Printer Error".
#include "support/env_guard.h"
#include "support/program_fixture.h"

#include "reports/blank_form.h"
#include "reports/printer.h"
#include "tv/status_line.h"

#include <chrono>
#include <filesystem>

namespace kestrova::uitest {
namespace {

using namespace std::chrono_literals;

// Keeps every frame that had the status line say something.
class WatchedTerminal : public tv::HeadlessTerminal {
public:
    // The base class still handles the frame before its last row is copied as UTF-8. Rows count
    // from 0, so the status line of a 25-row screen is row 24.
    void present(const tv::ScreenBuffer& frame, const tv::CursorState& cursor) override {
        tv::HeadlessTerminal::present(frame, cursor);
        statusLines.push_back(frame.rowUtf8(frame.height() - 1));
    }
    // Gains one entry a frame and is not cleared during a test, so a notice that has since been
    // wiped can still be found.
    std::vector<std::string> statusLines;
};

// These tests run the program on `watched`, so their keys and checkpoints must be queued there.
class PrinterUiTest : public ProgramTest {
protected:
    // The timeout has to be in the options before they are moved into the program. Tests set the
    // printer variable before calling this.
    TMainApp& Start(std::chrono::milliseconds timeout) {
        ResetSubject(state.subject);
        AppOptions options = TestOptions();
        options.printerTimeout = timeout;
        app = std::make_unique<TMainApp>(watched, state, commands, std::move(options));
        return *app;
    }
    // Looks through the saved rows because the notice is already gone when the print command
    // returns. A substring match is used, since the row can hold other text too.
    bool SaidPrinting() const {
        for (const std::string& line : watched.statusLines)
            if (line.find(kPrintingNotice) != std::string::npos) return true;
        return false;
    }
    WatchedTerminal watched;
};

TEST_F(PrinterUiTest, ACommandThatHangsGivesPrinterErrorInTimeAndTheScreenStaysLive) {
    // The command would run for 30 s, the program waits 300 ms, and the test allows 3 s. Passing
    // the time check therefore means the timeout ended the wait, not the command.
    const support::EnvGuard printer(kPrinterVariable, "|sleep 30");
    Start(300ms);
    Seen seen;
    // The first checkpoint and Enter serve the error box inside the print command. The keys from
    // Alt-U on stay queued until run() below.
    watched.checkpoint(seen.Record())
        .key(tv::kbEnter)
        .key(tv::kbAltU) // the program answers again
        .checkpoint(seen.Record())
        .key(tv::kbEsc);
    const auto start = std::chrono::steady_clock::now();
    PrintTestFormCommand(app->context());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // One screen so far shows that the second checkpoint is still waiting. It must be an ASSERT,
    // as screens[0] is read next.
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "ERROR")) << seen.screens[0];
    EXPECT_TRUE(seen.Shows(0, "Printer Error"));
    EXPECT_TRUE(SaidPrinting());
    // The notice is gone once printing is over.
    EXPECT_EQ(app->statusLine->notice(), "");
    // Joins the end of the queue, so run() meets Alt-U, the checkpoint, Esc and then Alt-X, which
    // lets it return.
    watched.key(tv::kbAltX);
    app->run();
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(1, "Your Name"));
}

TEST_F(PrinterUiTest, AFailedCommandsFirstErrorLineIsShownBeneathPrinterError) {
    // `cat` reads the whole report first, so the failure comes from exit status 1 and not from a
    // pipe closed early.
    const support::EnvGuard printer(
        kPrinterVariable, "|cat >/dev/null; echo 'lp: Error - no default destination' >&2; exit 1");
    Start(5s);
    std::vector<std::string> rows;
    watched
        .checkpoint([&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            // The box's rows on the desktop (it sits at row 9 of the desktop, below the menu bar).
            for (int y = 10; y < 20; ++y)
                rows.push_back(screen.rowUtf8(y));
        })
        .key(tv::kbEnter);
    PrintTestFormCommand(app->context());
    // Rows 10 to 19 make ten entries, and rows[i] is screen row 10 + i. The fixed indexes below
    // depend on this count.
    ASSERT_EQ(rows.size(), 10u);
    const std::string box = [&] {
        std::string all;
        for (const std::string& r : rows)
            all += r + "\n";
        return all;
    }();
    // The title is on screen row 12. The command's message starts on row 14 and wraps after
    // "default", leaving "destination" on row 15.
    EXPECT_NE(rows[2].find("Printer Error"), std::string::npos) << box;
    EXPECT_NE(rows[4].find("lp: Error - no default"), std::string::npos) << box;
    EXPECT_NE(rows[5].find("destination"), std::string::npos) << box;
    EXPECT_TRUE(SaidPrinting());
}

TEST_F(PrinterUiTest, APrinterThatWorksShowsNoBox) {
    // No key is scripted here, because a successful print opens no box that would need closing.
    const support::EnvGuard printer(kPrinterVariable, PathOf("printed.txt"));
    Start(5s);
    PrintTestFormCommand(app->context());
    EXPECT_TRUE(watched.scriptDone());
    EXPECT_TRUE(SaidPrinting());
    // file_size throws when the file is missing, so this also fails if nothing was written.
    EXPECT_GT(std::filesystem::file_size(PathOf("printed.txt")), 0u);
}

} // namespace
} // namespace kestrova::uitest

namespace kestrova::uitest {
namespace {

TEST_F(PrinterUiTest, APdfWithoutTheRenderModuleIsPrinterErrorWithTheReasonBeneath) {
    const std::string pdf = std::filesystem::temp_directory_path() / "kestrova-ui-module.pdf";
    // A file left by an earlier run would break the last check. Removing a path that does not
    // exist is not an error.
    std::filesystem::remove(pdf);
    const support::EnvGuard printer(kPrinterVariable, pdf);
    // Points the module lookup at a path that does not exist, so the PDF destination fails for
    // that reason.
    const support::EnvGuard module("KESTROVA_RENDER_MODULE", "/nonexistent/kestrova-render");
    Start(5s);
    Seen seen;
    watched.checkpoint(seen.Record()).key(tv::kbEnter);
    PrintTestFormCommand(app->context());
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Printer Error")) << seen.screens[0];
    EXPECT_TRUE(seen.Shows(0, "kestrova-render is missing")) << seen.screens[0];
    // The failed print must not leave an empty or partial PDF behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
} // namespace kestrova::uitest
