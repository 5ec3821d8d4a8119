/*
 * Checks the male tape estimate, which derives lean weight and body fat percentage from waist and
 * body weight. EstimateMaleBodyFat computes in inches and pounds, converting metric input on its
 * own copies, and gives no result without a positive body weight. ApplyMaleTapeEstimate stores the
 * result in the record and updates the ideal weight; its return value tells whether the outcome
 * could be stored, not whether a new estimate was made.
 */
#include "assessments/bodycomp/male_tape.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(MaleTape, WorkedExamplesInBothUnits) {
    const auto english = EstimateMaleBodyFat(34, 180, 0);
    // Stops the test here if there is no estimate, because the following expectations dereference
    // it.
    ASSERT_TRUE(english);
    // 1.082 * 180 + 94.42 - 4.15 * 34 = 148.08 pounds lean; the remaining 31.92 of 180 pounds are
    // 17.7333 percent.
    EXPECT_NEAR(english->leanWeight, 148.08, 1e-9);
    EXPECT_NEAR(english->bodyFatPercent, 17.7333, 1e-4);

    // 90 cm and 80 kg: W = 35.433, B = 176.368, L about 138.2 pounds.
    const auto metric = EstimateMaleBodyFat(90, 80, 1);
    ASSERT_TRUE(metric);
    EXPECT_NEAR(metric->bodyFatPercent, 21.64, 0.005);
    EXPECT_NEAR(metric->leanWeight, 62.69, 0.005);
    const double b = 80 * 2.2046;
    EXPECT_DOUBLE_EQ(metric->leanWeight, ((1.082 * b + 94.42) - 4.15 * (90 * 0.3937)) * 0.4536);

    // Inches typed while metric units are set: about -30 %.
    const auto wrongUnits = EstimateMaleBodyFat(34, 80, 1);
    ASSERT_TRUE(wrongUnits);
    // 34 read as centimeters is only 13.4 inches, so the lean weight comes to about 230 pounds
    // against a body weight of 176. The negative percentage is returned and not rejected.
    EXPECT_NEAR(wrongUnits->bodyFatPercent, -30, 1);
    EXPECT_EQ(EstimateMaleBodyFat(34, 180, 4)->bodyFatPercent, english->bodyFatPercent)
        << "a damaged units flag reads as English";
}

TEST(MaleTape, NoEstimateWithoutABodyWeight) {
    EXPECT_FALSE(EstimateMaleBodyFat(34, 0, 0));
    EXPECT_FALSE(EstimateMaleBodyFat(34, -10, 1));
}

// Builds a reset record with the inputs of the estimate; an ideal body fat of 14 makes the ideal
// weight the lean weight divided by 0.86.
TSubjectData Man(std::uint8_t metric, double bodyWeight, double waist) {
    TSubjectData subject;
    ResetSubject(subject);
    subject.Metric = metric;
    subject.BodyWeight = bodyWeight;
    subject.MaleWaist = waist;
    subject.IdealBodyFat = 14;
    return subject;
}

TEST(MaleTape, OnTheRecordLeavesWaistAndBodyWeightAlone) {
    TSubjectData s = Man(0, 180, 34);
    EXPECT_TRUE(ApplyMaleTapeEstimate(s));
    EXPECT_NEAR(s.MaleLeanWeight, 148.08, 1e-9);
    EXPECT_NEAR(s.IdealBodyWeight, 172.19, 0.005);

    TSubjectData m = Man(1, 80, 90);
    // A waist converted in place would shrink with each call, from 90 to 35.4 and then to 13.9.
    // The female estimate does convert its record, so the two must not be treated alike.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ApplyMaleTapeEstimate(m));
    EXPECT_EQ(m.BodyWeight, 80);
    EXPECT_EQ(m.MaleWaist, 90);
    EXPECT_NEAR(m.MaleBodyFatPercent, 21.64, 0.005);
}

TEST(MaleTape, NoBodyWeightKeepsThePreviousEstimate) {
    TSubjectData s = Man(0, 0, 34);
    s.MaleBodyFatPercent = 12;
    s.MaleLeanWeight = 129;
    // True although nothing new was estimated: the old values stay and the ideal weight is still
    // derived, 129 / 0.86 = 150.
    EXPECT_TRUE(ApplyMaleTapeEstimate(s));
    EXPECT_EQ(s.MaleBodyFatPercent, 12);
    EXPECT_EQ(s.MaleLeanWeight, 129);
    EXPECT_DOUBLE_EQ(s.IdealBodyWeight, 150);
}

TEST(MaleTape, AWaistFarOutOfScaleStoresNothing) {
    // The percentage would be about 1e40: no 6-byte form, so it could never be saved.
    TSubjectData s = Man(0, 180, 1e38);
    s.MaleBodyFatPercent = 12;
    s.MaleLeanWeight = 129;
    // False sets this apart from a missing body weight, which keeps the old values too but returns
    // true.
    EXPECT_FALSE(ApplyMaleTapeEstimate(s));
    EXPECT_EQ(s.MaleBodyFatPercent, 12);
    EXPECT_EQ(s.MaleLeanWeight, 129);
}

TEST(MaleTape, DialogInBothUnits) {
    const DialogData& english = MaleTexts(0).entry;
    const DialogData& metric = MaleTexts(1).entry;
    // For the male dialog a flag of 2 selects the English texts.
    EXPECT_EQ(&MaleTexts(2).entry, &english);
    for (const DialogData* d : {&english, &metric}) {
        EXPECT_EQ(d->title, "Male Measurements");
        EXPECT_EQ(d->bounds, (Bounds{20, 6, 70, 19}));
        EXPECT_EQ(d->helpCtx, 1037);
        ASSERT_EQ(d->controls.size(), 4u);
        EXPECT_TRUE(d->controls[0].isDefault);
        EXPECT_EQ(d->controls[2].maxLength, 6);
    }
    EXPECT_EQ(english.controls[3].text, "Waist Measurement (in inches, at umbilicus)");
    EXPECT_EQ(metric.controls[3].text, "Waist Measurement (in centimeters, at umbilicus)");
}

} // namespace
} // namespace kestrova
