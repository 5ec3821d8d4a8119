// The results view and printing in the real program under tmux: the pages from the
// menus, the report and the test taking form to a file and through a command, and a
// spooler that is missing.
#include "support/program_session.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using kestrova::e2e::TmuxSession;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// A path that cannot be opened gives an empty string and no error, so a waiting loop may call this
// before the printed file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts the CR LF pairs, so an unfinished last line does not count: "a\r\nb" gives 1. The search
// goes on two bytes past each match, so a pair is never counted twice.
std::size_t CountLines(const std::string& bytes) {
    std::size_t lines = 0;
    for (auto at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lines;
    return lines;
}

// Ann Lee, 40, resting pulse 70, with this height and bodyweight, through the user
// information dialog; false when the dialog did not open or close.
bool EnterUserInfo(TmuxSession& s, const std::string& height, const std::string& bodyWeight,
                   bool metric) {
    // The text goes to whichever field has the focus, so the keys below must follow the tab order
    // of the dialog.
    s.sendKey("M-u");
    if (!s.waitFor("Your Name")) return false;
    s.sendKey("Tab");
    s.sendText("Ann Lee");
    s.sendKeys({"Tab"});
    s.sendText("40");
    s.sendKeys({"Tab"});
    s.sendText(height);
    // Two Tabs, because one more stop lies between the height and the resting pulse; it is left as
    // it is.
    s.sendKeys({"Tab", "Tab"});
    s.sendText("70");
    s.sendKeys({"Tab"});
    s.sendText(bodyWeight);
    if (metric) s.sendKeys({"Tab", "Up"}); // the units buttons: Metric
    s.sendKey("M-o");
    return s.waitForGone("Your Name");
}

class ReportsE2E : public kestrova::e2e::ProgramSession {
protected:
    // The value names the print target: a plain path is written as a file, and a leading "|" has
    // the rest run as a shell command.
    std::unique_ptr<TmuxSession> Start(const std::string& printer) {
        return ProgramSession::Start({{"KESTROVA_PRINTER", printer}});
    }
};

TEST_F(ReportsE2E, ViewThePagesThenPrintTheResultsToAFile) {
    const fs::path report = dir() / "report.txt";
    auto s = Start(report.string());
    // These numbers give the values expected below: BMI 703 x 130 / (65 x 65) = 21.63, and
    // training heart rate (220 - 40 - 70) x 0.65 + 70 = 141.50. No waist or hip is entered, hence
    // the message about the ratio.
    ASSERT_TRUE(EnterUserInfo(*s, "65", "130", false)) << s->screen();

    s->sendKey("M-v");
    ASSERT_TRUE(s->waitFor("Waist Hip Ratio not calculated")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Fitness Test Results from")) << s->screen();
    EXPECT_TRUE(s->waitFor("Training Heart Rate: 141.50")) << s->screen();
    EXPECT_TRUE(s->waitFor("Measurements in: English")) << s->screen();
    // Escape on page one does not end the view, it goes on to page two; leaving page two ends it.
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitFor("Page 2")) << s->screen();
    s->sendKey("M-n");
    ASSERT_TRUE(s->waitFor("Fitness Test Results from")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Page 2")) << s->screen();
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitForGone("Page 2")) << s->screen();
    // Viewing must not print: the printer file may not exist until the print command is used.
    EXPECT_FALSE(fs::exists(report));

    s->sendKey("M-p");
    ASSERT_TRUE(s->waitFor("Waist Hip Ratio not calculated")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Fitness Test Results from")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Page 2")) << s->screen();
    s->sendKey("Escape");
    // Printing recomputes the ratio: its message comes again, then the report is sent.
    ASSERT_TRUE(s->waitFor("Waist Hip Ratio not calculated")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForGone("Waist Hip Ratio not calculated")) << s->screen();
    // The report is written after the box closes, so the test polls. The 58th line end means that
    // the whole report is there before its contents are compared.
    ASSERT_TRUE(s->waitUntil([&](const std::string&) {
        return CountLines(ReadFile(report)) == 58;
    })) << ReadFile(report);
    const std::string bytes = ReadFile(report);
    // The leading CR LF ties the match to the start of a line.
    EXPECT_NE(bytes.find("\r\nAnn Lee, Kestrova v4.0.1 results from "), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\nBMI: 21.63    Waist/Hip Ratio: N/A    Measurements in: English\r\n"),
              std::string::npos)
        << bytes;

    s->sendKey("M-x");
    ASSERT_TRUE(s->waitFor("Current results will be lost.")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
}

TEST_F(ReportsE2E, PageTwoShowsAMetricOneRepetitionMaximumUnderAHundred) {
    auto s = Start((dir() / "report.txt").string());
    ASSERT_TRUE(EnterUserInfo(*s, "170", "70", true)) << s->screen();

    // 50 kilograms for 5 repetitions estimates 56.85 kilograms.
    s->sendKeys({"M-t", "s", "e"});
    ASSERT_TRUE(s->waitFor("Weight Used (kilograms):")) << s->screen();
    s->sendText("Bench press");
    // 5 is the repetitions, then 5 and 0 make the weight of 50; M-c works out the estimate.
    s->sendKeys({"Tab", "5", "Tab", "5", "0", "M-c"});
    ASSERT_TRUE(s->waitFor("=   56.85 kilograms.")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForGone("=   56.85 kilograms.")) << s->screen();

    s->sendKey("M-v");
    ASSERT_TRUE(s->waitFor("Waist Hip Ratio not calculated")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Fitness Test Results from")) << s->screen();
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitFor("Page 2")) << s->screen();
    // The blanks are part of the match, so a changed column width for a number below 100 fails
    // here.
    EXPECT_TRUE(s->waitFor("Result (kilograms):     56.85")) << s->screen();
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitForGone("Page 2")) << s->screen();
}

TEST_F(ReportsE2E, TestFormThroughACommandAndAMissingSpooler) {
    const fs::path form = dir() / "form.txt";
    {
        // The single quotes keep the path one word for the shell.
        auto s = Start("|cat > '" + form.string() + "'");
        s->sendKeys({"M-t", "Up", "Up"});
        ASSERT_TRUE(s->waitFor("Print a test taking form")) << s->screen();
        s->sendKey("Enter");
        // The shell creates the file before cat has written a byte, so its existence proves
        // nothing; the count of 70 does.
        ASSERT_TRUE(s->waitUntil([&](const std::string&) {
            return CountLines(ReadFile(form)) == 70;
        })) << ReadFile(form);
        EXPECT_TRUE(ReadFile(form).starts_with(
            "\r\n             Test taking form for KESTROVA v4.0.1\r\n"));
        // No subject was entered in this session, so the program leaves without asking.
        s->sendKey("M-x");
        ASSERT_TRUE(s->waitForExit()) << s->screen();
    }
    // The shell itself starts here and then fails to find the command, so the error can show up
    // only through the command's result.
    auto s = Start("|kestrova-no-such-spooler");
    s->sendKeys({"M-t", "Up", "Up"});
    ASSERT_TRUE(s->waitFor("Print a test taking form")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Printer Error")) << s->screen();
    // The shell's complaint does not reach the screen.
    EXPECT_EQ(s->screen().find("not found"), std::string::npos) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForGone("Printer Error")) << s->screen();
    s->sendKey("M-x");
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
}

} // namespace
