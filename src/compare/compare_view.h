// The comparison of two results files on three pages: body values and test results,
// the twelve circumferences, then oxygen consumption, jump, power and the 1RM estimate.
// Each page shows file 1's value, file 2's value and the change.
#pragma once

#include "core/context.h"
#include "forms/dialog_data.h"

#include <cstdint>

namespace kestrova {

struct TSubjectData;
struct TCompareChanges;

// The pages' contents; file1 and file2 are the records' fields (CompareRecordFields).
DialogContent ComparePage1(const TSubjectData& file1, const TSubjectData& file2,
                           const TCompareChanges& changes);
DialogContent ComparePage2(const TSubjectData& file1, const TSubjectData& file2,
                           const TCompareChanges& changes);
DialogContent ComparePage3(const TSubjectData& file1, const TSubjectData& file2,
                           const TCompareChanges& changes);

// Pages 1, 2, 3, 1 ... from CompareFile1, CompareFile2 and CompareChanges until page 2 or
// 3 is cancelled. Page 1 clears CompareViewed; the cancel sets it.
void ShowComparison(Context& context);

} // namespace kestrova
