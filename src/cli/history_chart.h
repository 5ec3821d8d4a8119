// A result's trend chart from a subject's history: the dated sessions that recorded it,
// each in the subject's latest units, the unit of the axis, and the category bands of
// each session's norm group where the result has a norm table.
#pragma once

#include "cli/history_model.h"
#include "reports/trend_chart.h"

#include <optional>
#include <string>

namespace kestrova::cli {

// The value of a session in the other units converted: lengths, weights and distances.
double InUnits(HistoryResult result, double value, bool fromMetric, bool toMetric);

// "push-ups", "inches", "kilometers", ...
std::string UnitOf(HistoryResult result, bool metric);

// Nothing with fewer than two dated sessions that recorded the result.
std::optional<TrendChart> HistoryTrend(const SubjectHistory& history, HistoryResult result);

} // namespace kestrova::cli
