/*
 * Checks the female tape estimate from its lookup tables up to the subject record and the dialog.
 * FemaleConstant turns each girth into a constant, FemaleConstantD picks a fourth by activity and
 * age, and EstimateFemaleBodyFat combines them as A + B - C - D into a percentage, from which fat
 * and lean weight follow. ApplyFemaleTapeEstimate runs this on a record, converts metric girths to
 * inches in the record itself, and derives the ideal weight from the lean weight.
 */
#include "assessments/bodycomp/female_tape.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

// One girth in inches and the constant expected for it.
struct ConstantCase {
    double girth;
    double constant;
};

// Compares a list of girths against one table; the failing girth is printed, since all cases share
// one expectation.
void ExpectConstants(FemaleGirth girth, std::initializer_list<ConstantCase> cases) {
    for (const ConstantCase& c : cases)
        EXPECT_NEAR(FemaleConstant(c.girth, girth), c.constant, 1e-9) << c.girth;
}

TEST(FemaleConstant, PublishedValuesAndTheEndsOfEachRange) {
    // The cases include the first and last entry of each table: 20 to 40 inches for the abdomen,
    // 14 to 34 for the thigh, 6 to 20 for the forearm.
    ExpectConstants(FemaleGirth::Abdomen, {{20, 26.74},
                                           {20.25, 27.07},
                                           {21.75, 29.08},
                                           {27, 36.10},
                                           {30, 40.11},
                                           {32.25, 43.11},
                                           {40, 53.47},
                                           {28, 37.43}});
    ExpectConstants(FemaleGirth::Thigh, {{14, 29.13},
                                         {14.25, 29.65},
                                         {20, 41.61},
                                         {27.75, 57.73},
                                         {28, 58.26},
                                         {30.75, 63.98},
                                         {34, 70.74}});
    ExpectConstants(
        FemaleGirth::Forearm,
        {{6, 25.86}, {6.25, 26.94}, {9, 38.79}, {12.5, 53.88}, {16, 68.97}, {20, 86.21}});
}

TEST(FemaleConstant, GirthsRoundUpToTheNextQuarterInch) {
    // Rounding goes up and not to the nearest quarter: 32.0001 already takes the constant of
    // 32.25, while 27.99207 takes that of 28.
    ExpectConstants(FemaleGirth::Abdomen, {{32.1, 43.11}, {32.0001, 43.11}, {27.99207, 37.43}});
    ExpectConstants(FemaleGirth::Thigh, {{30.6, 63.98}, {19.99996, 41.61}, {20.0001, 42.13}});
    ExpectConstants(FemaleGirth::Forearm, {{9.01573, 39.87}});
}

TEST(FemaleConstant, GirthsOutsideTheRangeTakeItsEnds) {
    ExpectConstants(FemaleGirth::Abdomen, {{0, 26.74}, {-5, 26.74}, {19.8, 26.74}, {45, 53.47}});
    // A girth such as 1e30 has to be limited before it becomes a table index, because converting a
    // double that does not fit an integer is undefined.
    ExpectConstants(FemaleGirth::Thigh, {{0, 29.13}, {-30, 29.13}, {1e30, 70.74}});
    ExpectConstants(FemaleGirth::Forearm, {{-1e30, 25.86}, {5.9, 25.86}, {20.1, 86.21}});
}

TEST(FemaleConstantD, ByActivityAndAge) {
    EXPECT_EQ(FemaleConstantD(0, 30), 19.6);
    EXPECT_EQ(FemaleConstantD(0, 35), 19.6); // exactly 35 is younger
    // The boundary lies just above 35, and age is a real number, so 35.5 already belongs to the
    // older group.
    EXPECT_EQ(FemaleConstantD(0, 35.5), 18.4);
    EXPECT_EQ(FemaleConstantD(1, 35), 22.6);
    EXPECT_EQ(FemaleConstantD(1, 36), 21.4);
    EXPECT_EQ(FemaleConstantD(9, 30), 19.6); // a damaged choice reads as not athletic
}

TEST(FemaleTape, WorkedExampleInInches) {
    const FemaleTapeResult r = EstimateFemaleBodyFat(28, 20, 9, 0, 30, 130);
    EXPECT_NEAR(r.constantA, 37.43, 1e-9);
    EXPECT_NEAR(r.constantB, 41.61, 1e-9);
    EXPECT_NEAR(r.constantC, 38.79, 1e-9);
    EXPECT_EQ(r.constantD, 19.6);
    // 37.43 + 41.61 - 38.79 - 19.6 = 20.65 percent; of 130 pounds that is 26.845 fat and 103.155
    // lean.
    EXPECT_NEAR(r.bodyFatPercent, 20.65, 1e-9);
    EXPECT_NEAR(r.fatWeight, 26.845, 1e-9);
    EXPECT_NEAR(r.leanWeight, 103.155, 1e-9);

    // Being athletic raises constant D from 19.6 to 22.6, which lowers the percentage by 3.
    EXPECT_NEAR(EstimateFemaleBodyFat(28, 20, 9, 1, 30, 130).bodyFatPercent, 17.65, 1e-9);
    EXPECT_NEAR(EstimateFemaleBodyFat(28, 20, 9, 0, 36, 130).bodyFatPercent, 21.85, 1e-9);
    // A forearm large against abdomen and thigh gives a negative percentage.
    EXPECT_LT(EstimateFemaleBodyFat(20, 14, 12, 0, 30, 130).bodyFatPercent, 0);
}

// Builds a reset record for a woman of 30. The ideal body fat of 14 makes the ideal weight the
// lean weight divided by 0.86. Activity is left as the reset sets it, which the tests expect to
// give a constant D of 19.6.
TSubjectData Woman(std::uint8_t metric, double bodyWeight) {
    TSubjectData subject;
    ResetSubject(subject);
    subject.SexChoice = 1;
    subject.Age = 30;
    subject.Metric = metric;
    subject.BodyWeight = bodyWeight;
    subject.IdealBodyFat = 14;
    return subject;
}

TEST(FemaleTape, OnTheRecordInInches) {
    TSubjectData s = Woman(0, 130);
    s.FemaleAbdomen = 28;
    s.FemaleThigh = 20;
    s.FemaleForearm = 9;
    ApplyFemaleTapeEstimate(s);
    EXPECT_EQ(s.FemaleAbdomen, 28);
    EXPECT_NEAR(s.FemaleBodyFatPercent, 20.65, 1e-9);
    EXPECT_NEAR(s.FemaleFatWeight, 26.845, 1e-9);
    EXPECT_NEAR(s.FemaleLeanWeight, 103.155, 1e-9);
    // 103.155 / 0.86 = 119.95.
    EXPECT_NEAR(s.IdealBodyWeight, 119.95, 0.005);
}

// The girth fields hold inches after the call, so code that shows or saves them later must not
// treat them as the centimeters typed.
TEST(FemaleTape, MetricGirthsAreTakenToInchesInPlace) {
    TSubjectData s = Woman(1, 59);
    s.FemaleAbdomen = 71.1;
    // 50.8 * 0.3937 = 19.99996, just short of 20 inches, and rounding up restores 20. The forearm
    // goes the other way: 9.01573 passes 9 and takes the constant of 9.25.
    s.FemaleThigh = 50.8;
    s.FemaleForearm = 22.9;
    ApplyFemaleTapeEstimate(s);
    EXPECT_NEAR(s.FemaleAbdomen, 27.99207, 1e-9);
    EXPECT_NEAR(s.FemaleThigh, 19.99996, 1e-9);
    EXPECT_NEAR(s.FemaleForearm, 9.01573, 1e-9);
    EXPECT_NEAR(s.FemaleConstantA, 37.43, 1e-9);
    EXPECT_NEAR(s.FemaleConstantB, 41.61, 1e-9);
    EXPECT_NEAR(s.FemaleConstantC, 39.87, 1e-9);
    EXPECT_NEAR(s.FemaleBodyFatPercent, 37.43 + 41.61 - 39.87 - 19.6, 1e-9);
    // The body weight stays in kilograms, since a percentage applies to either unit: 19.57 percent
    // of 59 leaves about 47.45 lean.
    EXPECT_NEAR(s.FemaleLeanWeight, 59 - (37.43 + 41.61 - 39.87 - 19.6) / 100 * 59, 1e-9);
}

TEST(FemaleTape, NoBodyWeightKeepsThePreviousEstimate) {
    TSubjectData s = Woman(0, 0);
    s.FemaleAbdomen = 28;
    // Values no calculation on this record would give, so that any overwriting shows; an abdomen
    // of 28 alone would set constant A to 37.43.
    s.FemaleConstantA = 1;
    s.FemaleBodyFatPercent = 22.5;
    s.FemaleFatWeight = 30;
    s.FemaleLeanWeight = 129;
    ApplyFemaleTapeEstimate(s);
    EXPECT_EQ(s.FemaleConstantA, 1);
    EXPECT_EQ(s.FemaleBodyFatPercent, 22.5);
    EXPECT_EQ(s.FemaleFatWeight, 30);
    EXPECT_EQ(s.FemaleLeanWeight, 129);
    EXPECT_DOUBLE_EQ(s.IdealBodyWeight, 150) << "from the kept lean body weight";
}

TEST(FemaleTape, DialogInBothUnits) {
    const DialogData& english = FemaleTexts(0).entry;
    const DialogData& metric = FemaleTexts(1).entry;
    // Equal addresses show that both flags reach the same dialog object. Here 5 reads as English,
    // whereas BodyMassIndex takes every flag but 0 as metric.
    EXPECT_EQ(&FemaleTexts(5).entry, &english) << "a damaged flag reads as English";
    for (const DialogData* d : {&english, &metric}) {
        EXPECT_EQ(d->title, "Female Measurements");
        EXPECT_EQ(d->bounds, (Bounds{20, 4, 75, 19}));
        EXPECT_EQ(d->helpCtx, 1035);
        ASSERT_EQ(d->controls.size(), 10u);
        EXPECT_EQ(d->controls[4].kind, ControlKind::RadioButtons);
        EXPECT_EQ(d->controls[4].helpCtx, 1007);
        ASSERT_EQ(d->controls[4].items.size(), 2u);
        EXPECT_EQ(d->controls[4].items[1], "~A~Thletic");
        EXPECT_TRUE(d->controls[6].isDefault);
        EXPECT_EQ(d->controls[8].bounds, (Bounds{10, 3, 18, 4})) << "the abdomen, last inserted";
    }
    EXPECT_EQ(english.controls[1].text, "Right Thigh (in inches)");
    EXPECT_EQ(english.controls[5].bounds, (Bounds{33, 5, 48, 6}));
    EXPECT_EQ(metric.controls[3].text, "Right Forearm (in centimeters)");
    EXPECT_EQ(metric.controls[9].bounds, (Bounds{2, 2, 33, 3}));
}

} // namespace
} // namespace kestrova
