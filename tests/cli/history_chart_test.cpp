// A result's trend from a history: every session in the latest units, the bands of each
// session's own norm group.
#include "cli/history_chart.h"

#include "cli/history_grouping.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

namespace kestrova::cli {
namespace {

HistorySession Session(std::uint8_t day, bool metric, float age, HistoryResult r,
                       std::string_view value) {
    HistorySession s;
    s.date = SessionDate{2025, 1, day};
    s.metric = metric;
    s.age = age;
    s.values.emplace_back(r, value, 0);
    return s;
}

TEST(HistoryTrend, OtherUnitsAreConvertedToTheLatest) {
    SubjectHistory h;
    h.sessions = {Session(1, false, 30, HistoryResult::Waist, "32"),
                  Session(2, true, 30, HistoryResult::Waist, "80")};
    const std::optional<TrendChart> chart = HistoryTrend(h, HistoryResult::Waist);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->unit, "centimeters");
    ASSERT_EQ(chart->points.size(), 2U);
    EXPECT_DOUBLE_EQ(chart->points[0].second, 32 * 2.54);
    EXPECT_DOUBLE_EQ(chart->points[1].second, 80);
    EXPECT_TRUE(chart->bands.empty()); // no norm table

    EXPECT_NEAR(InUnits(HistoryResult::WalkRun, 1.609344, true, false), 1, 1e-12);
    EXPECT_NEAR(InUnits(HistoryResult::Bodyweight, 100, false, true), 45.36, 1e-9);
    EXPECT_EQ(InUnits(HistoryResult::PushUps, 30, false, true), 30);
    EXPECT_EQ(UnitOf(HistoryResult::WalkRun, false), "miles");
}

TEST(HistoryTrend, BandsFollowEachSessionsGroup) {
    SubjectHistory h;
    h.sessions = {Session(1, false, 29, HistoryResult::PushUps, "30"),
                  Session(20, false, 30, HistoryResult::PushUps, "31"),
                  Session(21, false, 0, HistoryResult::PushUps, "32")}; // no age: no band
    const std::optional<TrendChart> chart = HistoryTrend(h, HistoryResult::PushUps);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->count);
    ASSERT_EQ(chart->bands.size(), 2U);
    // Men 20-29 then 30-39: Lacking ends at 17, then at 13.
    EXPECT_EQ(chart->bands[0].intervals[1]->second, 17);
    EXPECT_EQ(chart->bands[1].intervals[1]->second, 13);
    EXPECT_EQ(chart->bands[0].toDay, chart->bands[1].fromDay);
    // One dated session is no trend.
    h.sessions.resize(1);
    EXPECT_FALSE(HistoryTrend(h, HistoryResult::PushUps));
}

} // namespace
} // namespace kestrova::cli
