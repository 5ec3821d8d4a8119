// Twelve body circumferences in one dialog, and the two measures the results views
// compute afresh each time: body-mass index and waist/hip ratio.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova {

struct Context;
struct TSubjectData;

// A body-mass index or a waist/hip ratio and its text for the results views.
struct DerivedMeasure {
    bool calculated = false; // false: value 0, text "N/A"
    double value = 0;
    std::string text; // two decimals in 5 characters (first 5 of a longer text)
};

// Weight in kilograms and height in centimeters (metric 1), or pounds and inches. Not
// calculated when either is 0 or less, or the index has no 6-byte form.
DerivedMeasure BodyMassIndex(double bodyWeight, double height, std::uint8_t metric);

// Waist over hips, both in the same unit. Not calculated when either is 0 or less, or the
// ratio has no 6-byte form.
DerivedMeasure WaistHipRatio(double waist, double hips);

// BmiValue and BmiText from Metric, BodyWeight and Height, which stay as they are. False
// when not calculated.
bool ComputeBmi(TSubjectData& subject);

// CircWaist and CircHips from their texts (a text that is not a number gives 0; the code
// goes to CircConvertCode), then WaistHipRatioValue and WaistHipRatioText. False when not
// calculated.
bool ComputeWaistHipRatio(TSubjectData& subject);

inline constexpr std::string_view kBmiNotCalculatedMessage = "BMI not calculated";
inline constexpr std::string_view kWaistHipNotCalculatedMessage = "Waist Hip Ratio not calculated";

// The same, ringing the bell and showing the message in an error box with OK when the
// measure is not calculated. The results view and printout call ComputeBmi first.
void ComputeBmi(Context& context);
void ComputeWaistHipRatio(Context& context);

// Data block: the twelve circumference texts from CircRightUpperArmText to
// CircLeftCalfText, then CircNeckText.
extern const DialogData kCircumferenceDialog;
extern const AssessmentTexts kCircumferenceTexts;               // the entry dialog alone
const AssessmentTexts& CircumferenceTexts(std::uint8_t metric); // the same in both units

// Command cmCircumference: precondition (which ends the command when it runs), then the
// dialog with its conversion loop, neck first. No results dialog.
void CircumferenceCommand(Context& context);

} // namespace kestrova
