/*
 * Checks the body mass index, the waist/hip ratio and the circumference dialog, the two measures
 * first as plain calculations and then on a TSubjectData record. A calculation returns a number, a
 * short text and a calculated flag; input that gives no usable result yields "N/A" and false. On
 * the record, ComputeBmi reads numeric weight and height, while ComputeWaistHipRatio first
 * converts two circumference texts to numbers.
 */
#include "assessments/bodycomp/circumference.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(BodyMassIndex, WorkedExamplesInBothUnits) {
    // 175 cm is 1.75 m, so the value is 70 / 3.0625 = 22.857.
    const DerivedMeasure metric = BodyMassIndex(70, 175, 1);
    EXPECT_TRUE(metric.calculated);
    EXPECT_NEAR(metric.value, 22.857, 1e-3);
    EXPECT_EQ(metric.text, "22.86");

    // 154 pounds become 69.8544 kg and 69 inches 1.7526 m. The exact comparison pins both factors,
    // 0.4536 and 0.0254.
    const DerivedMeasure english = BodyMassIndex(154, 69, 0);
    EXPECT_DOUBLE_EQ(english.value, (154 * 0.4536) / (1.7526 * 1.7526));
    EXPECT_EQ(english.text, "22.74");
    for (const std::uint8_t flag : {std::uint8_t{2}, std::uint8_t{3}, std::uint8_t{255}})
        EXPECT_EQ(BodyMassIndex(70, 175, flag).text, "22.86") << "metric for every flag but 0";
}

TEST(BodyMassIndex, TextOfFiveCharacters) {
    // "123.45" would take six characters, so its last digit is cut off; "5.50" takes four and is
    // padded on the left.
    EXPECT_EQ(BodyMassIndex(123.45, 100, 1).text, "123.4");
    EXPECT_EQ(BodyMassIndex(5.5, 100, 1).text, " 5.50");
}

TEST(BodyMassIndex, NotCalculatedWithoutWeightOrHeight) {
    const std::pair<double, double> cases[] = {{0, 175}, {70, 0}, {-70, 175}, {70, -175}, {0, 0}};
    for (const auto& [weight, height] : cases) {
        const DerivedMeasure bmi = BodyMassIndex(weight, height, 1);
        EXPECT_FALSE(bmi.calculated) << weight << " " << height;
        EXPECT_EQ(bmi.value, 0);
        EXPECT_EQ(bmi.text, "N/A");
    }
    // 1e38 over the square of 1e-32 m is about 1e102, still a finite double, so the refusal comes
    // from the storage limit and not from a division by 0.
    EXPECT_FALSE(BodyMassIndex(1e38, 1e-30, 1).calculated) << "no 6-byte form";
}

TEST(WaistHipRatio, RatioOrNotCalculated) {
    const DerivedMeasure ratio = WaistHipRatio(32, 38);
    EXPECT_TRUE(ratio.calculated);
    EXPECT_DOUBLE_EQ(ratio.value, 32.0 / 38);
    EXPECT_EQ(ratio.text, " 0.84");
    EXPECT_EQ(WaistHipRatio(9999, 1).text, "9999.");
    // The first pair is spelled out because the type of the list is deduced from it; the bare
    // braces after it take the same type.
    for (const auto& [waist, hips] : {std::pair{0.0, 38.0}, {32.0, 0.0}, {-32.0, 38.0}}) {
        EXPECT_FALSE(WaistHipRatio(waist, hips).calculated);
        EXPECT_EQ(WaistHipRatio(waist, hips).text, "N/A");
    }
    EXPECT_FALSE(WaistHipRatio(1e38, 1e-38).calculated) << "no 6-byte form";
}

TEST(BodyMassIndex, OnTheRecordLeavesWeightAndHeightAlone) {
    TSubjectData s;
    ResetSubject(s);
    s.BodyWeight = 154;
    s.Height = 69;
    s.Metric = 0;
    // Repeated because a conversion to kilograms written back to the record would show from the
    // second call on.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ComputeBmi(s));
    EXPECT_EQ(s.BodyWeight, 154);
    EXPECT_EQ(s.Height, 69);
    EXPECT_EQ(s.BmiText, "22.74");

    s.Metric = 1;
    s.BodyWeight = 70;
    s.Height = 175;
    EXPECT_TRUE(ComputeBmi(s));
    EXPECT_EQ(s.BodyWeight, 70);
    EXPECT_EQ(s.Height, 175);

    ResetSubject(s);
    s.BmiValue = 22;
    EXPECT_FALSE(ComputeBmi(s));
    EXPECT_EQ(s.BmiValue, 0);
    EXPECT_EQ(s.BmiText, "N/A");
}

TEST(WaistHipRatio, OnTheRecordFromTheTexts) {
    TSubjectData s;
    ResetSubject(s);
    EXPECT_FALSE(ComputeWaistHipRatio(s)) << "00.00 converts to 0";
    EXPECT_EQ(s.WaistHipRatioText, "N/A");

    s.CircWaistText = "32";
    s.CircHipsText = "38";
    EXPECT_TRUE(ComputeWaistHipRatio(s));
    EXPECT_EQ(s.CircWaist, 32);
    EXPECT_EQ(s.CircHips, 38);
    EXPECT_EQ(s.CircConvertCode, 0);
    EXPECT_EQ(s.WaistHipRatioText, " 0.84");

    s.CircWaistText = "3x";
    // The failed conversion stores 0 for the waist, and a waist of 0 gives no ratio.
    EXPECT_FALSE(ComputeWaistHipRatio(s));
    EXPECT_EQ(s.CircWaist, 0);
    EXPECT_EQ(s.CircHips, 38) << "each text converts on its own";
    EXPECT_EQ(s.WaistHipRatioValue, 0);
    EXPECT_EQ(s.WaistHipRatioText, "N/A");

    s.CircWaistText = "32";
    // A trailing space counts as a bad character, and the code is its position, 3.
    s.CircHipsText = "38 ";
    EXPECT_FALSE(ComputeWaistHipRatio(s));
    EXPECT_EQ(s.CircConvertCode, 3);
}

TEST(Circumference, DialogNeckLast) {
    const DialogData& d = kCircumferenceDialog;
    EXPECT_EQ(d.title, "Circumference Measurements");
    EXPECT_EQ(d.bounds, (Bounds{20, 1, 60, 20}));
    EXPECT_EQ(d.helpCtx, 1020);
    ASSERT_EQ(d.controls.size(), 26u);
    EXPECT_EQ(d.controls[0].bounds, (Bounds{20, 4, 28, 5}));
    EXPECT_EQ(d.controls[1].text, "Right Upper Arm: ");
    EXPECT_EQ(d.controls[1].bounds, (Bounds{2, 4, 20, 5}));
    EXPECT_EQ(d.controls[21].text, "Left Calf: ");
    EXPECT_EQ(d.controls[22].text, "~O~K");
    EXPECT_FALSE(d.controls[22].isDefault);
    EXPECT_EQ(d.controls[23].text, "Cancel");
    // The neck stands one row above the upper arm on screen although it comes last in the list, so
    // position and list order must not be confused.
    EXPECT_EQ(d.controls[24].bounds, (Bounds{20, 3, 28, 4}));
    EXPECT_EQ(d.controls[25].text, "Neck: ");
    EXPECT_EQ(&CircumferenceTexts(0), &CircumferenceTexts(1));
}

} // namespace
} // namespace kestrova
