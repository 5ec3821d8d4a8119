/*
 * Checks the one-repetition maximum estimated from a weight and a number of repetitions, its
 * seven-character text and the dialog that shows it. EstimateOneRm returns the percentage, the
 * value and a valid flag, and OneRmResultText turns that into text, or "ERROR" when there is no
 * estimate. ApplyOneRmEstimate does the same from the fields of a subject's record and stores the
 * outcome there.
 */
#include "assessments/strength/one_rep_max.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

struct Case {
    double reps;
    double weight;
    std::uint8_t metric;
    double percent;
    double value;
    const char* text;
};

TEST(OneRmEstimate, WorkedExamples) {
    // The percentage falls by 2.67123289 per repetition from 101.30137. Three repetitions give
    // 101.30137 - 8.01369867 = 93.28767133, and 100 / 0.9328767133 = 107.1953. The text is padded
    // on the left to seven characters.
    const Case cases[] = {
        {3, 100, 0, 93.28767133, 107.1953, " 107.20"},
        {10, 100, 0, 74.5890411, 134.0680, " 134.07"},
        {1, 100, 0, 98.63013711, 101.3889, " 101.39"}, // a little above the weight itself
        {5, 50, 1, 87.94520555, 56.8536, "  56.85"},
        {3, 0, 0, 93.28767133, 0, "   0.00"},
    };
    for (const Case& c : cases) {
        const OneRmEstimate e = EstimateOneRm(c.reps, c.weight, c.metric);
        EXPECT_TRUE(e.valid);
        EXPECT_NEAR(e.percent, c.percent, 1e-6) << c.reps;
        EXPECT_NEAR(e.value, c.value, 1e-4) << c.reps << " x " << c.weight;
        EXPECT_EQ(OneRmResultText(e), c.text);
    }
}

TEST(OneRmEstimate, KilogramsComeBackWhereTheyStarted) {
    const OneRmEstimate kg = EstimateOneRm(5, 50, 1);
    // A tolerance is used for kilograms because converting to pounds and back can leave a rounding
    // error; the weight in pounds below is compared as exactly as doubles allow.
    EXPECT_NEAR(kg.weight, 50, 1e-9);
    // The same as the pound formula applied to the kilograms.
    EXPECT_NEAR(kg.value, EstimateOneRm(5, 50, 0).value, 1e-9);
    EXPECT_DOUBLE_EQ(EstimateOneRm(5, 50, 0).weight, 50);
}

TEST(OneRmEstimate, DamagedUnitsFlagReadsAsPounds) {
    EXPECT_DOUBLE_EQ(EstimateOneRm(3, 100, 2).value, EstimateOneRm(3, 100, 0).value);
}

TEST(OneRmEstimate, ManyRepetitionsGiveANegativeEstimateCutToSevenCharacters) {
    // At 99 repetitions the percentage is about -163.15 and the estimate about -6.13 million. A
    // negative percentage still counts as valid, and the text loses its end, not its sign.
    const OneRmEstimate e = EstimateOneRm(99, 9999999, 0);
    ASSERT_TRUE(e.valid);
    EXPECT_LT(e.percent, 0);
    EXPECT_LT(e.value, 0);
    EXPECT_EQ(OneRmResultText(e).size(), 7u);
    EXPECT_EQ(OneRmResultText(e).front(), '-');
}

TEST(OneRmEstimate, ZeroPercentGivesNoEstimate) {
    // About 37.9 repetitions, where the percentage crosses zero and the division has no result.
    // Rounding decides whether it lands exactly there, so both outcomes are accepted.
    const OneRmEstimate e = EstimateOneRm(101.30137 / 2.67123289, 100, 0);
    if (e.percent == 0) { // only when the arithmetic lands exactly on zero
        EXPECT_FALSE(e.valid);
        EXPECT_EQ(e.value, 0);
        EXPECT_EQ(OneRmResultText(e), "ERROR");
    } else {
        EXPECT_TRUE(e.valid);
    }
    const OneRmEstimate none;
    EXPECT_EQ(OneRmResultText(none), "ERROR");
}

TEST(OneRmResults, LinesInPoundsAndKilograms) {
    // The weight comes before the repetitions. The result text keeps its padding, which is why two
    // spaces follow the equals sign here and three in the kilogram case.
    const DialogContent pounds = BuildOneRmResults("100", "3", " 107.20", 0);
    EXPECT_EQ(pounds.dialog.title, "One RM Estimate Result");
    EXPECT_EQ(pounds.dialog.bounds, (Bounds{9, 3, 65, 19}));
    EXPECT_EQ(pounds.dialog.helpCtx, 1050);
    ASSERT_EQ(pounds.lines.size(), 3u);
    EXPECT_EQ(pounds.lines[0], (PlacedLine{{11, 3, 45, 4}, "One Repitition Maximum Calculation"}));
    EXPECT_EQ(pounds.lines[1], (PlacedLine{{15, 4, 49, 5}, "for 100 pounds for 3 repititions"}));
    EXPECT_EQ(pounds.lines[2], (PlacedLine{{22, 7, 49, 8}, "=  107.20 pounds."}));
    ASSERT_EQ(pounds.dialog.controls.size(), 1u);
    EXPECT_EQ(pounds.dialog.controls[0].text, "O~k~");
    EXPECT_EQ(pounds.dialog.controls[0].bounds, (Bounds{23, 12, 31, 14}));

    const DialogContent kilograms = BuildOneRmResults("50", "5", "  56.85", 1);
    EXPECT_EQ(kilograms.lines[1],
              (PlacedLine{{15, 4, 54, 5}, "for 50 kilograms for 5 repititions"}));
    EXPECT_EQ(kilograms.lines[2], (PlacedLine{{22, 7, 54, 8}, "=   56.85 kilograms."}));
}

TEST(OneRmEstimate, StoredOnTheSubject) {
    TSubjectData subject;
    ResetSubject(subject);
    EXPECT_EQ(subject.OneRmResultText, "ERROR");
    subject.OneRmReps = 3;
    subject.OneRmWeight = 100;
    ApplyOneRmEstimate(subject);
    EXPECT_EQ(subject.OneRmResultText, " 107.20");
    EXPECT_NEAR(subject.OneRmValue, 107.1953, 1e-4);
    EXPECT_NEAR(subject.OneRmPercent, 93.28767133, 1e-6);

    // The second estimate runs on the same record and has to replace the first one completely.
    subject.Metric = 1;
    subject.OneRmReps = 5;
    subject.OneRmWeight = 50;
    ApplyOneRmEstimate(subject);
    EXPECT_EQ(subject.OneRmResultText, "  56.85");
    EXPECT_NEAR(subject.OneRmWeight, 50, 1e-9);
}

} // namespace
} // namespace kestrova
