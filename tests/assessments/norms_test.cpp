/*
 * Checks how an age finds its band and how norms become the text lines and the dialog of a result.
 * The age picks a band and its label, and FindCategoryRanges uses sex and age to find six range
 * texts. BuildNormResultsLines joins those texts to padded row labels under a heading and a rule,
 * and BuildNormResults places such lines in a dialog for the layout it is given.
 */
#include "assessments/norms.h"
#include "assessments/strength/push_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

struct BandCase {
    double age;
    std::string_view label;
};

// A limit belongs to its own band: 19 stays in 13-19 and 19.5 moves on to 20-29. Nothing is
// refused for being too young, so 10 and -5 land in the first band, and 59.01 is already in 60+.
TEST(AgeBands, FirstBandWhoseLimitHoldsWins) {
    const BandCase cases[] = {
        {0, " 13-19"},  {10, " 13-19"}, {-5, " 13-19"},   {19, " 13-19"}, {19.5, " 20-29"},
        {25, " 20-29"}, {29, " 20-29"}, {29.5, " 30-39"}, {39, " 30-39"}, {49, " 40-49"},
        {52, " 50-59"}, {59, " 50-59"}, {59.01, " 60+"},  {60, " 60+"},   {120, " 60+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeBandLabel(kAgeBands, c.age), c.label) << c.age;
}

// The last two labels both mention 65, but 65 itself belongs to 56-65 and 65.5 to 65+.
TEST(AgeBands, StepTestBandsRunTo65) {
    const BandCase cases[] = {
        {0, " 13-25"},  {10, " 13-25"}, {25, " 13-25"}, {25.5, " 26-35"}, {30, " 26-35"},
        {45, " 36-45"}, {55, " 46-55"}, {65, " 56-65"}, {65.5, " 65+"},   {90, " 65+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgeBandLabel(kStepTestAgeBands, c.age), c.label) << c.age;
}

TEST(AgeBands, IndexStaysInRange) {
    EXPECT_EQ(AgeBandIndex(kAgeBands, 19), 0u);
    // An age past every limit gives the last index and not one beyond the end.
    EXPECT_EQ(AgeBandIndex(kAgeBands, 1e30), kBandCount - 1);
    EXPECT_EQ(AgeBandIndex(kAgeBands, -1e30), 0u);
}

TEST(SexText, ZeroIsMaleAnythingElseFemale) {
    EXPECT_EQ(SexText(0), "Male");
    EXPECT_EQ(SexText(1), "Female");
    EXPECT_EQ(SexText(7), "Female");
}

// The first and last labels are two characters wider than the others, which makes up for their
// shorter range texts: 32 + 3 for ">55" and 30 + 5 for "17-29" both end at column 35.
TEST(RowLabels, PaddedToTheWidthsOfEachDialog) {
    struct Case {
        const CategoryRowLabels* labels;
        std::size_t edge;   // Novice and SUPER
        std::size_t middle; // the other four
    };
    const Case cases[] = {
        {&kRowLabels32, 32, 30}, {&kRowLabels31, 31, 29}, {&kRowLabels30, 30, 28}};
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < kCategoryCount; ++i) {
            const std::string_view label = (*c.labels)[i];
            const bool edge = i == 0 || i == kCategoryCount - 1;
            EXPECT_EQ(label.size(), edge ? c.edge : c.middle) << label;
            EXPECT_TRUE(label.starts_with(kCategoryNames[i])) << label;
            // The search starts right after the name; npos means that only blanks follow it.
            EXPECT_EQ(label.find_first_not_of(' ', kCategoryNames[i].size()),
                      std::string_view::npos)
                << label;
        }
    }
    EXPECT_EQ(kRowLabels32[0], "1. Novice                       ");
    EXPECT_EQ(kRowLabels32[1], "2. Lacking                    ");
    EXPECT_EQ(kRowLabels31[5], "6. SUPER                       ");
    EXPECT_EQ(kRowLabels30[2], "3. Adequate                 ");
}

TEST(NormResultsLines, CategoryRuleAndSixRows) {
    const NormResultsLines lines = BuildNormResultsLines(0, 25, kPushUpNorms, kRowLabels32);
    EXPECT_EQ(lines.category, "Category = Male, Age 20-29");
    EXPECT_EQ(lines.rule, std::string(37, '-'));
    // A row is the label followed directly by the range text, so the extra blank in the Lacking
    // row comes from " 4-16" itself.
    const std::vector<std::string> rows{
        "1. Novice                       <3",  "2. Lacking                     4-16",
        "3. Adequate                   17-29", "4. Good                       30-42",
        "5. Athlete                    43-55", "6. SUPER                        >55",
    };
    EXPECT_EQ(lines.rows, rows);
}

TEST(NormResultsLines, FemaleOfFortyFive) {
    const NormResultsLines lines = BuildNormResultsLines(1, 45, kPushUpNorms, kRowLabels32);
    EXPECT_EQ(lines.category, "Category = Female, Age 40-49");
    ASSERT_EQ(lines.rows.size(), 6u);
    // A blank range still gives a row: the 32-character label plus one blank.
    EXPECT_EQ(lines.rows[0], "1. Novice                        ");
    EXPECT_EQ(lines.rows[5], "6. SUPER                        >37");
}

// Heading and lookup treat an unknown sex differently. SexText answers Female for a nonzero code,
// so the category line is still written, but the table has no group for it and no rows follow.
TEST(NormResultsLines, UnknownSexGivesNoRows) {
    for (const std::uint16_t sex : {std::uint16_t{2}, std::uint16_t{3}, std::uint16_t{0xFFFF}}) {
        EXPECT_EQ(FindCategoryRanges(kPushUpNorms, sex, 25), nullptr);
        const NormResultsLines lines = BuildNormResultsLines(sex, 25, kPushUpNorms, kRowLabels32);
        EXPECT_EQ(lines.category, "Category = Female, Age 20-29");
        EXPECT_EQ(lines.rule, std::string(37, '-'));
        EXPECT_TRUE(lines.rows.empty());
    }
}

// The heading needs only the sex and the bands, so it is complete even when the table has no
// groups.
TEST(NormResultsLines, TableWithoutGroupsGivesNoRows) {
    const NormTable none{kAgeBands, {}};
    EXPECT_TRUE(BuildNormResultsLines(0, 30, none, kRowLabels31).rows.empty());
    EXPECT_EQ(BuildNormResultsLines(0, 30, none, kRowLabels31).category,
              "Category = Male, Age 30-39");
}

TEST(NormResults, PushUpDialogOfAManOfTwentyFive) {
    const DialogContent content = BuildNormResults(kPushUpResultsLayout, "New User", "30", 0, 25);
    EXPECT_EQ(content.dialog.title, "Push-Up Test Results");
    EXPECT_EQ(content.dialog.bounds, (Bounds{10, 3, 73, 22}));
    EXPECT_EQ(content.dialog.helpCtx, 1009);
    ASSERT_EQ(content.lines.size(), 9u);
    EXPECT_EQ(content.lines[0], (PlacedLine{{2, 4, 60, 5}, "New User, You did 30 push-ups"}));
    EXPECT_EQ(content.lines[1], (PlacedLine{{5, 5, 50, 6}, "Category = Male, Age 20-29"}));
    EXPECT_EQ(content.lines[2].bounds, (Bounds{5, 6, 50, 7}));
    EXPECT_EQ(content.lines[3], (PlacedLine{{7, 7, 50, 8}, "1. Novice                       <3"}));
    EXPECT_EQ(content.lines[8],
              (PlacedLine{{7, 12, 50, 13}, "6. SUPER                        >55"}));
    ASSERT_EQ(content.dialog.controls.size(), 1u);
    const ControlData& button = content.dialog.controls[0];
    EXPECT_EQ(button.kind, ControlKind::Button);
    EXPECT_EQ(button.bounds, (Bounds{15, 15, 27, 17}));
    EXPECT_EQ(button.text, "~C~ontinue");
    EXPECT_TRUE(button.isDefault);
}

TEST(NormResults, CountShownAsTypedAndNoRowsForUnknownSex) {
    // The count is passed as text and shown unchanged, so "30.0" keeps its decimal. Sex 9 has no
    // group, which drops the six rows and leaves three lines.
    const DialogContent content = BuildNormResults(kPushUpResultsLayout, "Ann", "30.0", 9, 25);
    ASSERT_EQ(content.lines.size(), 3u);
    EXPECT_EQ(content.lines[0].text, "Ann, You did 30.0 push-ups");
}

} // namespace
} // namespace kestrova
