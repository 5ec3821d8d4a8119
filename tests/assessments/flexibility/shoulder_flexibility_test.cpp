/*
 * Checks the wording of a shoulder rating and the two dialogs around it. ShoulderRatingText turns
 * a choice number into Good, Fair or Poor and otherwise hands back the text it was given.
 * ApplyShoulderRatings updates the stored texts of both shoulders from the subject's choices, and
 * the dialog tests fix the order, position and wording of what is shown.
 */
#include "assessments/flexibility/shoulder_flexibility.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(ShoulderRating, ChoiceGivesGoodFairPoor) {
    EXPECT_EQ(ShoulderRatingText(0, "N/A"), "Good");
    EXPECT_EQ(ShoulderRatingText(1, "N/A"), "Fair");
    EXPECT_EQ(ShoulderRatingText(2, "Good"), "Poor");
}

TEST(ShoulderRating, ChoiceOutsideTheThreeKeepsTheText) {
    EXPECT_EQ(ShoulderRatingText(3, "N/A"), "N/A");
    EXPECT_EQ(ShoulderRatingText(0xFFFF, "Fair"), "Fair");
}

// The steps share one subject and build on each other: the last one expects Poor only because the
// step before stored it.
TEST(ShoulderRating, StoredOnTheSubject) {
    TSubjectData subject;
    ResetSubject(subject);
    EXPECT_EQ(subject.ShoulderLeftText, "N/A");
    ApplyShoulderRatings(subject); // both groups on their first item after New User
    EXPECT_EQ(subject.ShoulderLeftText, "Good");
    EXPECT_EQ(subject.ShoulderRightText, "Good");

    subject.ShoulderRightChoice = 1;
    subject.ShoulderLeftChoice = 2;
    ApplyShoulderRatings(subject);
    EXPECT_EQ(subject.ShoulderRightText, "Fair");
    EXPECT_EQ(subject.ShoulderLeftText, "Poor");

    // 7 is outside 0 to 2, so the left text from the earlier call stays, while the right one still
    // matches its choice of 1.
    subject.ShoulderLeftChoice = 7; // from a damaged file
    ApplyShoulderRatings(subject);
    EXPECT_EQ(subject.ShoulderLeftText, "Poor");
    EXPECT_EQ(subject.ShoulderRightText, "Fair");
}

// Right comes first in the arguments and in the lines. The two ratings differ, so a swap would
// fail the test.
TEST(ShoulderResults, RightShoulderFirst) {
    const DialogContent content = BuildShoulderResults("New User", ShoulderRatingText(1, "N/A"),
                                                       ShoulderRatingText(2, "N/A"));
    EXPECT_EQ(content.dialog.title, "Shoulder Flexibility Test Results");
    EXPECT_EQ(content.dialog.bounds, (Bounds{10, 3, 73, 22}));
    EXPECT_EQ(content.dialog.helpCtx, 1046);
    ASSERT_EQ(content.lines.size(), 3u);
    EXPECT_EQ(content.lines[0], (PlacedLine{{2, 4, 60, 5}, "New User"}));
    EXPECT_EQ(content.lines[1], (PlacedLine{{2, 5, 60, 6}, "Right Shoulder Flexibility is Fair"}));
    EXPECT_EQ(content.lines[2], (PlacedLine{{2, 6, 60, 7}, "Left Shoulder Flexibility is Poor"}));
    ASSERT_EQ(content.dialog.controls.size(), 1u);
    EXPECT_TRUE(content.dialog.controls[0].isDefault);
    EXPECT_EQ(content.dialog.controls[0].bounds, (Bounds{15, 16, 27, 18}));
}

TEST(ShoulderChoice, LeftGroupFirstInTheDataRightGroupFocused) {
    const DialogContent content = BuildShoulderChoice("Ann");
    ASSERT_EQ(content.lines.size(), 1u);
    EXPECT_EQ(content.lines[0], (PlacedLine{{2, 4, 60, 5}, "Ann"}));
    // Data order and screen order are opposite: the left group comes first in controls but lies at
    // 11 to 15, below the right group at 6 to 10.
    const auto& controls = content.dialog.controls;
    ASSERT_EQ(controls.size(), 6u);
    EXPECT_EQ(controls[0].kind, ControlKind::RadioButtons); // ShoulderLeftChoice
    EXPECT_EQ(controls[0].bounds, (Bounds{3, 11, 57, 15}));
    EXPECT_EQ(controls[1].text, "Choose Result for Left Shoulder");
    EXPECT_EQ(controls[4].kind, ControlKind::RadioButtons); // ShoulderRightChoice, last
    EXPECT_EQ(controls[4].bounds, (Bounds{3, 6, 57, 10}));
    EXPECT_EQ(controls[5].text, "Choose Result for Right Shoulder");
    // The position of an item is the choice number that is rated: item 0 means Good, 1 Fair and 2
    // Poor. Reordering the items would change the meaning of stored choices.
    for (const ControlData* group : {&controls[0], &controls[4]}) {
        EXPECT_EQ(group->helpCtx, 1046);
        ASSERT_EQ(group->items.size(), 3u);
        EXPECT_EQ(group->items[0], "~F~ingers can touch");
        EXPECT_EQ(group->items[1], "Fingers ~N~ot touching, less than 2 inches apart");
        EXPECT_EQ(group->items[2], "Fingers not touching, ~M~ore than 2 inches apart");
    }
    EXPECT_FALSE(controls[2].isDefault); // Continue is a normal button here
}

} // namespace
} // namespace kestrova
