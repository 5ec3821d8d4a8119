// A trend chart: a result's values against the session dates, with axes, labelled ticks,
// the unit, an honest scale and the fitness-category bands behind it. The scales are plain
// functions; the chart becomes shapes that SVG (HTML) and the render module (PDF) draw.
#pragma once

#include "assessments/fitness_categories.h"
#include "render/drawing.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace kestrova {

struct ValueAxis {
    double min = 0;
    double max = 1;
    std::vector<double> ticks;
    int decimals = 0; // of the tick labels
};

// The value axis for values from low to high. A count starts at zero. Otherwise the axis
// spans at least the size of the values around its middle, so that a change of 1% of the
// value moves about 1% of the chart's height, and at least the values' range with a
// margin. Ticks at 1, 2 or 5 times a power of ten, four to eight of them.
ValueAxis ValueAxisFor(double low, double high, bool count);

// "2026-03-07" for days since 1970-01-01.
std::string IsoDateOfDay(long day);

struct DateTick {
    double day = 0;
    std::string label;
    friend bool operator==(const DateTick&, const DateTick&) = default;
};

// Ticks for a time axis `width` points wide: each session's date when there are at most
// six and their labels do not crowd; else the first days of months (or of years) at an
// even step, as many as have room.
inline constexpr double kDateLabelWidth = 44;
std::vector<DateTick> DateTicks(std::span<const double> sessionDays, double width);

// Each category's value interval for shading (lowest and highest value), by the rule of
// RowOf: a row runs up to where the next row starts. Blank rows have none; the outer rows
// are open.
using CategoryIntervals = std::array<std::optional<std::pair<double, double>>, kCategoryCount>;
CategoryIntervals IntervalsOf(const CategoryScale& scale);

// The bands that apply from one day to another (a session's group).
struct CategoryBandSpan {
    double fromDay = 0;
    double toDay = 0;
    CategoryIntervals intervals;
};

struct TrendChart {
    std::vector<std::pair<double, double>> points; // (day, value) in date order
    std::string unit;                              // the y axis: "push-ups", "inches", ...
    bool count = false;                            // the scale starts at zero
    std::vector<CategoryBandSpan> bands;
};

struct ChartBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// Where the values are plotted inside the chart's box (the rest holds the labels).
ChartBox PlotAreaOf(const ChartBox& box);

std::vector<render::Shape> TrendChartShapes(const TrendChart& chart, const ChartBox& box);

} // namespace kestrova
