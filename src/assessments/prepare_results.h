// What the results pages and the printed results show, computed once from the subject
// record: body-mass index, waist/hip ratio, training heart rate, the step-test result text,
// the shoulder rating words, "N/A" for results that are not numbers, and the display
// strings. A plain function of the record; the view shows its messages and stores it.
#pragma once

#include "assessments/bodycomp/circumference.h"
#include "core/display_strings.h"
#include "tv/text.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kestrova {

struct TSubjectData;

// The heart-rate-reserve formula at 65 %: (220 - age - resting) * 0.65 + resting, for an
// age above 0; nothing otherwise.
std::optional<double> TrainingHeartRate(double age, double restingHeartRate);

struct PreparedResults {
    // Body-mass index and waist/hip ratio ("N/A" when not calculated), and the two
    // circumference numbers the ratio is read from (a text that is not a number gives 0).
    DerivedMeasure bmi;
    DerivedMeasure waistHipRatio;
    double CircWaist = 0;
    double CircHips = 0;
    std::int16_t CircConvertCode = 0; // the hips text's conversion code

    // With an age above 0; otherwise ExerciseHeartRateText is the record's own.
    std::optional<double> TrainingHeartRate;
    tv::Text<6> ExerciseHeartRateText;

    // The pulse reformatted after a step test, else the record's text.
    tv::Text<5> StepTestResultText;
    // Good, Fair or Poor after a shoulder test (a choice outside 0..2 keeps the text).
    tv::Text<4> ShoulderLeftText;
    tv::Text<4> ShoulderRightText;

    // The record's texts, "N/A" where they are not numbers; the exercise name is "N/A"
    // with a one-repetition maximum that is not one.
    tv::Text<8> Vo2AbsoluteText;
    tv::Text<8> Vo2RelativeText;
    tv::Text<7> OneRmResultText;
    tv::Text<20> OneRmExerciseName;
    tv::Text<8> VerticalJumpText;
    tv::Text<8> PowerIndexText;

    ResultDisplayStrings display;

    // The messages of the measures not calculated, in the order they are shown:
    // "BMI not calculated", then "Waist Hip Ratio not calculated".
    std::vector<std::string_view> messages;
};

// Everything View and Print show, from the record alone. An unknown Metric reads as
// English.
PreparedResults PrepareResults(const TSubjectData& subject);

// The record keeps what was shown (and a results file saves it): the BMI and waist/hip
// ratio with the two circumference numbers, the training heart rate, the step-test and
// shoulder texts and the "N/A" replacements. Flags and everything else stay as they are.
void StorePreparedResults(const PreparedResults& prepared, TSubjectData& subject);

} // namespace kestrova
