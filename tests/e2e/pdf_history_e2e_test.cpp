// The real program: a report to a .pdf printer destination under tmux, and "kestrova
// history" on a results file the program saved, without a terminal and without the banner.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

using kestrova::e2e::KestrovaBinary;
using kestrova::e2e::runCommand;
using kestrova::e2e::TmuxSession;

namespace {

namespace fs = std::filesystem;

class PdfHistoryE2E : public kestrova::e2e::ProgramSession {
protected:
    // The last test needs no tmux, so the fixture does not ask for it; the two tests that drive
    // the screen check for it themselves and are skipped without it.
    PdfHistoryE2E() : ProgramSession(Terminal::NotNeeded) {}
};

TEST_F(PdfHistoryE2E, TheTestFormToAPdfDestinationIsATwoPagePdf) {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    const fs::path pdf = dir() / "form.pdf";
    // The variable names the printer destination, here a file inside the test's own folder.
    const auto session = Start({{"KESTROVA_PRINTER", pdf.string()}});
    TmuxSession& s = *session;
    s.sendKeys({"M-t", "Up", "Up"});
    // Waiting for the hint makes sure that the highlight has reached the form before Enter chooses
    // it.
    ASSERT_TRUE(s.waitFor("Print a test taking form")) << s.screen();
    s.sendKey("Enter");
    // Runs pdfinfo again and again, because the file may be missing or unfinished at first; the
    // screen text passed in is not used. The blanks before the 2 are those of pdfinfo's own
    // columns.
    ASSERT_TRUE(s.waitUntil([&](const std::string&) {
        return runCommand({"pdfinfo", pdf.string()}).output.find("Pages:           2") !=
               std::string::npos;
    })) << runCommand({"pdfinfo", pdf.string()}).output;
    // The dash sends the text to standard output, and -layout keeps a label and its blank line
    // together in one row.
    const std::string text = runCommand({"pdftotext", "-layout", pdf.string(), "-"}).output;
    EXPECT_NE(text.find("Test taking form for KESTROVA v4.0.1"), std::string::npos) << text;
    EXPECT_NE(text.find("Left Shoulder : ______"), std::string::npos) << text;
    EXPECT_FALSE(s.screen().find("Printer Error") != std::string::npos) << s.screen();
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
}

TEST_F(PdfHistoryE2E, HistoryOfAFileTheProgramSaved) {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    {
        const auto session = Start();
        TmuxSession& s = *session;
        s.sendKey("M-u");
        ASSERT_TRUE(s.waitFor("Your Name")) << s.screen();
        s.sendKey("Tab");
        s.sendText("Ann Lee");
        s.sendKeys({"Tab"});
        s.sendText("40");
        s.sendKeys({"Tab"});
        s.sendText("65");
        // Two Tabs pass over one field, which keeps its default.
        s.sendKeys({"Tab", "Tab"});
        s.sendText("70");
        s.sendKeys({"Tab"});
        s.sendText("130");
        s.sendKey("M-o");
        ASSERT_TRUE(s.waitForGone("Your Name")) << s.screen();
        s.sendKey("F2");
        ASSERT_TRUE(s.waitFor("Save Results As")) << s.screen();
        s.sendText("ANN1");
        s.sendKey("Enter");
        // Waits for the file itself, so Alt-X is not sent before the results are on the disk.
        ASSERT_TRUE(s.waitUntil([&](const std::string&) { return fs::exists(dir() / "ANN1.KV4"); }))
            << s.screen();
        s.sendKey("M-x");
        ASSERT_TRUE(s.waitForExit()) << s.screen();
    }
    // The session above has ended, so the file is final. The folder is given instead of a file
    // name, and the one file in it makes one session. 130 lb is 58.97 kg and 65 in is 1.651 m,
    // which gives 58.97 / 2.726 = 21.63.
    const auto table = runCommand({KestrovaBinary(), "history", dir().string()});
    EXPECT_EQ(table.status, 0) << table.output;
    EXPECT_TRUE(table.output.starts_with("Ann Lee: 1 session\n")) << table.output;
    EXPECT_EQ(table.output.find("KESTROVA v4.0"), std::string::npos) << "no banner";
    // 130 lb at 65 in.
    EXPECT_NE(table.output.find("130               21.63"), std::string::npos) << table.output;
}

TEST_F(PdfHistoryE2E, HistoryWithoutATerminalAnswersItsArguments) {
    const auto bad = runCommand({KestrovaBinary(), "history", "--bogus"});
    EXPECT_EQ(bad.status, 2);
    // The error and the usage share one line, as for the main command.
    EXPECT_EQ(std::count(bad.output.begin(), bad.output.end(), '\n'), 1) << bad.output;
    EXPECT_TRUE(bad.output.starts_with("kestrova history: unknown option '--bogus'; usage: "))
        << bad.output;

    const auto help = runCommand({KestrovaBinary(), "history", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: kestrova history ")) << help.output;

    // The folder of this test has no results file. The arguments are in order, so the status is 1
    // and not the 2 of a mistyped option.
    const auto empty = runCommand({KestrovaBinary(), "history", dir().string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.output, "kestrova history: no results files found\n");
}

} // namespace
