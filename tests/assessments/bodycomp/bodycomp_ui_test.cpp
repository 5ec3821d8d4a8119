// The body composition commands through the headless terminal: each estimate from its
// menu item to the body-fat results, the circumference dialog, the precondition that ends
// the tape-measure and circumference commands, Cancel, entries that are not numbers,
// invalid results, and the BMI and waist/hip ratio messages.
#include "support/assessment_fixture.h"

#include "assessments/assessment_sequence.h"
#include "assessments/bodycomp/body_fat_results.h"
#include "assessments/bodycomp/circumference.h"
#include "assessments/bodycomp/female_tape.h"
#include "core/commands.h"

namespace kestrova::uitest {
namespace {

// Needed where Enter does not press OK, as in the skinfold dialog, which has no default button.
constexpr tv::KeyCode kOk = 0x1800; // Alt-O: every dialog here has "~O~K" or "~O~k"
const tv::Rect kResults{10, 3, 73, 22};
// The OK button of the results, which holds the focus when they open, so a single Enter closes
// them.
const tv::Rect kResultsFocus{30, 15, 40, 17};

std::vector<std::pair<Place, std::string>> ClassRows(const BodyFatClassRows& rows) {
    std::vector<std::pair<Place, std::string>> lines;
    for (int i = 0; i < 5; ++i)
        lines.push_back({{15, 7 + i, 50, 8 + i}, std::string(rows[static_cast<std::size_t>(i)])});
    return lines;
}

// Builds the expected results for a subject still called New User with an ideal body fat of 14.
// The numbers come in as formatted text, padding included, so a lean weight of zero has to be
// passed as " 0.00". The ideal weight follows from the lean one: 103.16 / 0.86 = 119.95.
ExpectDialog ResultsDialog(const std::string& percent, const std::string& lean,
                           const std::string& ideal, const BodyFatClassRows& rows) {
    return {"Results", kResults, kResultsFocus, 1041,
            Join({{{2, 1, 55, 2}, "New User, Your Body Fat Percentage is " + percent + "."},
                  {{2, 2, 55, 3}, "Your Lean Body Weight is " + lean + "."},
                  {{2, 3, 63, 4}, "Your Ideal Body Weight (at 14% Body fat) is " + ideal + "."},
                  {{15, 5, 50, 6}, "Body Fat%          Classification"},
                  {{15, 6, 50, 7}, std::string(34, '-')}},
                 ClassRows(rows))};
}

std::vector<MenuCase> EstimateCases() {
    const tv::KeyCode tab = tv::kbTab, enter = tv::kbEnter;
    // Outer bounds of the three entry dialogs; both units of measure use the same ones.
    const tv::Rect female{20, 4, 75, 19}, male{20, 6, 70, 19}, skinfold{6, 1, 70, 21};
    // clang-format off
    return {
        {"woman, inches, not athletic", {30, 1, 0, 130}, {'b', 't'},
         {Typed("28", {tab, '2', '0', tab, '9', enter}), {enter}},
         {{"Female Measurements", female, {10, 3, 18, 4}, 1035,
           {{{2, 2, 39, 3}, " Abdomen (in inches)"}, {{10, 3, 18, 4}, " 00.0"},
            // Its bounds run under the activity label, inserted later.
            {{2, 5, 33, 6}, " Right Thigh (in inches)"}, {{10, 6, 18, 7}, " 00.0"},
            {{2, 8, 37, 9}, " Right Forearm (in inches)"},
            {{33, 5, 48, 6}, " Activity Level"},
            {{33, 6, 51, 7}, " (\x07) Not Athletic"}, {{33, 7, 51, 8}, " ( ) AThletic"}}},
          ResultsDialog("20.65", "103.16", "119.95", kWomenBodyFatRows)}},
        {"woman, centimeters, athletic", {30, 1, 1, 59}, {'b', 't'},
         {Typed("71.1", {tab, '5', '0', '.', '8', tab, '2', '2', '.', '9', tv::kbAltA, enter}),
          {enter}},
         {{"Female Measurements", female, {10, 3, 18, 4}, 1035,
           {{{2, 2, 33, 3}, " Abdomen (in centimeters)"},
            {{2, 5, 32, 6}, " Right Thigh (in centimeters)"},
            {{2, 8, 33, 9}, " Right Forearm (in centimeters)"},
            {{33, 5, 51, 6}, " Activity Level"}}},
          ResultsDialog("16.57", "49.22", "57.24", kWomenBodyFatRows)}},
        {"man, inches", {30, 0, 0, 180}, {'b', 't'},
         {Typed("34", {enter}), {enter}},
         {{"Male Measurements", male, {10, 5, 18, 6}, 1037,
           {{{2, 4, 50, 5}, " Waist Measurement (in inches, at umbilicus)"},
            {{10, 5, 18, 6}, " 000.0"}}},
          ResultsDialog("17.73", "148.08", "172.19", kMenBodyFatRows)}},
        {"man, centimeters", {30, 0, 1, 80}, {'b', 't'},
         {Typed("90", {enter}), {enter}},
         {{"Male Measurements", male, {10, 5, 18, 6}, 1037,
           // The label's bounds leave no room for its last character.
           {{{2, 4, 50, 5}, " Waist Measurement (in centimeters, at umbilicus"}}},
          ResultsDialog("21.64", "62.69", "72.89", kMenBodyFatRows)}},
        {"skinfolds, woman of 30", {30, 1, 0, 140}, {'b', 's'},
         // No default button: Enter leaves the dialog open.
         {Typed("30", {tab, '2', '5', tab, '1', '8', tab, '2', '0', enter, kOk}), {enter}},
         {{"Skinfold Measurements", skinfold, {17, 7, 23, 8}, 1019,
           {{{11, 4, 53, 5}, "Enter skinfold measurements in millimeters"},
            {{16, 6, 22, 7}, " Thigh"}, {{17, 7, 23, 8}, " 00.0"},
            {{35, 6, 43, 7}, " Triceps"}, {{16, 9, 24, 10}, " Abdomen"},
            {{35, 9, 46, 10}, " Suprailiac"}}},
          ResultsDialog("26.17", "103.36", "120.19", kWomenBodyFatRows)}},
        {"skinfolds at 0, man of 25", {25, 0, 0, 180}, {'b', 's'},
         {{kOk}, {enter}},
         {{"Skinfold Measurements", skinfold, {17, 7, 23, 8}, 1019},
          // No percentage is refused; the lean body weight is the previous one.
          ResultsDialog("-1.80", " 0.00", " 0.00", kMenBodyFatRows)}},
    };
    // clang-format on
}

TEST_F(FitnessTest, EachEstimateFromItsMenuItemToItsResults) {
    for (const MenuCase& c : EstimateCases()) {
        SCOPED_TRACE(c.name);
        RunMenuCase(c);
        // The two texts agree because these percentages have at most six characters; a longer one
        // would be cut in the kept text.
        EXPECT_EQ(subject().BodyFatPercentText, subject().BodyFatPercentDisplay.view());
        // No case may pass through an error message on its way, not even the negative skinfold
        // percentage.
        EXPECT_EQ(term.bellCount(), 0);
    }
}

TEST_F(FitnessTest, EstimatesStoreTheirNumbersAndTheKeptTexts) {
    // Age 30, a woman, inches and pounds, 130 pounds. The second estimate below keeps the sex and
    // the units and changes the weight.
    Subject(30, 1, 0, 130);
    term.text("28").key(tv::kbTab).text("20").key(tv::kbTab).text("9");
    // The first Enter presses OK in the entry dialog, the second closes the results. The whole
    // script is queued before Run, which returns once the command has ended.
    term.key(tv::kbEnter).key(tv::kbEnter);
    Run(cmTapeMeasure);
    // The text is stored as typed, without the leading blank that the dialog shows in front of it.
    EXPECT_EQ(subject().FemaleAbdomenText, "28");
    EXPECT_EQ(subject().FemaleThigh, 20);
    EXPECT_NEAR(subject().FemaleConstantC, 38.79, 1e-9);
    // The percentage is already rounded to two decimals by the figures it is built from, so the
    // lean weight is 130 * (1 - 0.2065) = 103.155, shown as 103.16.
    EXPECT_NEAR(subject().FemaleBodyFatPercent, 20.65, 1e-9);
    EXPECT_EQ(subject().BodyFatPercentText, "20.65");
    EXPECT_EQ(subject().LeanBodyWeightText, "103.16");
    EXPECT_EQ(subject().IdealBodyWeightText, "119.95");
    EXPECT_EQ(subject().BodyFatConvertCode, 0);

    // The skinfold estimate that follows replaces the kept texts.
    term.text("30").key(tv::kbTab).text("25").key(tv::kbTab).text("18").key(tv::kbTab);
    // Tab goes down the left column before the right one: thigh 30, abdomen 25, triceps 18,
    // suprailiac 20.
    term.text("20").key(kOk).key(tv::kbEnter);
    subject().Age = 30;
    subject().BodyWeight = 140;
    Run(cmSkinCalipers);
    EXPECT_EQ(subject().SkinfoldTricepsText, "18");
    EXPECT_EQ(subject().SkinfoldSuprailiac, 20);
    // The number keeps its full precision; rounding happens in the texts. 103.36312 / 0.86 gives
    // the 120.19 below.
    EXPECT_NEAR(subject().SkinfoldLeanWeight, 103.36312, 1e-9);
    EXPECT_EQ(subject().BodyFatPercentText, "26.17");
    EXPECT_EQ(subject().IdealBodyWeightText, "120.19");
}

TEST_F(FitnessTest, IdealBodyFatOf100GivesNoIdealBodyWeight) {
    Subject(30, 0, 0, 180);
    // The division uses the number, so the text is set with it to keep the sentence in the results
    // in agreement.
    subject().IdealBodyFat = 100;
    subject().IdealBodyFatText = "100";
    term.text("34").key(tv::kbEnter);
    // The entry dialog was answered without being recorded, so the results are the single entry in
    // seen.
    Step(tv::kbEnter);
    Run(cmTapeMeasure);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].At({2, 3, 63, 4}), "Your Ideal Body Weight (at 100% Body fat) is N/A.");
    EXPECT_EQ(subject().IdealBodyWeight, 0);
    EXPECT_EQ(subject().IdealBodyWeightText, "N/A");
}

TEST_F(FitnessTest, DamagedSexChoiceOrUserInfoFlagPicksNoTapeMeasureEstimate) {
    struct Case {
        std::uint16_t sex;
        std::uint8_t userInfoComplete;
    };
    // Sex 2 is neither man nor woman, and a flag of 2 or 255 is neither incomplete (0) nor
    // complete (1). The command compares with exact values, so neither the precondition message
    // nor an estimate starts. This is stricter than BodyFatClassRowsFor, which takes any value but
    // 0 as a woman.
    for (const Case c : {Case{2, 1}, Case{0, 2}, Case{1, 2}, Case{0, 255}}) {
        SCOPED_TRACE(testing::Message() << c.sex << " " << int{c.userInfoComplete});
        subject().SexChoice = c.sex;
        subject().UserInfoComplete = c.userInfoComplete;
        subject().ResultsSaved = 1;
        seen.clear();
        Run(cmTapeMeasure); // a dialog or a box would have run out of script
        EXPECT_TRUE(seen.empty());
        // The flag is cleared even though no estimate was chosen, so clearing it does not depend
        // on reaching a dialog.
        EXPECT_EQ(subject().ResultsSaved, 0);
    }
}

// ---- Circumferences ----

TEST_F(FitnessTest, CircumferencesFromTheMenuNeckFirstAndNoResults) {
    for (const bool byShortcut : {false, true}) {
        SCOPED_TRACE(byShortcut ? "Alt-M" : "menu");
        // Both routes run on one fixture, so the subject is reset to keep the first round's
        // numbers from satisfying the second round's checks.
        ResetSubject(subject());
        // Without the completed user information the command would end before its dialog opens.
        subject().UserInfoComplete = 1;
        subject().ResultsSaved = 1;
        seen.clear();
        if (byShortcut)
            term.key(tv::kbAltM);
        else
            term.key(Alt('t')).key('m');
        Look();
        term.text("15").key(tv::kbTab).text("13").key(tv::kbTab).text("12.5");
        // From the left upper arm, four Tabs pass the three fields in between and land on the
        // waist.
        for (int i = 0; i < 4; ++i)
            term.key(tv::kbTab);
        term.text("32").key(tv::kbTab).text("38").key(kOk); // waist, hips
        // The script holds no key for a further dialog, so a results box after OK would run out of
        // input.
        RunFromMenu();
        ExpectDialogsSeen({{"Circumference Measurements",
                            {20, 1, 60, 20},
                            {20, 3, 28, 4},
                            1020,
                            {{{2, 3, 20, 4}, " Neck:"},
                             {{20, 3, 28, 4}, " 00.00"},
                             {{2, 4, 20, 5}, " Right Upper Arm:"},
                             {{2, 9, 20, 10}, " Waist:"},
                             {{2, 14, 20, 15}, " Left Calf:"},
                             {{20, 14, 28, 15}, " 00.00"}}}});
        EXPECT_EQ(subject().CircNeckText, "15");
        EXPECT_EQ(subject().CircNeck, 15);
        EXPECT_EQ(subject().CircRightUpperArm, 13);
        EXPECT_EQ(subject().CircLeftUpperArm, 12.5);
        EXPECT_EQ(subject().CircWaist, 32);
        EXPECT_EQ(subject().CircHips, 38);
        // A field that was skipped is converted too: its stored text 00.00 gives 0.
        EXPECT_EQ(subject().CircLeftCalf, 0);
        EXPECT_EQ(subject().CircConvertCode, 0);
        EXPECT_EQ(subject().ResultsSaved, 0);
    }
}

TEST_F(FitnessTest, CircumferenceLettersInTheChestComeBackWithEveryTextAsEntered) {
    // Conversion goes in field order and stops at the first text that is not a number, so this
    // value shows how far the failing pass came.
    subject().CircWaist = 7; // after the chest: not converted in the failing pass
    double chestMeanwhile = -1, waistMeanwhile = -1, neckMeanwhile = -1;
    std::int16_t codeMeanwhile = 0;
    term.text("15").key(tv::kbTab).text("13");
    // Four Tabs from the right upper arm reach the chest, one field before the waist.
    for (int i = 0; i < 4; ++i)
        term.key(tv::kbTab);
    term.text("4b").key(tv::kbTab).text("32").key(kOk); // chest, waist
    // Runs while the message is on the screen, after the failed pass and before the next one
    // overwrites the fields. After Run, these values would be gone.
    term.checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
        chestMeanwhile = subject().CircChest;
        waistMeanwhile = subject().CircWaist;
        neckMeanwhile = subject().CircNeck;
        codeMeanwhile = subject().CircConvertCode;
    });
    Step(tv::kbEnter); // the message
    Look();            // the dialog again
    // OK has already stored the letters as the chest text, so leaving the dialog with Cancel does
    // not get rid of them. The loop goes on until every text converts.
    term.key(kCancel); // Cancel converts the same letters: the message again
    Step(tv::kbEnter);
    // The dialog opens a third time with the focus on the neck; five Tabs lead to the chest. This
    // opening is not recorded, which is why seen ends with the second message.
    for (int i = 0; i < 5; ++i)
        term.key(tv::kbTab);
    term.text("40").key(kOk);
    Run(cmCircumference);

    ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(Titles());
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_TRUE(seen[0].Shows("Enter all numbers using real"));
    EXPECT_EQ(seen[1].title, "Circumference Measurements");
    EXPECT_EQ(seen[1].At({20, 3, 28, 4}), " 15");
    EXPECT_EQ(seen[1].At({20, 4, 28, 5}), " 13");
    EXPECT_EQ(seen[1].At({20, 8, 28, 9}), " 4b");
    EXPECT_EQ(seen[1].At({20, 9, 28, 10}), " 32");
    EXPECT_EQ(seen[2].title, "Error");
    EXPECT_EQ(neckMeanwhile, 15);
    // The failed text leaves 0 in its own number, while the neck before it has its new value and
    // the waist after it keeps the old one.
    EXPECT_EQ(chestMeanwhile, 0);
    EXPECT_EQ(waistMeanwhile, 7);
    // The code is the position of the first character that does not fit: the b in 4b is the
    // second.
    EXPECT_EQ(codeMeanwhile, 2);
    EXPECT_EQ(term.bellCount(), 2);
    EXPECT_EQ(subject().CircChest, 40);
    // The waist was not typed again. Its text from the first pass was kept and is converted now
    // that the chest no longer stops the pass.
    EXPECT_EQ(subject().CircWaist, 32);
    EXPECT_EQ(subject().CircConvertCode, 0);
}

// ---- The precondition ----

TEST_F(FitnessTest, TapeMeasureAndCircumferencesEndAfterTheUserInformation) {
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {cmTapeMeasure, 0}, {cmTapeMeasure, 1}, {cmCircumference, 0}};
    for (const auto& [command, sex] : cases) {
        SCOPED_TRACE(command);
        // Has to be set again in each round, because the user information dialog sets it to 1 even
        // when it is cancelled.
        subject().UserInfoComplete = 0;
        subject().ResultsSaved = 1;
        subject().SexChoice = sex;
        seen.clear();
        Step(tv::kbEnter); // the message
        Step(kCancel);     // the user information dialog: Cancel still completes it
        Run(command);      // no further dialog: the script has no keys for one
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].title, "Error");
        EXPECT_TRUE(seen[0].Shows("The User Information Box must be"));
        EXPECT_EQ(seen[1].title, "Kestrova");
        EXPECT_EQ(subject().UserInfoComplete, 1);
        EXPECT_EQ(subject().ResultsSaved, 0);
    }
}

// Unlike the two commands above, this one continues with its own dialog once the user information
// is complete, so the script needs a third key to cancel it.
TEST_F(FitnessTest, SkinCalipersGoOnAfterTheUserInformation) {
    subject().UserInfoComplete = 0;
    subject().ResultsSaved = 1;
    Step(tv::kbEnter);
    Step(kCancel);
    Step(kCancel);
    Run(cmSkinCalipers);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_EQ(seen[1].title, "Kestrova");
    EXPECT_EQ(seen[2].title, "Skinfold Measurements");
    EXPECT_EQ(subject().ResultsSaved, 0);
}

// ---- Cancel ----

TEST_F(FitnessTest, CancelledTapeMeasureRestoresTheKeptTextsFromTheLastResults) {
    for (const std::uint16_t sex : {std::uint16_t{0}, std::uint16_t{1}}) {
        SCOPED_TRACE(sex);
        ResetSubject(subject());
        subject().UserInfoComplete = 1;
        subject().ResultsSaved = 1;
        // Comes after ResetSubject, which would wipe these values. The weight is not zero, yet the
        // lean text below reads N/A, so it was restored and not calculated.
        Subject(30, sex, 0, 150);
        seen.clear();
        // Typed but never confirmed, so 33 must not reach the stored texts.
        term.text("33");
        Step(kCancel);
        Run(cmTapeMeasure);
        ASSERT_EQ(seen.size(), 1u) << ::testing::PrintToString(Titles());
        EXPECT_EQ(subject().BodyFatPercentText, "N/A") << "the display texts after New User";
        EXPECT_EQ(subject().LeanBodyWeightText, "N/A");
        EXPECT_EQ(subject().ResultsSaved, 0);
        EXPECT_EQ(term.bellCount(), 0);
    }
    // The estimate still ran on the stored texts.
    EXPECT_EQ(subject().FemaleAbdomenText, "00.0");
    // Holds for the last round, the woman. With all three texts at zero the sum is 26.74 + 29.13 -
    // 25.86 - 19.6 = 10.41, which is positive and so gives no invalid result message.
    EXPECT_NEAR(subject().FemaleBodyFatPercent, 26.74 + 29.13 - 25.86 - 19.6, 1e-9);
}

TEST_F(FitnessTest, CancelledSkinfoldsLeaveTheKeptTextsButStillEstimate) {
    Subject(25, 0, 0, 180);
    term.text("12");
    Step(kCancel);
    Run(cmSkinCalipers);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(subject().SkinfoldThighText, "00.0");
    EXPECT_NEAR(subject().SkinfoldBodyFatPercent, -1.80252, 1e-9);
    // The kept texts still read 000 as after a reset. A cancelled tape measure would have copied
    // N/A from the display texts here.
    EXPECT_EQ(subject().BodyFatPercentText, "000");
    EXPECT_EQ(subject().LeanBodyWeightText, "000");
    EXPECT_EQ(subject().ResultsSaved, 0);
}

TEST_F(FitnessTest, CancelledCircumferencesConvertTheUnchangedTexts) {
    // A number that disagrees with its text 00.00: it turns to 0 only if the conversion runs after
    // Cancel.
    subject().CircNeck = 5;
    term.text("15");
    Step(kCancel);
    Run(cmCircumference);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(subject().CircNeckText, "00.00");
    EXPECT_EQ(subject().CircNeck, 0);
    EXPECT_EQ(subject().ResultsSaved, 0);
}

// ---- Entries that are not numbers, invalid results ----

TEST_F(FitnessTest, FemaleLettersInTheThighLeaveTheForearmUnconvertedInThatPass) {
    Subject(30, 1, 0, 130);
    // The forearm is converted last, so the old 7 survives a pass that stops at the thigh,
    // although 9 was already typed.
    subject().FemaleForearm = 7;
    double abdomenMeanwhile = -1, thighMeanwhile = -1, forearmMeanwhile = -1;
    term.text("28").key(tv::kbTab).text("2o").key(tv::kbTab).text("9").key(tv::kbEnter);
    term.checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
        abdomenMeanwhile = subject().FemaleAbdomen;
        thighMeanwhile = subject().FemaleThigh;
        forearmMeanwhile = subject().FemaleForearm;
    });
    Step(tv::kbEnter); // the message
    Look();            // the dialog again, holding the letters
    // One Tab moves from the abdomen to the thigh. The first Enter confirms the dialog, the second
    // closes the results, which are not recorded.
    term.key(tv::kbTab).text("20").key(tv::kbEnter).key(tv::kbEnter);
    Run(cmTapeMeasure);
    ASSERT_EQ(seen.size(), 2u) << ::testing::PrintToString(Titles());
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_EQ(seen[1].At({10, 6, 18, 7}), " 2o");
    EXPECT_EQ(abdomenMeanwhile, 28);
    EXPECT_EQ(thighMeanwhile, 0);
    EXPECT_EQ(forearmMeanwhile, 7);
    EXPECT_EQ(term.bellCount(), 1);
    // The same result as with 28, 20 and 9 typed correctly at once, so the abdomen and the forearm
    // kept their texts through the failed pass.
    EXPECT_EQ(subject().BodyFatPercentText, "20.65");
}

TEST_F(FitnessTest, MaleNegativeResultAsksAgainAndCancelRestoresQuietly) {
    Subject(30, 0, 1, 80);
    // Display texts from earlier results, different from the N/A of a new user, so that the
    // restore after Cancel can be recognised.
    subject().BodyFatPercentDisplay = "18.46";
    subject().LeanBodyWeightDisplay = "140.50";
    // Read as centimeters, 34 is a waist of little more than 13 inches, which gives a percentage
    // below zero.
    term.text("34").key(tv::kbEnter); // inches while metric units are set
    Step(tv::kbEnter);                // the message
    Look();                           // the dialog again
    term.key(kCancel);                // no message after Cancel
    Run(cmTapeMeasure);
    ASSERT_EQ(seen.size(), 2u) << ::testing::PrintToString(Titles());
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_TRUE(seen[0].Shows("Invalid result, make sure data"));
    EXPECT_EQ(seen[1].title, "Male Measurements");
    EXPECT_EQ(seen[1].At({10, 5, 18, 6}), " 34");
    EXPECT_EQ(term.bellCount(), 1);
    // The negative number stays on the subject; Cancel restores the kept texts and not the
    // numbers.
    EXPECT_LT(subject().MaleBodyFatPercent, 0);
    EXPECT_EQ(subject().BodyFatPercentText, "18.46");
    EXPECT_EQ(subject().LeanBodyWeightText, "140.50");
}

TEST_F(FitnessTest, MaleWaistOutOfScaleIsAnInvalidResult) {
    Subject(30, 0, 0, 180);
    // A valid number, so the message is about the result and not about the entry.
    term.text("1e38").key(tv::kbEnter);
    Step(tv::kbEnter);
    // The reopened dialog is cancelled without being recorded, which leaves the message as the
    // single entry in seen.
    term.key(kCancel);
    Run(cmTapeMeasure);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].Shows("Invalid result, make sure data"));
    // Zero would not count as negative, so a result out of scale has to reach the message by its
    // own check, with both numbers stored as 0.
    EXPECT_EQ(subject().MaleBodyFatPercent, 0);
    EXPECT_EQ(subject().MaleLeanWeight, 0);
}

TEST_F(FitnessTest, FemaleNegativeResultIsReportedAfterCancelToo) {
    Subject(30, 1, 0, 130);
    // Three proper numbers whose combination gives a percentage below zero.
    term.text("20").key(tv::kbTab).text("14").key(tv::kbTab).text("12").key(tv::kbEnter);
    Step(tv::kbEnter); // the message
    Look();            // the dialog again
    term.key(kCancel);
    // Cancel leaves the stored texts alone, so the estimate is negative again and is reported
    // again. The man's estimate ends quietly at this point, so the two loops must not be merged
    // without keeping that difference.
    Step(tv::kbEnter); // the message once more, then the loop ends
    Run(cmTapeMeasure);
    ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(Titles());
    EXPECT_TRUE(seen[0].Shows("Invalid result, make sure data"));
    EXPECT_EQ(seen[1].title, "Female Measurements");
    EXPECT_TRUE(seen[2].Shows("Invalid result, make sure data"));
    EXPECT_EQ(term.bellCount(), 2);
    EXPECT_EQ(subject().BodyFatPercentText, "N/A");
}

// ---- BMI and waist/hip ratio ----

TEST_F(FitnessTest, AfterNewUserBothMeasuresReportNotCalculated) {
    subject().BodyWeight = 0;
    subject().Height = 0;
    // Both answers are queued first, since each call below waits in its message box until a key
    // closes it.
    Step(tv::kbEnter);
    Step(tv::kbEnter);
    ComputeBmi(context());
    ComputeWaistHipRatio(context());
    // Proves that each call used up exactly its share of the two keys.
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Error");
    EXPECT_TRUE(seen[0].Shows("BMI not calculated"));
    EXPECT_TRUE(seen[1].Shows("Waist Hip Ratio not calculated"));
    EXPECT_EQ(term.bellCount(), 2);
    EXPECT_EQ(subject().BmiText, "N/A");
    EXPECT_EQ(subject().WaistHipRatioText, "N/A");
}

TEST_F(FitnessTest, MeasuresThatCanBeCalculatedShowNoBox) {
    Subject(30, 0, 1, 70);
    subject().Height = 175;
    // The ratio is taken from the texts: the numbers CircWaist and CircHips are not set here, and
    // 32 / 38 still gives 0.84.
    subject().CircWaistText = "32";
    subject().CircHipsText = "38";
    ComputeBmi(context()); // a box would have run out of script
    ComputeWaistHipRatio(context());
    // In metric units the height is in centimeters: 70 / 1.75² = 22.857, rounded to 22.86.
    EXPECT_EQ(subject().BmiText, "22.86");
    EXPECT_EQ(subject().WaistHipRatioText, " 0.84");
    EXPECT_EQ(term.bellCount(), 0);
}

// ---- The sequence's guard ----

TEST_F(FitnessTest, FemaleFieldsWithoutTheActivityChoiceAreRefused) {
    TSubjectData& s = subject();
    // The three measurements are complete; what is left out is the choice of activity level, which
    // FemaleTexts also needs.
    const std::vector<EntryField> noChoice = {{&s.FemaleThighText, &s.FemaleThigh},
                                              {&s.FemaleForearmText, &s.FemaleForearm},
                                              {&s.FemaleAbdomenText, &s.FemaleAbdomen}};
    // No keys are queued, so the sequence has to refuse the fields before it opens a dialog.
    EXPECT_THROW(RunAssessmentSequence(context(), {.texts = FemaleTexts, .fields = noChoice}),
                 std::logic_error);
}

} // namespace
} // namespace kestrova::uitest
