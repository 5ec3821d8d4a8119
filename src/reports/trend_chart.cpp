/*
 * Converts a series of dated values into a flat list of shapes, working out the scales first and
 * the drawing after. TrendChartShapes takes the value range from the points, gets a rounded axis
 * from ValueAxisFor and date ticks from DateTicks, and maps both onto the area PlotAreaOf leaves
 * free of labels. The bands come ready-made in the chart, as intervals of the kind IntervalsOf
 * produces, whose open ends are cut at the axis. Points must be in date order, because the first
 * and last are taken as the ends of the time axis. No state is kept between calls.
 */
#include "reports/trend_chart.h"

#include "core/civil_days.h"
#include "reports/report_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kestrova {

namespace {

// The open ends of the outer categories are these finite extremes rather than infinities, so
// clamping them to an axis gives ordinary numbers.
constexpr double kLowest = std::numeric_limits<double>::lowest();
constexpr double kHighest = std::numeric_limits<double>::max();
constexpr render::Color kAxis{0.25, 0.25, 0.25};
constexpr render::Color kGrid{0.85, 0.85, 0.85};
constexpr render::Color kTrend{0.1, 0.25, 0.6};
constexpr double kLabelSize = 6.5;

// Picks the smallest of 1, 2, 5 or 10 times a power of ten that is not below span / maxTicks. A
// span of 42 with 6 ticks gives 7, so the step is 10. The span must be above zero, since its
// logarithm is taken. The last return covers rounding that leaves even 10 * power just under the
// rough step.
double NiceStep(double span, int maxTicks) {
    const double rough = span / maxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough) return m * power;
    return 10 * power;
}

// Counts the decimals needed to tell neighbouring ticks apart: 0.5 needs 1 and 0.05 needs 2. The
// 1e-9 stops a rounding error in the logarithm from giving 0.01 a third decimal.
int DecimalsOf(double step) {
    if (step >= 1) return 0;
    return static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

std::string Formatted(double value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out(text);
    // A small negative value can round to "-0.0"; when only minus, zeros and point are left, the
    // sign is dropped.
    if (out.starts_with("-") && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

// Keeps 45% of each channel's distance from white, so 0.42 becomes 1 - 0.58 * 0.45 = 0.739 and
// lines stay readable on top.
render::Color Lightened(const render::Color& c) {
    constexpr double kKeep = 0.45;
    return {1 - (1 - c.r) * kKeep, 1 - (1 - c.g) * kKeep, 1 - (1 - c.b) * kKeep};
}

} // namespace

ValueAxis ValueAxisFor(double low, double high, bool count) {
    // One value that is not finite resets both ends, since no step could be worked out from it.
    if (!std::isfinite(low) || !std::isfinite(high)) low = high = 0;
    if (low > high) std::swap(low, high);
    double from = low;
    double to = high;
    if (count) {
        // Counts from 12 to 40 give 0 to 40, then 42 with the 5% headroom; the step is 10 and the
        // axis runs from 0 to 50. A negative low would pull the start below zero.
        from = std::min(0.0, low);
        to = std::max(high, from + 1);
        to += (to - from) * 0.05;
    } else {
        const double middle = (low + high) / 2;
        // Values from 180 to 190 have the middle 185, which outweighs 10 * 1.2 = 12, so the span
        // is 185 and the range 92.5 to 277.5. With step 50 the axis becomes 50 to 300. The 1e-6
        // keeps the span above zero when all values are 0.
        const double span = std::max({(high - low) * 1.2, std::abs(middle), 1e-6});
        from = middle - span / 2;
        to = middle + span / 2;
        // Positive values keep a positive axis.
        if (low >= 0 && from < 0) {
            // Shifts the range up without changing its length: values 0 to 10 give -1 to 11, then
            // 0 to 12. The upper end must move first, while from still holds the negative start.
            to -= from;
            from = 0;
        }
    }
    ValueAxis axis;
    const double step = NiceStep(to - from, 6);
    // The ends move outward to whole steps. The 1e-9 keeps an end that is already on a step, apart
    // from rounding, from gaining another one.
    axis.min = std::floor(from / step + 1e-9) * step;
    axis.max = std::ceil(to / step - 1e-9) * step;
    if (axis.max <= axis.min) axis.max = axis.min + step;
    axis.decimals = DecimalsOf(step);
    // The half step of slack keeps the last tick despite the rounding that repeated addition
    // builds up. A tick that should be zero but is a tiny remainder is set to exactly 0.
    for (double v = axis.min; v <= axis.max + step / 2; v += step)
        axis.ticks.push_back(std::abs(v) < step / 1e6 ? 0 : v);
    return axis;
}

std::string IsoDateOfDay(long day) {
    const CivilDate c = CivilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04ld-%02u-%02u", c.year, c.month, c.day);
    return text;
}

std::vector<DateTick> DateTicks(std::span<const double> days, double width) {
    std::vector<DateTick> ticks;
    if (days.empty()) return ticks;
    const double first = days.front();
    const double last = days.back();
    const double span = last - first;
    // The number of labels that fit, held between 2 and 7: a width of 300 gives floor(300 / 44) =
    // 6.
    const double room = std::clamp(std::floor(width / kDateLabelWidth), 2.0, 7.0);
    bool crowded = false;
    // Labels crowd when a gap is shorter than span / room: with 300 days and room for 6, any gap
    // under 50 days. Two sessions on one day therefore crowd unless the whole span is zero, and
    // then the loop below leaves a single tick.
    for (std::size_t i = 1; i < days.size(); ++i)
        crowded = crowded || (days[i] - days[i - 1]) * room < span;
    if (days.size() <= 6 && !crowded) {
        for (double d : days)
            if (ticks.empty() || ticks.back().day != d)
                ticks.push_back({d, IsoDateOfDay(static_cast<long>(d))});
        return ticks;
    }
    // Month steps: 1, 2, 3, 6, then whole years.
    const CivilDate start = CivilFromDays(static_cast<long>(first));
    const double months = span / 30.44;
    for (long step : {1L, 2L, 3L, 6L, 12L, 24L, 60L, 120L, 240L}) {
        // Takes the first step that needs no more ticks than fit. Thirty months with room for 6
        // skip 1, 2 and 3 and use 6, giving about 5 ticks. The 240-month step is accepted whatever
        // the count, so some step is always used.
        if (months / static_cast<double>(step) > room && step < 240) continue;
        long year = start.year;
        long month = static_cast<long>(start.month);
        if (step >= 12) {
            month = 1;
            // Starts on a January whose year is a multiple of the step: with 60 months, 2023 goes
            // back to 2020.
            year = start.year - start.year % (step / 12);
        } else {
            // Integer division goes back to a month on the step's grid within the year: with step
            // 3, August (8) becomes 7 / 3 * 3 + 1 = 7. This can lie before the first session, so
            // days before first are skipped below.
            month = ((month - 1) / step) * step + 1;
        }
        for (;;) {
            const long day = DaysFromCivil(year, static_cast<unsigned>(month), 1);
            if (static_cast<double>(day) > last) break;
            if (static_cast<double>(day) >= first) {
                char text[32];
                if (step >= 12)
                    std::snprintf(text, sizeof text, "%04ld", year);
                else
                    std::snprintf(text, sizeof text, "%04ld-%02ld", year, month);
                ticks.push_back({static_cast<double>(day), text});
            }
            month += step;
            while (month > 12) {
                month -= 12;
                ++year;
            }
        }
        break;
    }
    // Sessions all within one month may include no first of a month; the first session's date then
    // keeps the axis from being unlabelled.
    if (ticks.empty()) ticks.push_back({first, IsoDateOfDay(static_cast<long>(first))});
    return ticks;
}

CategoryIntervals IntervalsOf(const CategoryScale& scale) {
    CategoryIntervals intervals;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < kCategoryCount; ++i)
        if (!scale.ranges[i].empty) rows.push_back(i);
    // Where each row gives way to the next, in the table's direction.
    auto boundary = [&](std::size_t row, std::size_t next) {
        const RangeBounds& a = scale.ranges[row];
        const RangeBounds& b = scale.ranges[next];
        // A row ends at the next row's low, not at its own high: with rows 10-19 and 20-29 the
        // first reaches 20, so 19.5 is still shaded. Its own high serves only when the next row
        // has no low.
        if (scale.ascending) return b.low ? *b.low : a.high.value_or(kHighest);
        return b.high ? *b.high : a.low.value_or(kLowest);
    };
    double start = scale.ascending ? kLowest : kHighest;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double end = k + 1 < rows.size() ? boundary(rows[k], rows[k + 1])
                           : scale.ascending   ? kHighest
                                               : kLowest;
        // In a descending table start is above end, so min and max put the lower value first. Each
        // row begins where the one before ended, which leaves no gaps, even across a blank row.
        intervals[rows[k]] = std::pair{std::min(start, end), std::max(start, end)};
        start = end;
    }
    return intervals;
}

ChartBox PlotAreaOf(const ChartBox& box) {
    constexpr double kLeft = 36, kRight = 8, kTop = 12, kBottom = 14;
    // A box of 300 by 120 leaves 256 by 94 for the plot. The minimum of 1 keeps a very small box
    // from giving a zero or negative size.
    return {box.x + kLeft, box.y + kTop, std::max(1.0, box.width - kLeft - kRight),
            std::max(1.0, box.height - kTop - kBottom)};
}

std::vector<render::Shape> TrendChartShapes(const TrendChart& chart, const ChartBox& box) {
    using render::Align;
    using render::Font;
    std::vector<render::Shape> shapes;
    const ChartBox plot = PlotAreaOf(box);
    const auto& points = chart.points;

    double low = 0, high = 1;
    if (!points.empty()) {
        const auto [minIt, maxIt] = std::minmax_element(
            points.begin(), points.end(), [](auto& a, auto& b) { return a.second < b.second; });
        low = minIt->second;
        high = maxIt->second;
    }
    const ValueAxis axis = ValueAxisFor(low, high, chart.count);
    const double firstDay = points.empty() ? 0 : points.front().first;
    const double lastDay = points.empty() ? 0 : points.back().first;
    // At least one day on each side keeps dayTo above dayFrom, so xOf never divides by zero; a
    // single session lands in the middle.
    const double pad = std::max(1.0, (lastDay - firstDay) * 0.04);
    const double dayFrom = firstDay - pad;
    const double dayTo = lastDay + pad;
    auto xOf = [&](double day) {
        return plot.x + (day - dayFrom) / (dayTo - dayFrom) * plot.width;
    };
    // Turns the scale over, as y grows downward. The clamp is what brings the open ends of the
    // outer bands to the edge of the plot.
    auto yOf = [&](double v) {
        const double clamped = std::clamp(v, axis.min, axis.max);
        return plot.y + plot.height - (clamped - axis.min) / (axis.max - axis.min) * plot.height;
    };

    // The category bands of each session's group.
    for (const CategoryBandSpan& span : chart.bands) {
        // xOf does not clamp, so the days are cut to the visible range here; a band wholly outside
        // it ends up with x1 <= x0 and is skipped.
        const double x0 = xOf(std::max(span.fromDay, dayFrom));
        const double x1 = xOf(std::min(span.toDay, dayTo));
        if (x1 <= x0) continue;
        for (std::size_t c = 0; c < kCategoryCount; ++c) {
            if (!span.intervals[c]) continue;
            const auto [from, to] = *span.intervals[c];
            if (to <= axis.min || from >= axis.max) continue;
            const double top = yOf(to);
            const double bottom = yOf(from);
            shapes.push_back(
                render::RectShape(x0, top, x1 - x0, bottom - top, Lightened(kCategoryColors[c])));
        }
    }
    // Value ticks with grid lines and labels; the unit above the axis.
    for (double v : axis.ticks) {
        const double y = yOf(v);
        shapes.push_back(render::LineShape(plot.x, y, plot.x + plot.width, y, kGrid, 0.4));
        shapes.push_back(render::LineShape(plot.x - 3, y, plot.x, y, kAxis, 0.6));
        shapes.push_back(render::TextShape(box.x, y - kLabelSize / 2 - 0.5,
                                           Formatted(v, axis.decimals), kLabelSize, Font::Sans,
                                           Align::Right, plot.x - box.x - 4, kAxis));
    }
    shapes.push_back(render::TextShape(box.x, box.y, chart.unit, 7, Font::SansBold));
    // Date ticks.
    std::vector<double> days;
    days.reserve(points.size());
    for (const auto& p : points)
        days.push_back(p.first);
    const std::vector<DateTick> dateTicks = DateTicks(days, plot.width);
    const double tickWidth = 60;
    for (const DateTick& t : dateTicks) {
        const double x = xOf(t.day);
        shapes.push_back(
            render::LineShape(x, plot.y + plot.height, x, plot.y + plot.height + 3, kAxis, 0.6));
        shapes.push_back(render::TextShape(x - tickWidth / 2, plot.y + plot.height + 4, t.label,
                                           kLabelSize, Font::Sans, Align::Center, tickWidth,
                                           kAxis));
    }
    // The axes.
    shapes.push_back(render::LineShape(plot.x, plot.y, plot.x, plot.y + plot.height, kAxis, 0.8));
    shapes.push_back(render::LineShape(plot.x, plot.y + plot.height, plot.x + plot.width,
                                       plot.y + plot.height, kAxis, 0.8));
    // The trend.
    std::vector<double> line;
    line.reserve(2 * points.size());
    for (const auto& [day, value] : points) {
        line.push_back(xOf(day));
        line.push_back(yOf(value));
    }
    // The dots read the coordinate pairs from line, so they must be made before line is moved into
    // the polyline. Above 60 points only the line is drawn.
    if (points.size() <= 60)
        for (std::size_t i = 0; i + 1 < line.size(); i += 2)
            shapes.push_back(render::DotShape(line[i], line[i + 1], 1.8, kTrend));
    // Four numbers are two points; a single session shows as a dot alone.
    if (line.size() >= 4) shapes.push_back(render::PolylineShape(std::move(line), kTrend, 1.2));
    return shapes;
}

} // namespace kestrova
