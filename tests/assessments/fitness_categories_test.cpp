/*
 * Checks how a range text such as "<3" or " 4-18" becomes numeric bounds and how a score is then
 * placed in one of six categories. NormTableFor picks a table by test and units, CategoryScaleFor
 * gives the parsed ranges for a sex and age, and CategoryOf returns the row number or nothing. Two
 * tests walk the tables in kTables across both sexes and all bands and derive their expectations
 * from the parsed ranges, while the score cases state the expected row as a literal. Body fat and
 * BMI classes are checked on their own at the end.
 */
#include "assessments/fitness_categories.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrova {
namespace {

constexpr std::uint8_t kEnglish = 0;
constexpr std::uint8_t kMetric = 1;
constexpr std::uint16_t kSexes[] = {0, 1};

TEST(RangeText, ParsesEveryFormTheTablesUse) {
    struct Case {
        std::string_view text;
        std::optional<double> low, high;
        // The flag of a missing bound is expected to stay true, so "<3" has lowInclusive true and
        // highInclusive false. In a blank text both bounds are missing and empty is set.
        bool lowInclusive, highInclusive, empty;
    };
    // Blanks are accepted around signs and numbers, a leading zero may be absent, and a percent
    // sign is dropped without scaling, so "< 8%" ends at 8 and not 0.08. A lone number is a closed
    // range of one value: " 0" runs from 0 to 0.
    const Case cases[] = {
        {"<3", std::nullopt, 3, true, false, false},
        {" 4-18", 4, 18, true, true, false},
        {" 0", 0, 0, true, true, false},
        {" ", std::nullopt, std::nullopt, true, true, true},
        {"< 1.30", std::nullopt, 1.30, true, false, false},
        {"1.30 - 1.37", 1.30, 1.37, true, true, false},
        {"> 1.87", 1.87, std::nullopt, false, true, false},
        {".87 - 1.02", 0.87, 1.02, true, true, false},
        {" <79", std::nullopt, 79, true, false, false},
        {"   < 8%", std::nullopt, 8, true, false, false},
        {"16% - 20%", 16, 20, true, true, false},
    };
    for (const Case& c : cases) {
        const std::optional<RangeBounds> range = ParseRangeText(c.text);
        ASSERT_TRUE(range) << c.text;
        // A missing bound equals only a missing bound, and numbers must match exactly: "1.30" has
        // to parse to the same double as the literal.
        EXPECT_EQ(range->low, c.low) << c.text;
        EXPECT_EQ(range->high, c.high) << c.text;
        EXPECT_EQ(range->lowInclusive, c.lowInclusive) << c.text;
        EXPECT_EQ(range->highInclusive, c.highInclusive) << c.text;
        EXPECT_EQ(range->empty, c.empty) << c.text;
    }
    // Unlike a blank text, which is a valid empty range, these have to be refused, including
    // bounds in falling order and a sign or dash with no number after it.
    for (std::string_view bad : {"abc", "<", "3-", "18-4", "1.2.3", "<x"})
        EXPECT_FALSE(ParseRangeText(bad)) << bad;
}

struct TableCase {
    NormedTest test;
    std::uint8_t metric;
    // True when a larger score belongs to a later category; false for the step test, where Novice
    // is the highest pulse.
    bool ascending;
};
// Sit-and-reach and walk/run are listed once per unit because each has two tables. Push-ups and
// the step test need one entry, as the units do not change their result.
constexpr TableCase kTables[] = {
    {NormedTest::PushUps, kEnglish, true},     {NormedTest::SitUps, kEnglish, true},
    {NormedTest::SitAndReach, kEnglish, true}, {NormedTest::SitAndReach, kMetric, true},
    {NormedTest::StepTest, kEnglish, false},   {NormedTest::WalkRun, kEnglish, true},
    {NormedTest::WalkRun, kMetric, true},
};

// One age inside each band of the table.
double AgeInBand(const NormTable& table, std::size_t band) {
    // A limit belongs to its own band, so one year past the previous limit falls in the next one:
    // after 19 comes age 20. Band 0 has no earlier limit and takes 15, which is below the first
    // limit of both sets of bands (19 and 25).
    return band == 0 ? 15 : table.bands.upperLimits[band - 1] + 1;
}

// A lower bound for ordering; an open bound is the farthest out.
double LowOf(const RangeBounds& r) {
    // Finite rather than infinite, so that sums such as the midpoint further down stay defined.
    // "<3" sorts below " 4-18" because -1e9 is less than 4.
    return r.low ? *r.low : -1e9;
}
double HighOf(const RangeBounds& r) {
    return r.high ? *r.high : 1e9;
}

TEST(FitnessCategories, EveryGroupParsesAndRunsOneWay) {
    for (const TableCase& t : kTables) {
        const NormTable* table = NormTableFor(t.test, t.metric);
        ASSERT_NE(table, nullptr);
        for (const std::uint16_t sex : kSexes)
            for (std::size_t band = 0; band < kBandCount; ++band) {
                const double age = AgeInBand(*table, band);
                const auto scale = CategoryScaleFor(*table, sex, age);
                ASSERT_TRUE(scale)
                    << static_cast<int>(t.test) << " sex " << sex << " band " << band;
                EXPECT_EQ(scale->ascending, t.ascending);
                const RangeBounds* previous = nullptr;
                for (const RangeBounds& r : scale->ranges) {
                    // A blank row has no bounds, so LowOf and HighOf would stretch it from -1e9 to
                    // 1e9. In an ascending table its high end would then exceed that of the next
                    // row and fail the order check.
                    if (r.empty) continue;
                    if (previous) {
                        // Both ends have to move the same way. Equality is allowed because rows
                        // may touch or overlap: "15-16" then "16-17" passes with 15 <= 16 and 16
                        // <= 17, and in the falling table ">128" then "106-128" passes with 128 >=
                        // 106 and 1e9 >= 128.
                        const bool ordered =
                            t.ascending
                                ? LowOf(*previous) <= LowOf(r) && HighOf(*previous) <= HighOf(r)
                                : LowOf(*previous) >= LowOf(r) && HighOf(*previous) >= HighOf(r);
                        EXPECT_TRUE(ordered) << static_cast<int>(t.test) << " metric "
                                             << int{t.metric} << " sex " << sex << " band " << band;
                    }
                    // Points into scale->ranges, which outlives the loop. This works because r is
                    // a reference; a copy would be gone on the next pass.
                    previous = &r;
                }
            }
    }
}

// Every bound of every group: a value on a closed bound belongs to the first row listed
// that holds it; a value just inside an open bound too; a value in a gap between two rows
// takes the earlier row.
TEST(FitnessCategories, EveryEdgeOfEveryGroupTakesTheFirstRowListed) {
    for (const TableCase& t : kTables) {
        const NormTable& table = *NormTableFor(t.test, t.metric);
        for (const std::uint16_t sex : kSexes)
            for (std::size_t band = 0; band < kBandCount; ++band) {
                const double age = AgeInBand(table, band);
                const CategoryScale scale = *CategoryScaleFor(table, sex, age);
                // Finds the expected row with Contains alone, so CategoryOf is compared with a
                // separate search. A value held by two rows gives the lower index; a value in a
                // gap gives nothing.
                auto firstHolding = [&](double v) -> std::optional<std::size_t> {
                    for (std::size_t i = 0; i < kCategoryCount; ++i)
                        if (scale.ranges[i].Contains(v)) return i;
                    return std::nullopt;
                };
                std::optional<std::size_t> previousRow;
                for (std::size_t i = 0; i < kCategoryCount; ++i) {
                    const RangeBounds& r = scale.ranges[i];
                    // A blank row has no edge to probe. Skipping it also leaves previousRow alone,
                    // so the next gap is measured from the last row that has a range.
                    if (r.empty) continue;
                    std::vector<double> edges;
                    // An open bound is not part of its range, so the probe moves 0.001 inward:
                    // "<3" is tried at 2.999 and ">65" at 65.001.
                    if (r.low) edges.push_back(r.lowInclusive ? *r.low : *r.low + 0.001);
                    if (r.high) edges.push_back(r.highInclusive ? *r.high : *r.high - 0.001);
                    for (double edge : edges)
                        EXPECT_EQ(CategoryOf(table, sex, age, edge), firstHolding(edge))
                            << static_cast<int>(t.test) << " sex " << sex << " band " << band
                            << " value " << edge;
                    if (previousRow) {
                        const RangeBounds& p = scale.ranges[*previousRow];
                        // Halfway between the facing bounds of two neighbouring rows.
                        const double a = scale.ascending ? HighOf(p) : LowOf(p);
                        const double b = scale.ascending ? LowOf(r) : HighOf(r);
                        const double between = (a + b) / 2;
                        // Rows that touch or overlap leave no gap: ">128" and "106-128" meet at
                        // 128, which the second one holds, so the gap rule does not apply.
                        if (!firstHolding(between)) {
                            EXPECT_EQ(CategoryOf(table, sex, age, between), previousRow)
                                << static_cast<int>(t.test) << " sex " << sex << " band " << band
                                << " gap " << between;
                        }
                    }
                    previousRow = i;
                }
            }
    }
}

struct ScoreCase {
    NormedTest test;
    std::uint8_t metric;
    std::uint16_t sex;
    double age;
    double score;
    std::size_t category; // 0 Novice .. 5 SUPER
};

TEST(FitnessCategories, ScoresOnTheEdgesOfTheRangeTexts) {
    using enum NormedTest;
    // The age picks the texts before the score is looked up. A pulse of 130 at age 65 is above 129
    // and gives row 0; at 66 the next band applies, 130 is not above 130, and "114-130" gives row
    // 1.
    const ScoreCase cases[] = {
        // Push-ups, men 13-19: "<3", " 4-18", "19-34", "35-50", "51-65", ">65".
        {PushUps, kEnglish, 0, 19, 2, 0},
        {PushUps, kEnglish, 0, 19, 3, 0}, // between "<3" and " 4-18"
        {PushUps, kEnglish, 0, 19, 4, 1},
        {PushUps, kEnglish, 0, 19, 18, 1},
        {PushUps, kEnglish, 0, 19, 19, 2},
        {PushUps, kEnglish, 0, 19, 65, 4},
        {PushUps, kEnglish, 0, 19, 66, 5},
        {PushUps, kEnglish, 0, 20, 56, 5}, // 20-29: ">55"
        {PushUps, kEnglish, 0, 45, 0, 0},  // 40-49: " 0"
        {PushUps, kEnglish, 0, 45, 1, 1},
        // Push-ups, women: a blank Novice row holds nothing.
        {PushUps, kEnglish, 1, 13, 0, 1},
        {PushUps, kEnglish, 1, 13, 10, 1},
        {PushUps, kEnglish, 1, 13, 11, 2},
        {PushUps, kEnglish, 1, 13, 42, 4},
        {PushUps, kEnglish, 1, 13, 43, 5},
        {PushUps, kEnglish, 1, 60, 28, 4},
        {PushUps, kEnglish, 1, 60, 29, 5},
        {PushUps, kMetric, 1, 60, 5, 2}, // the units do not matter
        // Sit-ups: men 50-59 "<12", "13-16", ... ">31"; women 20-29 "<20", "20-24".
        {SitUps, kEnglish, 0, 59, 11, 0},
        {SitUps, kEnglish, 0, 59, 12, 0},
        {SitUps, kEnglish, 0, 59, 13, 1},
        {SitUps, kEnglish, 0, 59, 31, 4},
        {SitUps, kEnglish, 0, 59, 32, 5},
        {SitUps, kEnglish, 1, 29, 19, 0},
        {SitUps, kEnglish, 1, 29, 20, 1},
        {SitUps, kEnglish, 1, 29, 40, 5},
        // Sit-and-reach inches, men 20-29: "<12", "12-14", "15-16", "16-17", "18-19", ">20".
        {SitAndReach, kEnglish, 0, 25, 11.5, 0},
        {SitAndReach, kEnglish, 0, 25, 12, 1},
        {SitAndReach, kEnglish, 0, 25, 14.5, 1},
        {SitAndReach, kEnglish, 0, 25, 16, 2}, // in "15-16" and "16-17"
        {SitAndReach, kEnglish, 0, 25, 17.5, 3},
        {SitAndReach, kEnglish, 0, 25, 20, 4},
        {SitAndReach, kEnglish, 0, 25, 20.5, 5},
        {SitAndReach, kEnglish, 1, 35, 13.5, 0}, // women 30-39: "<13", "14-15"
        {SitAndReach, kEnglish, 1, 35, 22.5, 5},
        // Centimeters, women 13-19: "<43", "43-46", "46-50", "51-53", "53-58", ">61".
        {SitAndReach, kMetric, 1, 15, 42.9, 0},
        {SitAndReach, kMetric, 1, 15, 46, 1},
        {SitAndReach, kMetric, 1, 15, 50.5, 2},
        {SitAndReach, kMetric, 1, 15, 53, 3},
        {SitAndReach, kMetric, 1, 15, 61, 4},
        {SitAndReach, kMetric, 1, 15, 61.5, 5},
        // Men 60+: "<18", " 19-23", " 23-28", "28-33", "33-41", ">43".
        {SitAndReach, kMetric, 0, 70, 18.5, 0},
        {SitAndReach, kMetric, 0, 70, 23, 1},
        {SitAndReach, kMetric, 0, 70, 43, 4},
        {SitAndReach, kMetric, 0, 70, 44, 5},
        // Step test, a lower pulse is better. Men 13-25: ">128", "106-128", "100-105", ...
        {StepTest, kEnglish, 0, 25, 129, 0},
        {StepTest, kEnglish, 0, 25, 128, 1},
        {StepTest, kEnglish, 0, 25, 105.5, 1},
        {StepTest, kEnglish, 0, 25, 100, 2},
        {StepTest, kEnglish, 0, 25, 79, 4},
        {StepTest, kEnglish, 0, 25, 78.9, 5},
        {StepTest, kEnglish, 0, 26, 80, 5},  // 26-35: " <81"
        {StepTest, kEnglish, 0, 65, 130, 0}, // 56-65: ">129"
        {StepTest, kEnglish, 0, 66, 130, 1}, // 65+: ">130", "114-130"
        {StepTest, kEnglish, 0, 66, 131, 0},
        {StepTest, kEnglish, 1, 46, 136, 0}, // women 46-55: ">135", "121-135", "116-120"
        {StepTest, kEnglish, 1, 46, 120.5, 1},
        {StepTest, kEnglish, 1, 46, 93, 5},
        {StepTest, kMetric, 1, 46, 94, 4},
        // Walk/run miles, men 13-19: "< 1.30", "1.30 - 1.37", ..., "1.73 - 1.86", "> 1.87".
        {WalkRun, kEnglish, 0, 19, 1.29, 0},
        {WalkRun, kEnglish, 0, 19, 1.30, 1},
        {WalkRun, kEnglish, 0, 19, 1.375, 1},
        {WalkRun, kEnglish, 0, 19, 1.38, 2},
        {WalkRun, kEnglish, 0, 19, 1.87, 4},
        {WalkRun, kEnglish, 0, 19, 1.88, 5},
        {WalkRun, kEnglish, 1, 61, 0.77, 0}, // women 60+: "< .78", ".78 - .86", ... "> 1.19"
        {WalkRun, kEnglish, 1, 61, 0.78, 1},
        {WalkRun, kEnglish, 1, 61, 1.19, 4},
        {WalkRun, kEnglish, 1, 61, 1.2, 5},
        // Kilometers, women 13-19: "1.91 - 2.08", "2.08 - 2.30", "2.31 - 2.43", "> 2.44".
        {WalkRun, kMetric, 1, 15, 2.08, 2},
        {WalkRun, kMetric, 1, 15, 2.09, 3},
        {WalkRun, kMetric, 1, 15, 2.44, 4},
        {WalkRun, kMetric, 1, 15, 2.45, 5},
        {WalkRun, kMetric, 0, 25, 2.83, 4}, // men 20-29: "2.65 - 2.83", "> 2.83"
        {WalkRun, kMetric, 0, 25, 2.84, 5},
    };
    for (const ScoreCase& c : cases)
        EXPECT_EQ(CategoryOf(c.test, c.metric, c.sex, c.age, c.score), c.category)
            << static_cast<int>(c.test) << " metric " << int{c.metric} << " sex " << c.sex
            << " age " << c.age << " score " << c.score;
}

// The checks look for an absent result, not for row 0: a Novice score returns an optional holding
// 0, which still counts as true.
TEST(FitnessCategories, NoCategoryWithoutSexAgeScoreOrUnits) {
    EXPECT_FALSE(CategoryOf(NormedTest::PushUps, kEnglish, 2, 25, 20));
    // The band lookup alone would not refuse this age: AgeBandLabel places 0 in the youngest band.
    EXPECT_FALSE(CategoryOf(NormedTest::PushUps, kEnglish, 0, 0, 20));
    EXPECT_FALSE(CategoryOf(NormedTest::PushUps, kEnglish, 0, 25, std::nullopt));
    EXPECT_FALSE(CategoryOf(NormedTest::SitAndReach, 2, 0, 25, 15));
    EXPECT_FALSE(CategoryOf(NormedTest::WalkRun, 7, 0, 25, 1.5));
    EXPECT_TRUE(CategoryOf(NormedTest::StepTest, 7, 0, 25, 100)); // pulse: one table
}

TEST(FitnessCategories, NamesAndNormGroups) {
    EXPECT_EQ(CategoryName(0), "Novice");
    EXPECT_EQ(CategoryName(5), "SUPER");
    EXPECT_EQ(NormGroupText(*NormTableFor(NormedTest::PushUps, kEnglish), 0, 25),
              "Male, age 20-29");
    EXPECT_EQ(NormGroupText(*NormTableFor(NormedTest::StepTest, kEnglish), 1, 70),
              "Female, age 65+");
    EXPECT_EQ(NormGroupText(*NormTableFor(NormedTest::WalkRun, kMetric), 0, 60), "Male, age 60+");
    // An unknown sex gives an empty text here, unlike SexText, which answers Female for codes such
    // as 7.
    EXPECT_EQ(NormGroupText(*NormTableFor(NormedTest::PushUps, kEnglish), 3, 25), "");
}

// Names and limits depend on the sex: 25 percent is Fat for a man and Slightly Fat for a woman. A
// value between two rows keeps the earlier class, as with the scores.
TEST(BodyFatClass, ClassificationRowsOfEachSex) {
    struct Case {
        std::uint16_t sex;
        double percent;
        std::string_view name;
    };
    const Case cases[] = {
        {0, 7.9, "Lean"},
        {0, 8, "Optimal"},
        {0, 15.5, "Optimal"}, // between " 8% - 15%" and "16% - 20%"
        {0, 16, "Slightly overfat"},
        {0, 24.5, "Fat"},
        {0, 25, "Fat"}, // "> 25%" holds only more
        {0, 25.1, "Obese (overfat)"},
        {1, 12.9, "Lean"},
        {1, 13, "Optimal"},
        {1, 25, "Slightly Fat"},
        {1, 32, "Fat"},
        {1, 32.5, "Obese (overfat)"},
    };
    for (const Case& c : cases) {
        const auto found = BodyFatClassOf(c.sex, c.percent);
        ASSERT_TRUE(found) << c.percent;
        EXPECT_EQ(found->name, c.name) << c.sex << " " << c.percent;
    }
    EXPECT_FALSE(BodyFatClassOf(2, 20));
    EXPECT_FALSE(BodyFatClassOf(0, std::nullopt));
}

TEST(BmiClass, PublishedAdultClasses) {
    struct Case {
        double bmi;
        BmiClass expected;
    };
    // A class starts at its lower limit and lasts until the next one starts, so 24.95 is still
    // Healthy and 25 is Overweight.
    const Case cases[] = {
        {18.49, BmiClass::Underweight}, {18.5, BmiClass::Healthy},  {24.9, BmiClass::Healthy},
        {24.95, BmiClass::Healthy},     {25, BmiClass::Overweight}, {29.99, BmiClass::Overweight},
        {30, BmiClass::Obesity},        {45, BmiClass::Obesity},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BmiClassOf(c.bmi), c.expected) << c.bmi;
    // Zero counts as no value; by the limits alone it would be Underweight, being below 18.5.
    EXPECT_FALSE(BmiClassOf(0));
    EXPECT_FALSE(BmiClassOf(std::nullopt));
    EXPECT_EQ(BmiClassName(BmiClass::Healthy), "Healthy weight");
}

} // namespace
} // namespace kestrova
