// Print Results: the results report of the current subject, printed after the results
// view has been shown.
#pragma once

#include "assessments/assessment_table.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct Context;
struct TSubjectData;
struct PreparedResults;

inline constexpr std::string_view kNoResultsToPrint = "No Results to Print";

// The lines of the report: the subject's header, then each section's heading and the
// lines of its assessments' rows, then the footer. The entered texts come from the record,
// everything computed from the prepared results. An unknown Metric prints the English
// units.
std::vector<std::string> BuildResultsReport(const TSubjectData& subject,
                                            const PreparedResults& prepared,
                                            std::span<const AssessmentRow> rows = AssessmentRows());

// Command cmPrintResults: the results prepared once and the pages (until page 2 is
// cancelled); then, with results, the BMI and waist/hip ratio messages again (the record
// has not changed, so a second computation would give the same) and the report to the
// printer; without, "No Results to Print".
void PrintResultsCommand(Context& context);

} // namespace kestrova
