// Tape-measure body fat estimate for women: abdomen, right thigh and right forearm girths,
// each turned into a constant, and a correction by activity level and age.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <cstdint>

namespace kestrova {

struct Context;
struct TSubjectData;

enum class FemaleGirth : std::uint8_t { Abdomen, Thigh, Forearm };

// The constant of one girth in inches: the girth rounded up to the next quarter inch and
// held within the girth's range, put through the girth's line, rounded half up to 2
// decimals.
double FemaleConstant(double girthInches, FemaleGirth girth);

// The correction by activity level (1 athletic, any other value not athletic) and age
// (above 35 is older).
double FemaleConstantD(std::uint16_t activityChoice, double age);

struct FemaleTapeResult {
    double constantA = 0; // abdomen
    double constantB = 0; // thigh
    double constantC = 0; // forearm
    double constantD = 0; // activity and age
    double bodyFatPercent = 0;
    double fatWeight = 0;  // in the unit of the body weight
    double leanWeight = 0; // in the unit of the body weight
};

// Girths in inches.
FemaleTapeResult EstimateFemaleBodyFat(double abdomen, double thigh, double forearm,
                                       std::uint16_t activityChoice, double age, double bodyWeight);

// On the subject record, once the three girths have converted: in metric units the girths
// are taken to inches in place; with a body weight above 0 the constants, the percentage,
// the fat and the lean weight are stored (otherwise they keep their values); then the
// ideal body weight.
void ApplyFemaleTapeEstimate(TSubjectData& subject);

// Data block: FemaleThighText, FemaleForearmText, FemaleActivityChoice, FemaleAbdomenText.
extern const DialogData kFemaleEnglishDialog;
extern const DialogData kFemaleMetricDialog;
extern const AssessmentTexts kFemaleEnglishTexts; // the entry dialog alone
extern const AssessmentTexts kFemaleMetricTexts;
const AssessmentTexts& FemaleTexts(std::uint8_t metric); // a damaged flag reads as English

// The dialog with its conversion loop and the estimate, again while the percentage is
// negative; then the results, or after Cancel the kept texts restored.
void FemaleTapeEstimate(Context& context);

} // namespace kestrova
