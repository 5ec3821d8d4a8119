// The dates of sessions: read from the record's text, counted in days for the charts,
// written in ISO 8601 for CSV and JSON.
#pragma once

#include "cli/history_model.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::cli {

// MM-DD-YYYY or MM-DD-YY (years 00-69 are 2000-2069, 70-99 are 1970-1999). Month and day
// may have one digit; "-", "/" and "." separate them; blanks around the date are ignored.
// A day the month does not have is no date.
std::optional<SessionDate> ParseSessionDate(std::string_view text);

// Days since 1970-01-01 (negative before), for the charts' time axis.
long DaysSinceEpoch(const SessionDate& date);

// "2026-03-07"
std::string IsoDate(const SessionDate& date);

} // namespace kestrova::cli
