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
#include <utility>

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

TEST(ResultColumns, ValuesOfAFilledSubject) {
    const std::pair<std::string_view, ColumnValue> cases[] = {
        {"push_ups", 35.0},
        {"sit_and_reach_cm", 17.0},
        {"walk_run_km", 1.75},
        {"vo2_ml_kg_min", 45.12},
        {"power_index_kg_m_s", 98.76},
        {"one_rm_kg", 185.0},
        {"one_rm_exercise", std::string("Bench Press")},
        {"one_rm_reps", 3.0},
        {"shoulder_right", std::string("Fair")},
        {"shoulder_left", std::string("Poor")},
        {"body_fat_percent", 18.2},
        {"waist_cm", 32.0},
    };
    const TSubjectData s = reporttest::FilledSubject(1);
    const PreparedResults p = PrepareResults(s);
    for (const auto& [name, value] : cases) {
        const ResultColumn* column = Column(name);
        ASSERT_NE(column, nullptr) << name;
        EXPECT_EQ(column->value(MakeResultsSource(s, p)), value) << name;
    }
}

// Right after New User nothing is measured: zeros, "N/A", "ERROR", no step or shoulder
// test, and no 1RM estimate for its exercise, repetitions and weight to count.
TEST(ResultColumns, NothingIsMeasuredForANewUser) {
    TSubjectData s;
    ResetSubject(s);
    const PreparedResults p = PrepareResults(s);
    for (const ResultColumn* column : ResultColumns())
        EXPECT_EQ(column->value(MakeResultsSource(s, p)), ColumnValue{}) << column->metricName;
}

// An input's value is read from the text it names, and only derived columns have none.
TEST(ResultColumns, InputsReadTheTextTheyName) {
    TSubjectData s = reporttest::FilledSubject(1);
    s.StepTestPulseText = "95";
    for (const ResultColumn* column : ResultColumns()) {
        SCOPED_TRACE(column->metricName);
        if (column->derived) {
            EXPECT_EQ(column->entry, nullptr);
            continue;
        }
        if (column->entry == nullptr || column->quantity == Quantity::Text) continue;
        TSubjectData changed = s;
        column->entry(changed)->assign("12"); // fits the narrowest text
        EXPECT_EQ(column->value(MakeResultsSource(changed, PrepareResults(changed))),
                  ColumnValue{12.0});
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
