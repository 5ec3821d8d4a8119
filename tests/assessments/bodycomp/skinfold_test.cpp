/*
 * Checks the skinfold estimate, which adds four skinfolds and turns the sum, together with age and
 * sex, into a body fat percentage. ApplySkinfoldEstimate stores that percentage in the record,
 * derives the lean weight only when it is above 0, and then the ideal weight from whatever lean
 * weight the record holds. A result too large to be stored leaves the percentage untouched and
 * returns false.
 */
#include "assessments/bodycomp/skinfold.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Builds a reset record with sex, age and weight; the skinfolds are left for each test to set.
TSubjectData Subject(std::uint16_t sex, double age, double bodyWeight) {
    TSubjectData subject;
    ResetSubject(subject);
    subject.SexChoice = sex;
    subject.Age = age;
    subject.BodyWeight = bodyWeight;
    subject.IdealBodyFat = 14;
    return subject;
}

TEST(Skinfold, PercentageByTheCoefficientsOfEachSex) {
    EXPECT_NEAR(SkinfoldBodyFatPercent(93, 30, 1), 26.1692, 1e-9);
    EXPECT_NEAR(SkinfoldBodyFatPercent(60, 40, 0), 16.34703, 1e-9);
    // With a sum of 0 only the terms without skinfolds remain, and for a man of 25 they come to
    // less than 0.
    EXPECT_NEAR(SkinfoldBodyFatPercent(0, 25, 0), -1.80252, 1e-9);
    EXPECT_EQ(SkinfoldBodyFatPercent(60, 40, 2), SkinfoldBodyFatPercent(60, 40, 0))
        << "any value but 1 is a man";
}

TEST(Skinfold, WorkedExamplesOnTheRecord) {
    TSubjectData woman = Subject(1, 30, 140);
    woman.SkinfoldAbdomen = 25;
    woman.SkinfoldSuprailiac = 20;
    woman.SkinfoldTriceps = 18;
    woman.SkinfoldThigh = 30;
    EXPECT_TRUE(ApplySkinfoldEstimate(woman));
    // The four folds add up to 93, the sum used in the direct calculation for a woman of 30.
    // 26.1692 percent of 140 leaves 103.36312 lean, and divided by 0.86 that is 120.19.
    EXPECT_NEAR(woman.SkinfoldBodyFatPercent, 26.1692, 1e-9);
    EXPECT_NEAR(woman.SkinfoldLeanWeight, 103.36312, 1e-9);
    EXPECT_NEAR(woman.IdealBodyWeight, 120.19, 0.005);

    TSubjectData man = Subject(0, 40, 180);
    man.SkinfoldAbdomen = 15;
    man.SkinfoldSuprailiac = 15;
    man.SkinfoldTriceps = 15;
    man.SkinfoldThigh = 15;
    EXPECT_TRUE(ApplySkinfoldEstimate(man));
    EXPECT_NEAR(man.SkinfoldBodyFatPercent, 16.34703, 1e-9);
    EXPECT_NEAR(man.SkinfoldLeanWeight, 150.575346, 1e-9);
    EXPECT_NEAR(man.IdealBodyWeight, 175.09, 0.005);
}

TEST(Skinfold, PercentageOfZeroOrBelowKeepsThePreviousLeanWeight) {
    TSubjectData man = Subject(0, 25, 180);
    man.SkinfoldLeanWeight = 129;
    // The percentage itself is stored even when negative. Applied to 180 it would give a lean
    // weight of about 183, more than the whole body, so the lean weight is left at 129.
    EXPECT_TRUE(ApplySkinfoldEstimate(man)); // all four at 0
    EXPECT_NEAR(man.SkinfoldBodyFatPercent, -1.80252, 1e-9);
    EXPECT_EQ(man.SkinfoldLeanWeight, 129);
    EXPECT_DOUBLE_EQ(man.IdealBodyWeight, 150);
}

TEST(Skinfold, SkinfoldsFarOutOfScaleStoreNothing) {
    TSubjectData man = Subject(0, 25, 180);
    man.SkinfoldBodyFatPercent = 12;
    // The square is about 1e76, which a double still holds, so the limit that matters is that of
    // the stored form.
    man.SkinfoldAbdomen = 1e38; // the square has no 6-byte form
    EXPECT_FALSE(ApplySkinfoldEstimate(man));
    EXPECT_EQ(man.SkinfoldBodyFatPercent, 12);
}

TEST(Skinfold, Dialog) {
    const DialogData& d = kSkinfoldDialog;
    EXPECT_EQ(d.title, "Skinfold Measurements");
    EXPECT_EQ(d.bounds, (Bounds{6, 1, 70, 21}));
    EXPECT_EQ(d.helpCtx, 1019);
    ASSERT_EQ(d.controls.size(), 11u);
    for (const ControlData& c : d.controls) {
        EXPECT_FALSE(c.isDefault) << c.text;
        // The length applies to input lines alone, so labels and buttons are left out of that
        // check.
        if (c.kind == ControlKind::InputLine) {
            EXPECT_EQ(c.maxLength, 4);
        }
    }
    EXPECT_EQ(d.controls[9].bounds, (Bounds{17, 7, 23, 8})) << "the thigh, last inserted";
    EXPECT_EQ(&SkinfoldTexts(0), &SkinfoldTexts(1));
}

} // namespace
} // namespace kestrova
