/*
 * Turns one session record into the ClientReport that the HTML and PDF pages lay out.
 * BuildClientReport first has PrepareResults work out the calculated values, then fills the
 * header, the normed results, the derived results and the circumferences in display order. Most
 * values pass through RecordedText, which decides between a value and "not done"; Normed adds the
 * norm group, category and mark, and Derived adds a note. Nothing is kept between calls.
 */
#include "reports/report_model.h"

#include "assessments/norms.h"
#include "assessments/prepare_results.h"
#include "core/numbers.h"
#include "core/subject_data.h"
#include "core/text_join.h"
#include "tv/cp437.h"

#include <algorithm>
#include <cmath>

namespace kestrova {

namespace {

// The number only decides whether there is a result. What is returned is the entered text, trimmed
// and in UTF-8, so the report repeats it as written instead of reformatting it.
std::optional<std::string> RecordedText(std::string_view cp437) {
    if (!MeasuredNumber(cp437)) return std::nullopt;
    return tv::toUtf8(Trimmed(cp437));
}

// "69" with "inches" gives "69 inches". A missing value gives an empty string, not a lone unit,
// because the header marks absent fields by emptiness.
std::string WithUnit(std::string_view cp437, std::string_view unit) {
    const std::optional<std::string> text = RecordedText(cp437);
    return text ? *text + " " + std::string(unit) : std::string();
}

// Within its step: how far along the range the value lies, towards the better end; the
// middle for a range open on that side.
double PlaceInStep(const CategoryScale& scale, std::size_t row, double value) {
    // A missing bound or an empty range has no width to measure against, and equal bounds would
    // divide by zero below.
    const RangeBounds& r = scale.ranges[row];
    if (!r.low || !r.high || *r.high <= *r.low) return 0.5;
    // In an ascending range 4 to 18, the value 11 gives 7 / 14 = 0.5. Where lower is better the
    // fraction is turned round, so the low bound becomes the better end.
    double f = (value - *r.low) / (*r.high - *r.low);
    if (!scale.ascending) f = 1 - f;
    // A value on a bound would put the mark on the border of two steps and leave its category
    // unclear. With 0.1 to 0.9 it stays visibly inside its own step.
    return std::clamp(f, 0.1, 0.9);
}

// Fills the result as far as the data reaches and returns early at the first gap: label, unit and
// value first, then norm group and ranges, then category and mark. A recorded value without a
// matching norm table or scale therefore still appears, only without a category.
NormedResult Normed(std::string label, std::string unit, NormedTest test, const TSubjectData& s,
                    std::string_view cp437Value) {
    NormedResult result;
    result.label = std::move(label);
    result.unit = std::move(unit);
    result.value = RecordedText(cp437Value);
    const NormTable* table = NormTableFor(test, s.Metric);
    if (table == nullptr) return result;
    const std::optional<CategoryScale> scale = CategoryScaleFor(*table, s.SexChoice, s.Age);
    if (!scale) return result;
    result.normGroup = NormGroupText(*table, s.SexChoice, s.Age);
    // The dereference relies on the scale found above for the same table, sex and age, so this
    // must stay after that check.
    for (std::string_view text : *FindCategoryRanges(*table, s.SexChoice, s.Age))
        result.ranges.emplace_back(Trimmed(text));
    const std::optional<double> value = MeasuredNumber(cp437Value);
    if (!value) return result;
    result.category = RowOf(*scale, *value);
    // The row index plus the place within the step: row 2 at 0.5 gives 2.5 on the 0 to 6 scale.
    result.mark =
        static_cast<double>(*result.category) + PlaceInStep(*scale, *result.category, *value);
    return result;
}

DerivedResult Derived(std::string label, std::string_view cp437Value, std::string unit,
                      std::string note = {}) {
    DerivedResult result{std::move(label), RecordedText(cp437Value), std::move(unit), {}};
    // A note explains a value, so it is dropped when there is none. Otherwise "at 15% body fat"
    // could stand beside "not done".
    if (result.value) result.note = std::move(note);
    return result;
}

} // namespace

ClientReport BuildClientReport(const TSubjectData& s) {
    const PreparedResults shown = PrepareResults(s);
    const bool metric = IsMetric(s.Metric);
    const std::string length = metric ? "centimeters" : "inches";
    const std::string weight = metric ? "kilograms" : "pounds";
    // Any other choice counts as unknown: the sex stays empty and no body fat class is looked up.
    const bool knownSex = s.SexChoice == 0 || s.SexChoice == 1;

    ClientReport report;
    ReportHeader& h = report.header;
    h.name = tv::toUtf8(Trimmed(s.UserName.view()));
    h.date = tv::toUtf8(Trimmed(s.DateText.view()));
    h.age = RecordedText(s.AgeText.view()).value_or(std::string());
    // The numeric age stands in only when the age text holds no number.
    if (h.age.empty() && s.Age > 0) h.age = FormatNumber(s.Age, 0, 0, 3);
    h.sex = knownSex ? std::string(SexText(s.SexChoice)) : std::string();
    h.height = WithUnit(s.HeightText.view(), length);
    h.bodyweight = WithUnit(s.BodyWeightText.view(), weight);
    h.units = metric ? "Metric" : "English";

    // The pulse is passed on only when the test is marked as done; otherwise an empty text takes
    // its place.
    const std::string_view stepPulse =
        s.StepTestDone == 1 ? shown.StepTestResultText.view() : std::string_view{};
    report.normed = {
        Normed("Push-ups", "push-ups", NormedTest::PushUps, s, s.PushUpText.view()),
        Normed("Sit-ups", "sit-ups", NormedTest::SitUps, s, s.SitUpText.view()),
        Normed("Sit and reach", length, NormedTest::SitAndReach, s, s.SitReachText.view()),
        Normed("Step test pulse", "beats per minute", NormedTest::StepTest, s, stepPulse),
        Normed("Walk/run in 12 minutes", metric ? "kilometers" : "miles", NormedTest::WalkRun, s,
               s.WalkRunText.view()),
    };

    const std::optional<double> bodyFat = MeasuredNumber(s.BodyFatPercentText.view());
    const std::optional<BodyFatClass> fatClass =
        knownSex ? BodyFatClassOf(s.SexChoice, bodyFat) : std::nullopt;
    // The text counts only when the index was calculated. The same condition guards the value in
    // the derived row, so class and value agree.
    const std::optional<double> bmi =
        shown.bmi.calculated ? MeasuredNumber(shown.bmi.text) : std::nullopt;
    const std::optional<BmiClass> bmiClass = BmiClassOf(bmi);
    const std::optional<std::string> idealFat = RecordedText(s.IdealBodyFatText.view());
    const std::string idealAt = idealFat ? "at " + *idealFat + "% body fat" : std::string();
    report.derived = {
        Derived("One-repetition maximum", shown.OneRmResultText.view(), weight,
                tv::toUtf8(Trimmed(shown.OneRmExerciseName.view()))),
        Derived("Vertical jump", shown.VerticalJumpText.view(), length),
        Derived("Power index", shown.PowerIndexText.view(), "kg-m/sec"),
        Derived("VO2, absolute", shown.Vo2AbsoluteText.view(), "ml/kg-min"),
        Derived("VO2, relative", shown.Vo2RelativeText.view(), "L/min"),
        Derived("Body fat", s.BodyFatPercentText.view(), "%",
                fatClass ? std::string(fatClass->name) : std::string()),
        Derived("Lean body weight", s.LeanBodyWeightText.view(), weight),
        Derived("Ideal body weight", s.IdealBodyWeightText.view(), weight, idealAt),
        Derived("Body-mass index", shown.bmi.calculated ? shown.bmi.text : std::string(), "kg/m²",
                bmiClass ? std::string(BmiClassName(*bmiClass)) : std::string()),
        Derived("Waist/hip ratio",
                shown.waistHipRatio.calculated ? shown.waistHipRatio.text : std::string(), ""),
        Derived("Training heart rate", shown.ExerciseHeartRateText.view(), "beats per minute"),
    };
    // These texts bypass RecordedText, which would drop a text that is not a number. Whether the
    // test was done decides here instead, and an undone test gives one row in place of two.
    if (s.ShoulderTestDone == 1) {
        report.derived.push_back({"Shoulder flexibility, right",
                                  tv::toUtf8(Trimmed(shown.ShoulderRightText.view())), "", ""});
        report.derived.push_back({"Shoulder flexibility, left",
                                  tv::toUtf8(Trimmed(shown.ShoulderLeftText.view())), "", ""});
    } else {
        report.derived.push_back({"Shoulder flexibility", std::nullopt, "", ""});
    }

    report.circumferenceUnit = length;
    // The order matters: the HTML page sets entries side by side in pairs, so each right limb
    // needs an even index with its left one directly after it.
    const std::pair<const char*, std::string_view> circumferences[] = {
        {"Neck", s.CircNeckText.view()},
        {"Chest", s.CircChestText.view()},
        {"Waist", s.CircWaistText.view()},
        {"Hips", s.CircHipsText.view()},
        {"Right upper arm", s.CircRightUpperArmText.view()},
        {"Left upper arm", s.CircLeftUpperArmText.view()},
        {"Right forearm", s.CircRightForearmText.view()},
        {"Left forearm", s.CircLeftForearmText.view()},
        {"Right thigh", s.CircRightThighText.view()},
        {"Left thigh", s.CircLeftThighText.view()},
        {"Right calf", s.CircRightCalfText.view()},
        {"Left calf", s.CircLeftCalfText.view()},
    };
    for (const auto& [label, text] : circumferences)
        report.circumferences.push_back({label, RecordedText(text)});
    return report;
}

} // namespace kestrova
