// Body circumferences in one dialog, and body-mass index and waist/hip ratio.
#include "assessments/bodycomp/circumference.h"

#include "assessments/assessment_sequence.h"
#include "assessments/norms.h"
#include "core/commands.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/real48.h"
#include "core/subject_data.h"
#include "core/units.h"
#include "forms/numeric_dialog.h"
#include "forms/user_info_required.h"
#include "tv/msgbox.h"

#include <array>

namespace kestrova {

namespace {

// One input line and its label a row, from row `top`.
constexpr std::array<ControlData, 2> Row(int top, std::string_view label) {
    return {PlaceInputLine({20, top, 28, top + 1}, 6, true),
            PlaceLabel({2, top, 20, top + 1}, label)};
}

constexpr auto kCircumferenceControls =
    JoinControls(Row(4, "Right Upper Arm: "), Row(5, "Left Upper Arm: "), Row(6, "Right Forearm: "),
                 Row(7, "Left Forearm: "), Row(8, "Chest: "), Row(9, "Waist: "), Row(10, "Hips: "),
                 Row(11, "Right Thigh: "), Row(12, "Left Thigh: "), Row(13, "Right Calf: "),
                 Row(14, "Left Calf: "),
                 std::array{PlaceButton({15, 16, 25, 18}, "~O~K", ButtonAction::Ok, false),
                            PlaceButton({28, 16, 38, 18}, "Cancel", ButtonAction::Cancel, false)},
                 Row(3, "Neck: ")); // holds the focus, shown first

DerivedMeasure Measure(double value) {
    if (!(value > 0) || !FitsReal48(value)) return {false, 0, "N/A"};
    return {true, value, FormatNumber(value, 15, 2, 5)};
}

} // namespace

constinit const DialogData kCircumferenceDialog{
    "Circumference Measurements", {20, 1, 60, 20}, hcCircumference, kCircumferenceControls};
constinit const AssessmentTexts kCircumferenceTexts{
    .checksUserInfo = false, // the command checks, and ends when it had to ask
    .equipment = nullptr,
    .entry = kCircumferenceDialog,
    .normResults = nullptr,
};

DerivedMeasure BodyMassIndex(double bodyWeight, double height, std::uint8_t metric) {
    double kilograms = bodyWeight;
    double centimeters = height;
    if (!UsesMetricFormulas(metric)) {
        kilograms *= kKilogramsPerPound;
        centimeters *= kCentimetersPerInch;
    }
    const double meters = centimeters / 100;
    if (!(kilograms > 0) || !(meters > 0)) return Measure(0);
    return Measure(kilograms / (meters * meters));
}

DerivedMeasure WaistHipRatio(double waist, double hips) {
    if (!(waist > 0) || !(hips > 0)) return Measure(0);
    return Measure(waist / hips);
}

bool ComputeBmi(TSubjectData& s) {
    const DerivedMeasure bmi = BodyMassIndex(s.BodyWeight, s.Height, s.Metric);
    s.BmiValue = bmi.value;
    s.BmiText = bmi.text;
    return bmi.calculated;
}

bool ComputeWaistHipRatio(TSubjectData& s) {
    const NumberReading waist = ReadNumber(s.CircWaistText.view());
    const NumberReading hips = ReadNumber(s.CircHipsText.view());
    s.CircWaist = waist.value;
    s.CircHips = hips.value;
    s.CircConvertCode = hips.code;
    const DerivedMeasure ratio = WaistHipRatio(s.CircWaist, s.CircHips);
    s.WaistHipRatioValue = ratio.value;
    s.WaistHipRatioText = ratio.text;
    return ratio.calculated;
}

void ComputeBmi(Context& context) {
    if (!ComputeBmi(context.state.subject))
        tv::messageBoxWithBell(context.app, kBmiNotCalculatedMessage, tv::mfError | tv::mfOKButton);
}

void ComputeWaistHipRatio(Context& context) {
    if (!ComputeWaistHipRatio(context.state.subject))
        tv::messageBoxWithBell(context.app, kWaistHipNotCalculatedMessage,
                               tv::mfError | tv::mfOKButton);
}

const AssessmentTexts& CircumferenceTexts(std::uint8_t) {
    return kCircumferenceTexts;
}

void CircumferenceCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    s.ResultsSaved = 0;
    if (RequireUserInfo(context) == UserInfoCheck::JustCompleted) return;
    RunAssessmentSequence(context,
                          {.texts = CircumferenceTexts,
                           .fields = {{&s.CircRightUpperArmText, &s.CircRightUpperArm},
                                      {&s.CircLeftUpperArmText, &s.CircLeftUpperArm},
                                      {&s.CircRightForearmText, &s.CircRightForearm},
                                      {&s.CircLeftForearmText, &s.CircLeftForearm},
                                      {&s.CircChestText, &s.CircChest},
                                      {&s.CircWaistText, &s.CircWaist},
                                      {&s.CircHipsText, &s.CircHips},
                                      {&s.CircRightThighText, &s.CircRightThigh},
                                      {&s.CircLeftThighText, &s.CircLeftThigh},
                                      {&s.CircRightCalfText, &s.CircRightCalf},
                                      {&s.CircLeftCalfText, &s.CircLeftCalf},
                                      {&s.CircNeckText, &s.CircNeck}},
                           .convertCode = &s.CircConvertCode,
                           .convertOrder = {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}); // neck first
}

} // namespace kestrova
