// Print Results: the results report of the current subject, printed after the results
// view has been shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct Context;
struct TSubjectData;
struct ResultDisplayStrings;

inline constexpr std::string_view kNoResultsToPrint = "No Results to Print";

// The 58 lines of the report, from the record and the view's display strings. An unknown
// Metric prints the English units.
std::vector<std::string> BuildResultsReport(const TSubjectData& subject,
                                            const ResultDisplayStrings& display);

// Command cmPrintResults: the results view (until its page 2 is cancelled); then, with
// results, the BMI and waist/hip ratio again and the report to the printer; without,
// "No Results to Print".
void PrintResultsCommand(Context& context);

} // namespace kestrova
