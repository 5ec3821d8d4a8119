/*
 * Estimates a one-repetition maximum from a weight and a repetition count, and supplies the
 * dialogs around that calculation. OneRmCommand hands the shared assessment sequence the subject's
 * fields, the entry texts for the unit system and two callbacks. Once the entry has been converted
 * to numbers, the first callback stores the estimate in the subject record; the second shows a
 * dialog built from the record's texts. The unit flag is read through IsMetric throughout, so
 * labels, arithmetic and result wording agree on the unit.
 */
#include "assessments/strength/one_rep_max.h"

#include "assessments/assessment_sequence.h"
#include "core/program_state.h"

#include "assessments/norms.h"
#include "core/commands.h"
#include "core/numbers.h"
#include "core/subject_data.h"
#include "core/units.h"

#include <array>
#include <cmath>

namespace kestrova {

namespace {

constexpr std::string_view kEntryTitle = "Estimate One Repition Max";
constexpr Bounds kEntryBounds{7, 1, 70, 22};

// Input lines stand in data block order: repetitions, weight and, in the tail, exercise name. The
// name is drawn above the other two although it comes last, so moving controls by screen position
// would break the match with the fields in OneRmCommand.
constexpr std::array kEntryHead{
    PlaceStaticText({7, 3, 54, 4}, "This test will calculate the most weight which "),
    PlaceStaticText({3, 4, 28, 5}, "could be lifted one time."),
    PlaceStaticText({30, 5, 60, 6}, "This is just a rough estimate."),
    PlaceStaticText({3, 6, 53, 7}, "The formula is most accurate if repitions are kept"),
    PlaceStaticText({3, 7, 24, 8}, "in the 3 to 10 range."),
    PlaceStaticText({15, 10, 21, 11}, "Enter:"),
    PlaceInputLine({18, 14, 22, 15}, 2, true),
    PlaceLabel({17, 13, 38, 14}, "Repitions Completed;"),
    PlaceInputLine({18, 16, 27, 17}, 7, true),
};
// Only this label differs between the two entry dialogs; the metric one is three columns wider for
// the longer unit word.
constexpr std::array kEnglishWeightLabel{PlaceLabel({17, 15, 40, 16}, "Weight Used (pounds):")};
constexpr std::array kMetricWeightLabel{PlaceLabel({17, 15, 43, 16}, "Weight Used (kilograms):")};
constexpr std::array kEntryTail{
    PlaceButton({30, 17, 44, 19}, "~C~ontinue", ButtonAction::Ok, true),
    PlaceButton({45, 17, 59, 19}, "Cancel", ButtonAction::Cancel, false),
    PlaceInputLine({18, 12, 40, 13}, 20, false),
    PlaceLabel({17, 11, 32, 12}, "Exercise Name:"),
};

constexpr auto kEnglishEntryControls = JoinControls(kEntryHead, kEnglishWeightLabel, kEntryTail);
constexpr auto kMetricEntryControls = JoinControls(kEntryHead, kMetricWeightLabel, kEntryTail);

constexpr std::array kResultsControls{
    PlaceButton({23, 12, 31, 14}, "O~k~", ButtonAction::Ok, true),
};
// Holds just the button; the text lines depend on the entry and are added by BuildOneRmResults.
constexpr DialogData kResultsDialog{
    "One RM Estimate Result", {9, 3, 65, 19}, hcEstimateOneRm, kResultsControls};

double PercentOfMaximum(double reps) {
    return -2.67123289 * reps + 101.30137;
}

} // namespace

constinit const DialogData kOneRmEnglishEntryDialog{kEntryTitle, kEntryBounds, hcEstimateOneRm,
                                                    kEnglishEntryControls};
constinit const DialogData kOneRmMetricEntryDialog{kEntryTitle, kEntryBounds, hcEstimateOneRm,
                                                   kMetricEntryControls};

constinit const AssessmentTexts kOneRmEnglishTexts{
    .checksUserInfo = false,
    .equipment = nullptr,
    .entry = kOneRmEnglishEntryDialog,
    .normResults = nullptr,
};
constinit const AssessmentTexts kOneRmMetricTexts{
    .checksUserInfo = false,
    .equipment = nullptr,
    .entry = kOneRmMetricEntryDialog,
    .normResults = nullptr,
};

const AssessmentTexts& OneRmTexts(std::uint8_t metric) {
    return IsMetric(metric) ? kOneRmMetricTexts : kOneRmEnglishTexts;
}

// The weight is divided by the fraction of the maximum it represents: 100 pounds at 10 repetitions
// gives 100 / 0.7459, about 134.07. Kilograms go through the same steps, with the factor applied
// before and taken out after.
OneRmEstimate EstimateOneRm(double reps, double weight, std::uint8_t metric) {
    OneRmEstimate estimate;
    estimate.weight = weight;
    if (IsMetric(metric)) estimate.weight *= kPoundsPerKilogram;
    estimate.percent = PercentOfMaximum(reps);
    estimate.value = estimate.weight / (estimate.percent / 100);
    // Both numbers return to kilograms. The weight can differ from the entered one in its last
    // digits after the round trip, and that is the value ApplyOneRmEstimate stores.
    if (IsMetric(metric)) {
        estimate.value /= kPoundsPerKilogram;
        estimate.weight /= kPoundsPerKilogram;
    }
    // Division by a zero percentage gives infinity, or NaN for a zero weight. The value is then
    // set to 0 so the record gets a finite number, and the valid flag alone tells this from a real
    // estimate of 0.
    estimate.valid = std::isfinite(estimate.value);
    if (!estimate.valid) estimate.value = 0;
    return estimate;
}

std::string OneRmResultText(const OneRmEstimate& estimate) {
    return estimate.valid ? FormatNumber(estimate.value, 7, 2, 7) : std::string("ERROR");
}

// Reads the numeric fields, not the texts, so it has to run after the conversion. The entered
// weight text is left as typed.
void ApplyOneRmEstimate(TSubjectData& subject) {
    const OneRmEstimate estimate =
        EstimateOneRm(subject.OneRmReps, subject.OneRmWeight, subject.Metric);
    subject.OneRmWeight = estimate.weight;
    subject.OneRmPercent = estimate.percent;
    subject.OneRmValue = estimate.value;
    subject.OneRmResultText = OneRmResultText(estimate);
}

DialogContent BuildOneRmResults(std::string_view weightText, std::string_view repsText,
                                std::string_view resultText, std::uint8_t metric) {
    const bool metricUnits = IsMetric(metric);
    const std::string unit = metricUnits ? "kilograms" : "pounds";
    // Five more columns on the right make room for "kilograms".
    const int right = metricUnits ? 54 : 49;

    DialogContent content{kResultsDialog, {}};
    content.lines.push_back({{11, 3, 45, 4}, "One Repitition Maximum Calculation"});
    content.lines.push_back({{15, 4, right, 5},
                             "for " + std::string(weightText) + " " + unit + " for " +
                                 std::string(repsText) + " repititions"});
    content.lines.push_back({{22, 7, right, 8}, "= " + std::string(resultText) + " " + unit + "."});
    return content;
}

// The field list points into the subject record, in the order of the entry dialog's inputs. The
// exercise name has no number to convert to, hence its null target.
void OneRmCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    RunAssessmentSequence(context,
                          {.texts = OneRmTexts,
                           .fields = {{&s.OneRmRepsText, &s.OneRmReps},
                                      {&s.OneRmWeightText, &s.OneRmWeight},
                                      {&s.OneRmExerciseName, nullptr}},
                           .afterEntry = [](Context& c) { ApplyOneRmEstimate(c.state.subject); },
                           .results =
                               [](Context& c) {
                                   TSubjectData& subject = c.state.subject;
                                   // Reset here and not in the estimate step, which also runs
                                   // after Cancel.
                                   subject.ResultsSaved = 0;
                                   ShowDialog(c, BuildOneRmResults(subject.OneRmWeightText.view(),
                                                                   subject.OneRmRepsText.view(),
                                                                   subject.OneRmResultText.view(),
                                                                   subject.Metric));
                               }});
}

} // namespace kestrova
