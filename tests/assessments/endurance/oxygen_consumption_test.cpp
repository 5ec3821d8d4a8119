// Maximum oxygen consumption: the estimate in both units, a time of 0, the record's
// texts and the dialogs.
#include "assessments/endurance/oxygen_consumption.h"
#include "assessments/norms.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestrova {
namespace {

// Runs EstimateVo2 over a table of worked examples, then over inputs that give no estimate, and
// compares both the numbers and the texts made from them. ComputeVo2 is tested one level up: it
// takes distance, time, body weight and the units flag from the subject record and writes two
// texts and a cleared ResultsSaved back to it. The remaining tests put such texts into the results
// dialog and check the fixed dialogs control by control, since a control's place in the list
// matters as well as its bounds.
struct Case {
    const char* name;
    double distance, time, bodyWeight;
    std::uint8_t metric;
    double speed, absolute, relative;
    const char* absoluteText;
    const char* relativeText;
};

// In metric units 3000 m in 12 min is 250 m/min, 250 * 0.2 + 3.5 gives 53.5, and 53.5 * 75 / 1000
// gives 4.0125. The texts have two decimals, are padded on the left to five characters and are cut
// after eight, so 4000003.5 ends at its point as "4000003." and 400000.35 loses its last digit.
TEST(Vo2Estimate, WorkedExamplesAndEdges) {
    const Case cases[] = {
        {"metric, 3000 m in 12 min, 75 kg", 3000, 12, 75, 1, 250, 53.5, 4.0125, "53.50", " 4.01"},
        {"English, 3280 yd in 12 min, 165 lb", 3280, 12, 165, 0, 249.936, 53.4872, 4.00317, "53.49",
         " 4.00"},
        {"no body weight", 3000, 12, 0, 1, 250, 53.5, 0, "53.50", " 0.00"},
        {"5 minutes 45 seconds", 1150, 5.75, 60, 1, 200, 43.5, 2.61, "43.50", " 2.61"},
        {"no distance", 0, 12, 75, 1, 0, 3.5, 0.2625, " 3.50", " 0.26"},
        {"negative time, shown as it comes", 3000, -12, 75, 1, -250, -46.5, -3.4875, "-46.50",
         "-3.49"},
        {"very fast", 1e7, 0.5, 100, 1, 2e7, 4000003.5, 400000.35, "4000003.", "400000.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vo2Estimate e = EstimateVo2(c.distance, c.time, c.bodyWeight, c.metric);
        ASSERT_TRUE(e.valid);
        // The tolerance is absolute for values up to 1 and scales with the value above that, so
        // the row with a speed of 2e7 is allowed 0.02 and not an unreachable 1e-9.
        EXPECT_NEAR(e.speed, c.speed, 1e-9 * std::max(1.0, std::abs(c.speed)));
        EXPECT_NEAR(e.absolute, c.absolute, 1e-4 * std::max(1.0, std::abs(c.absolute)));
        EXPECT_NEAR(e.relative, c.relative, 1e-5 * std::max(1.0, std::abs(c.relative)));
        EXPECT_EQ(e.absoluteText, c.absoluteText);
        EXPECT_EQ(e.relativeText, c.relativeText);
    }
}

TEST(Vo2Estimate, ConstantsAsPublished) {
    const Vo2Estimate e = EstimateVo2(3280, 12, 165, 0);
    // Yards become meters before the division by time, and pounds become kilograms in the relative
    // figure. The comparison allows a few units in the last place, so a shortened constant such as
    // 2.2 for 2.2046 fails here.
    const double absolute = 3280 * 0.9144 / 12 * 0.2 + 3.5;
    EXPECT_DOUBLE_EQ(e.absolute, absolute);
    EXPECT_DOUBLE_EQ(e.relative, absolute * (165 / 2.2046) / 1000);
}

TEST(Vo2Estimate, DamagedUnitsFlagReadsAsEnglish) {
    // Just the value 1 selects metric. Had 7 counted as metric, the distance would stay
    // unconverted and the absolute figure would be about 58.17 instead of 53.49.
    const Vo2Estimate damaged = EstimateVo2(3280, 12, 165, 7);
    EXPECT_DOUBLE_EQ(damaged.absolute, EstimateVo2(3280, 12, 165, 0).absolute);
    EXPECT_DOUBLE_EQ(damaged.relative, EstimateVo2(3280, 12, 165, 0).relative);
}

TEST(Vo2Estimate, ZeroTimeGivesNoEstimate) {
    // Negative zero compares equal to zero, yet dividing by it would give minus infinity, so both
    // signs have to end in the same empty result.
    for (const double zero : {0.0, -0.0}) {
        const Vo2Estimate e = EstimateVo2(3000, zero, 75, 1);
        EXPECT_FALSE(e.valid);
        EXPECT_EQ(e.absolute, 0);
        EXPECT_EQ(e.relative, 0);
        EXPECT_TRUE(e.absoluteText.empty());
        EXPECT_TRUE(e.relativeText.empty());
    }
    EXPECT_FALSE(EstimateVo2(0, 0, 75, 0).valid); // not 0/0
}

TEST(Vo2Estimate, ResultsBeyondTheDoubleRangeGiveNoEstimate) {
    const double huge = std::numeric_limits<double>::max();
    EXPECT_FALSE(EstimateVo2(huge, 1e-300, 75, 1).valid);
    // Here the speed and the absolute figure are finite and the product with the body weight
    // overflows. One result out of range makes the whole estimate invalid.
    EXPECT_FALSE(EstimateVo2(3000, 12, huge, 1).valid);
}

TEST(ComputeVo2, StoresBothTextsAndClearsResultsSaved) {
    TSubjectData s;
    ResetSubject(s);
    s.Metric = 1;
    s.Vo2Distance = 3000;
    s.Vo2Time = 12;
    s.BodyWeight = 75;
    // The reset leaves the flag at 1. Without this check the later comparison with 0 could pass
    // although ComputeVo2 never touched the flag.
    ASSERT_EQ(s.ResultsSaved, 1);
    EXPECT_TRUE(ComputeVo2(s));
    EXPECT_EQ(s.Vo2AbsoluteText, "53.50");
    EXPECT_EQ(s.Vo2RelativeText, " 4.01");
    EXPECT_EQ(s.ResultsSaved, 0);
    EXPECT_EQ(s.Vo2Distance, 3000) << "the record keeps the entered units";
    EXPECT_EQ(s.BodyWeight, 75);
}

TEST(ComputeVo2, ZeroTimeStoresNotAvailableInsteadOfInfinity) {
    TSubjectData s;
    ResetSubject(s);
    // An old result is planted first, so the test shows that a failed computation overwrites it
    // and does not leave it standing beside the new input.
    s.Vo2AbsoluteText = "53.50";
    s.Vo2Distance = 3000;
    s.Vo2Time = 0;
    EXPECT_FALSE(ComputeVo2(s));
    EXPECT_EQ(s.Vo2AbsoluteText, "N/A");
    EXPECT_EQ(s.Vo2RelativeText, "N/A");
    // The flag is cleared on failure too, because the record's texts have changed all the same.
    EXPECT_EQ(s.ResultsSaved, 0);
}

TEST(Vo2Results, NameAndBothResults) {
    // The texts go in already formatted. The leading space of " 4.01" is kept, which is why two
    // spaces follow the equals sign in the last line.
    const DialogContent content = BuildVo2Results("New User", "53.50", " 4.01");
    EXPECT_EQ(content.dialog.title, "Oxygen Consumption");
    EXPECT_EQ(content.dialog.bounds, (Bounds{10, 4, 66, 19}));
    EXPECT_EQ(content.dialog.helpCtx, 1051);
    const std::vector<PlacedLine> expected = {
        {{7, 4, 55, 5}, "New User"},
        {{7, 5, 55, 6}, "your Absolute VO2 was 53.50 ml/kg-min"},
        {{13, 6, 45, 7}, "Relative VO2 =  4.01 L/min."},
    };
    EXPECT_EQ(content.lines, expected);
    ASSERT_EQ(content.dialog.controls.size(), 1u);
    EXPECT_EQ(content.dialog.controls[0].text, "O~k~");
    EXPECT_EQ(content.dialog.controls[0].bounds, (Bounds{27, 11, 35, 13}));
    EXPECT_TRUE(content.dialog.controls[0].isDefault);
}

TEST(Vo2Dialogs, ExplanationAsWritten) {
    const DialogData& d = kVo2ExplanationDialog;
    EXPECT_EQ(d.title, "Maximum Oxygen Consumption");
    EXPECT_EQ(d.bounds, (Bounds{7, 1, 69, 22}));
    EXPECT_EQ(d.helpCtx, 1051);
    ASSERT_EQ(d.controls.size(), 10u);
    EXPECT_EQ(d.controls[0].text, "Maximum Oxygen Consumption (VO2)");
    EXPECT_EQ(d.controls[2].text, "\"fitness.\"  The formula used requires that you run at a");
    // The line is 55 characters long and its bounds run from 2 to 57, so it fits with no column to
    // spare. A longer wording needs wider bounds.
    EXPECT_EQ(d.controls[2].bounds, (Bounds{2, 4, 57, 5}));
    EXPECT_EQ(d.controls[5].text, "Absolute VO2 = body weight not a factor");
    EXPECT_EQ(d.controls[6].text, "Relative VO2 = body weight is a factor");
    EXPECT_EQ(d.controls[7].text, "Relative VO2 is the \"truer\" indicator of fitness");
    EXPECT_EQ(d.controls[8].text, "C~a~ncel");
    EXPECT_EQ(d.controls[8].action, ButtonAction::Cancel);
    EXPECT_EQ(d.controls[8].bounds, (Bounds{41, 15, 53, 17}));
    EXPECT_EQ(d.controls[9].text, "~C~ontinue");
    EXPECT_TRUE(d.controls[9].isDefault);
    EXPECT_EQ(d.controls[9].bounds, (Bounds{25, 15, 39, 17}));
    // Every line fits its bounds.
    for (const ControlData& c : d.controls) {
        // Button captions are skipped, as their length includes the tildes that mark the shortcut
        // letter.
        if (c.kind != ControlKind::StaticText) continue;
        EXPECT_LE(static_cast<int>(c.text.size()), c.bounds.right - c.bounds.left) << c.text;
    }
}

TEST(Vo2Dialogs, EntryInBothUnits) {
    // Addresses are compared, so this proves that the very same record is returned and not one
    // with equal contents.
    EXPECT_EQ(&Vo2Texts(0), &kVo2EnglishTexts);
    EXPECT_EQ(&Vo2Texts(1), &kVo2MetricTexts);
    EXPECT_EQ(&Vo2Texts(5), &kVo2EnglishTexts);
    EXPECT_EQ(&kVo2EnglishTexts.entry, &kVo2YardsEntryDialog);
    EXPECT_EQ(&kVo2MetricTexts.entry, &kVo2MetersEntryDialog);
    for (const AssessmentTexts* texts : {&kVo2EnglishTexts, &kVo2MetricTexts}) {
        EXPECT_TRUE(texts->checksUserInfo);
        EXPECT_FALSE(texts->commandClearsSaved);
        EXPECT_EQ(texts->equipment, &kVo2ExplanationDialog);
        // There is no norm table for this assessment; its results screen comes from
        // BuildVo2Results.
        EXPECT_EQ(texts->normResults, nullptr);
        const DialogData& entry = texts->entry;
        EXPECT_EQ(entry.title, "Maximum Oxygen Consumption");
        EXPECT_EQ(entry.bounds, (Bounds{7, 1, 63, 19}));
        EXPECT_EQ(entry.helpCtx, 1051);
        ASSERT_EQ(entry.controls.size(), 6u);
        // Data block: time, then distance; the distance line is last and holds the focus.
        EXPECT_EQ(entry.controls[0].kind, ControlKind::InputLine);
        // List order and screen order differ: the time line is control 0 but sits on row 8, below
        // the distance line, which is control 4 on row 5. Sorting the controls by position would
        // exchange the two values in the data block.
        EXPECT_EQ(entry.controls[0].bounds, (Bounds{11, 8, 21, 9}));
        EXPECT_EQ(entry.controls[0].maxLength, 8);
        EXPECT_EQ(entry.controls[1].text, "Time (Minutes):");
        EXPECT_EQ(entry.controls[1].bounds, (Bounds{9, 7, 26, 8}));
        EXPECT_EQ(entry.controls[2].text, "~C~ontinue");
        EXPECT_TRUE(entry.controls[2].isDefault);
        EXPECT_EQ(entry.controls[2].bounds, (Bounds{19, 13, 33, 15}));
        EXPECT_EQ(entry.controls[3].text, "C~a~ncel");
        EXPECT_EQ(entry.controls[3].bounds, (Bounds{36, 13, 48, 15}));
        EXPECT_EQ(entry.controls[4].kind, ControlKind::InputLine);
        EXPECT_EQ(entry.controls[4].bounds, (Bounds{11, 5, 21, 6}));
        EXPECT_EQ(entry.controls[4].maxLength, 8);
        EXPECT_EQ(entry.controls[5].kind, ControlKind::Label);
        EXPECT_EQ(entry.controls[5].bounds, (Bounds{9, 4, 29, 5}));
    }
    EXPECT_EQ(kVo2YardsEntryDialog.controls[5].text, "Distance (yards):");
    EXPECT_EQ(kVo2MetersEntryDialog.controls[5].text, "Distance (meters):");
}

} // namespace
} // namespace kestrova
