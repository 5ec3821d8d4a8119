/*
 * Turns one result of a subject's history into a trend chart. HistoryTrend first settles the
 * units, then converts the dated sessions' values to them, and last adds a band of norm categories
 * around each session. QuantityOf decides both whether InUnits converts a value and which unit
 * word UnitOf gives, so a new result with a length, weight or distance has to be entered there.
 */
#include "cli/history_chart.h"

#include "assessments/norms.h"
#include "cli/history_dates.h"
#include "core/units.h"

namespace kestrova::cli {

namespace {

using R = HistoryResult;

// None stands for results that read the same in both systems, such as ratios, counts and ratings.
enum class Quantity : std::uint8_t { None, Length, Weight, Distance };

Quantity QuantityOf(R r) {
    switch (r) {
    case R::Bodyweight:
    case R::LeanWeight:
    case R::IdealWeight:
        return Quantity::Weight;
    case R::WalkRun:
        return Quantity::Distance;
    case R::VerticalJump:
    case R::SitAndReach:
    case R::Neck:
    case R::RightUpperArm:
    case R::LeftUpperArm:
    case R::RightForearm:
    case R::LeftForearm:
    case R::Chest:
    case R::Waist:
    case R::Hips:
    case R::RightThigh:
    case R::LeftThigh:
    case R::RightCalf:
    case R::LeftCalf:
        return Quantity::Length;
    default:
        return Quantity::None;
    }
}

// A result that is not listed here gets a chart without bands.
std::optional<NormedTest> NormedTestOf(R r) {
    switch (r) {
    case R::PushUps:
        return NormedTest::PushUps;
    case R::SitUps:
        return NormedTest::SitUps;
    case R::SitAndReach:
        return NormedTest::SitAndReach;
    case R::StepTest:
        return NormedTest::StepTest;
    case R::WalkRun:
        return NormedTest::WalkRun;
    default:
        return std::nullopt;
    }
}

} // namespace

double InUnits(HistoryResult result, double value, bool fromMetric, bool toMetric) {
    if (fromMetric == toMetric) return value;
    // One factor serves both directions: to metric multiplies by it, to English divides by it.
    double perEnglish = 1; // metric units per English unit
    switch (QuantityOf(result)) {
    case Quantity::Length:
        perEnglish = kCentimetersPerInch;
        break;
    case Quantity::Weight:
        perEnglish = kKilogramsPerPound;
        break;
    case Quantity::Distance:
        perEnglish = kKilometersPerMile;
        break;
    case Quantity::None:
        return value;
    }
    return toMetric ? value * perEnglish : value / perEnglish;
}

std::string UnitOf(HistoryResult result, bool metric) {
    switch (QuantityOf(result)) {
    case Quantity::Length:
        return metric ? "centimeters" : "inches";
    case Quantity::Weight:
        return metric ? "kilograms" : "pounds";
    case Quantity::Distance:
        return metric ? "kilometers" : "miles";
    case Quantity::None:
        break;
    }
    // Reached only for Quantity::None, so the metric flag plays no part in these texts.
    switch (result) {
    case R::Bmi:
        return "BMI, kg/m²";
    case R::WaistHip:
        return "waist/hip ratio";
    case R::PushUps:
        return "push-ups";
    case R::SitUps:
        return "sit-ups";
    case R::PowerIndex:
        return "kg-m/sec";
    case R::StepTest:
        return "pulse, beats per minute";
    case R::Vo2Absolute:
        return "ml/kg-min";
    case R::Vo2Relative:
        return "L/min";
    case R::RightShoulder:
    case R::LeftShoulder:
        return "rating: Poor 0, Fair 1, Good 2";
    case R::BodyFat:
        return "body fat, %";
    default:
        return {};
    }
}

std::optional<TrendChart> HistoryTrend(const SubjectHistory& h, HistoryResult result) {
    std::optional<bool> latestMetric;
    // Goes back from the last session to the nearest one that recorded the result. That session
    // needs no date: HistoryGrouping sorts undated sessions last, so one of them can set the
    // chart's units without giving a point.
    for (auto it = h.sessions.rbegin(); it != h.sessions.rend() && !latestMetric; ++it)
        if (it->Find(result) != nullptr) latestMetric = it->metric;
    if (!latestMetric) return std::nullopt;

    TrendChart chart;
    chart.unit = UnitOf(result, *latestMetric);
    chart.count = result == R::PushUps || result == R::SitUps || result == R::RightShoulder ||
                  result == R::LeftShoulder;
    // Grows in step with chart.points, so dated[i] is the session behind point i. The bands below
    // rely on that.
    std::vector<const HistorySession*> dated;
    for (const HistorySession& s : h.sessions) {
        const HistoryValue* value = s.Find(result);
        if (value == nullptr || !s.date) continue;
        chart.points.emplace_back(static_cast<double>(DaysSinceEpoch(*s.date)),
                                  InUnits(result, value->Number(), s.metric, *latestMetric));
        dated.push_back(&s);
    }
    if (chart.points.size() < 2) return std::nullopt;

    // Each session's group, from halfway since the one before to halfway to the next.
    const std::optional<NormedTest> test = NormedTestOf(result);
    // The table is taken in the units the points were converted to, or bands and points would not
    // share a scale.
    const NormTable* table = test ? NormTableFor(*test, *latestMetric ? 1 : 0) : nullptr;
    if (table == nullptr) return chart;
    const std::size_t n = chart.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Looked up for each session by itself, since the subject's age, and with it the norm
        // group, can change between sessions.
        const std::optional<CategoryScale> scale =
            CategoryScaleFor(*table, dated[i]->sex, dated[i]->age);
        // A session outside the table's groups leaves a gap in the bands; its point stays.
        if (!scale) continue;
        const double day = chart.points[i].first;
        // Points on days 100, 110 and 130 give bands that meet at 105 and 120. The first and last
        // reach a million days outwards, so that they run past the edges of the chart.
        const double from = i == 0 ? day - 1e6 : (chart.points[i - 1].first + day) / 2;
        const double to = i + 1 == n ? day + 1e6 : (chart.points[i + 1].first + day) / 2;
        chart.bands.push_back({from, to, IntervalsOf(*scale)});
    }
    return chart;
}

} // namespace kestrova::cli
