// Walk/run test: group lines by band, both norm tables, the rows' fixed widths and the
// dialogs in each unit.
#include "assessments/endurance/walk_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

// Checks the walk/run test through the screens it produces: a units flag selects the texts, the
// texts lead to a results layout with its norm table, and sex and age select the band whose rows
// are shown. The norm tables are then checked directly, and last the dialogs in both units. This
// helper returns just the norm rows. It skips the first three lines, which hold the distance, the
// category and the rule, so it gives an empty list when a result has no rows.
std::vector<std::string> Rows(const DialogContent& content) {
    std::vector<std::string> rows;
    for (std::size_t i = 3; i < content.lines.size(); ++i)
        rows.push_back(content.lines[i].text);
    return rows;
}

// Follows the path from the units flag to the finished screen in one call. The pointer to the
// results layout is dereferenced unchecked, so the flag must lead to texts that have one. The
// default distance matters just for the first line; the choice of rows depends on sex, age and
// table.
DialogContent Results(std::uint8_t metric, std::uint16_t sex, double age,
                      std::string_view distance = "1.25") {
    return BuildNormResults(*WalkRunTexts(metric).normResults, "New User", distance, sex, age);
}

TEST(WalkRunBands, GroupLineOfEachBandAndSex) {
    // Whole years up to the upper limit stay in a band and a fraction above it moves on: 19 is in
    // 13-19, 19.5 in 20-29, and 59.5 already counts as 60 +. An age of 10 uses the first band.
    const std::pair<double, const char*> male[] = {
        {10, "Category = Male age 13-19"},   {19, "Category = Male age 13-19"},
        {19.5, "Category = Male age 20-29"}, {39, "Category = Male age 30-39"},
        {45, "Category = Male age 40-49"},   {59, "Category = Male age 50-59"},
        {59.5, "Category = Male age 60 +"},  {80, "Category = Male age 60 +"},
    };
    // Each age is tried in both units, because the unit must change the numbers in the rows and
    // never the group.
    for (const auto& [age, line] : male) {
        EXPECT_EQ(Results(0, 0, age).lines[1].text, line) << age;
        EXPECT_EQ(Results(1, 0, age).lines[1].text, line) << age;
    }
    EXPECT_EQ(Results(0, 1, 13).lines[1].text, "Category = Female age 13-19");
    EXPECT_EQ(Results(1, 1, 29).lines[1].text, "Category = Female age 20-29");
    EXPECT_EQ(Results(0, 1, 35).lines[1].text, "Category = Female age 30-39");
    EXPECT_EQ(Results(1, 1, 49).lines[1].text, "Category = Female age 40-49");
    EXPECT_EQ(Results(0, 1, 50).lines[1].text, "Category = Female age 50-59");
    EXPECT_EQ(Results(1, 1, 61).lines[1].text, "Category = Female age 60 +");
}

// One complete screen is compared line by line, with positions, so that the other tests can look
// at single lines. Age 35 selects the band 30-39. As the distance is not compared with the ranges,
// 1.25 miles does not mark the row "1.19 - 1.29".
TEST(WalkRunResults, WomanOf35InMiles) {
    const DialogContent content = Results(0, 1, 35);
    EXPECT_EQ(content.dialog.title, "Running/Walking Test Results");
    EXPECT_EQ(content.dialog.bounds, (Bounds{10, 3, 73, 22}));
    EXPECT_EQ(content.dialog.helpCtx, 1016);
    const std::vector<PlacedLine> expected = {
        {{2, 2, 50, 3}, "New User, You covered 1.25 miles"},
        {{5, 5, 50, 6}, "Category = Female age 30-39"},
        {{5, 6, 50, 7}, std::string(37, '-')},
        {{7, 7, 50, 8}, "1. Novice                    < .94"},
        {{7, 8, 50, 9}, "2. Lacking                .95 - 1.05"},
        {{7, 9, 50, 10}, "3. Adequate               1.06 - 1.18"},
        {{7, 10, 50, 11}, "4. Good                   1.19 - 1.29"},
        {{7, 11, 50, 12}, "5. Athlete                1.30 - 1.39"},
        {{7, 12, 50, 13}, "6. SUPER                     > 1.40"},
    };
    EXPECT_EQ(content.lines, expected);
    ASSERT_EQ(content.dialog.controls.size(), 1u);
    EXPECT_EQ(content.dialog.controls[0].bounds, (Bounds{15, 15, 27, 17}));
    EXPECT_TRUE(content.dialog.controls[0].isDefault);
}

// The distance is passed on as text and not reformatted, so "1.5" does not become "1.50". The line
// in kilometers ends at column 55 instead of 50, which makes up for a word five characters longer
// than "miles".
TEST(WalkRunResults, DistanceShownAsTypedInEachUnit) {
    EXPECT_EQ(Results(0, 0, 16, "1.5").lines[0],
              (PlacedLine{{2, 2, 50, 3}, "New User, You covered 1.5 miles"}));
    EXPECT_EQ(Results(1, 0, 16, "2.4").lines[0],
              (PlacedLine{{2, 2, 55, 3}, "New User, You covered 2.4 kilometers"}));
}

// Range texts start after 29 characters in the Novice and SUPER rows, after 26 in the
// others; two rows of the women's miles table start one character earlier.
TEST(WalkRunResults, RowsAreFixedStrings) {
    // Whole rows are compared, spaces included, because the padding between label and range is
    // part of the expected text.
    EXPECT_EQ(Rows(Results(0, 0, 16)), (std::vector<std::string>{
                                           "1. Novice                    < 1.30",
                                           "2. Lacking                1.30 - 1.37",
                                           "3. Adequate               1.38 - 1.56",
                                           "4. Good                   1.57 - 1.72",
                                           "5. Athlete                1.73 - 1.86",
                                           "6. SUPER                     > 1.87",
                                       }));
    // The two shorter rows are Novice at 50-59, whose range starts after 28 characters instead of
    // 29, and Athlete at 60 +, where it starts after 25 instead of 26. The same rows of the other
    // band are checked beside them, so one label shared by all bands would fail on one side.
    const std::vector<std::string> women50 = Rows(Results(0, 1, 55));
    ASSERT_EQ(women50.size(), 6u);
    EXPECT_EQ(women50[0], "1. Novice                   < .84");
    EXPECT_EQ(women50[4], "5. Athlete                1.19 - 1.30");
    const std::vector<std::string> women60 = Rows(Results(0, 1, 65));
    ASSERT_EQ(women60.size(), 6u);
    EXPECT_EQ(women60[0], "1. Novice                    < .78");
    EXPECT_EQ(women60[4], "5. Athlete               1.10 - 1.18");
    // In kilometers, and for men, no row is shorter.
    EXPECT_EQ(Rows(Results(1, 1, 55))[0], "1. Novice                    < 1.35");
    EXPECT_EQ(Rows(Results(1, 1, 65))[4], "5. Athlete                1.76 - 1.90");
    EXPECT_EQ(Rows(Results(0, 0, 55))[0], "1. Novice                    < 1.03");
    EXPECT_EQ(Rows(Results(0, 0, 65))[4], "5. Athlete                1.33 - 1.55");
}

// The table is held by pointer, which lets cases in miles and in kilometers share one list and one
// loop.
struct RowCase {
    const NormTable* table;
    std::uint16_t sex;
    double age;
    CategoryRanges ranges;
};

// The ranges are display texts and are compared character by character. Limits below 1 have no
// leading zero, as in "< .86", and "< 1.0" keeps its single decimal beside "1.00 - 1.18".
// Rewriting them as numbers and formatting those again would not give the same strings.
TEST(WalkRunNorms, RowsAsPublished) {
    const RowCase cases[] = {
        {&kWalkRunMilesNorms,
         0,
         25,
         {"< 1.22", "1.22 - 1.31", "1.32 - 1.49", "1.50 - 1.64", "1.65 - 1.76", "> 1.77"}},
        {&kWalkRunMilesNorms,
         0,
         44,
         {"< 1.14", "1.14 - 1.24", "1.25 - 1.39", "1.40 - 1.53", "1.54 - 1.65", "> 1.66"}},
        {&kWalkRunMilesNorms,
         0,
         60,
         {"< .86", ".87 - 1.02", "1.03 - 1.20", "1.21 - 1.32", "1.33 - 1.55", "> 1.56"}},
        {&kWalkRunMilesNorms,
         1,
         15,
         {"< 1.0", "1.00 - 1.18", "1.19 - 1.29", "1.30 - 1.43", "1.44 - 1.51", "> 1.52"}},
        {&kWalkRunMilesNorms,
         1,
         25,
         {"< .96", ".96 - 1.11", "1.12 - 1.22", "1.23 - 1.34", "1.35 - 1.45", "> 1.46"}},
        {&kWalkRunMilesNorms,
         1,
         45,
         {"< .88", ".89 - .98", ".99 - 1.11", "1.12 - 1.24", "1.25 - 1.34", "> 1.35"}},
        {&kWalkRunKilometersNorms,
         0,
         19,
         {"< 2.10", "2.11 - 2.20", "2.21 - 2.51", "2.52 - 2.77", "2.78 - 2.99", "> 3.00"}},
        {&kWalkRunKilometersNorms,
         0,
         33,
         {"< 1.90", "1.91 - 2.10", "2.11 - 2.33", "2.34 - 2.51", "2.52 - 2.72", "> 2.72"}},
        {&kWalkRunKilometersNorms,
         0,
         70,
         {"< 1.39", "1.40 - 1.64", "1.65 - 1.93", "1.94 - 2.12", "2.14 - 2.50", "> 2.50"}},
        {&kWalkRunKilometersNorms,
         1,
         14,
         {"< 1.61", "1.62 - 1.90", "1.91 - 2.08", "2.08 - 2.30", "2.31 - 2.43", "> 2.44"}},
        {&kWalkRunKilometersNorms,
         1,
         21,
         {"< 1.54", "1.55 - 1.79", "1.80 - 1.96", "1.97 - 2.16", "2.16 - 2.33", "> 2.33"}},
        {&kWalkRunKilometersNorms,
         1,
         52,
         {"< 1.35", "1.36 - 1.50", "1.51 - 1.69", "1.70 - 1.90", "1.91 - 2.09", "> 2.09"}},
    };
    for (const RowCase& c : cases) {
        const CategoryRanges* ranges = FindCategoryRanges(*c.table, c.sex, c.age);
        ASSERT_NE(ranges, nullptr);
        // The sex and age are printed on failure, but not the table, so the range texts have to
        // tell the unit of a failing case.
        EXPECT_EQ(*ranges, c.ranges) << "sex " << c.sex << " age " << c.age;
    }
}

TEST(WalkRunNorms, TwoSexesSixBandsOfSixRanges) {
    for (const NormTable* table : {&kWalkRunMilesNorms, &kWalkRunKilometersNorms}) {
        // Both units share one set of age bands, and the address comparison proves that it is the
        // same object. A change to those bands therefore regroups both tables at once.
        EXPECT_EQ(&table->bands, &kAgeBands);
        ASSERT_EQ(table->bySex.size(), 2u);
        for (const SexNorms& sex : table->bySex)
            for (const CategoryRanges& band : sex) {
                // The signs are the reverse of the step test's, because a longer distance is the
                // better result: the first range is open downwards for Novice and the last is open
                // upwards for SUPER.
                EXPECT_EQ(band[0].substr(0, 2), "< ") << band[0];
                EXPECT_EQ(band[5].substr(0, 2), "> ") << band[5];
                // Entries 1 to 4 are the closed ranges, so each needs a lower and an upper limit
                // around the dash.
                for (std::size_t i = 1; i < 5; ++i)
                    EXPECT_NE(band[i].find(" - "), std::string_view::npos) << band[i];
            }
    }
}

TEST(WalkRunNorms, UnitsFlagChoosesTheTable) {
    EXPECT_EQ(&WalkRunTexts(0), &kWalkRunMilesTexts);
    EXPECT_EQ(&WalkRunTexts(1), &kWalkRunKilometersTexts);
    // The addresses are checked because a swapped pair of tables would still give six well-formed
    // rows, just under the wrong unit.
    EXPECT_EQ(&kWalkRunMilesTexts.normResults->norms, &kWalkRunMilesNorms);
    EXPECT_EQ(&kWalkRunKilometersTexts.normResults->norms, &kWalkRunKilometersNorms);
    // A damaged flag: the miles texts and no rows.
    const DialogContent damaged = Results(2, 0, 30);
    // A flag of 2 cannot simply return the miles record, as a man of 30 would then get six rows.
    // It needs texts that read as miles but lead to a table without ranges, which leaves the
    // distance, the category and the rule.
    ASSERT_EQ(damaged.lines.size(), 3u);
    EXPECT_EQ(damaged.lines[0].text, "New User, You covered 1.25 miles");
    EXPECT_EQ(damaged.lines[1].text, "Category = Male age 30-39");
    EXPECT_EQ(WalkRunTexts(2).entry.controls.back().text,
              "4) Record distance travelled (in miles)");
}

// Both units must agree in everything checked inside the loop; what differs between them, the
// label of the input line, is checked after it.
TEST(WalkRunDialogs, EquipmentAndEntryInTheirOrder) {
    for (const AssessmentTexts* texts : {&kWalkRunMilesTexts, &kWalkRunKilometersTexts}) {
        ASSERT_NE(texts->equipment, nullptr);
        const DialogData& equipment = *texts->equipment;
        EXPECT_EQ(equipment.title, "Running/Walking Test");
        EXPECT_EQ(equipment.bounds, (Bounds{10, 6, 73, 22}));
        EXPECT_EQ(equipment.helpCtx, 1016);
        ASSERT_EQ(equipment.controls.size(), 6u);
        EXPECT_EQ(equipment.controls[1].text, "1) Watch (i.e. stopwatch)");
        EXPECT_EQ(equipment.controls[2].text, "2) A track (preferably) or other measured distance");
        EXPECT_EQ(equipment.controls[2].bounds, (Bounds{3, 5, 62, 6}));
        // Continue is the last control of the equipment dialog and its default button. In the
        // entry dialog below it is not the default, and the input line comes after both buttons.
        EXPECT_EQ(equipment.controls[5].text, "~C~ontinue");
        EXPECT_TRUE(equipment.controls[5].isDefault);

        const DialogData& entry = texts->entry;
        EXPECT_EQ(entry.title, "Running/Walking Test");
        EXPECT_EQ(entry.bounds, (Bounds{10, 3, 73, 22}));
        EXPECT_EQ(entry.helpCtx, 1016);
        ASSERT_EQ(entry.controls.size(), 12u);
        EXPECT_EQ(entry.controls[0].bounds, (Bounds{1, 3, 25, 4}));
        EXPECT_EQ(entry.controls[1].text, "DO NOT TAKE THIS TEST IF YOU ARE UNCONDITIONED");
        EXPECT_EQ(entry.controls[6].text, "b) DO NOT CONTINUE TEST if any unusual symptoms occur");
        EXPECT_EQ(entry.controls[7].text, "3) Cool down properly");
        EXPECT_EQ(entry.controls[8].bounds, (Bounds{15, 15, 27, 17}));
        EXPECT_FALSE(entry.controls[8].isDefault);
        EXPECT_EQ(entry.controls[9].bounds, (Bounds{30, 15, 40, 17}));
        const ControlData& input = entry.controls[10];
        EXPECT_EQ(input.kind, ControlKind::InputLine);
        EXPECT_EQ(input.bounds, (Bounds{7, 12, 14, 13}));
        // The limit of five characters leaves room for a distance such as "12.25", and the field
        // of seven columns is wider than that.
        EXPECT_EQ(input.maxLength, 5);
        EXPECT_EQ(entry.controls[11].kind, ControlKind::Label);
    }
    // The label in kilometers gets the same five extra columns as the distance line on the results
    // screen.
    EXPECT_EQ(kWalkRunMilesTexts.entry.controls[11].bounds, (Bounds{2, 11, 50, 12}));
    EXPECT_EQ(kWalkRunKilometersTexts.entry.controls[11].bounds, (Bounds{2, 11, 55, 12}));
    EXPECT_EQ(kWalkRunKilometersTexts.entry.controls[11].text,
              "4) Record distance travelled (in kilometers)");
}

} // namespace
} // namespace kestrova
