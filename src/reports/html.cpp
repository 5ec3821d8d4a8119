/*
 * Builds the pieces of an HTML page as strings. HtmlPageStart opens the document and leaves the
 * body open, so the caller appends its content and then kHtmlPageEnd. SvgOf turns drawing shapes
 * into inline SVG and leans on the small formatters: text passes through HtmlEscape, colours
 * through HtmlColor and coordinates through SvgNumber. The functions share nothing but the
 * constant style sheet and keep no state between calls.
 */
#include "reports/html.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestrova {

namespace {

// The print block changes to point sizes and asks the browser not to split sections, figures and
// .result blocks across pages. The svg rule makes drawings fill the width of their container with
// the height following the viewBox.
constexpr std::string_view kStyle = R"(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0; font-family: "DejaVu Sans", "Noto Sans", Arial, sans-serif; font-size: 15px;
  line-height: 1.35; color: #111; background: #fff; }
main { max-width: 52rem; margin: 0 auto; padding: 1rem; }
h1 { font-size: 1.5rem; margin: 0 0 .5rem; }
h2 { font-size: 1.1rem; margin: 1rem 0 .4rem; border-bottom: 1px solid #999; }
h3 { font-size: 1rem; margin: 0; }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; padding: .15rem .4rem; border-bottom: 1px solid #ddd;
  vertical-align: top; }
td.num { text-align: right; white-space: nowrap; }
.not-done { color: #666; font-style: italic; }
svg { display: block; width: 100%; height: auto; }
@media (max-width: 36rem) {
  body { font-size: 14px; }
  main { padding: .5rem; }
}
@media print {
  body { font-size: 8.5pt; line-height: 1.25; }
  th, td { padding: .05rem .3rem; }
  main { max-width: none; padding: 0; }
  h1 { font-size: 14pt; }
  h2 { font-size: 10.5pt; margin: .5rem 0 .2rem; }
  section, figure, .result { break-inside: avoid; }
}
)";

} // namespace

// Going byte by byte is correct for UTF-8, because the bytes of a multi-byte character are all
// 0x80 or above and cannot equal one of these five. Escape a text once only: a second pass would
// turn the & of each entity into another entity.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string HtmlColor(const render::Color& color) {
    auto byte = [](double v) {
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    // Room for "#", six digits and the terminating null, which relies on the clamp above.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

std::string SvgNumber(double value) {
    // Infinity and NaN would print as words that SVG cannot read as a number.
    if (!std::isfinite(value)) value = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out(text);
    // The point written by the format stops the loop, so 100.00 becomes "100." and then "100", not
    // "1"; 12.50 becomes "12.5".
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.') out.pop_back();
    // A tiny negative such as -0.001 prints as "-0.00" and has been stripped to "-0" by now.
    if (out == "-0") out = "0";
    return out;
}

// The title is escaped, but `extraCss` goes in as it stands, so it must already be valid CSS.
std::string HtmlPageStart(std::string_view title, PdfPaper paper, std::string_view extraCss) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>";
    html += HtmlEscape(title);
    html += "</title>\n<style>";
    html += kStyle;
    html += paper == PdfPaper::Letter ? "@page { size: letter; margin: 12mm; }\n"
                                      : "@page { size: A4; margin: 12mm; }\n";
    // Comes last so that, at equal specificity, the caller's rules win over the shared sheet.
    html += extraCss;
    html += "</style>\n</head>\n<body>\n";
    return html;
}

// Shapes are written in vector order, and SVG paints in that order, so a later shape covers an
// earlier one. Coordinates pass through unscaled, because the viewBox has the same units as the
// shapes.
std::string SvgOf(const std::vector<render::Shape>& shapes, double width, double height,
                  std::string_view label) {
    using Kind = render::Shape::Kind;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      SvgNumber(width) + " " + SvgNumber(height) + "\" role=\"img\" aria-label=\"" +
                      HtmlEscape(label) + "\">";
    auto paint = [](const render::Shape& s) {
        // The fill is written even when there is none, since SVG fills with black by default and
        // an open polyline would become a solid area. A missing stroke needs no attribute, as its
        // default is none.
        std::string a = " fill=\"" + (s.fill ? HtmlColor(s.fillColor) : std::string("none")) + "\"";
        if (s.stroke)
            a += " stroke=\"" + HtmlColor(s.strokeColor) + "\" stroke-width=\"" +
                 SvgNumber(s.lineWidth) + "\"";
        if (s.dashed) a += " stroke-dasharray=\"2 2\"";
        return a;
    };
    for (const render::Shape& s : shapes) {
        switch (s.kind) {
        case Kind::Rect:
            svg += "<rect x=\"" + SvgNumber(s.x) + "\" y=\"" + SvgNumber(s.y) + "\" width=\"" +
                   SvgNumber(s.width) + "\" height=\"" + SvgNumber(s.height) + "\"" + paint(s) +
                   "/>";
            break;
        case Kind::Line:
            svg += "<line x1=\"" + SvgNumber(s.x) + "\" y1=\"" + SvgNumber(s.y) + "\" x2=\"" +
                   SvgNumber(s.x2) + "\" y2=\"" + SvgNumber(s.y2) + "\"" + paint(s) + "/>";
            break;
        case Kind::Circle:
            // A circle keeps its centre in x and y and its radius in `width`.
            svg += "<circle cx=\"" + SvgNumber(s.x) + "\" cy=\"" + SvgNumber(s.y) + "\" r=\"" +
                   SvgNumber(s.width) + "\"" + paint(s) + "/>";
            break;
        case Kind::Polyline: {
            svg += "<polyline points=\"";
            // `points` is a flat list of x, y, x, y. Testing i + 1 leaves out an odd last value
            // instead of reading past the end; 1, 2, 3, 4 gives "1,2 3,4".
            for (std::size_t i = 0; i + 1 < s.points.size(); i += 2)
                svg += (i ? " " : "") + SvgNumber(s.points[i]) + "," + SvgNumber(s.points[i + 1]);
            svg += "\"" + paint(s) + "/>";
            break;
        }
        case Kind::Text: {
            // The box's top; the baseline sits about 0.8 of the size below it.
            const char* anchor = s.align == render::Align::Right    ? "end"
                                 : s.align == render::Align::Center ? "middle"
                                                                    : "start";
            // SVG places text around an anchor, not in a box, so x moves with the alignment: a box
            // at 10 that is 40 wide gives 10, 30 or 50 for left, centre or right.
            const double x = s.align == render::Align::Right    ? s.x + s.width
                             : s.align == render::Align::Center ? s.x + s.width / 2
                                                                : s.x;
            // With a top of 100 and size 10 the baseline is at 108. Text takes its colour from
            // strokeColor and does not go through paint(), so the fill and stroke flags have no
            // effect on it.
            svg += "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(s.y + 0.8 * s.size) +
                   "\" font-size=\"" + SvgNumber(s.size) + "\" text-anchor=\"" + anchor +
                   "\" fill=\"" + HtmlColor(s.strokeColor) + "\"" +
                   (s.font == render::Font::SansBold ? " font-weight=\"bold\"" : "") +
                   (s.font == render::Font::Mono ? " font-family=\"monospace\"" : "") + ">" +
                   HtmlEscape(s.text) + "</text>";
            break;
        }
        }
    }
    svg += "</svg>";
    return svg;
}

} // namespace kestrova
