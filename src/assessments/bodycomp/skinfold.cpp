/*
 * Estimates body fat from four skinfolds, age and sex, and runs the command that asks for them.
 * The command gives RunAssessmentSequence its dialog, the record's text and number fields and two
 * callbacks: acceptEntry turns the converted numbers into a stored estimate, and results shows it.
 * Everything passes through the subject record, so the skinfolds must be converted before
 * ApplySkinfoldEstimate reads them.
 */
#include "assessments/bodycomp/skinfold.h"

#include "assessments/assessment_sequence.h"
#include "assessments/bodycomp/body_fat_results.h"
#include "core/commands.h"
#include "core/program_state.h"
#include "core/real48.h"
#include "core/subject_data.h"

#include <array>

namespace kestrova {

namespace {

// The input lines run abdomen, triceps, suprailiac, thigh, and .fields in SkinCalipersCommand
// repeats that order; if one list changes, the other must follow, or a number lands in the wrong
// field.
constexpr std::array kSkinfoldControls{
    PlaceInputLine({17, 10, 23, 11}, 4, true), // abdomen
    PlaceLabel({16, 9, 24, 10}, "Abdomen"),
    PlaceInputLine({36, 7, 42, 8}, 4, true), // triceps
    PlaceLabel({35, 6, 43, 7}, "Triceps"),
    PlaceInputLine({36, 10, 42, 11}, 4, true), // suprailiac
    PlaceLabel({35, 9, 46, 10}, "Suprailiac"),
    PlaceButton({33, 16, 43, 18}, "~O~k", ButtonAction::Ok, false),
    PlaceStaticText({11, 4, 53, 5}, "Enter skinfold measurements in millimeters"),
    PlaceButton({45, 16, 55, 18}, "~C~ancel", ButtonAction::Cancel, false),
    PlaceInputLine({17, 7, 23, 8}, 4, true), // thigh, holds the focus
    PlaceLabel({16, 6, 22, 7}, "Thigh"),
};

} // namespace

constinit const DialogData kSkinfoldDialog{
    "Skinfold Measurements", {6, 1, 70, 21}, hcSkinCalipers, kSkinfoldControls};
constinit const AssessmentTexts kSkinfoldTexts{
    .checksUserInfo = true, // and goes on after the user information dialog
    .equipment = nullptr,
    .entry = kSkinfoldDialog,
    .normResults = nullptr,
};

double SkinfoldBodyFatPercent(double skinfoldSum, double age, std::uint16_t sexChoice) {
    const double s = skinfoldSum;
    if (sexChoice == 1) return ((0.29669 * s - 0.00043 * s * s) + 0.02963 * age) + 1.4072;
    // For a man of 30 with a sum of 60 mm: 17.5728 - 1.8 + 4.7535 - 5.76377, about 14.76 percent.
    // A sum of 0 at age 20 gives about -2.59, so callers must expect values below 0.
    return ((0.29288 * s - 0.0005 * s * s) + 0.15845 * age) - 5.76377;
}

bool ApplySkinfoldEstimate(TSubjectData& s) {
    const double sum =
        ((s.SkinfoldAbdomen + s.SkinfoldSuprailiac) + s.SkinfoldTriceps) + s.SkinfoldThigh;
    const double percent = SkinfoldBodyFatPercent(sum, s.Age, s.SexChoice);
    const bool storable = FitsReal48(percent);
    if (storable) {
        s.SkinfoldBodyFatPercent = percent;
        if (percent > 0) s.SkinfoldLeanWeight = s.BodyWeight - s.BodyWeight * percent / 100;
    }
    // Runs even when the percentage was refused or not above 0, and then works from the lean
    // weight already in the record.
    ComputeIdealBodyWeight(s, s.SkinfoldLeanWeight);
    return storable;
}

const AssessmentTexts& SkinfoldTexts(std::uint8_t) {
    return kSkinfoldTexts;
}

void SkinCalipersCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    RunAssessmentSequence(context,
                          {.texts = SkinfoldTexts,
                           .fields = {{&s.SkinfoldAbdomenText, &s.SkinfoldAbdomen},
                                      {&s.SkinfoldTricepsText, &s.SkinfoldTriceps},
                                      {&s.SkinfoldSuprailiacText, &s.SkinfoldSuprailiac},
                                      {&s.SkinfoldThighText, &s.SkinfoldThigh}},
                           .results =
                               [](Context& c) {
                                   ShowBodyFatResults(c, c.state.subject.SkinfoldBodyFatPercent,
                                                      c.state.subject.SkinfoldLeanWeight);
                               },
                           .convertCode = &s.BodyFatConvertCode,
                           .convertOrder = {0, 3, 1, 2}, // abdomen, thigh, triceps, suprailiac
                           .acceptEntry =
                               [](Context& c, bool cancelled) {
                                   // The estimate is the left operand so that it runs after Cancel
                                   // too; Cancel then ends the entry even if the percentage could
                                   // not be stored.
                                   if (ApplySkinfoldEstimate(c.state.subject) || cancelled)
                                       return true;
                                   ShowInvalidBodyFat(c);
                                   return false;
                               }});
}

} // namespace kestrova
