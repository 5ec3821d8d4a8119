// Tape-measure body fat estimate for men, from the waist girth at the umbilicus and the
// body weight; and the tape-measure command, which picks the estimate by sex.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <cstdint>
#include <optional>

namespace kestrova {

struct Context;
struct TSubjectData;

struct MaleTapeResult {
    double bodyFatPercent = 0;
    double leanWeight = 0; // in the unit of the body weight
};

// Waist in centimeters and weight in kilograms (metric 1) or inches and pounds; the
// formula works in inches and pounds. Nothing when the weight is 0 or less.
std::optional<MaleTapeResult> EstimateMaleBodyFat(double waist, double bodyWeight,
                                                  std::uint8_t metric);

// On the subject record, once MaleWaist has converted: stores the estimate (a weight of 0
// or less keeps the previous one), then the ideal body weight. False, keeping the
// previous estimate, when its numbers have no 6-byte form (a waist far out of scale).
bool ApplyMaleTapeEstimate(TSubjectData& subject);

// Data block: MaleWaistText.
extern const DialogData kMaleEnglishDialog;
extern const DialogData kMaleMetricDialog;
extern const AssessmentTexts kMaleEnglishTexts; // the entry dialog alone
extern const AssessmentTexts kMaleMetricTexts;
const AssessmentTexts& MaleTexts(std::uint8_t metric); // a damaged flag reads as English

// The dialog with its conversion loop and the estimate, again while the percentage is
// negative (or out of scale) unless cancelled; then the results, or after Cancel the kept
// texts restored.
void MaleTapeEstimate(Context& context);

// Command cmTapeMeasure: the women's estimate for SexChoice 1, the men's for 0. Without
// completed user information, only the precondition's message and dialog.
void TapeMeasureCommand(Context& context);

} // namespace kestrova
