// The report and the history's HTML opened in a real browser (Debian's chromium,
// headless): the DOM holds the categories, norm groups and "not done", the SVG's tick
// labels hold the session dates and the unit, a name with markup stays text, the
// screenshot is not blank and printing gives one page of the paper asked for.
#include "cli/command_line.h"
#include "cli/history.h"
#include "cli/report.h"
#include "core/subject_data.h"
#include "support/history_files.h"
#include "support/pdf_tools.h"
#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace kestrova::cli {
namespace {

using support::CommandOutput;
using support::Quoted;
using support::TempDir;

bool HaveChromium() {
    return !CommandOutput("command -v chromium 2>/dev/null").empty();
}

class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveChromium()) GTEST_SKIP() << "chromium is not installed (scripts/install-deps)";
        support::WriteSession(dir / "report.KV4", [](TSubjectData& s) {
            s = reporttest::FilledSubject();
            s.UserInfoComplete = 1;
            s.UserName = "<b>&\"x'";
            s.AgeText = "30";
            s.SitUpText = ""; // not done
        });
        const char* dates[] = {"01-10-2025", "02-10-2025", "04-10-2025"};
        const char* pushUps[] = {"20", "26", "35"};
        for (int i = 0; i < 3; ++i)
            support::WriteSession(history / ("s" + std::to_string(i) + ".KV4"),
                                  [&](TSubjectData& s) {
                                      s.UserName = "Dana Whitfield";
                                      s.DateText = dates[i];
                                      s.Age = 25;
                                      s.PushUpText = pushUps[i];
                                  });
    }
    static int Run(const CommandDefinition& command, const std::vector<std::string>& args) {
        std::istringstream in;
        std::ostringstream out, err;
        return RunCommand(command, args, in, out, err);
    }
    // chromium headless with a profile of its own, nothing fetched in the background.
    std::string Chromium(const std::string& what, const std::string& page) const {
        std::string command = "timeout 120 chromium --headless --disable-gpu --no-first-run "
                              "--disable-background-networking --disable-component-update "
                              "--disable-sync --user-data-dir=" +
                              Quoted(dir / "profile");
        if (::geteuid() == 0) command += " --no-sandbox";
        return CommandOutput(command + " " + what + " " + Quoted("file://" + page) +
                             " 2>/dev/null");
    }
    TempDir dir{"browser"};
    TempDir history{"browser-history"};
};

TEST_F(BrowserTest, TheReportsDomHoldsCategoriesGroupsAndTheNameAsText) {
    const std::string page = dir / "report.html";
    ASSERT_EQ(Run(ReportCommand(), {"-o", page, dir / "report.KV4"}), kExitOk);
    const std::string dom = Chromium("--dump-dom", page);
    ASSERT_NE(dom.find("</html>"), std::string::npos) << dom.substr(0, 200);
    for (std::string_view text : {"Good", "Athlete", "SUPER", "Male, age 30-39", "Male, age 26-35",
                                  "not done", "Healthy weight"})
        EXPECT_NE(dom.find(text), std::string::npos) << text;
    // The browser parsed the name as text: serialised back escaped, and no <b> element.
    EXPECT_NE(dom.find("&lt;b&gt;&amp;\"x'"), std::string::npos);
    EXPECT_EQ(dom.find("<b>"), std::string::npos);

    // Printing gives one A4 page that is not blank.
    const std::string printed = dir / "printed.pdf";
    Chromium("--no-pdf-header-footer --print-to-pdf=" + Quoted(printed), page);
    EXPECT_EQ(support::PdfInfo(printed, "Pages"), "1");
    EXPECT_NE(support::PdfInfo(printed, "Page size").find("(A4)"), std::string::npos);
    const support::GreyImage image = support::RenderPage(printed, 1, 50);
    int dark = 0;
    for (std::uint8_t p : image.pixels)
        dark += p < 128;
    EXPECT_GT(dark, 2000);
}

TEST_F(BrowserTest, TheHistoryChartsTickLabelsHoldTheDatesAndTheUnit) {
    const std::string page = dir / "history.html";
    ASSERT_EQ(Run(HistoryCommand(), {"-f", "html", "-o", page, history.path().string()}), kExitOk);
    const std::string dom = Chromium("--dump-dom", page);
    for (std::string_view text : {">2025-01-10</text>", ">2025-02-10</text>", ">2025-04-10</text>",
                                  ">push-ups</text>", ">0</text>"})
        EXPECT_NE(dom.find(text), std::string::npos) << text;
    EXPECT_NE(dom.find("<svg"), std::string::npos);

    // The screenshot is not one colour: count the distinct bytes of the decoded pixels.
    const std::string shot = dir / "history.png";
    Chromium("--window-size=800,900 --screenshot=" + Quoted(shot), page);
    ASSERT_TRUE(std::filesystem::exists(shot));
    const std::string distinct = CommandOutput(
        "python3 -c 'import sys,zlib,struct\n"
        "d=open(sys.argv[1],\"rb\").read(); i=8; idat=b\"\"\n"
        "while i<len(d):\n"
        " n,t=struct.unpack(\">I4s\",d[i:i+8]); idat+=d[i+8:i+8+n] if t==b\"IDAT\" else b\"\"; "
        "i+=12+n\n"
        "print(len(set(zlib.decompress(idat))))' " +
        Quoted(shot));
    EXPECT_GT(std::atoi(distinct.c_str()), 20) << distinct;
}

} // namespace
} // namespace kestrova::cli
