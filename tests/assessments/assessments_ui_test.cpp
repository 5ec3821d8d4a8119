// The strength and flexibility tests through the headless terminal: each from its menu
// item to its results, every step's dialog (title, place, focus, help context), Cancel
// at each step, entries that are not numbers, the precondition and the unit variants.
#include "support/assessment_fixture.h"

#include "assessments/assessment_sequence.h"
#include "assessments/strength/one_rep_max.h"
#include "core/commands.h"

#include <functional>

namespace kestrova::uitest {
namespace {

// ---- Each test from its menu item to its results ----

std::vector<MenuCase> MenuCases() {
    // Rectangles are left, top, right and bottom with the last two exclusive, so {2, 4, 60, 5} is
    // one row. Dialog bounds are places on the screen, while those of the focus and the texts
    // count from the dialog's own corner.
    const tv::Rect equipment{20, 6, 73, 22};
    const tv::Rect equipmentFocus{15, 12, 27, 14};
    const tv::Rect results{10, 3, 73, 22};
    const tv::Rect resultsFocus{15, 15, 27, 17};
    // A case holds the subject as age, sex, units and sometimes body weight, the keys that open
    // the menu item, one group of keys per dialog, and what each dialog should show. The woman of
    // 55 entering 41.5, for example, is {55, 1, 0}; 's', 's' reach the sit-ups, three key groups
    // pass three dialogs, and the results name the group Female, Age 50-59.
    const tv::KeyCode tab = tv::kbTab, down = tv::kbDown, enter = tv::kbEnter;
    // The metric jump can be checked by hand with the Lewis formula: 270 - 220 is 0.5 m, and
    // sqrt(4.9) x 70 kg x sqrt(0.5) is 109.57.
    const char* jump = "Vertical Jump/Lewis Formula";
    // clang-format off
    return {
        {"push-up, man of 25", {25, 0, 0}, {'s', 'p'},
         {{enter}, Typed("30", {kContinue}), {enter}},
         {{"Push Up Test", equipment, equipmentFocus, 1009,
           {{{2, 3, 22, 4}, "Equipment Needed:"}, {{5, 4, 50, 5}, "1) This Program"}}},
          {"Push-Up Test", {10, 3, 70, 22}, {7, 12, 16, 13}, 1009,
           {{{2, 11, 50, 12}, " 4) Enter total number performed"},
            {{11, 6, 44, 7}, "with floor"}}},
          {"Push-Up Test Results", results, resultsFocus, 1009,
           Join({{{2, 4, 60, 5}, "New User, You did 30 push-ups"},
                 {{5, 5, 50, 6}, "Category = Male, Age 20-29"},
                 {{5, 6, 50, 7}, kRule}},
                NormRows(7, {"1. Novice                       <3",
                             "2. Lacking                     4-16",
                             "3. Adequate                   17-29",
                             "4. Good                       30-42",
                             "5. Athlete                    43-55",
                             "6. SUPER                        >55"}))}}},
        {"sit-up, woman of 55, 41.5", {55, 1, 0}, {'s', 's'},
         {{enter}, Typed("41.5", {kContinue}), {enter}},
         {{"Sit-Up Test", equipment, equipmentFocus, 1010,
           {{{5, 6, 20, 7}, "3) This Program"}}},
          {"Sit-Up Test", {10, 3, 73, 22}, {7, 13, 16, 14}, 1010,
           {{{2, 12, 50, 13}, " 3) Enter total number performed"}}},
          {"Sit-Up Test Results", results, resultsFocus, 1010,
           Join({{{3, 4, 60, 5}, "New User, You did 41.5 sit-ups"},
                 {{7, 5, 50, 6}, "Category = Female, Age 50-59"},
                 {{7, 6, 50, 7}, kRule}},
                NormRows(7, {"1. Novice                       <6",
                             "2. Lacking                     7-9",
                             "3. Adequate                   10-12",
                             "4. Good                       13-17",
                             "5. Athlete                    18-24",
                             "6. SUPER                        >24"}))}}},
        {"sit-and-reach, English man of 35", {35, 0, 0}, {'f', 's'},
         {{enter}, Typed("14", {kContinue}), {enter}},
         {{"Sit-and-Reach Test", equipment, equipmentFocus, 1012,
           {{{5, 4, 50, 5}, "1) Yardstick"}, {{5, 5, 50, 6}, "2) 12 inch piece of tape"},
            {{5, 6, 50, 7}, "3) This program"}}},
          {"Sit-and-Reach Test", {10, 3, 70, 22}, {7, 13, 16, 14}, 1012,
           {{{7, 5, 50, 6}, "yardstick at 15-inch mark"},
            {{3, 7, 57, 8}, "5) Feet should be about 12 inches apart"}}},
          {"Sit-and-Reach Test Results", results, resultsFocus, 1012,
           Join({{{2, 4, 60, 5}, "New User, You reached 14 inches"},
                 {{5, 5, 50, 6}, "Category = Male, Age 30-39"}},
                NormRows(7, {"1. Novice                      <11",
                             "2. Lacking                   11-13",
                             "3. Adequate                  13-15",
                             "4. Good                      15-17",
                             "5. Athlete                   17-19",
                             "6. SUPER                       >19"}))}}},
        {"sit-and-reach, metric man of 55", {55, 0, 1}, {'f', 's'},
         {{enter}, Typed("31", {kContinue}), {enter}},
         {{"Sit-and-Reach Test", equipment, equipmentFocus, 1012,
           {{{5, 4, 50, 5}, "1) Meterstick"}, {{5, 5, 50, 6}, "2) 31 centimeter piece of tape"}}},
          {"Sit-and-Reach Test", {10, 3, 70, 22}, {7, 13, 16, 14}, 1012,
           {{{3, 3, 57, 4}, "2) Place meterstick on floor"},
            {{7, 5, 50, 6}, "yardstick at 38-centimeter mark"}}},
          {"Sit-and-Reach Test Results", results, resultsFocus, 1012,
           Join({{{2, 4, 62, 5}, "New User, You reached 31 centimeters"},
                 {{5, 5, 50, 6}, "Category = Male, Age 50-59"}},
                NormRows(7, {"1. Novice                      <20",
                             "2. Lacking                    20-25",
                             "3. Adequate                  25-30",
                             "4. Good                      30-36",
                             "5. Athlete                   36-43",
                             "6. SUPER                       >43"}))}}},
        {"sit-and-reach, metric woman of 17", {17, 1, 1}, {'f', 's'},
         {{enter}, Typed("45", {kContinue}), {enter}},
         {{"Sit-and-Reach Test", equipment, equipmentFocus, 1012},
          {"Sit-and-Reach Test", {10, 3, 70, 22}, {7, 13, 16, 14}, 1012},
          {"Sit-and-Reach Test Results", results, resultsFocus, 1012,
           Join({{{2, 4, 62, 5}, "New User, You reached 45 centimeters"},
                 {{5, 5, 50, 6}, "Category = Female, Age 13-19"}},
                NormRows(7, {"1. Novice                      <43",
                             "2. Lacking                   43-46",
                             "3. Adequate                  46-50",
                             "4. Good                      51-53",
                             "5. Athlete                   53-58",
                             "6. SUPER                       >61"}))}}},
        {"1RM, pounds, the reset values", {30, 0, 0}, {'s', 'e'},
         {{kContinue}, {enter}},
         {{"Estimate One Repition Max", {7, 1, 70, 22}, {18, 12, 40, 13}, 1050,
           {{{7, 3, 54, 4}, "This test will calculate the most weight which"},
            {{17, 11, 32, 12}, " Exercise Name:"}, {{18, 12, 40, 13}, " Exercise Name"},
            {{17, 13, 38, 14}, " Repitions Completed;"}, {{18, 14, 22, 15}, " 3"},
            {{17, 15, 40, 16}, " Weight Used (pounds):"}, {{18, 16, 27, 17}, " 100"}}},
          {"One RM Estimate Result", {9, 3, 65, 19}, {23, 12, 31, 14}, 1050,
           {{{11, 3, 45, 4}, "One Repitition Maximum Calculation"},
            {{15, 4, 49, 5}, "for 100 pounds for 3 repititions"},
            {{22, 7, 49, 8}, "=  107.20 pounds."}}}}},
        {"1RM, 50 kilograms for 5", {30, 0, 1}, {'s', 'e'},
         {Typed("Bench press", {tab, '5', tab, '5', '0', kContinue}), {enter}},
         {{"Estimate One Repition Max", {7, 1, 70, 22}, {18, 12, 40, 13}, 1050,
           {{{17, 15, 43, 16}, " Weight Used (kilograms):"}}},
          {"One RM Estimate Result", {9, 3, 65, 19}, {23, 12, 31, 14}, 1050,
           {{{15, 4, 54, 5}, "for 50 kilograms for 5 repititions"},
            {{22, 7, 54, 8}, "=   56.85 kilograms."}}}}},
        {"vertical jump, inches", {30, 0, 0, 154}, {'s', 'v'},
         {{enter}, Typed("90", {tab, '1', '1', '0', kContinue}), {enter}},
         {{jump, {8, 1, 69, 21}, {22, 16, 36, 18}, 1049,
           {{{6, 3, 42, 4}, "The vertical jump is a good estimate"},
            {{8, 9, 52, 10}, "arms extended overhead.  Mark highest point."}}},
          {jump, {8, 1, 69, 21}, {15, 6, 25, 7}, 1049,
           {{{13, 5, 50, 6}, " Base Height (inches):"},
            {{13, 8, 50, 9}, " Highest Point Reached (inches):"}}},
          {"Vertical Jump/Lewis Formula Result", {10, 4, 66, 19}, {27, 11, 35, 13}, 1049,
           // The line widens from its left edge to show its unit word.
           {{{7, 5, 52, 6}, "New User, your vertical jump was 20.00 inches"},
            {{13, 6, 45, 7}, "Power Index =  110.19 kg-m/sec."}}}}},
        {"vertical jump, centimeters", {30, 0, 1, 70}, {'s', 'v'},
         {{enter}, Typed("220", {tab, '2', '7', '0', kContinue}), {enter}},
         {{jump, {8, 1, 69, 21}, {22, 16, 36, 18}, 1049},
          {jump, {8, 1, 69, 21}, {15, 6, 25, 7}, 1049,
           {{{13, 5, 50, 6}, " Base Height (centimeters):"},
            {{13, 8, 50, 9}, " Highest Point Reached (centimeters):"}}},
          {"Vertical Jump/Lewis Formula Result", {10, 4, 66, 19}, {27, 11, 35, 13}, 1049,
           {{{13, 6, 45, 7}, "Power Index =  109.57 kg-m/sec."}}}}},
        {"shoulder, right Fair, left Poor", {30, 0, 0},
         {'f', down, enter},
         {{enter}, {enter}, {down, tab, down, down, kContinue}, {enter}},
         {{"Shoulder Flexibility", equipment, equipmentFocus, 1046,
           {{{5, 4, 50, 5}, "1) This program"}}},
          {"Shoulder Flexibility", {10, 3, 70, 22}, {15, 16, 27, 18}, 1046,
           {{{1, 4, 25, 5}, "How to Perform the Test"},
            {{3, 9, 57, 10}, "5) Switch hands and repeat procedure for left shoulder"}}},
          {"Shoulder Flexibility Test Results", results, {3, 6, 57, 10}, 1046,
           {{{2, 4, 60, 5}, "New User"},
            {{2, 5, 57, 6}, " Choose Result for Right Shoulder"},
            {{3, 6, 57, 7}, " (\x07) Fingers can touch"},
            {{3, 7, 57, 8}, " ( ) Fingers Not touching, less than 2 inches apart"},
            {{2, 10, 57, 11}, " Choose Result for Left Shoulder"},
            {{3, 13, 57, 14}, " ( ) Fingers not touching, More than 2 inches apart"}}},
          {"Shoulder Flexibility Test Results", results, {15, 16, 27, 18}, 1046,
           {{{2, 4, 60, 5}, "New User"},
            {{2, 5, 60, 6}, "Right Shoulder Flexibility is Fair"},
            {{2, 6, 60, 7}, "Left Shoulder Flexibility is Poor"}}}}},
    };
    // clang-format on
}

TEST_F(FitnessTest, EachTestFromItsMenuItemToItsResults) {
    for (const MenuCase& c : MenuCases()) {
        SCOPED_TRACE(c.name);
        RunMenuCase(c);
    }
}

TEST_F(FitnessTest, ResultsAreStoredAsNumbersAndTexts) {
    Subject(30, 0, 0, 154);
    // The whole script is queued before Run, which plays it: Enter passes the equipment dialog,
    // the number and Continue leave the entry, and the last Enter closes the results.
    term.key(tv::kbEnter).text("30").key(kContinue).key(tv::kbEnter);
    Run(cmPushUpTest);
    EXPECT_EQ(subject().PushUpText, "30");
    EXPECT_EQ(subject().PushUpCount, 30);

    // The entry opens on the base height, so 90 goes there and Tab leads to the highest point; 110
    // - 90 gives the 20 inches below.
    term.key(tv::kbEnter).text("90").key(tv::kbTab).text("110").key(kContinue).key(tv::kbEnter);
    Run(cmVerticalJump);
    EXPECT_EQ(subject().JumpBaseHeight, 90);
    EXPECT_EQ(subject().JumpHighest, 110);
    EXPECT_EQ(subject().VerticalJumpText, "20.00");
    // The stored text keeps its padding: 110.19 fills seven columns with one leading blank, while
    // 20.00 fills its five exactly.
    EXPECT_EQ(subject().PowerIndexText, " 110.19");

    // Two Enters pass the equipment and the instructions. In the choice dialog Down moves the
    // right group from item 0 to 1, Tab changes to the left group, and two Downs take that one to
    // 2.
    term.key(tv::kbEnter).key(tv::kbEnter).key(tv::kbDown).key(tv::kbTab);
    term.key(tv::kbDown).key(tv::kbDown).key(kContinue).key(tv::kbEnter);
    Run(cmShoulderFlexibility);
    EXPECT_EQ(subject().ShoulderRightChoice, 1);
    EXPECT_EQ(subject().ShoulderLeftChoice, 2);
    EXPECT_EQ(subject().ShoulderRightText, "Fair");
    EXPECT_EQ(subject().ShoulderLeftText, "Poor");
    EXPECT_EQ(subject().ShoulderTestDone, 1);
}

// ---- Cancel at each step ----

struct CancelCase {
    const char* name;
    std::uint16_t command;
    std::vector<tv::KeyCode> before; // keys that reach the step cancelled
    std::size_t dialogsSeen;         // including the one cancelled
};

TEST_F(FitnessTest, CancelAtEachStepEndsTheTestWithoutResults) {
    // The '4', '4' put text in the entry line before Cancel, so a dialog that copied its lines
    // into the record regardless would show up. The 1RM has no equipment dialog, so its entry is
    // already the first one seen.
    const std::vector<CancelCase> cases = {
        {"push-up equipment", cmPushUpTest, {}, 1},
        {"push-up entry", cmPushUpTest, {tv::kbEnter, '4', '4'}, 2},
        {"sit-up equipment", cmSitUpTest, {}, 1},
        {"sit-up entry", cmSitUpTest, {tv::kbEnter, '4', '4'}, 2},
        {"sit-and-reach equipment", cmSitAndReach, {}, 1},
        {"sit-and-reach entry", cmSitAndReach, {tv::kbEnter, '4', '4'}, 2},
        {"jump introduction", cmVerticalJump, {}, 1},
        {"jump entry", cmVerticalJump, {tv::kbEnter, '4', '4'}, 2},
        {"1RM entry", cmEstimateOneRm, {'B', 'e', 'n', 'c', 'h'}, 1},
        {"shoulder equipment", cmShoulderFlexibility, {}, 1},
        {"shoulder instructions", cmShoulderFlexibility, {tv::kbEnter}, 2},
        {"shoulder choice", cmShoulderFlexibility, {tv::kbEnter, tv::kbEnter, tv::kbDown}, 3},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunCancelledAt(c.command, c.before, c.dialogsSeen);
        // A freshly reset record supplies the expected texts, so the test follows ResetSubject
        // when the start values change.
        TSubjectData fresh;
        ResetSubject(fresh);
        EXPECT_EQ(subject().PushUpText, fresh.PushUpText.view());
        EXPECT_EQ(subject().SitUpText, fresh.SitUpText.view());
        EXPECT_EQ(subject().SitReachText, fresh.SitReachText.view());
        EXPECT_EQ(subject().JumpBaseHeightText, fresh.JumpBaseHeightText.view());
        // The 1RM is checked by its exercise name and not by its result text, because Cancel in
        // its dialog still computes the estimate.
        EXPECT_EQ(subject().OneRmExerciseName, fresh.OneRmExerciseName.view());
        EXPECT_EQ(subject().PowerIndexText, fresh.PowerIndexText.view());
        EXPECT_EQ(subject().ShoulderRightChoice, 0);
        EXPECT_EQ(subject().ShoulderRightText, "N/A");
        EXPECT_EQ(subject().ShoulderTestDone, 0);
    }
}

TEST_F(FitnessTest, CancelledOneRmStillComputesTheEstimate) {
    ASSERT_EQ(subject().OneRmResultText, "ERROR");
    // Step records the dialog on screen in seen and then presses the key; term.key presses without
    // recording. The size of seen therefore counts recorded steps, not dialogs shown.
    Step(kCancel);
    Run(cmEstimateOneRm);
    ASSERT_EQ(seen.size(), 1u);
    // The reset values, 3 repetitions of 100 pounds, give 107.20, just as in the menu case that
    // accepts them.
    EXPECT_EQ(subject().OneRmResultText, " 107.20");
    EXPECT_EQ(subject().ResultsSaved, 0);
}

// The command clears ResultsSaved before its first dialog, except the vertical jump's,
// where only the entry dialog and the computation do.
TEST_F(FitnessTest, CancelInTheFirstDialogLeavesResultsSavedAsEachTestSays) {
    const std::pair<std::uint16_t, int> cases[] = {
        {cmPushUpTest, 0},          {cmSitUpTest, 0},     {cmSitAndReach, 0},
        {cmShoulderFlexibility, 0}, {cmEstimateOneRm, 0}, {cmVerticalJump, 1},
    };
    for (const auto& [command, savedAfter] : cases) {
        SCOPED_TRACE(command);
        // Set anew for each command: the one before may have left 0, which would hide whether this
        // one clears the flag.
        subject().ResultsSaved = 1;
        term.key(kCancel);
        Run(command);
        EXPECT_EQ(subject().ResultsSaved, savedAfter);
    }
    // The jump's entry dialog clears it, Cancel or not.
    subject().ResultsSaved = 1;
    term.key(tv::kbEnter).key(kCancel);
    Run(cmVerticalJump);
    EXPECT_EQ(subject().ResultsSaved, 0);
}

// ---- Entries that are not numbers ----

TEST_F(FitnessTest, LettersRingShowTheMessageAndTheEntryComesBackHoldingThem) {
    // -1 is no value that converting these entries gives, so a checkpoint that never ran would be
    // noticed.
    double countMeanwhile = -1;
    term.key(tv::kbEnter).text("abc");
    Step(kContinue);   // the entry with the letters
    Step(tv::kbEnter); // the message
    Look();            // the entry again
    // Runs between two keys of the script, while the test is still in progress: after the failed
    // conversion and before a good number overwrites the count.
    term.checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
        countMeanwhile = subject().PushUpCount;
    });
    // Leaving the entry by Cancel converts the record's text too, and that text is still the
    // letters, so the message returns instead of the test ending.
    term.key(kCancel); // Cancel keeps the letters: the message once more
    Step(tv::kbEnter);
    term.text("12").key(kContinue).key(tv::kbEnter);
    // Nothing in the script has run yet. The 5 makes the 0 seen at the checkpoint a value written
    // by the failed conversion and not the start value.
    subject().PushUpCount = 5;
    Run(cmPushUpTest);

    // Entry, message, entry, message: the final entry and the results pass by plain keys and are
    // not recorded.
    ASSERT_EQ(seen.size(), 4u) << ::testing::PrintToString(Titles());
    EXPECT_EQ(seen[0].At({7, 12, 16, 13}), " abc");
    EXPECT_EQ(seen[1].title, "Error");
    EXPECT_TRUE(seen[1].Shows("Enter all numbers using real"));
    EXPECT_EQ(seen[2].title, "Push-Up Test");
    EXPECT_EQ(seen[2].At({7, 12, 16, 13}), " abc");
    EXPECT_EQ(seen[3].title, "Error");
    EXPECT_EQ(countMeanwhile, 0) << "a failed conversion stores 0";
    EXPECT_EQ(term.bellCount(), 2);
    EXPECT_EQ(subject().PushUpText, "12");
    EXPECT_EQ(subject().PushUpCount, 12);
}

TEST_F(FitnessTest, BadHighestPointLeavesTheBaseHeightUnconvertedInThatPass) {
    // 7 differs from the 90 typed, so a conversion of the base height would be visible.
    subject().JumpBaseHeight = 7; // not yet converted from its text
    double baseMeanwhile = -1;
    // The highest point holds a letter l between its digits. It is converted before the base
    // height, and its failure ends the pass before the base is reached.
    term.key(tv::kbEnter).text("90").key(tv::kbTab).text("1l0").key(kContinue);
    term.checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
        baseMeanwhile = subject().JumpBaseHeight;
    });
    term.key(tv::kbEnter); // the message
    // The entry comes back with both texts kept and the focus on the base height, so only the
    // highest point is typed again.
    term.key(tv::kbTab).text("110").key(kContinue).key(tv::kbEnter);
    Run(cmVerticalJump);
    EXPECT_EQ(baseMeanwhile, 7);
    EXPECT_EQ(term.bellCount(), 1);
    EXPECT_EQ(subject().JumpHighest, 110);
    // The second pass succeeds with the highest point and goes on to convert the 90 kept from the
    // first.
    EXPECT_EQ(subject().JumpBaseHeight, 90);
}

TEST_F(FitnessTest, OneRmRepetitionsThatAreNotANumberComeBack) {
    // The entry opens on the exercise name, so one Tab reaches the repetitions. The Enter at the
    // end closes the message.
    term.key(tv::kbTab).text("x").key(kContinue).key(tv::kbEnter);
    // Records the entry as it comes back and presses nothing, so this is the single dialog in
    // seen.
    Look();
    term.key(tv::kbTab).text("5").key(kContinue).key(tv::kbEnter);
    Run(cmEstimateOneRm);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].At({18, 14, 22, 15}), " x");
    EXPECT_EQ(term.bellCount(), 1);
    EXPECT_EQ(subject().OneRmReps, 5);
}

// ---- The precondition ----

TEST_F(FitnessTest, MissingUserInformationShowsTheMessageThenTheDialogThenGoesOn) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {cmPushUpTest, "Push Up Test"},
        {cmSitUpTest, "Sit-Up Test"},
        {cmSitAndReach, "Sit-and-Reach Test"},
        {cmVerticalJump, "Vertical Jump/Lewis Formula"},
        {cmShoulderFlexibility, "Shoulder Flexibility"},
    };
    for (const auto& [command, firstTitle] : cases) {
        SCOPED_TRACE(firstTitle);
        ExpectPreconditionThenFirstDialog(command, firstTitle);
    }
}

TEST_F(FitnessTest, OneRmAndTheShoulderChoiceHaveNoPrecondition) {
    // In a test with the precondition, incomplete information would bring up the message first;
    // the titles below show that neither command does so.
    subject().UserInfoComplete = 0;
    Step(kCancel);
    Run(cmEstimateOneRm);
    // seen keeps growing over both runs, so each command adds one entry.
    Step(kCancel);
    Run(cmShoulderChoice);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Estimate One Repition Max");
    EXPECT_EQ(seen[1].title, "Shoulder Flexibility Test Results");
    EXPECT_EQ(subject().UserInfoComplete, 0);
}

TEST_F(FitnessTest, ShoulderGroupsTakeTheirContextsFromTheirCurrentItem) {
    // Starts the left group on item 2, so that its context differs from that of a group standing
    // on its first item.
    subject().ShoulderLeftChoice = 2;
    Step(tv::kbDown); // the right group holds the focus, on its first item
    Step(tv::kbDown);
    Step(tv::kbTab); // to the left group, on its value
    Step(tv::kbUp);
    Step(tv::kbTab); // the Continue button: the dialog's context
    Step(kCancel);
    Run(cmShoulderChoice);
    std::vector<std::uint16_t> contexts;
    for (const DialogSeen& d : seen)
        contexts.push_back(d.helpCtx);
    // Each step records before its key. The right group goes through items 0, 1, 2 and gives 1046,
    // 1047, 1048; the left one starts at 2 and moves up to 1, giving 1048, 1047; Continue has the
    // dialog's own 1046.
    EXPECT_EQ(contexts, (std::vector<std::uint16_t>{1046, 1047, 1048, 1048, 1047, 1046}));
}

TEST_F(FitnessTest, UnitsChosenInThePreconditionApplyToTheTest) {
    subject().UserInfoComplete = 0;
    term.key(tv::kbEnter);
    // The number of Tabs depends on the order and number of fields in the user information dialog
    // and must change with them.
    for (int i = 0; i < 7; ++i)
        term.key(tv::kbTab);          // to the units buttons
    // Up moves the units choice to Metric and Alt-O accepts the dialog, so the next dialog
    // recorded is the equipment one.
    term.key(tv::kbUp).key(Alt('o')); // Metric
    Step(kContinue);
    Look();
    term.key(kCancel);
    Run(cmSitAndReach);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(subject().Metric, 1);
    // The unit variant has to be picked after the precondition has run. Picked when the command
    // starts, the texts would not follow the units just chosen.
    EXPECT_EQ(seen[0].At({5, 4, 50, 5}), "1) Meterstick");
    EXPECT_EQ(seen[1].At({3, 3, 57, 4}), "2) Place meterstick on floor");
}

// ---- Vertical jump below the base height ----

TEST_F(FitnessTest, HighestPointBelowTheBaseGivesAnErrorAndNoPowerIndex) {
    Subject(30, 0, 1, 70);
    // An old result is put in place so that the 0 afterwards proves it was cleared.
    subject().PowerIndexText = " 109.57";
    // 200 is below the base of 220. Both are valid numbers, so the single message comes from the
    // comparison and not from a conversion.
    term.key(tv::kbEnter).text("220").key(tv::kbTab).text("200").key(kContinue);
    Step(tv::kbEnter);
    Run(cmVerticalJump);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_TRUE(seen[0].Shows("Highest point reached is below"));
    EXPECT_EQ(term.bellCount(), 1);
    EXPECT_EQ(subject().PowerIndex, 0);
    // A plain 0, unlike the padded 0.00 of a jump that was computed and came to nothing.
    EXPECT_EQ(subject().PowerIndexText, "0");
    EXPECT_EQ(subject().VerticalJumpText, "0");
    EXPECT_EQ(subject().JumpHighestText, "200") << "kept for the next try";
    EXPECT_EQ(subject().ResultsSaved, 0);
}

TEST_F(FitnessTest, HighestEqualToTheBaseGivesZeroes) {
    Subject(30, 0, 0, 154);
    // Equal heights are not below the base, so the results are shown and not the message.
    term.key(tv::kbEnter).text("90").key(tv::kbTab).text("90").key(kContinue);
    Step(tv::kbEnter);
    Run(cmVerticalJump);
    ASSERT_EQ(seen.size(), 1u);
    // The jump is padded to five columns and the power index to seven, so 0.00 gets one and three
    // extra blanks after the one already in the sentence.
    EXPECT_EQ(seen[0].At({7, 5, 52, 6}), "New User, your vertical jump was  0.00 inches");
    EXPECT_EQ(seen[0].At({13, 6, 45, 7}), "Power Index =    0.00 kg-m/sec.");
}

// ---- The shoulder choice on its own ----

TEST_F(FitnessTest, ShoulderChoiceOnItsOwnStartsOnTheFirstItemsAndGivesGood) {
    // The dialog opens even with incomplete user information, and Continue accepts both groups as
    // they stand.
    subject().UserInfoComplete = 0;
    Step(kContinue);
    Step(tv::kbEnter);
    Run(cmShoulderChoice);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].focus, std::optional<tv::Rect>(tv::Rect(3, 6, 57, 10)));
    // \x07 is the mark drawn in the chosen item. Both groups start on choice 0, which the results
    // turn into Good.
    EXPECT_EQ(seen[0].At({3, 6, 57, 7}), " (\x07) Fingers can touch");
    EXPECT_EQ(seen[0].At({3, 11, 57, 12}), " (\x07) Fingers can touch");
    EXPECT_EQ(seen[1].At({2, 5, 60, 6}), "Right Shoulder Flexibility is Good");
    EXPECT_EQ(seen[1].At({2, 6, 60, 7}), "Left Shoulder Flexibility is Good");
    EXPECT_EQ(subject().ShoulderTestDone, 1);
    EXPECT_EQ(subject().ResultsSaved, 0);
}

TEST_F(FitnessTest, ShoulderChoiceCancelledChangesNothing) {
    // A value other than 0 shows that Cancel leaves the record's choice alone rather than
    // resetting it.
    subject().ShoulderLeftChoice = 1;
    // Down moves the right group to item 1 on the screen only; its value in the record must remain
    // 0.
    term.key(tv::kbDown).key(kCancel);
    Run(cmShoulderChoice);
    EXPECT_EQ(subject().ShoulderRightChoice, 0);
    EXPECT_EQ(subject().ShoulderLeftChoice, 1);
    EXPECT_EQ(subject().ShoulderRightText, "N/A");
    EXPECT_EQ(subject().ShoulderTestDone, 0);
    // Accepting the dialog clears this flag, as the test above shows; Cancel must leave it set.
    EXPECT_EQ(subject().ResultsSaved, 1);
}

// ---- The sequence's own guard ----

// Record fields that do not match the entry dialog's input lines are a programming error,
// caught before the entry dialog is built.
TEST_F(FitnessTest, EntryFieldsThatDoNotMatchTheDialogAreRefused) {
    TSubjectData& s = subject();
    // A field pairs an entry text with the number it is converted to, or with null for plain text.
    // The 1RM dialog wants two numeric lines and then one text line: the first list is two short,
    // the second has a number for the name, and the third adds a fourth field.
    const std::vector<std::vector<EntryField>> wrong = {
        {{&s.OneRmRepsText, &s.OneRmReps}}, // too few
        {{&s.OneRmRepsText, &s.OneRmReps},
         {&s.OneRmWeightText, &s.OneRmWeight},
         {&s.OneRmExerciseName, &s.OneRmValue}}, // converts the name
        {{&s.OneRmRepsText, &s.OneRmReps},
         {&s.OneRmWeightText, &s.OneRmWeight},
         {&s.OneRmExerciseName, nullptr},
         {&s.PushUpText, &s.PushUpCount}}, // too many
    };
    for (const auto& fields : wrong)
        EXPECT_THROW(RunAssessmentSequence(context(), {.texts = OneRmTexts, .fields = fields}),
                     std::logic_error); // a dialog shown would have run out of script
}

} // namespace
} // namespace kestrova::uitest
