// Print Compare Results: the last comparison as a printed report in three columns.
#pragma once

#include "core/context.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct TSubjectData;
struct TCompareChanges;

inline constexpr std::string_view kNoComparedResults = "No Compared Results to Print.";
inline constexpr std::string_view kDifferentUnits = "Measurements in different units";

// Line 6 of the report, the units line, comes after this many lines.
inline constexpr std::size_t kCompareUnitsLine = 5;

// One row: the label, then file 1's value right-aligned in 6 characters, file 2's in 17
// and the change in 24; a longer value is written whole.
std::string CompareReportRow(std::string_view label, std::string_view first,
                             std::string_view second, std::string_view change);

// True when the two files were not saved in the same units (both metric or both
// English).
bool CompareUnitsDiffer(std::uint8_t metric1, std::uint8_t metric2);

// The 66 lines of the report. file1 and file2 are the records' fields; subjectMetric is
// the current subject's units flag, which names the walk/run row.
std::vector<std::string> CompareReportLines(const TSubjectData& file1, const TSubjectData& file2,
                                            const TCompareChanges& changes,
                                            std::uint8_t subjectMetric);

// Command 126. Without a viewed comparison it says so and runs Compare Results first.
void PrintCompareCommand(Context& context);

} // namespace kestrova
