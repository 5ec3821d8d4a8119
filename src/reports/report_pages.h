// The client report as pages: one self-contained HTML file, or one PDF page drawn for the
// render module, both from the same ClientReport.
#pragma once

#include "render/drawing.h"
#include "reports/pdf_report.h"
#include "reports/report_model.h"

#include <array>
#include <string>
#include <vector>

namespace kestrova {

// The six categories' colours, Novice to SUPER, for scales and chart bands.
inline constexpr std::array<render::Color, kCategoryCount> kCategoryColors{{
    {0.89, 0.42, 0.40},
    {0.96, 0.66, 0.40},
    {0.98, 0.86, 0.45},
    {0.75, 0.87, 0.52},
    {0.48, 0.78, 0.55},
    {0.36, 0.66, 0.80},
}};

// The six-step scale of a result with a group, width wide and kScaleHeight tall, at
// (x, y): the steps in their colours with their names and range texts, and the mark.
inline constexpr double kScaleHeight = 30;
std::vector<render::Shape> ScaleShapes(const NormedResult& result, double x, double y,
                                       double width);

std::string ClientReportHtml(const ClientReport& report, PdfPaper paper);

// One page of the paper's size.
render::Drawing ClientReportDrawing(const ClientReport& report, PdfPaper paper);

} // namespace kestrova
