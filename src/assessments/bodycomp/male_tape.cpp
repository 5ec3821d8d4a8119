/*
 * Estimates a man's body fat from waist and weight, and dispatches the tape-measure command to the
 * men's or women's estimate by sex. The command checks the user information first, then the men's
 * path hands the shared sequence its dialog texts, the waist field and two callbacks. The
 * accepting callback computes and stores the estimate before it looks at Cancel, and its return
 * value decides whether the entry stands. The results callback reads the stored numbers back from
 * the subject record, so storing has to come first.
 */
#include "assessments/bodycomp/male_tape.h"

#include "assessments/assessment_sequence.h"
#include "assessments/bodycomp/body_fat_results.h"
#include "assessments/bodycomp/female_tape.h"
#include "assessments/norms.h"
#include "core/commands.h"
#include "core/program_state.h"
#include "core/real48.h"
#include "core/subject_data.h"
#include "core/units.h"
#include "forms/numeric_dialog.h"
#include "forms/user_info_required.h"

#include <array>

namespace kestrova {

namespace {

constexpr std::string_view kTitle = "Male Measurements";
constexpr Bounds kBounds{20, 6, 70, 19};

// Shared by both unit dialogs, which differ in the label alone, so the input line keeps the same
// place and width in each.
constexpr std::array<ControlData, 3> kButtonsAndWaist{
    PlaceButton({15, 10, 25, 12}, "~O~K", ButtonAction::Ok, true),
    PlaceButton({28, 10, 38, 12}, "Cancel", ButtonAction::Cancel, false),
    PlaceInputLine({10, 5, 18, 6}, 6, true),
};
constexpr auto kMetricControls = JoinControls(
    kButtonsAndWaist,
    std::array{PlaceLabel({2, 4, 50, 5}, "Waist Measurement (in centimeters, at umbilicus)")});
constexpr auto kEnglishControls = JoinControls(
    kButtonsAndWaist,
    std::array{PlaceLabel({2, 4, 50, 5}, "Waist Measurement (in inches, at umbilicus)")});

} // namespace

// constinit demands constant initialization, so these tables are ready before any startup code
// that runs dynamically.
constinit const DialogData kMaleEnglishDialog{kTitle, kBounds, hcMaleMeasurements,
                                              kEnglishControls};
constinit const DialogData kMaleMetricDialog{kTitle, kBounds, hcMaleMeasurements, kMetricControls};

constinit const AssessmentTexts kMaleEnglishTexts{
    .checksUserInfo = false, // the tape-measure command checks before it picks
    .equipment = nullptr,
    .entry = kMaleEnglishDialog,
    .normResults = nullptr,
};
constinit const AssessmentTexts kMaleMetricTexts{
    .checksUserInfo = false,
    .equipment = nullptr,
    .entry = kMaleMetricDialog,
    .normResults = nullptr,
};

// Uses the same flag test as the formula, so the unit in the label matches the arithmetic: a flag
// of 2 asks for inches and computes in inches.
const AssessmentTexts& MaleTexts(std::uint8_t metric) {
    return IsMetric(metric) ? kMaleMetricTexts : kMaleEnglishTexts;
}

std::optional<MaleTapeResult> EstimateMaleBodyFat(double waist, double bodyWeight,
                                                  std::uint8_t metric) {
    const bool metricUnits = IsMetric(metric);
    const double w = metricUnits ? waist * kInchesPerCentimeter : waist;
    const double b = metricUnits ? bodyWeight * kPoundsPerKilogram : bodyWeight;
    // Written as a negation so that a NaN weight is turned away too, along with the zero that
    // would divide below.
    if (!(b > 0)) return std::nullopt;
    // A 34 inch waist at 180 pounds gives 289.18 - 141.1 = 148.08 lean, so 17.7 percent fat. A
    // small waist can push lean above the weight and the percentage below 0: at 180 pounds, under
    // about 26.3 inches.
    const double lean = (1.082 * b + 94.42) - 4.15 * w; // pounds
    return MaleTapeResult{.bodyFatPercent = (b - lean) * 100 / b,
                          .leanWeight = metricUnits ? lean * kKilogramsPerPound : lean};
}

bool ApplyMaleTapeEstimate(TSubjectData& s) {
    // Stays true when there is no estimate, so a missing weight is not reported as a failure.
    bool storable = true;
    if (const auto r = EstimateMaleBodyFat(s.MaleWaist, s.BodyWeight, s.Metric)) {
        // Both numbers are tested before either is stored, so the record never pairs a new
        // percentage with an old lean weight. A negative percentage is stored as well; the caller
        // judges it.
        storable = FitsReal48(r->bodyFatPercent) && FitsReal48(r->leanWeight);
        if (storable) {
            s.MaleBodyFatPercent = r->bodyFatPercent;
            s.MaleLeanWeight = r->leanWeight;
        }
    }
    // Runs in every case, from the lean weight now in the record, which is the earlier one if
    // nothing was stored.
    ComputeIdealBodyWeight(s, s.MaleLeanWeight);
    return storable;
}

void MaleTapeEstimate(Context& context) {
    TSubjectData& s = context.state.subject;
    RunAssessmentSequence(context, {.texts = MaleTexts,
                                    .fields = {{&s.MaleWaistText, &s.MaleWaist}},
                                    .results =
                                        [](Context& c) {
                                            ShowBodyFatResults(c,
                                                               c.state.subject.MaleBodyFatPercent,
                                                               c.state.subject.MaleLeanWeight);
                                        },
                                    .convertCode = &s.BodyFatConvertCode,
                                    .acceptEntry =
                                        [](Context& c, bool cancelled) {
                                            TSubjectData& subject = c.state.subject;
                                            const bool stored = ApplyMaleTapeEstimate(subject);
                                            // Cancel accepts whatever the estimate gave, otherwise
                                            // a negative percentage would hold the user in the
                                            // dialog.
                                            if (cancelled) {
                                                RestoreBodyFatTexts(subject);
                                                return true;
                                            }
                                            if (stored && subject.MaleBodyFatPercent >= 0)
                                                return true;
                                            ShowInvalidBodyFat(c);
                                            return false;
                                        }});
}

void TapeMeasureCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    // Cleared ahead of the checks, so it is reset even when the command stops early.
    s.ResultsSaved = 0;
    if (RequireUserInfo(context) == UserInfoCheck::JustCompleted) return; // chosen again
    if (s.UserInfoComplete != 1) return; // another value only comes from a damaged file
    // Any SexChoice other than 0 or 1 runs neither estimate.
    if (s.SexChoice == 1)
        FemaleTapeEstimate(context);
    else if (s.SexChoice == 0)
        MaleTapeEstimate(context);
}

} // namespace kestrova
