// Body-fat results shared by the three estimates (the women's and the men's tape measure,
// the skinfolds): the ideal body weight, the kept texts, and the results dialog with the
// classification table of the subject's sex.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrova {

struct Context;
struct TSubjectData;

// The weight at which the present lean mass makes up (100 - idealBodyFat) % of the body.
// Nothing when there is none: an ideal body fat of 100, or a weight with no 6-byte form.
std::optional<double> IdealBodyWeightOf(double leanBodyWeight, double idealBodyFat);

// IdealBodyWeight from the lean body weight and IdealBodyFat; 0 when there is none.
void ComputeIdealBodyWeight(TSubjectData& subject, double leanBodyWeight);

// BodyFatPercentDisplay and LeanBodyWeightDisplay (2 decimals, width 5), IdealBodyWeightText
// from IdealBodyWeight ("N/A" when the lean body weight has no ideal body weight), the kept
// texts cut to 6 characters; clears ResultsSaved.
void StoreBodyFatTexts(TSubjectData& subject, double bodyFatPercent, double leanBodyWeight);

// After a cancelled tape-measure estimate: the kept texts from the display texts of the
// last estimate shown (cut to 6 characters); clears ResultsSaved.
void RestoreBodyFatTexts(TSubjectData& subject);

using BodyFatClassRows = std::array<std::string_view, 5>;

inline constexpr BodyFatClassRows kMenBodyFatRows{
    "   < 8%                       Lean", " 8% - 15%                  Optimal",
    "16% - 20%         Slightly overfat", "21% - 24%                      Fat",
    "    > 25%          Obese (overfat)",
};
inline constexpr BodyFatClassRows kWomenBodyFatRows{
    "   < 13%                     Lean", "13% - 20%                 Optimal",
    "21% - 25%            Slightly Fat", "26% - 32%                     Fat",
    "    > 32%         Obese (overfat)",
};

// The men's rows for SexChoice 0, the women's for any other value.
const BodyFatClassRows& BodyFatClassRowsFor(std::uint16_t sexChoice);

// The results dialog from the subject's stored texts: the name with the percentage, the
// lean and the ideal body weight, and the classification table.
DialogContent BuildBodyFatResults(const TSubjectData& subject);

// Stores the texts of an estimate and shows them. ComputeIdealBodyWeight must have run.
void ShowBodyFatResults(Context& context, double bodyFatPercent, double leanBodyWeight);

inline constexpr std::string_view kInvalidBodyFatMessage =
    "Invalid result, make sure data entered in correct measurement type";

// The bell and kInvalidBodyFatMessage in an error box with OK.
void ShowInvalidBodyFat(Context& context);

} // namespace kestrova
