// One-repetition maximum: the most weight that could be lifted once, estimated from a
// weight lifted several times and the repetitions completed.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

struct Context;
struct TSubjectData;

struct OneRmEstimate {
    bool valid = false; // false only if the percentage came out as zero
    double percent = 0; // percentage of the maximum that the repetitions represent
    double value = 0;   // the estimate, in the unit of the weight
    double weight = 0;  // the weight after the round trip through pounds
};

// Linear percentage formula. The weight is in pounds (metric 0, or a damaged flag) or
// kilograms (metric 1); kilograms are taken to pounds and the estimate brought back.
OneRmEstimate EstimateOneRm(double reps, double weight, std::uint8_t metric);

// The estimate with two decimals in 7 characters; "ERROR" when there is none.
std::string OneRmResultText(const OneRmEstimate& estimate);

// From OneRmReps, OneRmWeight and Metric: stores OneRmWeight, OneRmPercent, OneRmValue
// and OneRmResultText. The caller has converted both texts.
void ApplyOneRmEstimate(TSubjectData& subject);

// Data block: OneRmRepsText, OneRmWeightText, OneRmExerciseName (not converted).
extern const DialogData kOneRmEnglishEntryDialog;
extern const DialogData kOneRmMetricEntryDialog;
extern const AssessmentTexts kOneRmEnglishTexts; // no precondition, no equipment dialog
extern const AssessmentTexts kOneRmMetricTexts;
const AssessmentTexts& OneRmTexts(std::uint8_t metric); // a damaged flag reads as English

// The heading, the inputs and the estimate in pounds or kilograms.
DialogContent BuildOneRmResults(std::string_view weightText, std::string_view repsText,
                                std::string_view resultText, std::uint8_t metric);

// Command cmEstimateOneRm: the entry with its conversion loop, the estimate (after Cancel
// too), and unless cancelled the results.
void OneRmCommand(Context& context);

} // namespace kestrova
