// The trend chart's scales: counts from zero, other values padded so that a 1% change
// looks like 1%; date ticks spaced by time; the category bands of a norm table.
#include "reports/trend_chart.h"

#include "assessments/endurance/step_test.h"
#include "assessments/strength/push_up.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrova {
namespace {

TEST(ValueAxis, CountsStartAtZeroOthersSpanTheirSize) {
    const ValueAxis counts = ValueAxisFor(20, 35, true);
    EXPECT_EQ(counts.min, 0);
    EXPECT_GE(counts.max, 35);
    // 0.73 to 0.72: the axis spans at least about the value itself, so the 1% change
    // stays about 1% of the height.
    const ValueAxis ratio = ValueAxisFor(0.72, 0.73, false);
    EXPECT_LE(ratio.min, 0.72);
    EXPECT_GE(ratio.max, 0.73);
    const double share = (0.73 - 0.72) / (ratio.max - ratio.min);
    EXPECT_LT(share, 0.02);
    EXPECT_GT(share, 0.005);
    // A range wider than the values' size keeps all of it with a margin.
    const ValueAxis wide = ValueAxisFor(100, 300, false);
    EXPECT_LE(wide.min, 100);
    EXPECT_GE(wide.max, 300);
    EXPECT_GE(wide.min, 0); // positive values, a positive axis
    for (const ValueAxis& axis : {counts, ratio, wide}) {
        ASSERT_GE(axis.ticks.size(), 3U);
        EXPECT_LE(axis.ticks.size(), 9U);
        EXPECT_DOUBLE_EQ(axis.ticks.front(), axis.min);
        EXPECT_NEAR(axis.ticks.back(), axis.max, 1e-9);
        const double step = axis.ticks[1] - axis.ticks[0];
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 ||
                    std::abs(mantissa - 5) < 1e-6)
            << step;
    }
    EXPECT_EQ(ratio.decimals, 1);
    // Nothing to scale, or nonsense, still gives a usable axis.
    const ValueAxis flat = ValueAxisFor(0, 0, false);
    EXPECT_LT(flat.min, flat.max);
    const ValueAxis nan = ValueAxisFor(std::nan(""), 1, false);
    EXPECT_TRUE(std::isfinite(nan.min) && std::isfinite(nan.max));
}

TEST(DateTicks, SessionDatesWhenFewElseMonthsSpacedByTime) {
    EXPECT_EQ(IsoDateOfDay(0), "1970-01-01");
    EXPECT_EQ(IsoDateOfDay(20098), "2025-01-10");
    EXPECT_EQ(IsoDateOfDay(-1), "1969-12-31");
    const double few[] = {20098, 20129, 20188};
    EXPECT_EQ(DateTicks(few, 300),
              (std::vector<DateTick>{
                  {20098, "2025-01-10"}, {20129, "2025-02-10"}, {20188, "2025-04-10"}}));
    // Two sessions a day apart and one months later crowd: month ticks instead, each on
    // the first of its month and in order.
    const double crowded[] = {20098, 20099, 20400};
    const std::vector<DateTick> months = DateTicks(crowded, 300);
    ASSERT_GE(months.size(), 2U);
    for (std::size_t i = 0; i < months.size(); ++i) {
        EXPECT_TRUE(IsoDateOfDay(static_cast<long>(months[i].day)).ends_with("-01"));
        EXPECT_GE(months[i].day, 20098);
        EXPECT_LE(months[i].day, 20400);
        if (i > 0) {
            EXPECT_GT(months[i].day, months[i - 1].day);
        }
    }
    // Ten years of sessions: whole years, no more than the width holds.
    std::vector<double> many;
    for (int i = 0; i < 1000; ++i)
        many.push_back(10000 + i * 3.65);
    const std::vector<DateTick> years = DateTicks(many, 300);
    EXPECT_LE(years.size(), 7U);
    ASSERT_FALSE(years.empty());
    EXPECT_EQ(years.front().label.size(), 4U);
}

TEST(CategoryIntervals, BandsMeetWhereTheNextRowStarts) {
    // Push-ups, men 20-29: "<3", " 4-18", "17-29" ... the bands follow the first-listed rule.
    const CategoryScale up = *CategoryScaleFor(kPushUpNorms, 0, 25);
    const CategoryIntervals bands = IntervalsOf(up);
    ASSERT_TRUE(bands[0] && bands[1] && bands[5]);
    EXPECT_EQ(bands[0]->second, 4);
    EXPECT_EQ(bands[1]->first, 4);
    EXPECT_EQ(bands[1]->second, 17);
    EXPECT_GT(bands[5]->second, 1e30);
    // Women 13-19: a blank Novice row has no band.
    EXPECT_FALSE(IntervalsOf(*CategoryScaleFor(kPushUpNorms, 1, 15))[0]);
    // The pulse: lower is better, Novice on top.
    const CategoryIntervals pulse = IntervalsOf(*CategoryScaleFor(kStepTestNorms, 0, 25));
    ASSERT_TRUE(pulse[0] && pulse[5]);
    EXPECT_EQ(pulse[0]->first, 128); // ">128" then "106-128"
    EXPECT_EQ(pulse[5]->second, 79); // " <79"
    EXPECT_LT(pulse[5]->first, -1e30);
}

TEST(TrendChartShapes, UnitTicksAndBandsAreDrawn) {
    TrendChart chart;
    chart.points = {{20098, 20}, {20129, 26}, {20188, 35}};
    chart.unit = "push-ups";
    chart.count = true;
    chart.bands.push_back({20000, 20300, IntervalsOf(*CategoryScaleFor(kPushUpNorms, 0, 25))});
    const std::vector<render::Shape> shapes = TrendChartShapes(chart, {0, 0, 300, 120});
    auto hasText = [&](std::string_view text) {
        for (const render::Shape& s : shapes)
            if (s.kind == render::Shape::Kind::Text && s.text == text) return true;
        return false;
    };
    for (std::string_view text : {"push-ups", "0", "2025-01-10", "2025-04-10"})
        EXPECT_TRUE(hasText(text)) << text;
    int bands = 0;
    const ChartBox plot = PlotAreaOf({0, 0, 300, 120});
    for (const render::Shape& s : shapes) {
        if (s.kind == render::Shape::Kind::Rect) ++bands;
        // Everything stays inside the box.
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 300);
        EXPECT_GE(s.y, 0);
        EXPECT_LE(s.y, 120);
        if (s.kind == render::Shape::Kind::Rect) {
            EXPECT_GE(s.y, plot.y - 1e-9);
            EXPECT_LE(s.y + s.height, plot.y + plot.height + 1e-9);
        }
    }
    EXPECT_GE(bands, 4);
}

} // namespace
} // namespace kestrova
