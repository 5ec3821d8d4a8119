/*
 * Builds the results report of a subject and compares it with the expected text, first line by
 * line and then as the bytes for a printer. The subject goes through PrepareResults, then
 * BuildResultsReport makes the lines, and PrinterBytes joins them with line ends. One test fixes
 * the whole report in English units; the others look only for the lines that change with the units
 * or with an empty subject. The test form skips the first two steps, since its lines are
 * constants.
 */
#include "reports/print_results.h"

#include "assessments/prepare_results.h"
#include "core/subject_data.h"
#include "reports/blank_form.h"
#include "reports/printer.h"
#include "reports/results_view.h"

#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kestrova {
namespace {

using reporttest::FilledSubject;

// Takes the subject as const, so the results are worked out beside the stored data and the same
// subject can be printed again.
std::vector<std::string> Report(const TSubjectData& s) {
    return BuildResultsReport(s, PrepareResults(s));
}

// The order, the blank lines and the blanks inside lines all count: a line of one blank differs
// from an empty line, and "Strength Tests: " ends in a blank. Some figures can be checked by hand:
// the ratio 0.80 is waist 32 over hips 40, and the lean weight 122.70 is 150 less 18.20 percent.
TEST(ResultsReport, EveryLineOfAFilledSubjectInEnglishUnits) {
    const std::vector<std::string> expected = {
        "",
        "                      KESTROVA v4.0.1 RESULTS",
        "",
        "",
        "Dana Whitfield, Kestrova v4.0.1 results from 03/07/2026",
        "Bodyweight: 150  Resting Pulse: 60",
        "",
        "BMI: 22.15    Waist/Hip Ratio:  0.80    Measurements in: English",
        "",
        "Strength Tests: ",
        "  Push-Up Test: 35",
        "  Sit-Up Test: 40",
        "  Vertical Jump (inches): 20.00",
        "  Power Index (kg-m/sec): 98.76",
        "  One Repition Maximum Estimate:",
        "    Exercise: Bench Press",
        "     185.0 Pounds",
        "",
        "Endurance: ",
        "  Step Test: 95.00",
        "  Walk/Run: 1.75 miles",
        "  Oxygen Consumption:",
        "     Absolute: 45.12 ml/kg-min",
        "     Relative: 3.07 L/min",
        "",
        "Flexibility: ",
        "  Sit and Reach: 17 inches",
        "  Shoulders: Right Shoulder: Fair, Left Shoulder: Poor",
        "",
        "Body Fat Estimation: 18.20%",
        "Lean Body Weight: 122.70 pounds,  Exercise heart rate: 144.50",
        "",
        "Circumference Measurements: (inches)",
        "  Neck:            15",
        "  Right Upper Arm: 13.1",
        "  Left Upper Arm:  13.2",
        "  Right Forearm:   11.1",
        "  Left Forearm:    11.2",
        "  Chest:           40",
        "  Waist:           32",
        "  Hips:            40",
        "  Right Thigh:     22.1",
        "  Left Thigh:      22.2",
        "  Right Calf:      15.1",
        "  Left Calf:       15.2",
        "",
        " ",
        " ",
        "           Kestrova v4.0.1",
        " ",
        " ",
        " ",
        "",
        "",
        "",
        "",
        "",
        "",
    };
    EXPECT_EQ(Report(FilledSubject(0)), expected);
}

// Matches whole lines, indentation included, but not their place in the report.
bool Prints(const std::vector<std::string>& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

TEST(ResultsReport, MetricVariantsAndDamagedUnits) {
    struct Case {
        std::uint8_t metric;
        std::string text;
    };
    // The flag 9 shows that labels and formula are chosen by different tests: labels are metric
    // only for 1, the formula for everything but 0. The BMI figures fit a weight of 150 and a
    // height of 69: as pounds and inches 22.15, as kilograms and centimeters 150 / 0.69 squared,
    // about 315.
    const Case cases[] = {
        {1, "BMI: 22.15    Waist/Hip Ratio:  0.80    Measurements in: Metric"},
        {1, "  Vertical Jump (centimeters): 20.00"},
        {1, "     185.0 Kilograms"},
        {1, "  Walk/Run: 1.75 kilometers"},
        {1, "  Sit and Reach: 17 centimeters"},
        {1, "Lean Body Weight: 122.70 kilograms,  Exercise heart rate: 144.50"},
        {1, "Circumference Measurements: (centimeters)"},
        // A units flag from a damaged file prints the English units, while BMI takes the
        // metric formula, as for every flag but 0.
        {9, "BMI: 315.0    Waist/Hip Ratio:  0.80    Measurements in: English"},
        {9, "     185.0 Pounds"},
        {9, "Circumference Measurements: (inches)"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Prints(Report(FilledSubject(c.metric)), c.text))
            << "metric " << int(c.metric) << ": " << c.text;
}

TEST(ResultsReport, RightAfterNewUser) {
    TSubjectData s;
    ResetSubject(s);
    // Both texts are set by hand after the reset, so the lines below do not depend on what the
    // reset leaves in them.
    s.BmiText = "N/A";
    s.WaistHipRatioText = "N/A";
    const auto lines = Report(s);
    // An empty subject prints in two ways: tests not done say N/A, while fields that start as
    // zeros print those zeros as they stand, "000" or "00.00".
    for (const char* line :
         {"    Exercise: N/A", "     N/A Pounds", "  Step Test: N/A",
          "  Shoulders: Right Shoulder: N/A, Left Shoulder: N/A", "Body Fat Estimation: 000%",
          "Lean Body Weight: 000 pounds,  Exercise heart rate: 000", "  Neck:            00.00"})
        EXPECT_TRUE(Prints(lines, line)) << line;
}

TEST(ResultsReport, BytesSentToThePrinter) {
    const std::string bytes = PrinterBytes(Report(FilledSubject(0)));
    // The report's first line is empty, so the bytes begin with a bare line end.
    EXPECT_TRUE(bytes.starts_with("\r\n                      KESTROVA v4.0.1 RESULTS\r\n\r\n\r\n"));
    // The last line of one blank is followed by six empty lines, each a bare CR LF.
    EXPECT_TRUE(bytes.ends_with(" \r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    // Paper is moved by the blank lines alone; no form feed is sent.
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
}

// Its every line is in the snapshot test_taking_form.txt.
TEST(TestForm, FixedLinesSentAsTheyStand) {
    // Each line of the form is sent as it stands, with CR LF.
    const std::string bytes =
        PrinterBytes(std::vector<std::string>(kBlankFormLines.begin(), kBlankFormLines.end()));
    EXPECT_TRUE(bytes.starts_with("\r\n             Test taking form for KESTROVA v4.0.1\r\n\r\n"));
    // The form ends in three lines of one blank, and those blanks must not be trimmed.
    EXPECT_TRUE(bytes.ends_with("              KESTROVA v4.0.1\r\n \r\n \r\n \r\n"));
}

} // namespace
} // namespace kestrova
