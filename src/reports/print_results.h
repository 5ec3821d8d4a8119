// Print Results: the results report of the current subject, printed after the results
// view has been shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct Context;
struct TSubjectData;
struct PreparedResults;

inline constexpr std::string_view kNoResultsToPrint = "No Results to Print";

// The 58 lines of the report: the entered texts from the record, everything computed from
// the prepared results. An unknown Metric prints the English units.
std::vector<std::string> BuildResultsReport(const TSubjectData& subject,
                                            const PreparedResults& prepared);

// Command cmPrintResults: the results prepared once and the pages (until page 2 is
// cancelled); then, with results, the BMI and waist/hip ratio messages again (the record
// has not changed, so a second computation would give the same) and the report to the
// printer; without, "No Results to Print".
void PrintResultsCommand(Context& context);

} // namespace kestrova
