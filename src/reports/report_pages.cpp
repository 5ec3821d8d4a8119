/*
 * Lays out a ClientReport in two forms: an HTML page as one string, and a drawing for the PDF.
 * Both walk the report in the same order, from header and normed results to derived results and
 * circumferences, and share the small text helpers, so wording such as "not done" agrees between
 * them. ScaleShapes draws the category scale for both, wrapped as SVG in the HTML and added
 * directly to the page in the drawing. No result is calculated here; values, categories and marks
 * are taken as the report gives them.
 */
#include "reports/report_pages.h"

#include "reports/html.h"

#include <algorithm>
#include <string_view>

namespace kestrova {

namespace {

constexpr render::Color kGrey{0.4, 0.4, 0.4};
constexpr render::Color kRule{0.6, 0.6, 0.6};

// "35" with "push-ups" gives "35 push-ups", while a percent sign follows directly, as in "18%". An
// empty unit adds no trailing blank.
std::string ValueText(const std::optional<std::string>& value, std::string_view unit) {
    if (!value) return std::string(kNotDone);
    if (unit.empty()) return *value;
    return *value + (unit == "%" ? "" : " ") + std::string(unit);
}

// Without a value there is nothing to classify, so the text is empty. A value without a category
// gets a sentence, so the gap does not look like an omission.
std::string CategoryText(const NormedResult& r) {
    if (!r.value) return {};
    if (!r.category) return "no category (sex or age not given)";
    return std::string(CategoryName(*r.category));
}

// Name and date are each added only when present, so with neither the title is just "Fitness
// report". The HTML page and the PDF's title both use it.
std::string Title(const ClientReport& report) {
    std::string title = "Fitness report";
    if (!report.header.name.empty()) title += ": " + report.header.name;
    if (!report.header.date.empty()) title += ", " + report.header.date;
    return title;
}

// The value is borrowed from the ReportHeader, which must outlive the field. Here both callers
// pass the header of a report that lives through the whole call.
struct HeaderField {
    std::string_view label;
    const std::string* value;
};

std::vector<HeaderField> HeaderFields(const ReportHeader& h) {
    return {{"Name", &h.name},  {"Date", &h.date},     {"Age", &h.age},
            {"Sex", &h.sex},    {"Height", &h.height}, {"Bodyweight", &h.bodyweight},
            {"Units", &h.units}};
}

std::string OrNotGiven(const std::string& text) {
    return text.empty() ? std::string("not given") : text;
}

} // namespace

// Draws with (x, y) as the top left corner and y growing downwards: range texts at y, the bar from
// y + 9 to y + 19, category names from y + 20.5. The steps share the width equally, whatever the
// span of their ranges.
std::vector<render::Shape> ScaleShapes(const NormedResult& result, double x, double y,
                                       double width) {
    std::vector<render::Shape> shapes;
    const double step = width / static_cast<double>(kCategoryCount);
    const double barTop = y + 9;
    const double barHeight = 10;
    for (std::size_t i = 0; i < kCategoryCount; ++i) {
        const double left = x + step * static_cast<double>(i);
        shapes.push_back(render::RectShape(left, barTop, step, barHeight, kCategoryColors[i]));
        // A result without a norm group has no range texts; its steps and names are still drawn.
        if (i < result.ranges.size())
            shapes.push_back(render::TextShape(left, y, result.ranges[i], 7, render::Font::Sans,
                                               render::Align::Center, step, kGrey));
        shapes.push_back(render::TextShape(left, barTop + barHeight + 1.5,
                                           std::string(CategoryName(i)), 6.5, render::Font::Sans,
                                           render::Align::Center, step));
    }
    // Added after the coloured steps so that they do not cover the outline.
    shapes.push_back(render::FrameShape(x, barTop, width, barHeight, kRule));
    // Without a category the mark keeps its default 0, which would wrongly point at the start of
    // Novice.
    if (result.category) {
        // The mark counts steps, so at width 300 a step is 50 and a mark of 2.5 lands at x + 125.
        const double at = x + step * result.mark;
        shapes.push_back(
            render::LineShape(at, barTop - 2, at, barTop + barHeight + 2, render::kBlack, 2));
        shapes.push_back(render::DotShape(at, barTop + barHeight / 2, 2.6, render::kBlack));
    }
    return shapes;
}

// Builds the page by appending in reading order. Text taken from the report goes through
// HtmlEscape before it enters the markup; fixed labels and kNotDone are appended as they are.
std::string ClientReportHtml(const ClientReport& report, PdfPaper paper) {
    constexpr std::string_view kCss = R"(
dl.subject { display: grid; grid-template-columns: repeat(auto-fill, minmax(11rem, 1fr));
  gap: .1rem 1rem; margin: 0; }
dl.subject div { display: flex; gap: .4rem; }
dl.subject dt { color: #555; }
dl.subject dd { margin: 0; font-weight: bold; }
.results { display: grid; grid-template-columns: repeat(auto-fill, minmax(18rem, 1fr));
  gap: .6rem 1.2rem; }
.result p { margin: .1rem 0; }
.result .category { font-weight: bold; }
.result .group { color: #555; font-size: .9em; }
table.circumferences td.num { width: 6rem; }
)";
    std::string html = HtmlPageStart(Title(report), paper, kCss);
    html += "<main>\n<header>\n<h1>Fitness report</h1>\n<dl class=\"subject\">\n";
    for (const HeaderField& f : HeaderFields(report.header))
        html += "<div><dt>" + std::string(f.label) + "</dt><dd>" +
                HtmlEscape(OrNotGiven(*f.value)) + "</dd></div>\n";
    html += "</dl>\n</header>\n";

    html += "<section>\n<h2>Results against the norms</h2>\n<div class=\"results\">\n";
    for (const NormedResult& r : report.normed) {
        html += "<div class=\"result\">\n<h3>" + HtmlEscape(r.label) + "</h3>\n";
        // An undone result ends here, so this branch closes the result's div itself before moving
        // on.
        if (!r.value) {
            html += "<p class=\"value not-done\">" + std::string(kNotDone) + "</p>\n</div>\n";
            continue;
        }
        html += "<p class=\"value\">" + HtmlEscape(ValueText(r.value, r.unit)) +
                " &middot; <span class=\"category\">" + HtmlEscape(CategoryText(r)) +
                "</span></p>\n";
        // Normed sets the group and the ranges together, so a group text means the scale has its
        // range texts too.
        if (!r.normGroup.empty()) {
            html += "<p class=\"group\">Norm group: " + HtmlEscape(r.normGroup) + "</p>\n";
            // The scale is drawn from the origin, and its width must equal the SVG width or the
            // last steps would be cut off or leave a gap. The final argument puts the result into
            // words, label and category.
            html += SvgOf(ScaleShapes(r, 0, 0, 300), 300, kScaleHeight,
                          r.label + ": " + CategoryText(r)) +
                    "\n";
        }
        html += "</div>\n";
    }
    html += "</div>\n</section>\n";

    html += "<section>\n<h2>Other results</h2>\n<table class=\"derived\">\n";
    for (const DerivedResult& d : report.derived) {
        html += "<tr><th scope=\"row\">" + HtmlEscape(d.label) + "</th>";
        html += d.value ? "<td class=\"num\">" + HtmlEscape(ValueText(d.value, d.unit)) + "</td>"
                        : "<td class=\"num not-done\">" + std::string(kNotDone) + "</td>";
        // The note cell is written even when empty, so each row keeps three columns.
        html += "<td>" + HtmlEscape(d.note) + "</td></tr>\n";
    }
    html += "</table>\n</section>\n";

    html += "<section>\n<h2>Circumferences (" + HtmlEscape(report.circumferenceUnit) +
            ")</h2>\n<table class=\"circumferences\">\n";
    // Two measures a row: right and left side by side.
    auto cell = [](const CircumferenceRow& c) {
        return "<th scope=\"row\">" + HtmlEscape(c.label) + "</th>" +
               (c.value ? "<td class=\"num\">" + HtmlEscape(*c.value) + "</td>"
                        : "<td class=\"num not-done\">" + std::string(kNotDone) + "</td>");
    };
    for (std::size_t i = 0; i < report.circumferences.size(); i += 2) {
        html += "<tr>" + cell(report.circumferences[i]);
        // With an odd number of entries the last row holds a single measure; the check keeps the
        // index in range.
        if (i + 1 < report.circumferences.size()) html += cell(report.circumferences[i + 1]);
        html += "</tr>\n";
    }
    html += "</table>\n</section>\n";
    html += "<footer><p class=\"group\">Categories from the program's norm tables; BMI classes "
            "as published for adults by the WHO.</p></footer>\n</main>\n";
    html += kHtmlPageEnd;
    return html;
}

// Places everything on a single page, with y as the running position from top to bottom. Each
// block moves y on by its own height, so a changed height or an added row shifts all that follows.
// With the five normed results done and thirteen derived rows, the closing note lands at y =
// 616.5.
render::Drawing ClientReportDrawing(const ClientReport& report, PdfPaper paper) {
    using render::Align;
    using render::Font;
    render::Drawing drawing;
    drawing.width = paper == PdfPaper::Letter ? render::kLetterWidth : render::kA4Width;
    drawing.height = paper == PdfPaper::Letter ? render::kLetterHeight : render::kA4Height;
    drawing.title = Title(report);
    drawing.author = "Kestrova";
    drawing.subject = "Fitness assessment results";
    std::vector<render::Shape>& page = drawing.pages.emplace_back();

    const double margin = 40;
    const double width = drawing.width - 2 * margin;
    double y = 34;
    // Moves y on by 24 in all, through the captured reference, so it has to be called just before
    // the block it heads.
    auto heading = [&](const std::string& text) {
        y += 6;
        page.push_back(render::TextShape(margin, y, text, 11, Font::SansBold));
        y += 14;
        page.push_back(render::LineShape(margin, y, margin + width, y, kRule));
        y += 4;
    };

    page.push_back(render::TextShape(margin, y, "Fitness report", 17, Font::SansBold));
    y += 26;
    const std::vector<HeaderField> fields = HeaderFields(report.header);
    const double column = width / 3;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Field 4 goes to row 1, middle column. y itself stays put until all the fields are
        // placed.
        const std::size_t row = i / 3; // three fields a row
        const double x = margin + column * static_cast<double>(i % 3);
        const double rowY = y + 13 * static_cast<double>(row);
        page.push_back(render::TextShape(x, rowY, std::string(fields[i].label) + ":", 9, Font::Sans,
                                         Align::Left, 0, kGrey));
        // The label gets 58 and the value column - 60, which leaves a gap of 2 before the next
        // column.
        page.push_back(render::TextShape(x + 58, rowY, OrNotGiven(*fields[i].value), 9,
                                         Font::SansBold, Align::Left, column - 60));
    }
    // Rounds up so that a partly filled row counts: 7 fields give 9 / 3 = 3 rows, and y moves on
    // by 39.
    const std::size_t headerRows = (fields.size() + 2) / 3;
    y += 13 * static_cast<double>(headerRows);

    heading("Results against the norms");
    // The texts keep the left 45% of the width and the scale takes the rest, so both can start at
    // the same y.
    const double scaleX = margin + width * 0.45;
    const double scaleWidth = width * 0.55;
    for (const NormedResult& r : report.normed) {
        page.push_back(render::TextShape(margin, y, r.label, 9.5, Font::SansBold));
        if (!r.value) {
            page.push_back(render::TextShape(margin, y + 12, std::string(kNotDone), 9, Font::Sans,
                                             Align::Left, 0, kGrey));
            // Less than the 40 of a recorded result, as there is neither a norm group line nor a
            // scale to make room for.
            y += 30;
            continue;
        }
        page.push_back(render::TextShape(
            margin, y + 12, ValueText(r.value, r.unit) + "  ·  " + CategoryText(r), 9));
        if (!r.normGroup.empty()) {
            page.push_back(render::TextShape(margin, y + 24, "Norm group: " + r.normGroup, 8,
                                             Font::Sans, Align::Left, 0, kGrey));
            for (render::Shape& s : ScaleShapes(r, scaleX, y, scaleWidth))
                page.push_back(std::move(s));
        }
        y += 40;
    }

    heading("Other results");
    for (const DerivedResult& d : report.derived) {
        page.push_back(render::TextShape(margin, y, d.label, 9));
        // The value is right-aligned in a box from 30% to 55% of the width, so numbers line up at
        // their ends; the note starts at 60%.
        page.push_back(render::TextShape(margin + width * 0.30, y, ValueText(d.value, d.unit), 9,
                                         d.value ? Font::SansBold : Font::Sans, Align::Right,
                                         width * 0.25, d.value ? render::kBlack : kGrey));
        page.push_back(render::TextShape(margin + width * 0.60, y, d.note, 9));
        y += 12.5;
    }

    heading("Circumferences (" + report.circumferenceUnit + ")");
    // Half the entries, rounded up, fill the left column first and the rest go right. With 12
    // entries there are 6 rows, so entry 6, "Right forearm", stands beside "Neck"; the HTML pairs
    // neighbours instead. An empty list gives 0 rows, but then the loop never reaches the modulo.
    const std::size_t rows = (report.circumferences.size() + 1) / 2;
    for (std::size_t i = 0; i < report.circumferences.size(); ++i) {
        const CircumferenceRow& c = report.circumferences[i];
        const double x = margin + (i < rows ? 0 : width / 2);
        const double rowY = y + 12.5 * static_cast<double>(i % rows);
        page.push_back(render::TextShape(x, rowY, c.label, 9));
        page.push_back(render::TextShape(x + width * 0.22, rowY,
                                         c.value.value_or(std::string(kNotDone)), 9,
                                         c.value ? Font::SansBold : Font::Sans, Align::Right,
                                         width * 0.18, c.value ? render::kBlack : kGrey));
    }
    y += 12.5 * static_cast<double>(rows) + 8;
    // The note follows the last row but starts no lower than 30 above the bottom edge, so a longer
    // report cannot push it off the page.
    page.push_back(render::TextShape(margin, std::min(y, drawing.height - 30),
                                     "Categories from the program's norm tables; BMI classes as "
                                     "published for adults by the WHO.",
                                     7.5, Font::Sans, Align::Left, 0, kGrey));
    return drawing;
}

} // namespace kestrova
