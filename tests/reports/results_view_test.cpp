#include "reports/results_view.h"

#include "core/subject_data.h"

#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

using reporttest::FilledSubject;

using Lines = std::vector<std::pair<Bounds, std::string>>;

Lines LinesOf(const DialogContent& page) {
    Lines lines;
    for (const PlacedLine& line : page.lines)
        lines.emplace_back(line.bounds, line.text);
    return lines;
}

TEST(TrainingHeartRate, HeartRateReserveAtSixtyFivePercent) {
    struct Case {
        double age, resting;
        const char* text;
    };
    const Case cases[] = {
        {40, 70, "141.50"}, {30, 60, "144.50"},  {25, 72, "151.95"},
        {20, 0, "130.00"},  {150, 100, "80.50"}, {0.5, 70, "167.18"},
    };
    for (const Case& c : cases) {
        TSubjectData s;
        ResetSubject(s);
        s.Age = c.age;
        s.HeartRate = c.resting;
        ComputeTrainingHeartRate(s);
        EXPECT_NEAR(s.TrainingHeartRate, (220 - c.age - c.resting) * 0.65 + c.resting, 1e-9);
        EXPECT_EQ(s.ExerciseHeartRateText, c.text) << c.age << " " << c.resting;
    }
}

TEST(TrainingHeartRate, AnAgeOfZeroOrLessChangesNothing) {
    for (double age : {0.0, -3.0}) {
        TSubjectData s;
        ResetSubject(s);
        s.Age = age;
        s.HeartRate = 70;
        s.TrainingHeartRate = 12;
        ComputeTrainingHeartRate(s);
        EXPECT_EQ(s.TrainingHeartRate, 12);
        EXPECT_EQ(s.ExerciseHeartRateText, "000");
    }
}

TEST(DisplayStrings, StepTestPulseInFiveCharacters) {
    const std::pair<double, const char*> cases[] = {
        {95, "95.00"}, {9, " 9.00"}, {104, "104.0"}, {100, "100.0"}, {0, " 0.00"}};
    for (const auto& [pulse, text] : cases) {
        TSubjectData s = FilledSubject();
        s.StepTestPulse = pulse;
        ResultDisplayStrings d;
        PrepareResultDisplayStrings(s, d);
        EXPECT_EQ(s.StepTestResultText, text);
        EXPECT_EQ(d.StepTestDisplay, text);
    }
    // Without a step test the text stays as it was.
    TSubjectData s = FilledSubject();
    s.StepTestDone = 0;
    s.StepTestResultText = "N/A";
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    EXPECT_EQ(d.StepTestDisplay, "N/A");
}

TEST(DisplayStrings, CopiesOfTheEnteredTextsAndTheUnitsWord) {
    TSubjectData s = FilledSubject();
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    EXPECT_EQ(d.WalkRunDisplay, "1.75");
    EXPECT_EQ(d.PushUpDisplay, "35");
    EXPECT_EQ(d.SitUpDisplay, "40");
    EXPECT_EQ(d.SitReachDisplay, "17");
    EXPECT_EQ(d.ShouldersDisplay, "Right Shoulder: Fair, Left Shoulder: Poor");
    EXPECT_EQ(s.ShoulderRightText, "Fair");
    EXPECT_EQ(s.ShoulderLeftText, "Poor");

    const std::pair<std::uint8_t, const char*> units[] = {
        {0, "English"}, {1, "Metric"}, {2, "English"}, {255, "English"}};
    for (const auto& [metric, word] : units) {
        s.Metric = metric;
        PrepareResultDisplayStrings(s, d);
        EXPECT_EQ(d.UnitsDisplay, word) << int(metric);
    }
}

TEST(DisplayStrings, ShoulderWordsOnlyAfterTheTestAndOnlyForKnownChoices) {
    TSubjectData s = FilledSubject();
    s.ShoulderTestDone = 0;
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    EXPECT_EQ(d.ShouldersDisplay, "Right Shoulder: N/A, Left Shoulder: N/A");

    // A damaged file: a choice outside 0..2 leaves its word as it was.
    s = FilledSubject();
    s.ShoulderRightText = "Good";
    s.ShoulderRightChoice = 9;
    s.ShoulderLeftChoice = 0;
    PrepareResultDisplayStrings(s, d);
    EXPECT_EQ(d.ShouldersDisplay, "Right Shoulder: Good, Left Shoulder: Good");
    EXPECT_EQ(s.ShoulderRightText, "Good");
}

TEST(DisplayStrings, ResultsThatAreNotNumbersReadNotAvailable) {
    TSubjectData s = FilledSubject();
    s.Vo2AbsoluteText = "";
    s.Vo2RelativeText = "3.07";
    s.VerticalJumpText = "12a";
    s.PowerIndexText = "  7";
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    EXPECT_EQ(s.Vo2AbsoluteText, "N/A");
    EXPECT_EQ(s.Vo2RelativeText, "3.07");
    EXPECT_EQ(s.VerticalJumpText, "N/A");
    EXPECT_EQ(s.PowerIndexText, "  7");
    EXPECT_EQ(s.OneRmResultText, "185.0");
    EXPECT_EQ(s.OneRmExerciseName, "Bench Press");

    // No maximum estimated: "ERROR" replaced, and the exercise name with it.
    s.OneRmResultText = "ERROR";
    PrepareResultDisplayStrings(s, d);
    EXPECT_EQ(s.OneRmResultText, "N/A");
    EXPECT_EQ(s.OneRmExerciseName, "N/A");
}

TEST(DisplayStrings, TouchNeitherResultsSavedNorTheOtherFlags) {
    TSubjectData s = FilledSubject();
    s.ResultsSaved = 1;
    s.HaveResults = 1;
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    EXPECT_EQ(s.ResultsSaved, 1);
    EXPECT_EQ(s.HaveResults, 1);
    EXPECT_EQ(s.StepTestDone, 1);
}

TEST(ResultsPages, PageOneOfAFilledSubjectInEnglishUnits) {
    TSubjectData s = FilledSubject();
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    const DialogContent page = BuildResultsPage1(s, d);
    EXPECT_EQ(page.dialog.title, "Fitness Test Results");
    EXPECT_EQ(page.dialog.bounds, (Bounds{0, 0, 80, 23}));
    EXPECT_EQ(page.dialog.helpCtx, 1024);
    const Lines expected = {
        {{2, 2, 60, 3}, "Dana Whitfield, Fitness Test Results from 03/07/2026"},
        {{8, 4, 28, 5}, "Bodyweight: 150"},
        {{30, 4, 49, 5}, "Resting Pulse: 60"},
        {{51, 4, 78, 5}, "Training Heart Rate: 144.50"},
        {{8, 5, 23, 6}, "BMI: 22.15"},
        {{25, 5, 49, 6}, "Waist/Hip Ratio:  0.80"},
        {{51, 5, 78, 6}, "Measurements in: English"},
        {{26, 6, 41, 7}, "Strength Tests:"},
        {{8, 7, 28, 8}, "Push-Up Test: 35"},
        {{48, 7, 68, 8}, "Sit-Up Test: 40"},
        {{26, 9, 47, 10}, "Cardiovascular Tests:"},
        {{8, 10, 40, 11}, "Step Test Result: 95.00"},
        {{48, 10, 75, 11}, "Walk/Run (in miles): 1.75"},
        {{26, 12, 44, 13}, "Flexibility Tests:"},
        {{8, 13, 40, 14}, "Sit and Reach (in inches): 17"},
        {{8, 14, 70, 15}, "Shoulders: Right Shoulder: Fair, Left Shoulder: Poor"},
        {{26, 16, 46, 17}, "Body Fat Estimation:"},
        {{41, 17, 65, 18}, "Lean Body Weight: 122.70"},
        {{8, 17, 40, 18}, "Body Fat % = 18.20"},
        {{20, 18, 55, 19}, "Ideal Bodyweight (at 15%): 144.35"},
    };
    EXPECT_EQ(LinesOf(page), expected);
    ASSERT_EQ(page.dialog.controls.size(), 1u);
    const ControlData& button = page.dialog.controls[0];
    EXPECT_EQ(button.kind, ControlKind::Button);
    EXPECT_EQ(button.bounds, (Bounds{28, 20, 42, 22}));
    EXPECT_EQ(button.text, "~C~ontinue");
    EXPECT_EQ(button.action, ButtonAction::Ok);
    EXPECT_FALSE(button.isDefault);
}

TEST(ResultsPages, MetricLabelsOnBothPages) {
    TSubjectData s = FilledSubject();
    s.Metric = 1;
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    const Lines page1 = LinesOf(BuildResultsPage1(s, d));
    const Lines page2 = LinesOf(BuildResultsPage2(s));
    auto has = [](const Lines& lines, Bounds b, const std::string& text) {
        return std::find(lines.begin(), lines.end(), std::make_pair(b, text)) != lines.end();
    };
    EXPECT_TRUE(has(page1, {51, 5, 78, 6}, "Measurements in: Metric"));
    EXPECT_TRUE(has(page1, {48, 10, 75, 11}, "Walk/Run (in kilometers): 1.75"));
    EXPECT_TRUE(has(page1, {8, 13, 50, 14}, "Sit and Reach (in centimeters): 17"));
    EXPECT_TRUE(has(page2, {1, 8, 32, 9}, "Vertical Jump (centimeters):"));
    EXPECT_TRUE(has(page2, {5, 14, 25, 15}, "Result (kilograms):"));
    EXPECT_EQ(page1.size(), 20u);
    EXPECT_EQ(page2.size(), 16u);

    // A damaged units flag: English labels.
    s.Metric = 7;
    PrepareResultDisplayStrings(s, d);
    EXPECT_TRUE(
        has(LinesOf(BuildResultsPage1(s, d)), {8, 13, 40, 14}, "Sit and Reach (in inches): 17"));
    EXPECT_TRUE(has(LinesOf(BuildResultsPage2(s)), {1, 8, 26, 9}, "Vertical Jump (inches):"));
}

TEST(ResultsPages, PageTwoOfAFilledSubjectInEnglishUnits) {
    TSubjectData s = FilledSubject();
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    const DialogContent page = BuildResultsPage2(s);
    EXPECT_EQ(page.dialog.title, "Kestrova Results");
    EXPECT_EQ(page.dialog.bounds, (Bounds{0, 0, 80, 23}));
    EXPECT_EQ(page.dialog.helpCtx, 1024);
    const Lines expected = {
        {{21, 1, 42, 2}, "Dana Whitfield"},
        {{21, 2, 42, 3}, "03/07/2026 Page 2"},
        {{1, 4, 29, 5}, "Oxygen Consumption:"},
        {{5, 5, 26, 6}, "Absolute (ml/kg-min):"},
        {{27, 5, 33, 6}, "45.12"},
        {{5, 6, 25, 7}, "Relative (L/min):"},
        {{27, 6, 33, 7}, "3.07"},
        {{1, 8, 26, 9}, "Vertical Jump (inches):"},
        {{34, 8, 40, 9}, "20.00"},
        {{1, 10, 25, 11}, "Power Index (kg-m/sec):"},
        {{27, 10, 33, 11}, "98.76"},
        {{1, 12, 29, 13}, "One Repition Max Estimate:"},
        {{5, 13, 15, 14}, "Exercise:"},
        {{27, 13, 53, 14}, "Bench Press"},
        {{5, 14, 25, 15}, "Result (pounds):"},
        {{27, 14, 33, 15}, "185.0"},
    };
    EXPECT_EQ(LinesOf(page), expected);
    ASSERT_EQ(page.dialog.controls.size(), 2u);
    EXPECT_EQ(page.dialog.controls[0].bounds, (Bounds{37, 18, 50, 20}));
    EXPECT_EQ(page.dialog.controls[0].text, "~N~ext Page");
    EXPECT_EQ(page.dialog.controls[0].action, ButtonAction::Ok);
    EXPECT_EQ(page.dialog.controls[1].bounds, (Bounds{51, 18, 63, 20}));
    EXPECT_EQ(page.dialog.controls[1].text, "~C~ancel");
    EXPECT_EQ(page.dialog.controls[1].action, ButtonAction::Cancel);
    EXPECT_FALSE(page.dialog.controls[0].isDefault || page.dialog.controls[1].isDefault);
}

TEST(ResultsPages, RightAfterNewUser) {
    TSubjectData s;
    ResetSubject(s);
    s.BmiText = "N/A";
    s.WaistHipRatioText = "N/A";
    ResultDisplayStrings d;
    PrepareResultDisplayStrings(s, d);
    const Lines page1 = LinesOf(BuildResultsPage1(s, d));
    EXPECT_EQ(page1[0].second, "New User, Fitness Test Results from never");
    EXPECT_EQ(page1[3].second, "Training Heart Rate: 000");
    EXPECT_EQ(page1[4].second, "BMI: N/A");
    EXPECT_EQ(page1[5].second, "Waist/Hip Ratio: N/A");
    EXPECT_EQ(page1[11].second, "Step Test Result: N/A");
    EXPECT_EQ(page1[15].second, "Shoulders: Right Shoulder: N/A, Left Shoulder: N/A");
    const Lines page2 = LinesOf(BuildResultsPage2(s));
    EXPECT_EQ(page2[13].second, "N/A");
    EXPECT_EQ(page2[15].second, "N/A");
    EXPECT_EQ(page2[4].second, "0");
}

} // namespace
} // namespace kestrova
