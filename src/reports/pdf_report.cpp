#include "reports/pdf_report.h"

#include "files/file_status.h"
#include "files/results_file.h"
#include "tv/cp437.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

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

constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr double kMargin = 42; // about 15 mm
constexpr double kMinimumFontSize = 5;

struct PaperSize {
    double width;
    double height;
    double fontSize;
};

PaperSize SizeOf(PdfPaper paper) {
    if (paper == PdfPaper::Letter) return {612, 792, 9};
    return {595.28, 841.89, 9.5};
}

// DejaVu Sans Mono advances every glyph by 1233/2048 of the font size.
constexpr double kAdvancePerPoint = 1233.0 / 2048.0;

template <typename T, void (*Destroy)(T*)> struct Deleter {
    void operator()(T* p) const {
        if (p != nullptr) Destroy(p);
    }
};
using PatternPtr = std::unique_ptr<FcPattern, Deleter<FcPattern, FcPatternDestroy>>;
using FacePtr =
    std::unique_ptr<cairo_font_face_t, Deleter<cairo_font_face_t, cairo_font_face_destroy>>;
using SurfacePtr =
    std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;

// The file of the report font, found through a private fontconfig configuration (the
// library's default one is never given back); empty when the system offers another family
// in its place (fonts-dejavu-core is not installed).
struct FontFile {
    std::string path;
    int index = 0;
};
FontFile FindReportFont() {
    using ConfigPtr = std::unique_ptr<FcConfig, Deleter<FcConfig, FcConfigDestroy>>;
    ConfigPtr config(FcInitLoadConfigAndFonts());
    PatternPtr wanted(FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono:style=Book")));
    if (!config || !wanted) return {};
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (!found || FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        std::string_view(reinterpret_cast<const char*>(family)) != kFontFamily ||
        FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return {};
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

const cairo_user_data_key_t kFaceKey{};

// The report font as a cairo face that owns its FreeType face.
FacePtr ReportFont(std::string* error) {
    const FontFile font = FindReportFont();
    if (font.path.empty()) {
        if (error) *error = "the font DejaVu Sans Mono is not installed (fonts-dejavu-core)";
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FreeType() == nullptr ||
        FT_New_Face(FreeType(), font.path.c_str(), font.index, &face) != 0) {
        if (error) *error = "cannot read the font file " + font.path;
        return nullptr;
    }
    FacePtr cairoFace(cairo_ft_font_face_create_for_ft_face(face, 0));
    if (cairo_font_face_set_user_data(cairoFace.get(), &kFaceKey, face, [](void* data) {
            FT_Done_Face(static_cast<FT_Face>(data));
        }) != CAIRO_STATUS_SUCCESS) {
        FT_Done_Face(face);
        if (error) *error = "cairo cannot use the font DejaVu Sans Mono";
        return nullptr;
    }
    return cairoFace;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::size_t WidestLine(const PdfDocument& document) {
    std::size_t widest = 0;
    for (const std::string& line : document.lines)
        widest = std::max(widest, line.size());
    return widest;
}

void DrawChart(cairo_t* cr, const PdfRect& area, const PdfChart& chart) {
    cairo_save(cr);
    cairo_set_line_width(cr, 0.5);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_stroke(cr);

    const auto& points = chart.points;
    if (points.size() >= 2) {
        auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                [](auto& a, auto& b) { return a.first < b.first; });
        auto [minY, maxY] = std::minmax_element(
            points.begin(), points.end(), [](auto& a, auto& b) { return a.second < b.second; });
        const double x0 = minX->first;
        const double xSpan = maxX->first - x0;
        double y0 = minY->second;
        double ySpan = maxY->second - y0;
        if (!(ySpan > 0)) { // a flat trend sits in the middle
            y0 -= 1;
            ySpan = 2;
        }
        const double pad = 6;
        const double w = area.width - 2 * pad;
        const double h = area.height - 2 * pad;
        auto at = [&](std::size_t i) {
            // The same date for all: spread them evenly in their order.
            const double fx = xSpan > 0
                                  ? (points[i].first - x0) / xSpan
                                  : static_cast<double>(i) / static_cast<double>(points.size() - 1);
            const double fy = (points[i].second - y0) / ySpan;
            return std::pair{area.x + pad + fx * w, area.y + pad + (1 - fy) * h};
        };
        cairo_set_source_rgb(cr, 0.1, 0.25, 0.6);
        cairo_set_line_width(cr, 1.2);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [x, y] = at(i);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto [x, y] = at(i);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
        }
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

std::string StatusReason(cairo_status_t status) {
    return std::string("cairo: ") + cairo_status_to_string(status);
}

} // namespace

PdfPaper PaperFrom(const char* value) {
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
    if (path.size() < 4) return false;
    std::string end(path.substr(path.size() - 4));
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".pdf";
}

std::vector<PdfPlacement> PlaceLines(const PdfDocument& document) {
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
        if (at.row == kPdfLinesPerPage ||
            (at.row > 0 && (startsPage[i] || at.row + keep > kPdfLinesPerPage))) {
            ++at.page;
            at.row = 0;
        }
        placements.push_back(at);
        ++at.row;
    }
    return placements;
}

std::size_t PageCount(const PdfDocument& document) {
    const auto placements = PlaceLines(document);
    return placements.empty() ? 1 : placements.back().page + 1;
}

PdfPageLayout PageLayout(PdfPaper paper, std::size_t widestLine) {
    const PaperSize size = SizeOf(paper);
    PdfPageLayout layout;
    layout.width = size.width;
    layout.height = size.height;
    layout.left = kMargin;
    layout.top = kMargin;
    layout.lineHeight = (size.height - 2 * kMargin) / static_cast<double>(kPdfLinesPerPage);
    const double usable = size.width - 2 * kMargin;
    double fontSize = size.fontSize;
    if (widestLine > 0)
        fontSize =
            std::min(fontSize, usable / (static_cast<double>(widestLine) * kAdvancePerPoint));
    layout.fontSize = std::max(fontSize, kMinimumFontSize);
    layout.charWidth = layout.fontSize * kAdvancePerPoint;
    return layout;
}

PdfRect ChartArea(const PdfPageLayout& layout, const PdfChart& chart, std::size_t row) {
    const std::size_t rows =
        std::min(chart.height, kPdfLinesPerPage - std::min(row, kPdfLinesPerPage));
    PdfRect area;
    area.x = layout.left + static_cast<double>(chart.column) * layout.charWidth;
    area.y = layout.top + static_cast<double>(row) * layout.lineHeight + 2;
    area.width = std::max(0.0, layout.width - kMargin - area.x);
    area.height = std::max(0.0, static_cast<double>(rows) * layout.lineHeight - 4);
    return area;
}

PdfResult RenderPdf(const PdfDocument& document, PdfPaper paper, std::string& bytes) {
    bytes.clear();
    std::string error;
    FacePtr font = ReportFont(&error);
    if (!font) return {false, error};

    const PdfPageLayout layout = PageLayout(paper, WidestLine(document));
    std::string out;
    SurfacePtr surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &out, layout.width, layout.height));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Kestrova 4.0");
    CairoPtr cr(cairo_create(surface.get()));
    cairo_set_font_face(cr.get(), font.get());
    cairo_set_font_size(cr.get(), layout.fontSize);

    const std::vector<PdfPlacement> placements = PlaceLines(document);
    std::size_t page = 0;
    auto drawCharts = [&](std::size_t pageNumber) {
        for (const PdfChart& chart : document.charts) {
            if (chart.line >= placements.size() || placements[chart.line].page != pageNumber)
                continue;
            DrawChart(cr.get(), ChartArea(layout, chart, placements[chart.line].row), chart);
        }
    };
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        if (placements[i].page != page) {
            drawCharts(page);
            cairo_show_page(cr.get());
            page = placements[i].page;
        }
        const std::string utf8 = tv::toUtf8(document.lines[i]);
        if (utf8.find_first_not_of(' ') == std::string::npos) continue;
        const double baseline =
            layout.top + (static_cast<double>(placements[i].row) + 0.8) * layout.lineHeight;
        cairo_move_to(cr.get(), layout.left, baseline);
        cairo_show_text(cr.get(), utf8.c_str());
    }
    drawCharts(page);
    cairo_show_page(cr.get());

    const cairo_status_t drawn = cairo_status(cr.get());
    cr.reset();
    cairo_surface_finish(surface.get());
    const cairo_status_t finished = cairo_surface_status(surface.get());
    if (drawn != CAIRO_STATUS_SUCCESS) return {false, StatusReason(drawn)};
    if (finished != CAIRO_STATUS_SUCCESS) return {false, StatusReason(finished)};
    bytes = std::move(out);
    return {true, {}};
}

bool PdfPathWritable(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string directory =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    return ::stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(directory.c_str(), W_OK) == 0;
}

std::string WriteFailureReason(std::uint16_t status) {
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
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return {false, "not a regular file"};
    return {false, WriteFailureReason(status)};
}

PdfResult WritePdfReport(const std::string& path, const std::vector<std::string>& cp437Lines,
                         PdfPaper paper) {
    return WritePdfFile(path, PdfDocument{cp437Lines, {}, {}}, paper);
}

std::vector<std::uint8_t> Cp437CodesWithoutGlyph(std::string* error) {
    std::vector<std::uint8_t> missing;
    const FontFile font = FindReportFont();
    FT_Face face = nullptr;
    if (font.path.empty() || FreeType() == nullptr ||
        FT_New_Face(FreeType(), font.path.c_str(), font.index, &face) != 0) {
        if (error) *error = "the font DejaVu Sans Mono cannot be read";
        return missing;
    }
    for (int code = 0; code < 256; ++code) {
        const char32_t ch = tv::cp437ToUnicode(static_cast<std::uint8_t>(code));
        if (FT_Get_Char_Index(face, static_cast<FT_ULong>(ch)) == 0)
            missing.push_back(static_cast<std::uint8_t>(code));
    }
    FT_Done_Face(face);
    return missing;
}

} // namespace kestrova
