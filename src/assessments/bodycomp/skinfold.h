// Skinfold body fat estimate: four skinfolds measured with calipers (abdomen, suprailiac,
// triceps, thigh; always millimeters) and the age, by a quadratic in their sum.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <cstdint>

namespace kestrova {

struct Context;
struct TSubjectData;

// Body fat percentage from the sum of the four skinfolds in mm: the women's coefficients
// for SexChoice 1, the men's for any other value.
double SkinfoldBodyFatPercent(double skinfoldSum, double age, std::uint16_t sexChoice);

// On the subject record, once the four skinfolds have converted: the sum, the percentage,
// the lean body weight when the percentage is above 0 (otherwise it keeps its value), and
// the ideal body weight. False, keeping the previous estimate, when the percentage has no
// 6-byte form (skinfolds far out of scale).
bool ApplySkinfoldEstimate(TSubjectData& subject);

// Data block: SkinfoldAbdomenText, SkinfoldTricepsText, SkinfoldSuprailiacText,
// SkinfoldThighText. No default button.
extern const DialogData kSkinfoldDialog;
extern const AssessmentTexts kSkinfoldTexts;               // precondition, then the entry dialog
const AssessmentTexts& SkinfoldTexts(std::uint8_t metric); // the same in both units

// Command cmSkinCalipers: precondition (then on in either case), the dialog with its
// conversion loop, the estimate (after Cancel too), and unless cancelled the results.
void SkinCalipersCommand(Context& context);

} // namespace kestrova
