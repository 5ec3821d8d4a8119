#include "reports/print_results.h"

#include "assessments/prepare_results.h"
#include "core/subject_data.h"
#include "reports/blank_form.h"
#include "reports/printer.h"
#include "reports/results_view.h"

#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

using reporttest::FilledSubject;

std::vector<std::string> Report(const TSubjectData& s) {
    return BuildResultsReport(s, PrepareResults(s));
}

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

TEST(ResultsReport, MetricVariantsAndDamagedUnits) {
    struct Case {
        std::uint8_t metric;
        std::size_t line; // 1-based
        std::string text;
    };
    const Case cases[] = {
        {1, 8, "BMI: 22.15    Waist/Hip Ratio:  0.80    Measurements in: Metric"},
        {1, 13, "  Vertical Jump (centimeters): 20.00"},
        {1, 17, "     185.0 Kilograms"},
        {1, 21, "  Walk/Run: 1.75 kilometers"},
        {1, 27, "  Sit and Reach: 17 centimeters"},
        {1, 31, "Lean Body Weight: 122.70 kilograms,  Exercise heart rate: 144.50"},
        {1, 33, "Circumference Measurements: (centimeters)"},
        // A units flag from a damaged file prints the English units; BMI takes the metric
        // formula, as for every flag but 0.
        {9, 8, "BMI: 315.0    Waist/Hip Ratio:  0.80    Measurements in: English"},
        {9, 17, "     185.0 Pounds"},
        {9, 33, "Circumference Measurements: (inches)"},
    };
    for (const Case& c : cases) {
        const auto lines = Report(FilledSubject(c.metric));
        ASSERT_EQ(lines.size(), 58u);
        EXPECT_EQ(lines[c.line - 1], c.text) << "metric " << int(c.metric) << " line " << c.line;
    }
}

TEST(ResultsReport, RightAfterNewUser) {
    TSubjectData s;
    ResetSubject(s);
    s.BmiText = "N/A";
    s.WaistHipRatioText = "N/A";
    const auto lines = Report(s);
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(lines[15], "    Exercise: N/A");
    EXPECT_EQ(lines[16], "     N/A Pounds");
    EXPECT_EQ(lines[19], "  Step Test: N/A");
    EXPECT_EQ(lines[27], "  Shoulders: Right Shoulder: N/A, Left Shoulder: N/A");
    EXPECT_EQ(lines[29], "Body Fat Estimation: 000%");
    EXPECT_EQ(lines[30], "Lean Body Weight: 000 pounds,  Exercise heart rate: 000");
    EXPECT_EQ(lines[33], "  Neck:            00.00");
}

TEST(ResultsReport, BytesSentToThePrinter) {
    const std::string bytes = PrinterBytes(Report(FilledSubject(0)));
    EXPECT_TRUE(bytes.starts_with("\r\n                      KESTROVA v4.0.1 RESULTS\r\n\r\n\r\n"));
    EXPECT_TRUE(bytes.ends_with(" \r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(bytes.find('\f'), std::string::npos);
}

TEST(TestForm, SeventyFixedLines) {
    EXPECT_EQ(kBlankFormLines.size(), 70u);
    EXPECT_EQ(kBlankFormLines[1], "             Test taking form for KESTROVA v4.0.1");
    EXPECT_EQ(kBlankFormLines[10], "            Measurements in: [ ] Metric (i.e. grams, meters)");
    EXPECT_EQ(kBlankFormLines[12], "                             [ ] English (i.e. pounds, miles)");
    EXPECT_EQ(kBlankFormLines[34], "        Right Shoulder: ______");
    EXPECT_EQ(kBlankFormLines[36], "        Left Shoulder : ______");
    EXPECT_EQ(kBlankFormLines[56], "         Right Upper Arm: _____   Left Upper Arm: _____ ");
    EXPECT_EQ(kBlankFormLines[62], "         Right Thigh: _____       Left Thigh: ______");
    EXPECT_EQ(kBlankFormLines[66], "              KESTROVA v4.0.1");
    for (std::size_t i : {67u, 68u, 69u})
        EXPECT_EQ(kBlankFormLines[i], " ");
    for (std::size_t i : {0u, 2u, 3u, 5u, 7u, 9u, 11u, 13u, 65u})
        EXPECT_EQ(kBlankFormLines[i], "") << i;
    // Each line of the form is sent as it stands, with CR LF.
    const std::string bytes =
        PrinterBytes(std::vector<std::string>(kBlankFormLines.begin(), kBlankFormLines.end()));
    EXPECT_TRUE(bytes.starts_with("\r\n             Test taking form for KESTROVA v4.0.1\r\n\r\n"));
    EXPECT_TRUE(bytes.ends_with("              KESTROVA v4.0.1\r\n \r\n \r\n \r\n"));
}

} // namespace
} // namespace kestrova
