// What the results pages and the printed results show, computed once from the subject
// record.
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
    // Code 0 means the text was read as a number; it then stays exactly as it was typed, without
    // reformatting.
    if (ReadNumber(text.view()).code == 0) return false;
    text = kNotANumberText;
    return true;
}

// The record's texts the prepared results carry, each as (record field, prepared field):
// copied in as they are, changed where the rules say, and stored back.
template <class F> void ForEachCarriedText(F&& f) {
    // Pairs of member pointers let one list serve both directions: PrepareResults copies record to
    // prepared, StorePreparedResults copies back. A text changed in PrepareResults but absent here
    // would never reach the record.
    f(&TSubjectData::StepTestResultText, &PreparedResults::StepTestResultText);
    f(&TSubjectData::ShoulderLeftText, &PreparedResults::ShoulderLeftText);
    f(&TSubjectData::ShoulderRightText, &PreparedResults::ShoulderRightText);
    f(&TSubjectData::ExerciseHeartRateText, &PreparedResults::ExerciseHeartRateText);
    f(&TSubjectData::Vo2AbsoluteText, &PreparedResults::Vo2AbsoluteText);
    f(&TSubjectData::Vo2RelativeText, &PreparedResults::Vo2RelativeText);
    f(&TSubjectData::OneRmResultText, &PreparedResults::OneRmResultText);
    f(&TSubjectData::OneRmExerciseName, &PreparedResults::OneRmExerciseName);
    f(&TSubjectData::VerticalJumpText, &PreparedResults::VerticalJumpText);
    f(&TSubjectData::PowerIndexText, &PreparedResults::PowerIndexText);
}

} // namespace

std::optional<double> TrainingHeartRate(double age, double resting) {
    // Written as a negated comparison so that a NaN age also gives no result, as zero and negative
    // ages do.
    if (!(age > 0)) return std::nullopt;
    // At age 40 with a resting rate of 70: (220 - 40 - 70) * 0.65 + 70 = 141.5.
    return (220 - age - resting) * 0.65 + resting;
}

PreparedResults PrepareResults(const TSubjectData& s) {
    PreparedResults p;
    // Runs first, because the steps below overwrite some of these copies and leave the rest as the
    // record had them. The lambda is generic since the fields differ in text length.
    ForEachCarriedText([&](auto record, auto prepared) { p.*prepared = (s.*record).view(); });

    p.bmi = BodyMassIndex(s.BodyWeight, s.Height, s.Metric);
    if (!p.bmi.calculated) p.messages.push_back(kBmiNotCalculatedMessage);
    const NumberReading waist = ReadNumber(s.CircWaistText.view());
    const NumberReading hips = ReadNumber(s.CircHipsText.view());
    p.CircWaist = waist.value;
    p.CircHips = hips.value;
    p.CircConvertCode = hips.code;
    p.waistHipRatio = WaistHipRatio(p.CircWaist, p.CircHips);
    if (!p.waistHipRatio.calculated) p.messages.push_back(kWaistHipNotCalculatedMessage);

    // Must come before the display strings are filled, or StepTestDisplay would show the record's
    // old text instead of the reformatted pulse.
    if (s.StepTestDone == 1) p.StepTestResultText = FormatNumber(s.StepTestPulse, 15, 2, 5);

    ResultDisplayStrings& d = p.display;
    d.StepTestDisplay = p.StepTestResultText.view();
    d.WalkRunDisplay = s.WalkRunText.view();
    d.PushUpDisplay = s.PushUpText.view();
    d.SitUpDisplay = s.SitUpText.view();
    d.SitReachDisplay = s.SitReachText.view();

    // Without a shoulder test the texts copied from the record stand, and the combined line below
    // is built from those.
    if (s.ShoulderTestDone == 1) {
        p.ShoulderLeftText = ShoulderRatingText(s.ShoulderLeftChoice, s.ShoulderLeftText.view());
        p.ShoulderRightText = ShoulderRatingText(s.ShoulderRightChoice, s.ShoulderRightText.view());
    }
    d.ShouldersDisplay = "Right Shoulder: " + p.ShoulderRightText.str() +
                         ", Left Shoulder: " + p.ShoulderLeftText.str();

    p.TrainingHeartRate = TrainingHeartRate(s.Age, s.HeartRate);
    // With no usable age the copied text remains, and StorePreparedResults likewise leaves the
    // record's number alone.
    if (p.TrainingHeartRate) p.ExerciseHeartRateText = FormatNumber(*p.TrainingHeartRate, 4, 2, 6);

    d.UnitsDisplay = IsMetric(s.Metric) ? "Metric" : "English";

    ReplaceIfNotNumber(p.Vo2AbsoluteText);
    ReplaceIfNotNumber(p.Vo2RelativeText);
    // The exercise name follows its result: an estimate stored as "ERROR" is not a number, so both
    // read "N/A".
    if (ReplaceIfNotNumber(p.OneRmResultText)) p.OneRmExerciseName = kNotANumberText;
    ReplaceIfNotNumber(p.VerticalJumpText);
    ReplaceIfNotNumber(p.PowerIndexText);
    return p;
}

// Values and texts are written even for measures that were not calculated, so results of an
// earlier subject state do not linger beside the new ones.
void StorePreparedResults(const PreparedResults& p, TSubjectData& s) {
    s.BmiValue = p.bmi.value;
    s.BmiText = p.bmi.text;
    s.CircWaist = p.CircWaist;
    s.CircHips = p.CircHips;
    s.CircConvertCode = p.CircConvertCode;
    s.WaistHipRatioValue = p.waistHipRatio.value;
    s.WaistHipRatioText = p.waistHipRatio.text;
    if (p.TrainingHeartRate) s.TrainingHeartRate = *p.TrainingHeartRate;
    ForEachCarriedText([&](auto record, auto prepared) { s.*record = (p.*prepared).view(); });
}

} // namespace kestrova
