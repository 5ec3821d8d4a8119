/*
 * Turns a timed run into two oxygen figures, one per kilogram and one for the whole body, and
 * shows them under the user's name. OxygenConsumptionCommand hands the shared sequence its dialogs
 * and fields; AcceptVo2Time judges the converted entry, and Vo2ResultsDialog has ComputeVo2 work
 * out the figures and store their texts in the record. The arithmetic sits in EstimateVo2, which
 * touches no record. Distance, time, weight and the units flag must therefore be in the record
 * before the results are asked for.
 */
#include "assessments/endurance/oxygen_consumption.h"

#include "assessments/assessment_sequence.h"
#include "assessments/norms.h"
#include "core/commands.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/subject_data.h"
#include "core/units.h"
#include "forms/numeric_dialog.h"

#include <array>
#include <cmath>

namespace kestrova {

namespace {

constexpr std::string_view kTitle = "Maximum Oxygen Consumption";

constexpr std::array kExplanationControls{
    PlaceStaticText({16, 2, 48, 3}, "Maximum Oxygen Consumption (VO2)"),
    PlaceStaticText({3, 3, 56, 4}, "This test is an excellent indicator of cardiovascular"),
    PlaceStaticText({2, 4, 57, 5}, "\"fitness.\"  The formula used requires that you run at a"),
    PlaceStaticText({2, 5, 57, 6}, "speed of at least 5 miles per hour, on a level surface."),
    PlaceStaticText({4, 7, 29, 8}, "Absolute vs. Relative VO2"),
    PlaceStaticText({5, 8, 44, 9}, "Absolute VO2 = body weight not a factor"),
    PlaceStaticText({5, 9, 43, 10}, "Relative VO2 = body weight is a factor"),
    PlaceStaticText({5, 11, 53, 12}, "Relative VO2 is the \"truer\" indicator of fitness"),
    PlaceButton({41, 15, 53, 17}, "C~a~ncel", ButtonAction::Cancel, false),
    PlaceButton({25, 15, 39, 17}, "~C~ontinue", ButtonAction::Ok, true),
};

// Time comes first and distance last, matching .fields in OxygenConsumptionCommand, although the
// distance sits higher on the screen.
constexpr std::array kEntryHead{
    PlaceInputLine({11, 8, 21, 9}, 8, true),
    PlaceLabel({9, 7, 26, 8}, "Time (Minutes):"),
    PlaceButton({19, 13, 33, 15}, "~C~ontinue", ButtonAction::Ok, true),
    PlaceButton({36, 13, 48, 15}, "C~a~ncel", ButtonAction::Cancel, false),
    PlaceInputLine({11, 5, 21, 6}, 8, true),
};
constexpr std::array kMetersLabel{PlaceLabel({9, 4, 29, 5}, "Distance (meters):")};
constexpr std::array kYardsLabel{PlaceLabel({9, 4, 29, 5}, "Distance (yards):")};

// The unit's label is appended after the shared controls, so both dialogs keep their input lines
// in the same order and one field list serves both.
constexpr auto kMetersEntryControls = JoinControls(kEntryHead, kMetersLabel);
constexpr auto kYardsEntryControls = JoinControls(kEntryHead, kYardsLabel);

constexpr std::array kResultsControls{
    PlaceButton({27, 11, 35, 13}, "O~k~", ButtonAction::Ok, true),
};
constexpr DialogData kResultsDialog{
    "Oxygen Consumption", {10, 4, 66, 19}, hcOxygenConsumption, kResultsControls};

constexpr Bounds kEntryBounds{7, 1, 63, 19};

} // namespace

constinit const DialogData kVo2ExplanationDialog{
    kTitle, {7, 1, 69, 22}, hcOxygenConsumption, kExplanationControls};
constinit const DialogData kVo2YardsEntryDialog{kTitle, kEntryBounds, hcOxygenConsumption,
                                                kYardsEntryControls};
constinit const DialogData kVo2MetersEntryDialog{kTitle, kEntryBounds, hcOxygenConsumption,
                                                 kMetersEntryControls};

constinit const AssessmentTexts kVo2EnglishTexts{
    .checksUserInfo = true,
    .commandClearsSaved = false, // the entry dialog clears it
    .equipment = &kVo2ExplanationDialog,
    .entry = kVo2YardsEntryDialog,
    .normResults = nullptr,
};
constinit const AssessmentTexts kVo2MetricTexts{
    .checksUserInfo = true,
    .commandClearsSaved = false, // the entry dialog clears it
    .equipment = &kVo2ExplanationDialog,
    .entry = kVo2MetersEntryDialog,
    .normResults = nullptr,
};

const AssessmentTexts& Vo2Texts(std::uint8_t metric) {
    return IsMetric(metric) ? kVo2MetricTexts : kVo2EnglishTexts;
}

Vo2Estimate EstimateVo2(double distance, double time, double bodyWeight, std::uint8_t metric) {
    Vo2Estimate estimate;
    if (time == 0) return estimate;

    double meters = distance;
    double kilograms = bodyWeight;
    if (!IsMetric(metric)) {
        meters = distance * kMetersPerYard;
        kilograms = bodyWeight / kPoundsPerKilogram;
    }
    // 2400 meters in 12 minutes is a speed of 200, so 200 * 0.2 + 3.5 = 43.5 per kilogram; at 80
    // kg that makes 43.5 * 80 / 1000 = 3.48 liters.
    const double speed = meters / time;
    const double absolute = speed * 0.2 + 3.5;
    const double relative = absolute * kilograms / 1000;
    // A very small time can push the speed to infinity, and a NaN time passes the test for 0
    // above. Both stop here while the estimate still has its defaults, so no partial result gets
    // out.
    if (!std::isfinite(speed) || !std::isfinite(absolute) || !std::isfinite(relative))
        return estimate;

    estimate.valid = true;
    estimate.speed = speed;
    estimate.absolute = absolute;
    estimate.relative = relative;
    estimate.absoluteText = FormatNumber(absolute, 5, 2, 8);
    estimate.relativeText = FormatNumber(relative, 5, 2, 8);
    return estimate;
}

bool ComputeVo2(TSubjectData& subject) {
    // Cleared before the outcome is known, so a failed estimate counts as unsaved too.
    subject.ResultsSaved = 0;
    const Vo2Estimate estimate =
        EstimateVo2(subject.Vo2Distance, subject.Vo2Time, subject.BodyWeight, subject.Metric);
    if (!estimate.valid) {
        // Replaces the texts of an earlier run, which would otherwise stay beside inputs they do
        // not belong to.
        subject.Vo2AbsoluteText = "N/A";
        subject.Vo2RelativeText = "N/A";
        return false;
    }
    subject.Vo2AbsoluteText = estimate.absoluteText;
    subject.Vo2RelativeText = estimate.relativeText;
    return true;
}

bool AcceptVo2Time(Context& context, bool cancelled) {
    TSubjectData& s = context.state.subject;
    // The 1 goes into the number alone; Vo2TimeText is left as it is here.
    if (cancelled) s.Vo2Time = 1;
    if (s.Vo2Time != 0) return true;
    ShowTimeEntryError(context);
    return false;
}

DialogContent BuildVo2Results(std::string_view userName, std::string_view absoluteText,
                              std::string_view relativeText) {
    // The fixed part holds just the button. The name and figures are copied into strings of their
    // own, so the finished content does not depend on the caller's buffers.
    DialogContent content{kResultsDialog, {}};
    content.lines.push_back({{7, 4, 55, 5}, std::string(userName)});
    content.lines.push_back(
        {{7, 5, 55, 6}, "your Absolute VO2 was " + std::string(absoluteText) + " ml/kg-min"});
    content.lines.push_back(
        {{13, 6, 45, 7}, "Relative VO2 = " + std::string(relativeText) + " L/min."});
    return content;
}

void Vo2ResultsDialog(Context& context) {
    TSubjectData& s = context.state.subject;
    if (!ComputeVo2(s)) {
        ShowTimeEntryError(context); // only a time of 0 gets here
        return;
    }
    ShowDialog(context, BuildVo2Results(s.UserName.view(), s.Vo2AbsoluteText.view(),
                                        s.Vo2RelativeText.view()));
}

void OxygenConsumptionCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    // The numbers in convertOrder are indexes into fields, so reordering the fields means changing
    // them as well.
    RunAssessmentSequence(
        context, {.texts = Vo2Texts,
                  .fields = {{&s.Vo2TimeText, &s.Vo2Time}, {&s.Vo2DistanceText, &s.Vo2Distance}},
                  .results = Vo2ResultsDialog,
                  .convertCode = &s.EnduranceConvertCode,
                  .convertOrder = {1, 0}, // distance, then time
                  .acceptEntry = AcceptVo2Time});
}

} // namespace kestrova
