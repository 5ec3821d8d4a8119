// Reports as PDF: the lines of a report on A4 or Letter pages in DejaVu Sans Mono (which
// has a glyph for every character of the PC character set), with optional small charts
// beside the text. Painted by the render module in memory, then written to a temporary file that
// replaces the target only when complete.
#pragma once

#include "reports/trend_chart.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova {

inline constexpr const char* kPaperVariable = "KESTROVA_PAPER";
inline constexpr std::size_t kPdfLinesPerPage = 66;

enum class PdfPaper { A4, Letter };

// "letter" in any case is Letter; anything else, or no value, is A4.
PdfPaper PaperFrom(const char* value);
PdfPaper PaperFromEnvironment();

// True when the path names a PDF: it ends in ".pdf" in any case.
bool IsPdfPath(std::string_view path);

// A trend chart in a frame whose top left is at a line and column of the text, reaching
// to the right margin: points (day, value) with axes, ticks, the unit and category bands.
struct PdfChart {
    std::size_t line = 0;   // the document line at its top
    std::size_t height = 1; // in lines
    std::size_t column = 0; // the text column of its left edge
    std::vector<std::pair<double, double>> points;
    std::string unit{};
    bool count = false; // the scale starts at zero
    std::vector<CategoryBandSpan> bands{};
};

struct PdfDocument {
    std::vector<std::string> lines; // CP437 text
    std::vector<PdfChart> charts;
    std::vector<std::size_t> pageStarts; // lines that begin a new page
};

// Where a line lands.
struct PdfPlacement {
    std::size_t page = 0;
    std::size_t row = 0;
    friend bool operator==(const PdfPlacement&, const PdfPlacement&) = default;
};

// kPdfLinesPerPage lines a page in order; a line of pageStarts begins a new page, and so
// does a line where a chart starts when the chart would not fit on the rest of the page.
std::vector<PdfPlacement> PlaceLines(const PdfDocument& document);
std::size_t PageCount(const PdfDocument& document);

// A page's geometry in points (1/72 inch): the text area starts at (left, top); each line
// is lineHeight tall and each character charWidth wide. The font is 9.5 pt on A4 and 9 pt
// on Letter, smaller when the widest line would not fit between the margins.
struct PdfPageLayout {
    double width = 0;
    double height = 0;
    double left = 0;
    double top = 0;
    double fontSize = 0;
    double lineHeight = 0;
    double charWidth = 0;
};
PdfPageLayout PageLayout(PdfPaper paper, std::size_t widestLine);

// The rectangle (x, y, width, height) a chart is drawn in on its page.
struct PdfRect {
    double x = 0, y = 0, width = 0, height = 0;
};
PdfRect ChartArea(const PdfPageLayout& layout, const PdfChart& chart, std::size_t row);

struct PdfResult {
    bool ok = false;
    std::string reason; // empty when ok
};

// The PDF's bytes, in memory.
PdfResult RenderPdf(const PdfDocument& document, PdfPaper paper, std::string& bytes);

// False when the file cannot be made at all: its directory is missing or cannot be
// written, or the path names a directory.
bool PdfPathWritable(const std::string& path);

// Why a file could not be written, for a message: "no such file or directory", "disk
// full", ...
std::string WriteFailureReason(std::uint16_t ioStatus);

// Renders, then writes the file through a temporary file renamed over it: a failure leaves
// no partial PDF and an existing file as it was.
PdfResult WritePdfFile(const std::string& path, const PdfDocument& document, PdfPaper paper);
PdfResult WritePdfReport(const std::string& path, const std::vector<std::string>& cp437Lines,
                         PdfPaper paper);

// The codes of the PC character set whose glyph the report font lacks; `error` tells why
// the font could not be checked at all.
std::vector<std::uint8_t> Cp437CodesWithoutGlyph(std::string* error);

} // namespace kestrova
