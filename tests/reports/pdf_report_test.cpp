// Reports as PDF: the font has every glyph of the PC character set, pages hold 66 lines,
// poppler reads back the report's lines and page count, a failure leaves no file, and the
// history's trend charts are drawn where the layout puts them.
#include "assessments/prepare_results.h"
#include "cli/history_grouping.h"
#include "cli/history_pdf.h"
#include "cli/operands.h"
#include "render/render_module.h"
#include "reports/blank_form.h"
#include "reports/pdf_report.h"
#include "reports/print_results.h"
#include "reports/printer.h"
#include "reports/results_view.h"
#include "support/env_guard.h"
#include "support/history_files.h"
#include "support/pdf_tools.h"
#include "support/report_subject.h"
#include "tv/cp437.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kestrova {
namespace {

using support::TempDir;

// Compares the text of a PDF already written at path with the pages that doc should give. The
// caller must write the file first, from the same lines and on the same paper, since both readers
// take the layout from doc and paper. Every page is compared, so one run shows each page that
// differs.
void ExpectReadsBack(const std::string& path, const PdfDocument& doc, PdfPaper paper) {
    const auto expected = support::ExpectedPdfPages(doc);
    const auto pages = support::ReadPdfPages(path, doc, paper);
    // The loop below indexes both lists by page, so a different page count has to end the check
    // here. ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t p = 0; p < pages.size(); ++p)
        EXPECT_EQ(pages[p], expected[p]) << "page " << p + 1;
    // The page count comes from the PDF's own data here, not from how the extracted text was
    // split.
    EXPECT_EQ(support::PdfInfo(path, "Pages"), std::to_string(expected.size()));
}

// The name is given as CP437 bytes, as a subject file holds it, so a test can put any character of
// the set into the report through the name line.
std::vector<std::string> ResultsReport(std::string_view name) {
    TSubjectData s = reporttest::FilledSubject();
    s.UserName = name;
    return BuildResultsReport(s, PrepareResults(s));
}

TEST(PdfFont, HasAGlyphForEveryCharacterOfThePcCharacterSet) {
    std::string error;
    // The error text is checked as well as the list: an empty list alone could not tell a complete
    // font from one that was not looked at.
    EXPECT_EQ(Cp437CodesWithoutGlyph(&error), std::vector<std::uint8_t>{});
    EXPECT_EQ(error, "");
}

TEST(PdfPaper, FromTheVariable) {
    struct Case {
        const char* value;
        PdfPaper paper;
    };
    // Unset, empty and unknown names all give A4, so "legal" is not an error. Case does not matter
    // for "letter".
    const Case cases[] = {{nullptr, PdfPaper::A4},      {"", PdfPaper::A4},
                          {"a4", PdfPaper::A4},         {"letter", PdfPaper::Letter},
                          {"LETTER", PdfPaper::Letter}, {"legal", PdfPaper::A4}};
    for (const Case& c : cases)
        EXPECT_EQ(PaperFrom(c.value), c.paper) << (c.value ? c.value : "(unset)");
}

TEST(PdfPaper, TheFontShrinksOnlyForLinesTooWideForThePage) {
    // At 80 columns each paper has its own full size, and the width does not reduce it.
    EXPECT_DOUBLE_EQ(PageLayout(PdfPaper::A4, 80).fontSize, 9.5);
    EXPECT_DOUBLE_EQ(PageLayout(PdfPaper::Letter, 80).fontSize, 9);
    const PdfPageLayout wide = PageLayout(PdfPaper::A4, 120);
    EXPECT_LT(wide.fontSize, 9.5);
    // The 120 columns fill the page exactly between two equal margins: the end of the last
    // character lies as far from the right edge as the first one from the left.
    EXPECT_NEAR(wide.left + 120 * wide.charWidth, wide.width - wide.left, 1e-6);
    // By width alone 255 columns with the same margins would need less than 9.5 * 120 / 255, about
    // 4.5 points, so the lower limit of 5 takes over.
    EXPECT_DOUBLE_EQ(PageLayout(PdfPaper::A4, 255).fontSize, 5); // still readable
    for (PdfPaper paper : {PdfPaper::A4, PdfPaper::Letter}) {
        const PdfPageLayout layout = PageLayout(paper, 80);
        // The 66 lines and two equal margins use up the height, so a change of line height must
        // come with a change of top.
        EXPECT_NEAR(layout.top * 2 + layout.lineHeight * kPdfLinesPerPage, layout.height, 1e-6);
        EXPECT_GE(layout.lineHeight, layout.fontSize * 1.1); // lines do not touch
    }
}

TEST(PdfPages, SixtySixLinesAPageChartsAndSubjectsKeptTogether) {
    PdfDocument doc;
    doc.lines.assign(140, "x");
    // 140 lines: 66, 66, 8.
    EXPECT_EQ(PlaceLines(doc)[65], (PdfPlacement{0, 65}));
    // Page and row both count from 0, so index 66, the 67th line, is row 0 of the second page.
    EXPECT_EQ(PlaceLines(doc)[66], (PdfPlacement{1, 0}));
    EXPECT_EQ(PageCount(doc), 3u);
    // A chart of 6 lines from line 62 would cross the page: line 62 opens page 2.
    doc.charts.push_back({62, 6, 40, {{0, 1}, {1, 2}}});
    EXPECT_EQ(PlaceLines(doc)[61], (PdfPlacement{0, 61}));
    EXPECT_EQ(PlaceLines(doc)[62], (PdfPlacement{1, 0}));
    // One that fits stays.
    doc.charts = {{60, 6, 40, {{0, 1}, {1, 2}}}};
    EXPECT_EQ(PlaceLines(doc)[60], (PdfPlacement{0, 60}));
    doc.pageStarts = {10};
    EXPECT_EQ(PlaceLines(doc)[10], (PdfPlacement{1, 0}));
    // A page start on the first line of a page adds no empty page.
    doc.charts.clear();
    doc.pageStarts = {66};
    EXPECT_EQ(PlaceLines(doc)[66], (PdfPlacement{1, 0}));
    // A document without lines still has one page, so a PDF is never asked for with no page at
    // all.
    EXPECT_EQ(PageCount(PdfDocument{}), 1u);
}

TEST(PdfReport, PdftotextReadsBackTheResultsReportWithEveryCharacter) {
    const TempDir dir("pdf");
    // Accented letters, box drawing, Greek and the PC glyphs of control codes.
    const std::vector<std::string> lines =
        ResultsReport("J\x81rgen \xC9\xCD\xBB \xE1\xE0 \x01\x03\x1E");
    const std::string path = dir / "results.pdf";
    const PdfResult written = WritePdfReport(path, lines, PdfPaper::A4);
    ASSERT_TRUE(written.ok) << written.reason;
    // A4 is 210 by 297 mm; at 72 points to 25.4 mm that gives 595.28 by 841.89.
    EXPECT_EQ(support::PdfInfo(path, "Page size"), "595.28 x 841.89 pts (A4)");
    // The two empty members mean no charts and no forced page starts: a plain report is only its
    // lines.
    ExpectReadsBack(path, {lines, {}, {}}, PdfPaper::A4);
    const auto pages = support::ReadPdfPages(path, {lines, {}, {}}, PdfPaper::A4);
    // The 58 lines of the report fit in the 66 of a page.
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_GT(pages[0].size(), 5u);
    // The name line has index 4 in the report's own list and 3 here, as the pages read back have
    // one blank line less above it. The text is UTF-8 by now, so each CP437 byte of the name must
    // have come out as its character, the codes 1, 3 and 0x1E as ☺, ♥ and ▲.
    EXPECT_EQ(pages[0][3], "Jürgen ╔═╗ ßα ☺♥▲, Kestrova v4.0.1 results from 03/07/2026");
}

TEST(PdfReport, TheTestFormTakesTwoPagesAndLetterPaperIsLetter) {
    const TempDir dir("pdf");
    const std::vector<std::string> lines(kBlankFormLines.begin(), kBlankFormLines.end());
    const std::string path = dir / "form.pdf";
    ASSERT_TRUE(WritePdfReport(path, lines, PdfPaper::Letter).ok);
    // Letter is 8.5 by 11 inches, at 72 points to the inch.
    EXPECT_EQ(support::PdfInfo(path, "Page size"), "612 x 792 pts (letter)");
    ExpectReadsBack(path, {lines, {}, {}}, PdfPaper::Letter);
}

TEST(PdfReport, AFailedWriteLeavesNoFile) {
    const TempDir dir("pdf");
    const std::vector<std::string> lines = ResultsReport("Dana Whitfield");
    const std::string missing = dir / "no-such-dir/report.pdf";
    const PdfResult result = WritePdfReport(missing, lines, PdfPaper::A4);
    EXPECT_FALSE(result.ok);
    // The reason is compared as a whole, since it is text meant for the user.
    EXPECT_EQ(result.reason, "no such file or directory");
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A device behind a .pdf name is not written into.
    const std::string full = dir / "full.pdf";
    // The link gives the device a name inside the test's own directory, so the check has to look
    // at what the name leads to, not at the name.
    std::filesystem::create_symlink("/dev/full", full);
    const PdfResult onFull = WritePdfReport(full, lines, PdfPaper::A4);
    EXPECT_FALSE(onFull.ok);
    EXPECT_EQ(onFull.reason, "not a regular file");
    // The one entry is the link itself. A temporary file left behind by the refused write would
    // make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PdfReport, ReplacesAnExistingFileWhole) {
    const TempDir dir("pdf");
    const std::string path = dir / "report.pdf";
    {
        // The inner block closes the stream, so the old bytes are on disk before the report
        // replaces them.
        std::ofstream old(path);
        old << std::string(200000, 'x');
    }
    ASSERT_TRUE(WritePdfReport(path, ResultsReport("Dana Whitfield"), PdfPaper::A4).ok);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(bytes.starts_with("%PDF-"));
    // A run of x would mean that part of the old content outlived the new report, for example as a
    // tail after a shorter PDF written over it.
    EXPECT_EQ(bytes.find("xxxx"), std::string::npos);
    EXPECT_NE(bytes.rfind("%%EOF"), std::string::npos);
}

TEST(PdfPrinter, APathEndingInPdfIsAPdfDestination) {
    using Kind = PrinterDestination::Kind;
    struct Case {
        const char* value;
        PrinterDestination expected;
    };
    // The ending counts only at the very end of the value and in either case. A leading bar is
    // looked at first: a command that ends in .pdf stays a command.
    const Case cases[] = {
        {"/tmp/report.pdf", {Kind::Pdf, "/tmp/report.pdf"}},
        {"REPORT.PDF", {Kind::Pdf, "REPORT.PDF"}},
        {"/tmp/report.pdf.txt", {Kind::File, "/tmp/report.pdf.txt"}},
        {"/tmp/pdf", {Kind::File, "/tmp/pdf"}},
        {".pdf", {Kind::Pdf, ".pdf"}},
        {"|cat > out.pdf", {Kind::Pipe, "cat > out.pdf"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrinterDestinationFrom(c.value), c.expected) << c.value;
}

TEST(PdfPrinter, PrintLinesWritesThePdfOnThePaperOfTheEnvironment) {
    const TempDir dir("pdf");
    const std::string path = dir / "printed.pdf";
    // The destination carries only a kind and a path, so PrintLines has to take the paper from the
    // environment. Letter is chosen because A4 is also what an unset variable gives.
    const support::EnvGuard paper(kPaperVariable, "letter");
    const std::vector<std::string> lines = ResultsReport("Dana Whitfield");
    EXPECT_EQ(PrintLines(PrinterDestinationFrom(path.c_str()), lines).outcome,
              PrintOutcome::Printed);
    EXPECT_EQ(support::PdfInfo(path, "Page size"), "612 x 792 pts (letter)");
    ExpectReadsBack(path, {lines, {}, {}}, PdfPaper::Letter);
    // Nothing to open: a missing directory, a directory.
    EXPECT_EQ(PrintLines(PrinterDestinationFrom((dir / "none/x.pdf").c_str()), lines).outcome,
              PrintOutcome::OpenFailed);
    std::filesystem::create_directory(dir / "folder.pdf");
    EXPECT_EQ(PrintLines(PrinterDestinationFrom((dir / "folder.pdf").c_str()), lines).outcome,
              PrintOutcome::OpenFailed);
    // A full device opens, and the output fails.
    std::filesystem::create_symlink("/dev/full", dir / "full.pdf");
    // WritePdfReport refuses such a link as not a regular file; through the printer the same
    // target counts as opened, and the outcome is a failed output.
    EXPECT_EQ(PrintLines(PrinterDestinationFrom((dir / "full.pdf").c_str()), lines).outcome,
              PrintOutcome::OutputFailed);
}

TEST(PdfPrinter, WithoutTheRenderModuleThePdfFailsWithTheReasonAndNoFile) {
    const TempDir dir("pdf");
    const std::string path = dir / "printed.pdf";
    const std::string missing = dir / "gone/kestrova-render";
    // A path in this variable replaces the whole search, so a module installed on the machine
    // cannot step in and make the print succeed.
    const support::EnvGuard module(render::kRenderModuleVariable, missing.c_str());
    const PrintResult printed = PrintLines(PrinterDestinationFrom(path.c_str()), {"A line"});
    EXPECT_EQ(printed.outcome, PrintOutcome::OutputFailed);
    // The reason travels in errorLine, the same field that holds what a failed print command said.
    EXPECT_NE(printed.errorLine.find("kestrova-render is missing"), std::string::npos)
        << printed.errorLine;
    EXPECT_FALSE(std::filesystem::exists(path));
    // Everything else prints as before.
    const std::string text = dir / "printed.txt";
    EXPECT_EQ(PrintLines(PrinterDestinationFrom(text.c_str()), {"A line"}).outcome,
              PrintOutcome::Printed);
}

TEST(RenderModule, FoundBesideTheProgramThenRelativeThenInstalled) {
    const auto candidates = render::RenderModuleCandidates(nullptr, "/opt/k/bin/kestrova");
    // The count is fixed before the entries are indexed.
    ASSERT_EQ(candidates.size(), 3U);
    EXPECT_EQ(candidates[0], "/opt/k/bin/kestrova-render");
    // Only the start and the end are compared, which leaves open how the library directory below
    // /opt/k is named.
    EXPECT_TRUE(candidates[1].starts_with("/opt/k/lib")) << candidates[1];
    EXPECT_TRUE(candidates[1].ends_with("/kestrova/kestrova-render")) << candidates[1];
    EXPECT_TRUE(candidates[2].ends_with("/kestrova/kestrova-render")) << candidates[2];
    // With a path given, that path is the only candidate and the program's own place is ignored.
    EXPECT_EQ(render::RenderModuleCandidates("/x/helper", "/opt/k/bin/kestrova"),
              std::vector<std::string>{"/x/helper"});
}

// History: push-ups rising over three sessions, sit-ups in one session only.
class HistoryPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dates[] = {"01-10-2025", "02-10-2025", "04-10-2025"};
        const char* pushUps[] = {"20", "26", "35"};
        for (int i = 0; i < 3; ++i)
            support::WriteSession(dir / ("s" + std::to_string(i) + ".KV4"), [&](TSubjectData& s) {
                s.UserName = "Dana Whitfield";
                s.DateText = dates[i];
                s.PushUpText = pushUps[i];
                // One recorded value is the case just below the limit for a chart: a table, but no
                // trend.
                if (i == 1) s.SitUpText = "30";
            });
        const std::vector<std::string> folder = {dir.path().string()};
        // The same route as for a folder named by the user: the operand is expanded to files, the
        // files are loaded and grouped by subject, and the document is built from the groups.
        histories = cli::LoadHistories(cli::ExpandResultsOperands(folder).files).histories;
        doc = cli::HistoryPdfDocument(histories);
    }
    // Gives the index of the first line equal to text, or lines.size() when there is none, so a
    // result must be below that size before it is used as an index.
    std::size_t LineOf(std::string_view text) const {
        const auto it = std::find(doc.lines.begin(), doc.lines.end(), text);
        return static_cast<std::size_t>(it - doc.lines.begin());
    }
    TempDir dir{"pdf"};
    std::vector<cli::SubjectHistory> histories;
    PdfDocument doc;
};

TEST_F(HistoryPdfTest, OneChartForTheResultWithTwoSessionsOrMore) {
    ASSERT_EQ(doc.charts.size(), 1u);
    EXPECT_EQ(doc.charts[0].line, LineOf("Push-ups"));
    // The x values are days since 1970-01-01: 2025-01-10 is day 20098, and the next sessions
    // follow 31 and 59 days later. The points are thus spaced by time, not evenly by session.
    EXPECT_EQ(doc.charts[0].points,
              (std::vector<std::pair<double, double>>{{20098, 20}, {20129, 26}, {20188, 35}}));
    // Its table: the heading, the column names and the three sessions.
    const std::size_t top = LineOf("Push-ups");
    EXPECT_EQ(doc.lines[top + 2], "  01-10-2025     20");
    // 35 is 9 more than the session before with 26, and 15 more than the first with 20.
    EXPECT_EQ(doc.lines[top + 4], "  04-10-2025     35    +9   +15");
    EXPECT_LT(LineOf("Sit-ups"), doc.lines.size());
}

TEST_F(HistoryPdfTest, TheChartIsDrawnRisingAndTheTextReadsBack) {
    const std::string path = dir / "history.pdf";
    ASSERT_TRUE(WritePdfFile(path, doc, PdfPaper::A4).ok);
    // The text left of the chart reads back in order; the chart's own labels (ticks, dates,
    // the unit) lie right of its column.
    const std::size_t column = doc.charts[0].column;
    // Keeps the part of each line before the chart's column and drops lines that are then empty.
    // Labels on rows without table text would otherwise add lines that the document does not have.
    auto leftOfCharts = [column](const std::vector<std::vector<std::string>>& pages) {
        std::vector<std::string> lines;
        for (const auto& page : pages)
            for (const std::string& line : page)
                if (std::string left = support::WithoutTrailingBlanks(line.substr(0, column));
                    !left.empty())
                    lines.push_back(std::move(left));
        return lines;
    };
    EXPECT_EQ(leftOfCharts(support::ReadPdfPages(path, doc, PdfPaper::A4)),
              leftOfCharts(support::ExpectedPdfPages(doc)));
    // The labels differ from the table on purpose of the search: the table writes 01-10-2025 and
    // the heading "Push-ups", so a date in year order or a small "push-ups" can only come from the
    // chart.
    const std::string text = support::CommandOutput("pdftotext " + support::Quoted(path) + " -");
    for (std::string_view label :
         {"push-ups", "2025-01-10", "2025-02-10", "2025-04-10", "20", "30"})
        EXPECT_NE(text.find(label), std::string::npos) << label;

    // Rendered at 72 dpi a pixel is a point.
    const support::GreyImage page = support::RenderPage(path, 1, 72);
    // An A4 page is about 595 pixels wide at this resolution. A failed rendering must stop here,
    // before pixels are read.
    ASSERT_GT(page.width, 500);
    // This has to be the layout the file was written with, or the rectangles below would miss the
    // drawing.
    const PdfPageLayout layout = PageLayout(PdfPaper::A4, 80);
    // ChartArea wants the row on the page, not the index in the document, so the line goes through
    // PlaceLines first.
    const PdfRect chartArea =
        ChartArea(layout, doc.charts[0], PlaceLines(doc)[doc.charts[0].line].row);
    const ChartBox plot = PlotAreaOf({chartArea.x, chartArea.y, chartArea.width, chartArea.height});
    const PdfRect area{plot.x, plot.y, plot.width, plot.height};
    // Dark pixels of the trend inside the plot: the left end lower than the right end.
    int dark = 0;
    double leftY = 0, rightY = 0;
    int left = 0, right = 0;
    // Three pixels are left out on every side, so that lines along the edges of the plot are not
    // counted as trend.
    const int x0 = static_cast<int>(area.x) + 3, x1 = static_cast<int>(area.x + area.width) - 3;
    const int y0 = static_cast<int>(area.y) + 3, y1 = static_cast<int>(area.y + area.height) - 3;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Only the darker half of the grey scale counts, which leaves out anything drawn
            // faintly behind the trend.
            if (page.at(x, y) >= 128) continue;
            ++dark;
            // The mean height of the dark pixels is taken in a strip about 12 pixels wide at each
            // end.
            if (x < x0 + 12) leftY += y, ++left;
            if (x > x1 - 12) rightY += y, ++right;
        }
    EXPECT_GT(dark, 100);
    // Both counts are divisors below.
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    EXPECT_GT(leftY / left, rightY / right + 20); // y grows downwards

    // Beside the sit-ups table, where no chart goes, the page is blank.
    const PdfChart none{LineOf("Sit-ups"), 3, doc.charts[0].column, {}};
    const PdfRect empty = ChartArea(layout, none, PlaceLines(doc)[none.line].row);
    int marks = 0;
    for (int y = static_cast<int>(empty.y); y < static_cast<int>(empty.y + empty.height); ++y)
        for (int x = static_cast<int>(empty.x); x < static_cast<int>(empty.x + empty.width); ++x)
            marks += page.at(x, y) < 250;
    EXPECT_EQ(marks, 0);
}

} // namespace
} // namespace kestrova
