// `kestrova report`: the HTML page of one session (categories, norm groups, "not done",
// every text escaped), the PDF read back by poppler's tools, and the command's errors.
#include "cli/command_line.h"
#include "cli/history.h"
#include "cli/report.h"
#include "core/subject_data.h"
#include "render/render_module.h"
#include "support/env_guard.h"
#include "support/history_files.h"
#include "support/pdf_tools.h"
#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrova::cli {
namespace {

using support::TempDir;

// Each test starts from one filled session in dana.KV4 and runs the report command on it. Run
// empties both streams first, so out and err describe the latest run alone.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        support::WriteSession(file, [](TSubjectData& s) {
            s = reporttest::FilledSubject();
            s.UserInfoComplete = 1;
            // The name has the five characters that HTML must escape and one byte outside ASCII,
            // so a single session tests both escaping and character conversion.
            s.UserName = "<b>&\"x' J\x81rgen"; // CP437 0x81: u with diaeresis
            // Age 30 falls in the 30-39 band of one norm table and the 26-35 band of another, and
            // the tests look for both labels.
            s.AgeText = "30";
            s.HeightText = "69";
        });
    }
    int Run(const std::vector<std::string>& args) {
        std::istringstream in;
        out.str({});
        err.str({});
        return RunCommand(ReportCommand(), args, in, out, err);
    }
    TempDir dir{"report"};
    // This initializer uses dir, so dir must stay declared before it: members are initialized in
    // declaration order.
    std::string file = dir / "dana.KV4";
    std::ostringstream out, err;
};

TEST_F(ReportTest, HtmlHoldsCategoriesGroupsAndTheNameAsTyped) {
    ASSERT_EQ(Run({file}), kExitOk) << err.str();
    const std::string html = out.str();
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(html.find("&lt;b&gt;&amp;&quot;x&#39; Jürgen"), std::string::npos);
    EXPECT_EQ(html.find("<b>&"), std::string::npos);
    for (std::string_view text :
         {"35 push-ups", "Good", "Athlete", "SUPER", "Male, age 30-39", "Male, age 26-35",
          "Healthy weight", "Slightly overfat", "69 inches", "@page { size: A4"})
        EXPECT_NE(html.find(text), std::string::npos) << text;
    // Self-contained: nothing fetched, no script.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("https://"), std::string::npos);
    for (std::string_view text : {"@import", "url(", " src=", "<link"})
        EXPECT_EQ(html.find(text), std::string::npos) << text;

    // The first run had no --paper option and gave A4, so this one shows that the option changes
    // the page rule.
    ASSERT_EQ(Run({"--paper", "letter", file}), kExitOk);
    EXPECT_NE(out.str().find("@page { size: letter"), std::string::npos);
}

TEST_F(ReportTest, ATestNotDoneSaysSo) {
    // Writes over the session from SetUp with one that has little more than a push-up count, so
    // the other tests count as not done.
    support::WriteSession(file, [](TSubjectData& s) {
        s.UserName = "New User";
        s.PushUpText = "22";
    });
    ASSERT_EQ(Run({file}), kExitOk);
    const std::string html = out.str();
    EXPECT_NE(html.find("22 push-ups"), std::string::npos);
    EXPECT_NE(html.find("not done"), std::string::npos);
    // The zeros are matched between tags, as a cell's whole content, so 100 is no hit. "nan" and
    // "inf" are matched anywhere, so adding a word such as "information" to the page would fail
    // this test.
    for (std::string_view text : {">000<", ">0<", "N/A", "nan", "inf"})
        EXPECT_EQ(html.find(text), std::string::npos) << text;
    const std::string pdf = dir / "report.pdf";
    ASSERT_EQ(Run({"-f", "pdf", "-o", pdf, file}), kExitOk) << err.str();
    const std::string text = support::CommandOutput("pdftotext " + support::Quoted(pdf) + " -");
    EXPECT_NE(text.find("22 push-ups"), std::string::npos);
    EXPECT_NE(text.find("not done"), std::string::npos);
    EXPECT_EQ(text.find("N/A"), std::string::npos);
}

TEST_F(ReportTest, PdfReadsBackWithCategoriesTitleAndEmbeddedFonts) {
    const std::string pdf = dir / "report.pdf";
    ASSERT_EQ(Run({"-f", "pdf", "-o", pdf, file}), kExitOk) << err.str();
    // The -layout option keeps text that shares a line on the page together, and the final "-"
    // sends the result to standard output.
    const std::string text =
        support::CommandOutput("pdftotext -layout " + support::Quoted(pdf) + " -");
    for (std::string_view t : {"Fitness report", "Jürgen", "Good", "SUPER", "Male, age 30-39",
                               "Healthy weight", "Circumferences (inches)"})
        EXPECT_NE(text.find(t), std::string::npos) << t;
    EXPECT_EQ(support::PdfInfo(pdf, "Pages"), "1");
    // A4 is 210 x 297 mm: 210 / 25.4 * 72 = 595.28 points and 297 / 25.4 * 72 = 841.89. Letter
    // below is 8.5 x 11 inches, so 612 x 792.
    EXPECT_EQ(support::PdfInfo(pdf, "Page size"), "595.28 x 841.89 pts (A4)");
    // The title is document data, not markup, so the name appears here with its own characters
    // instead of HTML entities.
    EXPECT_NE(support::PdfInfo(pdf, "Title").find("Fitness report: <b>&\"x' Jürgen"),
              std::string::npos);
    EXPECT_EQ(support::PdfInfo(pdf, "Author"), "Kestrova");
    const std::string fonts = support::CommandOutput("pdffonts " + support::Quoted(pdf));
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    std::istringstream lines(fonts);
    int fontLines = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find("DejaVu") != std::string::npos) {
            ++fontLines;
            EXPECT_NE(line.find(" yes "), std::string::npos) << line; // emb
        }
    // Without a matching line the check in the loop would never run, so the count must be above
    // zero.
    EXPECT_GT(fontLines, 0);

    // Writes to the same path again: the report replaces an existing output file without a special
    // option.
    ASSERT_EQ(Run({"-f", "pdf", "--paper", "letter", "-o", pdf, file}), kExitOk);
    EXPECT_EQ(support::PdfInfo(pdf, "Page size"), "612 x 792 pts (letter)");
    EXPECT_EQ(support::PdfInfo(pdf, "Pages"), "1");
}

TEST_F(ReportTest, ErrorsAndAMissingRenderModule) {
    // A PDF needs an output file, and leaving it out is a usage error, as is naming two sessions.
    // A session that cannot be read is a failure instead, with its own exit code.
    EXPECT_EQ(Run({"-f", "pdf", file}), kExitUsage);
    EXPECT_NE(err.str().find("--output"), std::string::npos);
    EXPECT_EQ(Run({file, file}), kExitUsage);
    EXPECT_EQ(Run({dir / "missing.KV4"}), kExitFailure);
    EXPECT_NE(err.str().find("kestrova: "), std::string::npos);

    const std::string pdf = dir / "report.pdf";
    // From here to the end of the test the variable names a path that does not exist, so every PDF
    // run below fails to load the module.
    const support::EnvGuard module(render::kRenderModuleVariable, dir / "none");
    EXPECT_EQ(Run({"-f", "pdf", "-o", pdf, file}), kExitFailure);
    EXPECT_TRUE(err.str().starts_with("kestrova: cannot render PDF: ")) << err.str();
    // A failed rendering must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // An existing file stays as it was, and so does it for the history's PDF.
    { std::ofstream(pdf) << "kept"; }
    EXPECT_EQ(Run({"-f", "pdf", "-o", pdf, file}), kExitFailure);
    std::istringstream in;
    // Run is tied to the report command, so the history command is called directly with streams of
    // its own.
    std::ostringstream historyOut, historyErr;
    EXPECT_EQ(
        RunCommand(HistoryCommand(), {"-f", "pdf", "-o", pdf, file}, in, historyOut, historyErr),
        kExitFailure);
    EXPECT_TRUE(historyErr.str().starts_with("kestrova: cannot render PDF: ")) << historyErr.str();
    // Read after both failed runs, so one comparison covers the report and the history.
    std::ifstream kept(pdf);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_EQ(Run({file}), kExitOk); // HTML needs no module
}

} // namespace
} // namespace kestrova::cli
