/*
 * Checks the lines, rectangles, buttons and help context of the two results pages built from a
 * subject record. Each test fills or resets a TSubjectData, runs PrepareResults on it, then passes
 * the record together with the prepared values to BuildResultsPage1 or BuildResultsPage2. A change
 * to the record therefore has to come before the preparation. The helpers reduce a page to pairs
 * of bounds and text, which are compared as a whole list or looked up by exact rectangle, so
 * moving a line by one column fails a test just as a changed label does.
 */
#include "reports/results_view.h"

#include "core/subject_data.h"

#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

using reporttest::FilledSubject;

using Lines = std::vector<std::pair<Bounds, std::string>>;

// Keeps the order of page.lines, so comparing the result directly also fixes the order in which
// the page builder adds its lines.
Lines LinesOf(const DialogContent& page) {
    Lines lines;
    for (const PlacedLine& line : page.lines)
        lines.emplace_back(line.bounds, line.text);
    return lines;
}

// The lines in reading order (top to bottom, left to right): the order the views are
// inserted in does not show on the screen.
Lines Sorted(Lines lines) {
    // Orders by top, then left: the line at column 34 of row 8 comes after the one at column 1 of
    // row 8 and before the one at column 1 of row 10. Two lines with the same top left corner
    // would have no fixed order.
    std::ranges::sort(lines, [](const auto& a, const auto& b) {
        return std::pair(a.first.top, a.first.left) < std::pair(b.first.top, b.first.left);
    });
    return lines;
}

// The text placed at bounds, or a note that there is none.
std::string TextAt(const Lines& lines, Bounds at) {
    // The whole rectangle must match, right edge included. A line that was widened gives
    // "<nothing>", which tells a moved line from one with the wrong text.
    for (const auto& [bounds, text] : lines)
        if (bounds == at) return text;
    return "<nothing>";
}

TEST(ResultsPages, PageOneOfAFilledSubjectInEnglishUnits) {
    TSubjectData s = FilledSubject();
    const PreparedResults d = PrepareResults(s);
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
    // Compared unsorted, so the table has to stay in insertion order: on row 17 the lean body
    // weight at column 41 comes before the body fat at column 8.
    EXPECT_EQ(LinesOf(page), expected);
    // The assertion ends the test before controls[0] is read from an empty list.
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
    const PreparedResults d = PrepareResults(s);
    const Lines page1 = LinesOf(BuildResultsPage1(s, d));
    const Lines page2 = LinesOf(BuildResultsPage2(s, d));
    auto has = [](const Lines& lines, Bounds b, const std::string& text) {
        return std::find(lines.begin(), lines.end(), std::make_pair(b, text)) != lines.end();
    };
    EXPECT_TRUE(has(page1, {51, 5, 78, 6}, "Measurements in: Metric"));
    // The text has 30 characters and the rectangle 27 columns: the bounds in the page content are
    // not sized to the text.
    EXPECT_TRUE(has(page1, {48, 10, 75, 11}, "Walk/Run (in kilometers): 1.75"));
    // The rectangle grows with the unit word: the metric text has 34 characters and gets 42
    // columns, where the English line has only 32.
    EXPECT_TRUE(has(page1, {8, 13, 50, 14}, "Sit and Reach (in centimeters): 17"));
    EXPECT_TRUE(has(page2, {1, 8, 32, 9}, "Vertical Jump (centimeters):"));
    EXPECT_TRUE(has(page2, {5, 14, 25, 15}, "Result (kilograms):"));

    // A damaged units flag: English labels.
    s.Metric = 7;
    // Prepared again because d was made while Metric was 1; reusing it would pair the changed
    // record with values from the old flag.
    const PreparedResults damaged = PrepareResults(s);
    EXPECT_TRUE(has(LinesOf(BuildResultsPage1(s, damaged)), {8, 13, 40, 14},
                    "Sit and Reach (in inches): 17"));
    EXPECT_TRUE(
        has(LinesOf(BuildResultsPage2(s, damaged)), {1, 8, 26, 9}, "Vertical Jump (inches):"));
}

TEST(ResultsPages, PageTwoOfAFilledSubjectInEnglishUnits) {
    TSubjectData s = FilledSubject();
    const PreparedResults d = PrepareResults(s);
    const DialogContent page = BuildResultsPage2(s, d);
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
    // Both sides are sorted, so the order of insertion is free here, unlike on page 1. A missing,
    // extra or doubled line still fails, since the lists must have equal length.
    EXPECT_EQ(Sorted(LinesOf(page)), Sorted(expected));
    // The buttons are checked by index, so their order in the list counts as well as their number.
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
    // These two texts are set by hand and appear unchanged behind their labels on page 1; the
    // other values checked come from the reset record.
    s.BmiText = "N/A";
    s.WaistHipRatioText = "N/A";
    const PreparedResults d = PrepareResults(s);
    const Lines page1 = LinesOf(BuildResultsPage1(s, d));
    EXPECT_EQ(TextAt(page1, {2, 2, 60, 3}), "New User, Fitness Test Results from never");
    EXPECT_EQ(TextAt(page1, {51, 4, 78, 5}), "Training Heart Rate: 000");
    EXPECT_EQ(TextAt(page1, {8, 5, 23, 6}), "BMI: N/A");
    EXPECT_EQ(TextAt(page1, {25, 5, 49, 6}), "Waist/Hip Ratio: N/A");
    EXPECT_EQ(TextAt(page1, {8, 10, 40, 11}), "Step Test Result: N/A");
    EXPECT_EQ(TextAt(page1, {8, 14, 70, 15}), "Shoulders: Right Shoulder: N/A, Left Shoulder: N/A");
    const Lines page2 = LinesOf(BuildResultsPage2(s, d));
    EXPECT_EQ(TextAt(page2, {27, 13, 53, 14}), "N/A");
    EXPECT_EQ(TextAt(page2, {27, 14, 33, 15}), "N/A");
    // Empty values do not share one placeholder: this one is "0", the training heart rate is "000"
    // and the exercise is "N/A".
    EXPECT_EQ(TextAt(page2, {27, 5, 33, 6}), "0");
}

} // namespace
} // namespace kestrova
