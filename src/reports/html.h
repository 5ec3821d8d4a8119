// Self-contained HTML pages: escaping, the page's head with its inline style sheet (screen,
// phone and print), and SVG number formatting. No script, no web font, nothing fetched.
#pragma once

#include "render/drawing.h"
#include "reports/pdf_report.h"

#include <string>
#include <string_view>

namespace kestrova {

// Text for an element or an attribute value: & < > " ' as entities.
std::string HtmlEscape(std::string_view utf8);

// "#rrggbb".
std::string HtmlColor(const render::Color& color);

// A coordinate for SVG: at most two decimals, no exponent, never NaN.
std::string SvgNumber(double value);

// <!DOCTYPE html> up to and including <body>: the title, the shared style sheet plus
// `extraCss`, and an @page of the paper's size.
std::string HtmlPageStart(std::string_view title, PdfPaper paper, std::string_view extraCss = {});
inline constexpr std::string_view kHtmlPageEnd = "</body>\n</html>\n";

// The shapes as one inline SVG of the given size in points, scaled to its container's
// width.
std::string SvgOf(const std::vector<render::Shape>& shapes, double width, double height,
                  std::string_view label);

} // namespace kestrova
