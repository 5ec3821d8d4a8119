/*
 * Lays out CP437 lines and optional charts on pages and saves them as a PDF. PageLayout fixes one
 * font size for the whole document from its widest line, and PlaceLines gives each line a page and
 * a row; RenderPdf combines both into shapes for the render module. WritePdfFile starts saving
 * only after rendering has succeeded, and turns a failed status into words. The widths rest on a
 * font whose characters all advance equally, so the two font constants and render::Font::Mono must
 * change together.
 */
#include "reports/pdf_report.h"

#include "files/file_status.h"
#include "files/results_file.h"
#include "render/drawing.h"
#include "render/render_module.h"
#include "tv/cp437.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {
namespace {

constexpr double kMargin = 42; // about 15 mm
constexpr double kMinimumFontSize = 5;

// A paper's size in points and the largest font size used on it; PageLayout may go below that size
// but not above.
struct PaperSize {
    double width;
    double height;
    double fontSize;
};

PaperSize SizeOf(PdfPaper paper) {
    if (paper == PdfPaper::Letter) return {render::kLetterWidth, render::kLetterHeight, 9};
    return {render::kA4Width, render::kA4Height, 9.5};
}

// DejaVu Sans Mono advances every glyph by 1233/2048 of the font size.
constexpr double kAdvancePerPoint = 1233.0 / 2048.0;

// DejaVu Sans Mono rises 1901/2048 of the font size above its baseline.
constexpr double kAscentPerPoint = 1901.0 / 2048.0;

// Counts bytes, which is the same as characters only because the lines are CP437; UTF-8 text would
// be measured too wide.
std::size_t WidestLine(const PdfDocument& document) {
    std::size_t widest = 0;
    for (const std::string& line : document.lines)
        widest = std::max(widest, line.size());
    return widest;
}

void DrawChart(std::vector<render::Shape>& page, const PdfRect& area, const PdfChart& chart) {
    const TrendChart trend{chart.points, chart.unit, chart.count, chart.bands};
    for (render::Shape& shape : TrendChartShapes(trend, {area.x, area.y, area.width, area.height}))
        page.push_back(std::move(shape));
}

} // namespace

PdfPaper PaperFrom(const char* value) {
    // getenv gives null when the variable is not set.
    if (value == nullptr) return PdfPaper::A4;
    std::string text(value);
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "letter" ? PdfPaper::Letter : PdfPaper::A4;
}

PdfPaper PaperFromEnvironment() {
    return PaperFrom(std::getenv(kPaperVariable));
}

bool IsPdfPath(std::string_view path) {
    // Keeps the subtraction below from wrapping around on a short path.
    if (path.size() < 4) return false;
    std::string end(path.substr(path.size() - 4));
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pdf";
}

std::vector<PdfPlacement> PlaceLines(const PdfDocument& document) {
    // Charts that start on the same line share one entry holding the tallest height. Lines beyond
    // the document are ignored, here and for the page starts.
    std::vector<std::size_t> chartHeightAt(document.lines.size(), 0);
    for (const PdfChart& chart : document.charts)
        if (chart.line < chartHeightAt.size())
            chartHeightAt[chart.line] = std::max(chartHeightAt[chart.line], chart.height);
    std::vector<bool> startsPage(document.lines.size(), false);
    for (std::size_t line : document.pageStarts)
        if (line < startsPage.size()) startsPage[line] = true;
    std::vector<PdfPlacement> placements;
    placements.reserve(document.lines.size());
    PdfPlacement at;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const std::size_t keep = std::min(chartHeightAt[i], kPdfLinesPerPage);
        // With 66 lines a page, a chart of 10 lines at row 60 would need 70, so its line moves to
        // the next page; one of 6 lines just fits and stays. Requiring a row above 0 prevents an
        // empty page when a page start or a tall chart is already at the top.
        if (at.row == kPdfLinesPerPage ||
            (at.row > 0 && (startsPage[i] || at.row + keep > kPdfLinesPerPage))) {
            ++at.page;
            at.row = 0;
        }
        placements.push_back(at);
        // The row may now equal the page's capacity. The page turns only when another line
        // follows, so exactly 66 lines make one page and not two.
        ++at.row;
    }
    return placements;
}

std::size_t PageCount(const PdfDocument& document) {
    const auto placements = PlaceLines(document);
    // Pages only grow along the placements, so the last one has the highest. An empty document
    // still counts as one blank page, as in RenderPdf.
    return placements.empty() ? 1 : placements.back().page + 1;
}

PdfPageLayout PageLayout(PdfPaper paper, std::size_t widestLine) {
    const PaperSize size = SizeOf(paper);
    PdfPageLayout layout;
    layout.width = size.width;
    layout.height = size.height;
    layout.left = kMargin;
    layout.top = kMargin;
    // Taken from the paper and not from the font, so a full page of lines fills the height between
    // the margins even when the font shrinks.
    layout.lineHeight = (size.height - 2 * kMargin) / static_cast<double>(kPdfLinesPerPage);
    const double usable = size.width - 2 * kMargin;
    double fontSize = size.fontSize;
    // An empty document has no width to divide by. Otherwise the font shrinks to fit: 100
    // characters in 500 points allow 500 / 60.2, about 8.3.
    if (widestLine > 0)
        fontSize =
            std::min(fontSize, usable / (static_cast<double>(widestLine) * kAdvancePerPoint));
    layout.fontSize = std::max(fontSize, kMinimumFontSize);
    // Uses the final font size, so that a chart's column lines up with the text.
    layout.charWidth = layout.fontSize * kAdvancePerPoint;
    return layout;
}

PdfRect ChartArea(const PdfPageLayout& layout, const PdfChart& chart, std::size_t row) {
    // The chart is cut to the rows left on its page: height 10 at row 60 gives 6. The inner min
    // keeps the unsigned subtraction from wrapping when the row lies beyond the page.
    const std::size_t rows =
        std::min(chart.height, kPdfLinesPerPage - std::min(row, kPdfLinesPerPage));
    PdfRect area;
    area.x = layout.left + static_cast<double>(chart.column) * layout.charWidth;
    // Two points are left free above the chart, and the 4 taken from the height below leave two
    // under it.
    area.y = layout.top + static_cast<double>(row) * layout.lineHeight + 2;
    area.width = std::max(0.0, layout.width - kMargin - area.x);
    area.height = std::max(0.0, static_cast<double>(rows) * layout.lineHeight - 4);
    return area;
}

PdfResult RenderPdf(const PdfDocument& document, PdfPaper paper, std::string& bytes) {
    const PdfPageLayout layout = PageLayout(paper, WidestLine(document));
    render::Drawing drawing;
    drawing.width = layout.width;
    drawing.height = layout.height;
    const std::vector<PdfPlacement> placements = PlaceLines(document);
    drawing.pages.resize(placements.empty() ? 1 : placements.back().page + 1);
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        std::string utf8 = tv::toUtf8(document.lines[i]);
        // A blank line draws nothing, but it has already used up its row in PlaceLines. An empty
        // string also gives npos.
        if (utf8.find_first_not_of(' ') == std::string::npos) continue;
        // The baseline sits at 0.8 of the row, and the shape wants the top of the text, so the
        // ascent is subtracted. With top 42, line height 10 and font size 9.5, row 0 has its
        // baseline at 50 and its top near 41.2.
        const double baseline =
            layout.top + (static_cast<double>(placements[i].row) + 0.8) * layout.lineHeight;
        drawing.pages[placements[i].page].push_back(
            render::TextShape(layout.left, baseline - kAscentPerPoint * layout.fontSize,
                              std::move(utf8), layout.fontSize, render::Font::Mono));
    }
    // Charts are added after the text and so lie over it. One whose line is beyond the document is
    // skipped, matching PlaceLines.
    for (const PdfChart& chart : document.charts) {
        if (chart.line >= placements.size()) continue;
        const PdfPlacement at = placements[chart.line];
        DrawChart(drawing.pages[at.page], ChartArea(layout, chart, at.row), chart);
    }
    const render::RenderResult rendered = render::RenderPdfBytes(drawing, bytes);
    return {rendered.ok, rendered.reason};
}

bool PdfPathWritable(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "a.pdf" gives ".", "/a.pdf" gives "/" and "out/a.pdf" gives "out". The root needs its own
    // case because the text before its slash is empty.
    const std::string directory =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    // Write permission is asked of the directory, since making and renaming a temporary file
    // changes the directory and not the old file.
    return ::stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(directory.c_str(), W_OK) == 0;
}

std::string WriteFailureReason(std::uint16_t status) {
    // Any status not listed, ioOk included, ends as "input/output error", so ask only after a
    // failure.
    switch (status) {
    case ioFileNotFound:
    case ioPathNotFound:
        return "no such file or directory";
    case ioAccessDenied:
        return "permission denied";
    case ioTooManyOpenFiles:
        return "too many open files";
    case ioDiskWriteError:
        return "disk full";
    case ioWriteProtected:
        return "read-only file system";
    default:
        return "input/output error";
    }
}

PdfResult WritePdfFile(const std::string& path, const PdfDocument& document, PdfPaper paper) {
    std::string bytes;
    if (PdfResult rendered = RenderPdf(document, paper, bytes); !rendered.ok) return rendered;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const IoStatus status = WriteResultsFile(path, std::span(data, bytes.size()));
    if (status == ioOk) return {true, {}};
    // Save refuses to write into anything but a regular file.
    struct stat st {};
    // Looked at only after a failure, to give a clearer reason. If the path does not exist, stat
    // fails and the status supplies the words.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return {false, "not a regular file"};
    return {false, WriteFailureReason(status)};
}

PdfResult WritePdfReport(const std::string& path, const std::vector<std::string>& cp437Lines,
                         PdfPaper paper) {
    return WritePdfFile(path, PdfDocument{cp437Lines, {}, {}}, paper);
}

std::vector<std::uint8_t> Cp437CodesWithoutGlyph(std::string* error) {
    std::vector<std::uint32_t> codePoints(256);
    for (std::size_t code = 0; code < codePoints.size(); ++code)
        codePoints[code] = tv::cp437ToUnicode(static_cast<std::uint8_t>(code));
    std::vector<bool> lacking;
    const render::RenderResult checked =
        render::MissingGlyphs(render::Font::Mono, codePoints, lacking);
    std::vector<std::uint8_t> missing;
    // An empty result can mean that no glyph is lacking or that the check failed. Only `error`
    // tells them apart, and it is left untouched on success.
    if (!checked.ok) {
        if (error) *error = checked.reason;
        return missing;
    }
    for (std::size_t code = 0; code < lacking.size(); ++code)
        if (lacking[code]) missing.push_back(static_cast<std::uint8_t>(code));
    return missing;
}

} // namespace kestrova
