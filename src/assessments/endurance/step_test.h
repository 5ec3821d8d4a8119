// Step test: cardiovascular recovery, the pulse counted for one minute after three minutes
// of stepping, shown beside the step-test norms (a lower pulse is better).
#pragma once

#include "assessments/assessment_sequence_data.h"
#include "assessments/norms.h"

#include <cstdint>
#include <string>

namespace kestrova {

struct Context;

extern const NormTable kStepTestNorms; // bands of kStepTestAgeBands
extern const NormResultsLayout kStepTestResultsLayout;

// The equipment dialog names a 16 or 17 inch step, or a 42 or 43 centimeter one; the rest
// is the same in both units. Data block: StepTestPulseText.
extern const AssessmentTexts kStepTestEnglishTexts;
extern const AssessmentTexts kStepTestMetricTexts;
const AssessmentTexts& StepTestTexts(std::uint8_t metric); // a damaged flag reads as English

// The pulse as the results show it: two decimals in at most 5 characters
// (85 -> "85.00", 9 -> " 9.00", 112 -> "112.0").
std::string FormatStepTestPulse(double pulse);

// Stores StepTestResultText, shows the pulse beside the norms of the subject's group,
// then marks the step test done; clears ResultsSaved before and after.
void StepTestResultsDialog(Context& context, double pulse);

// Command cmStepTest: precondition, equipment, entry, results.
void StepTestCommand(Context& context);

} // namespace kestrova
