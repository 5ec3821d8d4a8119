/*
 * Checks the vertical jump, the power index computed from it and the dialog that shows both. One
 * form of ComputeVerticalJump takes plain numbers and returns a result with a valid flag; the
 * other takes a subject's record, stores the outcome there and returns whether there was one. A
 * highest reach below the base height gives no power index in either form.
 */
#include "assessments/strength/vertical_jump.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrova {
namespace {

struct Case {
    double highest;
    double base;
    double bodyWeight;
    std::uint8_t metric;
    double jump;
    double powerIndex;
    const char* powerIndexText;
    const char* jumpText;
};

TEST(VerticalJump, WorkedExamplesInBothUnits) {
    // The index is sqrt(4.9) * sqrt(jump in meters) * kilograms: a 50 cm jump at 70 kg gives
    // 2.2136 * 0.7071 * 70 = 109.57. The widths, seven for the index and five for the jump, are
    // minimums, so the last case grows past them and is not cut.
    const Case cases[] = {
        {270, 220, 70, 1, 50, 109.5673, " 109.57", "50.00"},       // centimeters, kilograms
        {110, 90, 154, 0, 20, 110.1895, " 110.19", "20.00"},       // inches, pounds (÷ 2.205)
        {90, 90, 154, 0, 0, 0, "   0.00", " 0.00"},                // no jump
        {270, 220, 0, 1, 50, 0, "   0.00", "50.00"},               // no bodyweight
        {9999, 0, 999, 1, 9999, 22112.702, "22112.70", "9999.00"}, // wider than the width
    };
    for (const Case& c : cases) {
        const VerticalJumpResult r = ComputeVerticalJump(c.highest, c.base, c.bodyWeight, c.metric);
        EXPECT_TRUE(r.valid);
        EXPECT_DOUBLE_EQ(r.jump, c.jump);
        EXPECT_NEAR(r.powerIndex, c.powerIndex, 1e-3) << c.highest << " " << c.base;
        EXPECT_EQ(r.powerIndexText, c.powerIndexText);
        EXPECT_EQ(r.verticalJumpText, c.jumpText);
    }
}

TEST(VerticalJump, ConstantsAsPublished) {
    // 2.205 pounds per kilogram here, not 2.2046.
    const VerticalJumpResult r = ComputeVerticalJump(110, 90, 154, 0);
    EXPECT_DOUBLE_EQ(r.powerIndex, std::sqrt(4.9) * std::sqrt(20 * 2.54 / 100) * (154 / 2.205));
}

TEST(VerticalJump, EveryUnitsFlagButZeroUsesTheMetricFormula) {
    // Here 2 counts as metric, unlike in the one-repetition estimate, where it reads as pounds.
    // The two rules have to be kept apart if the units handling is ever shared.
    for (const std::uint8_t flag : {std::uint8_t{2}, std::uint8_t{3}, std::uint8_t{255}})
        EXPECT_DOUBLE_EQ(ComputeVerticalJump(270, 220, 70, flag).powerIndex,
                         ComputeVerticalJump(270, 220, 70, 1).powerIndex)
            << int{flag};
    // Without this, the equalities above would also hold if the flag had no effect at all.
    EXPECT_NE(ComputeVerticalJump(270, 220, 70, 2).powerIndex,
              ComputeVerticalJump(270, 220, 70, 0).powerIndex);
}

TEST(VerticalJump, HighestBelowBaseGivesNoPowerIndex) {
    const VerticalJumpResult r = ComputeVerticalJump(200, 220, 70, 1);
    EXPECT_FALSE(r.valid);
    // The negative difference is still reported, but the texts stay empty. Equal heights are not
    // an error: they are the "no jump" case above, with a valid result of zero.
    EXPECT_DOUBLE_EQ(r.jump, -20);
    EXPECT_EQ(r.powerIndex, 0);
    EXPECT_TRUE(r.powerIndexText.empty());
    EXPECT_TRUE(r.verticalJumpText.empty());
    EXPECT_FALSE(ComputeVerticalJump(89.99, 90, 154, 0).valid);
    EXPECT_FALSE(kJumpBelowBaseMessage.empty());
}

TEST(VerticalJumpResults, LinesInBothUnits) {
    const DialogContent english = BuildVerticalJumpResults("New User", "20.00", " 110.19", 0);
    EXPECT_EQ(english.dialog.title, "Vertical Jump/Lewis Formula Result");
    EXPECT_EQ(english.dialog.bounds, (Bounds{10, 4, 66, 19}));
    EXPECT_EQ(english.dialog.helpCtx, 1049);
    ASSERT_EQ(english.lines.size(), 2u);
    EXPECT_EQ(english.lines[0],
              (PlacedLine{{7, 5, 49, 6}, "New User, your vertical jump was 20.00 inches"}));
    EXPECT_EQ(english.lines[1], (PlacedLine{{13, 6, 45, 7}, "Power Index =  110.19 kg-m/sec."}));
    EXPECT_EQ(english.dialog.controls[0].bounds, (Bounds{27, 11, 35, 13}));

    const DialogContent metric = BuildVerticalJumpResults("Ann", "50.00", " 109.57", 1);
    EXPECT_EQ(metric.lines[0].text, "Ann, your vertical jump was 50.00 centimeters");
}

// The metric worked example on a fresh record: 70 kg, base 220 cm, highest 270 cm.
TSubjectData MetricJumper() {
    TSubjectData subject;
    ResetSubject(subject);
    subject.Metric = 1;
    subject.BodyWeight = 70;
    subject.JumpBaseHeight = 220;
    subject.JumpHighest = 270;
    // Set to 1 so that the tests can see the calculation clear it.
    subject.ResultsSaved = 1;
    return subject;
}

TEST(VerticalJump, StoredOnTheSubject) {
    TSubjectData subject = MetricJumper();
    EXPECT_TRUE(ComputeVerticalJump(subject));
    EXPECT_EQ(subject.ResultsSaved, 0);
    EXPECT_EQ(subject.PowerIndexText, " 109.57");
    EXPECT_EQ(subject.VerticalJumpText, "50.00");
    EXPECT_NEAR(subject.PowerIndex, 109.5673, 1e-4);
}

TEST(VerticalJump, BelowBaseOnTheSubjectLeavesNoPowerIndex) {
    TSubjectData subject = MetricJumper();
    // Puts a real result on the record first; otherwise the zeros expected below could simply be
    // left over from the reset.
    ASSERT_TRUE(ComputeVerticalJump(subject));
    subject.JumpHighest = 200; // an earlier result must not stand beside the new heights
    // The first calculation cleared the flag, so it is set again to show that a failed one clears
    // it too.
    subject.ResultsSaved = 1;
    EXPECT_FALSE(ComputeVerticalJump(subject));
    EXPECT_EQ(subject.ResultsSaved, 0);
    EXPECT_EQ(subject.PowerIndex, 0);
    // On the record a missing result reads "0", whereas the plain result above leaves its texts
    // empty.
    EXPECT_EQ(subject.PowerIndexText, "0");
    EXPECT_EQ(subject.VerticalJumpText, "0");
}

} // namespace
} // namespace kestrova
