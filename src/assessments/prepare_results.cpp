#include "assessments/prepare_results.h"

#include "assessments/flexibility/shoulder_flexibility.h"
#include "assessments/norms.h"
#include "core/numbers.h"
#include "core/subject_data.h"

#include <string>

namespace kestrova {

namespace {

constexpr std::string_view kNotANumberText = "N/A";

// A text that is not a number reads "N/A"; true when it was replaced.
template <std::size_t N> bool ReplaceIfNotNumber(tv::Text<N>& text) {
    if (ReadNumber(text.view()).code == 0) return false;
    text = kNotANumberText;
    return true;
}

} // namespace

std::optional<double> TrainingHeartRate(double age, double resting) {
    if (!(age > 0)) return std::nullopt;
    return (220 - age - resting) * 0.65 + resting;
}

PreparedResults PrepareResults(const TSubjectData& s) {
    PreparedResults p;

    p.bmi = BodyMassIndex(s.BodyWeight, s.Height, s.Metric);
    if (!p.bmi.calculated) p.messages.push_back(kBmiNotCalculatedMessage);
    const NumberReading waist = ReadNumber(s.CircWaistText.view());
    const NumberReading hips = ReadNumber(s.CircHipsText.view());
    p.CircWaist = waist.value;
    p.CircHips = hips.value;
    p.CircConvertCode = hips.code;
    p.waistHipRatio = WaistHipRatio(p.CircWaist, p.CircHips);
    if (!p.waistHipRatio.calculated) p.messages.push_back(kWaistHipNotCalculatedMessage);

    p.StepTestResultText = s.StepTestResultText.view();
    if (s.StepTestDone == 1) p.StepTestResultText = FormatNumber(s.StepTestPulse, 15, 2, 5);

    ResultDisplayStrings& d = p.display;
    d.StepTestDisplay = p.StepTestResultText.view();
    d.WalkRunDisplay = s.WalkRunText.view();
    d.PushUpDisplay = s.PushUpText.view();
    d.SitUpDisplay = s.SitUpText.view();
    d.SitReachDisplay = s.SitReachText.view();

    p.ShoulderLeftText = s.ShoulderLeftText.view();
    p.ShoulderRightText = s.ShoulderRightText.view();
    if (s.ShoulderTestDone == 1) {
        p.ShoulderLeftText = ShoulderRatingText(s.ShoulderLeftChoice, s.ShoulderLeftText.view());
        p.ShoulderRightText = ShoulderRatingText(s.ShoulderRightChoice, s.ShoulderRightText.view());
    }
    d.ShouldersDisplay = "Right Shoulder: " + p.ShoulderRightText.str() +
                         ", Left Shoulder: " + p.ShoulderLeftText.str();

    p.TrainingHeartRate = TrainingHeartRate(s.Age, s.HeartRate);
    p.ExerciseHeartRateText = s.ExerciseHeartRateText.view();
    if (p.TrainingHeartRate) p.ExerciseHeartRateText = FormatNumber(*p.TrainingHeartRate, 4, 2, 6);

    d.UnitsDisplay = IsMetric(s.Metric) ? "Metric" : "English";

    p.Vo2AbsoluteText = s.Vo2AbsoluteText.view();
    p.Vo2RelativeText = s.Vo2RelativeText.view();
    p.OneRmResultText = s.OneRmResultText.view();
    p.OneRmExerciseName = s.OneRmExerciseName.view();
    p.VerticalJumpText = s.VerticalJumpText.view();
    p.PowerIndexText = s.PowerIndexText.view();
    ReplaceIfNotNumber(p.Vo2AbsoluteText);
    ReplaceIfNotNumber(p.Vo2RelativeText);
    if (ReplaceIfNotNumber(p.OneRmResultText)) p.OneRmExerciseName = kNotANumberText;
    ReplaceIfNotNumber(p.VerticalJumpText);
    ReplaceIfNotNumber(p.PowerIndexText);
    return p;
}

void StorePreparedResults(const PreparedResults& p, TSubjectData& s) {
    s.BmiValue = p.bmi.value;
    s.BmiText = p.bmi.text;
    s.CircWaist = p.CircWaist;
    s.CircHips = p.CircHips;
    s.CircConvertCode = p.CircConvertCode;
    s.WaistHipRatioValue = p.waistHipRatio.value;
    s.WaistHipRatioText = p.waistHipRatio.text;
    s.StepTestResultText = p.StepTestResultText.view();
    s.ShoulderLeftText = p.ShoulderLeftText.view();
    s.ShoulderRightText = p.ShoulderRightText.view();
    if (p.TrainingHeartRate) s.TrainingHeartRate = *p.TrainingHeartRate;
    s.ExerciseHeartRateText = p.ExerciseHeartRateText.view();
    s.Vo2AbsoluteText = p.Vo2AbsoluteText.view();
    s.Vo2RelativeText = p.Vo2RelativeText.view();
    s.OneRmResultText = p.OneRmResultText.view();
    s.OneRmExerciseName = p.OneRmExerciseName.view();
    s.VerticalJumpText = p.VerticalJumpText.view();
    s.PowerIndexText = p.PowerIndexText.view();
}

} // namespace kestrova
