// The assessment rows' result columns (names with their units, values from the record and
// the prepared results, nothing for what was not done) and their norm tables.
#include "assessments/assessment_table.h"

#include "assessments/norms.h"
#include "assessments/prepare_results.h"
#include "core/commands.h"
#include "core/subject_data.h"

#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kestrova {
namespace {

const ResultColumn* Column(std::string_view metricName) {
    for (const ResultColumn* column : ResultColumns())
        if (column->metricName == metricName) return column;
    return nullptr;
}

TEST(ResultColumns, NamesAreUniqueSnakeCaseAndCarryTheirUnit) {
    for (bool metric : {true, false}) {
        std::set<std::string_view> names;
        for (const ResultColumn* column : ResultColumns()) {
            const std::string_view name = column->Name(metric);
            SCOPED_TRACE(name);
            EXPECT_TRUE(names.insert(name).second);
            EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_"),
                      std::string_view::npos);
            const std::string_view unit = UnitSuffix(column->quantity, metric);
            if (!unit.empty()) {
                EXPECT_TRUE(name.ends_with("_" + std::string(unit)));
            }
        }
    }
    // Names others rely on.
    for (std::string_view name :
         {"push_ups", "sit_and_reach_cm", "walk_run_km", "vo2_ml_kg_min", "vo2_l_min", "waist_cm"})
        EXPECT_NE(Column(name), nullptr) << name;
    EXPECT_EQ(Column("sit_and_reach_cm")->englishName, "sit_and_reach_in");
    EXPECT_EQ(Column("walk_run_km")->englishName, "walk_run_mi");
}

TEST(ResultColumns, ValuesOfAFilledSubjectAndOfANewUser) {
    struct Case {
        std::string_view column;
        ColumnValue filled;
        ColumnValue newUser;
    };
    const std::monostate none;
    const Case cases[] = {
        {"push_ups", 35.0, 0.0},
        {"sit_and_reach_cm", 17.0, 0.0},
        {"walk_run_km", 1.75, 0.0},
        {"step_test_pulse_bpm", 95.0, none}, // "N/A" before a step test
        {"vo2_ml_kg_min", 45.12, 0.0},
        {"power_index_kg_m_s", 98.76, 0.0},
        {"one_rm_kg", 185.0, none}, // "ERROR" before a 1RM estimate
        {"one_rm_exercise", std::string("Bench Press"), none},
        {"shoulder_right", std::string("Fair"), none},
        {"shoulder_left", std::string("Poor"), none},
        {"body_fat_percent", 18.2, 0.0},
        {"waist_cm", 32.0, 0.0},
    };
    const TSubjectData filled = reporttest::FilledSubject(1);
    TSubjectData fresh;
    ResetSubject(fresh);
    const PreparedResults filledResults = PrepareResults(filled);
    const PreparedResults freshResults = PrepareResults(fresh);
    for (const Case& c : cases) {
        const ResultColumn* column = Column(c.column);
        ASSERT_NE(column, nullptr) << c.column;
        EXPECT_EQ(column->value(MakeResultsSource(filled, filledResults)), c.filled) << c.column;
        EXPECT_EQ(column->value(MakeResultsSource(fresh, freshResults)), c.newUser) << c.column;
    }
}

// A scored row has a table of both sexes in either unit system; a units flag from a
// damaged file finds no group where the table depends on the units.
TEST(AssessmentRows, NormTablesOfTheScoredRows) {
    int scored = 0;
    for (const AssessmentRow& row : AssessmentRows()) {
        if (row.norms == nullptr) continue;
        SCOPED_TRACE(row.menuText);
        ++scored;
        ASSERT_FALSE(row.columns.empty());
        EXPECT_NE(row.columns.front().quantity, Quantity::Text);
        for (std::uint8_t metric : {std::uint8_t{0}, std::uint8_t{1}}) {
            EXPECT_EQ(row.norms(metric).bySex.size(), 2u);
            EXPECT_NE(FindCategoryRanges(row.norms(metric), 1, 30), nullptr);
        }
    }
    EXPECT_GT(scored, 0);
    EXPECT_EQ(
        FindCategoryRanges(FindAssessmentRow(AssessmentRows(), cmSitAndReach)->norms(7), 0, 30),
        nullptr);
}

} // namespace
} // namespace kestrova
