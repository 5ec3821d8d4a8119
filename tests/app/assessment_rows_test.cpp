// A made-up assessment registered only in this test, as a new one is added: a unit of its
// own (here a handler and two line functions) plus one row. It must show up in the menus,
// the command table, the hints, the result columns, the pages and the printout. And the
// reverse for the program's rows: every line an assessment adds is its row's.
#include "app/command_units.h"
#include "app/hints.h"
#include "app/menus.h"
#include "cli/export.h"
#include "cli/tidy_columns.h"
#include "core/commands.h"
#include "reports/print_results.h"
#include "reports/results_view.h"
#include "tv/cp437.h"

#include "support/program_fixture.h"
#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kestrova::uitest {
namespace {

// --- the made-up unit: a plank hold, timed in minutes ---------------------------------

constexpr std::uint16_t cmPlankHold = cmLastProgramCommand + 1;
constexpr std::uint16_t hcPlankHold = hcIdealBodyFat + 1;

void PlankHoldCommand(Context& context) {
    context.state.subject.UserName = "held a plank";
}

std::vector<PlacedLine> PlankHoldPage(const ResultsSource& r) {
    return {{{8, 8, 40, 9}, "Plank Hold: " + r.subject.Vo2TimeText.str()}};
}

std::vector<std::string> PlankHoldPrint(const ResultsSource& r) {
    return {"  Plank Hold: " + r.subject.Vo2TimeText.str() + " minutes"};
}

ColumnValue PlankHoldMinutes(const ResultsSource&) {
    return 2.5;
}

constexpr ResultColumn kPlankHoldColumns[] = {
    {"plank_hold_min", "plank_hold_min", Quantity::Minutes, PlankHoldMinutes},
};

// --- its row ---------------------------------------------------------------------------

constexpr AssessmentRow kPlankHoldRow{
    .command = cmPlankHold,
    .helpCtx = hcPlankHold,
    .menu = AssessmentMenu::Strength,
    .menuText = "Plan~k~ Hold",
    .hint = "Core strength endurance",
    .handler = PlankHoldCommand,
    .pageSection = PageSection::Strength,
    .pageLines = PlankHoldPage,
    .printSection = PrintSection::Strength,
    .printLines = PlankHoldPrint,
    .columns = kPlankHoldColumns,
};

std::vector<AssessmentRow> WithPlankHold() {
    std::vector<AssessmentRow> rows(AssessmentRows().begin(), AssessmentRows().end());
    rows.push_back(kPlankHoldRow);
    return rows;
}

const tv::MenuItem* FindItem(const tv::MenuList& items, std::uint16_t command,
                             std::string* path = nullptr) {
    for (const tv::MenuItem& item : items) {
        if (item.isSubmenu()) {
            if (const tv::MenuItem* found = FindItem(item.submenu, command, path)) {
                if (path != nullptr) *path = item.text + "/" + *path;
                return found;
            }
        } else if (!item.isRule() && item.command == command) {
            if (path != nullptr) *path = item.text;
            return &item;
        }
    }
    return nullptr;
}

class AssessmentRowsTest : public ProgramTest {};

TEST_F(AssessmentRowsTest, ARowOfItsOwnReachesMenuCommandsHintsAndColumns) {
    const std::vector<AssessmentRow> rows = WithPlankHold();

    // The menu: the last item of the Strength submenu.
    const tv::MenuList menus = BuildMenuTree(rows);
    std::string path;
    const tv::MenuItem* item = FindItem(menus, cmPlankHold, &path);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(path, "Kes~t~rova/~S~trength/Plan~k~ Hold");
    EXPECT_EQ(item->helpCtx, hcPlankHold);
    EXPECT_EQ(FindItem(BuildMenuTree(), cmPlankHold), nullptr);

    // The command table runs its handler.
    StartApp();
    const CommandTable table = BuildCommandTable(rows);
    EXPECT_FALSE(BuildCommandTable().Contains(cmPlankHold));
    ASSERT_TRUE(table.Run(cmPlankHold, context()));
    EXPECT_EQ(subject().UserName.str(), "held a plank");

    // The status line's hint, and the hint table in context order.
    EXPECT_EQ(HintFor(hcPlankHold, rows), "Core strength endurance");
    EXPECT_EQ(HintFor(hcPlankHold), kDefaultHint);
    THintStatusLine line(tv::Rect(0, 24, 80, 25), BuildStatusDefs(), rows);
    EXPECT_EQ(line.hint(hcPlankHold), "Core strength endurance");
    const std::vector<HintRow> hints = HintTable(rows);
    EXPECT_EQ(hints.back().context, hcPlankHold);

    // The export and history columns, in both unit systems.
    for (bool metric : {true, false}) {
        const std::vector<std::string_view> names = ResultColumnNames(metric, rows);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names.back(), "plank_hold_min");
        EXPECT_EQ(names.size(), ResultColumnNames(metric).size() + 1);
    }
}

TEST(AssessmentRows, ARowOfItsOwnAddsItsLinesToThePagesAndThePrintout) {
    const std::vector<AssessmentRow> rows = WithPlankHold();
    TSubjectData s = reporttest::FilledSubject(0);
    s.Vo2TimeText = "2.5";
    const PreparedResults p = PrepareResults(s);

    const DialogContent page = BuildResultsPage1(s, p, rows);
    EXPECT_NE(std::ranges::find(page.lines, PlacedLine{{8, 8, 40, 9}, "Plank Hold: 2.5"}),
              page.lines.end());

    // The printout: the program's, with the line at the end of the strength section.
    std::vector<std::string> expected = BuildResultsReport(s, p);
    const auto strength = std::ranges::find(expected, "Strength Tests: ");
    ASSERT_NE(strength, expected.end());
    expected.insert(std::find(strength, expected.end(), ""), "  Plank Hold: 2.5 minutes");
    EXPECT_EQ(BuildResultsReport(s, p, rows), expected);
}

// Without a row, its lines are gone and nothing else changes: every line an assessment
// shows on the pages or in the printout is its row's.
TEST(AssessmentRows, EachRowOwnsExactlyItsLines) {
    const std::span<const AssessmentRow> all = AssessmentRows();
    for (const std::uint8_t metric : {std::uint8_t{0}, std::uint8_t{1}}) {
        const TSubjectData s = reporttest::FilledSubject(metric);
        const PreparedResults p = PrepareResults(s);
        const ResultsSource source = MakeResultsSource(s, p);
        const std::vector<std::string> report = BuildResultsReport(s, p);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const AssessmentRow& row = all[i];
            SCOPED_TRACE(row.menuText);
            std::vector<AssessmentRow> others(all.begin(), all.end());
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));

            std::vector<std::string> withoutRow = report;
            if (row.printLines != nullptr)
                for (const std::string& line : row.printLines(source)) {
                    const auto at = std::ranges::find(withoutRow, line);
                    ASSERT_NE(at, withoutRow.end()) << line;
                    withoutRow.erase(at);
                }
            EXPECT_EQ(BuildResultsReport(s, p, others), withoutRow);

            for (const auto build : {&BuildResultsPage1, &BuildResultsPage2}) {
                std::vector<PlacedLine> page = build(s, p, all).lines;
                if (row.pageLines != nullptr)
                    for (const PlacedLine& line : row.pageLines(source))
                        std::erase(page, line);
                EXPECT_EQ(build(s, p, others).lines, page);
            }
        }
    }
}

// The tidy export lists the assessments' columns from a table of its own: each row's
// column stands in its header under the same names, reads the same record text and gives
// the same value.
TEST(AssessmentRows, EveryResultColumnIsTheExportsColumn) {
    std::map<std::string_view, const cli::TidyColumn*> exported;
    for (const cli::TidyColumn& column : cli::TidyResultColumns())
        exported[column.metricName] = &column;
    TSubjectData fresh;
    ResetSubject(fresh);
    // The entered texts with the numbers the dialogs convert them into.
    auto converted = [](std::uint8_t metric) {
        TSubjectData s = reporttest::FilledSubject(metric);
        s.PushUpCount = 35;
        s.SitUpCount = 40;
        s.SitReachValue = 17;
        s.WalkRunDistance = 1.75;
        s.StepTestPulseText = "95";
        return s;
    };
    for (const TSubjectData& s : {converted(0), converted(1), fresh}) {
        const PreparedResults p = PrepareResults(s);
        for (const ResultColumn* column : ResultColumns()) {
            SCOPED_TRACE(column->metricName);
            const auto found = exported.find(column->metricName);
            ASSERT_NE(found, exported.end());
            const cli::TidyColumn& tidy = *found->second;
            EXPECT_EQ(tidy.englishName, column->englishName);
            // The same record text for an input, none for a derived column.
            TSubjectData record = s;
            EXPECT_EQ(tidy.entry == nullptr ? nullptr : tidy.entry(record),
                      column->entry == nullptr ? nullptr : column->entry(record));
            if (column->derived) {
                EXPECT_EQ(tidy.entry, nullptr);
            }
            const ColumnValue value = column->value(MakeResultsSource(s, p));
            ColumnValue expected;
            if (tidy.IsText()) {
                if (auto text = tidy.text(s, p)) expected = tv::fromUtf8(*text);
            } else if (auto number = tidy.number(s, p)) {
                expected = *number;
            }
            EXPECT_EQ(value, expected);
        }
    }
    for (cli::UnitSystem units : {cli::UnitSystem::Metric, cli::UnitSystem::English}) {
        const std::vector<std::string> header = cli::TidyColumnNames(units, false);
        for (std::string_view name : ResultColumnNames(units == cli::UnitSystem::Metric))
            EXPECT_NE(std::ranges::find(header, name), header.end()) << name;
    }
}

} // namespace
} // namespace kestrova::uitest
