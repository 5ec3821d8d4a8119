/*
 * Composes the current subject's results as lines of text and prints them after showing them on
 * screen. PrintResultsCommand prepares the results once and hands the same object to the pages,
 * the messages and the report, so they all work from the same figures. BuildResultsReport takes
 * the order of sections from a table of headings and their contents from the assessment rows.
 */
#include "reports/print_results.h"

#include "assessments/prepare_results.h"
#include "core/context.h"
#include "core/program_state.h"
#include "core/text_join.h"
#include "forms/error_box.h"
#include "reports/printer.h"
#include "reports/results_view.h"

namespace kestrova {

namespace {

// Rows are matched to a heading by `section`, so a row whose section is not in the table below is
// not printed.
struct PrintHeading {
    PrintSection section;
    std::string_view text; // none: the section's lines stand alone
};

// The sections in their order, each closed by an empty line.
constexpr PrintHeading kPrintSections[] = {
    {PrintSection::Strength, "Strength Tests: "},
    {PrintSection::Endurance, "Endurance: "},
    {PrintSection::Flexibility, "Flexibility: "},
    {PrintSection::BodyFat, {}},
    {PrintSection::Circumference, {}},
};

} // namespace

std::vector<std::string> BuildResultsReport(const TSubjectData& s, const PreparedResults& p,
                                            std::span<const AssessmentRow> rows) {
    const ResultDisplayStrings& d = p.display;
    std::vector<std::string> lines;
    auto add = [&lines](std::initializer_list<std::string_view> parts) {
        lines.push_back(Joined(parts));
    };
    add({});
    add({"                      KESTROVA v4.0.1 RESULTS"});
    add({});
    add({});
    add({s.UserName.view(), ", Kestrova v4.0.1 results from ", s.DateText.view()});
    add({"Bodyweight: ", s.BodyWeightText.view(), "  Resting Pulse: ", s.HeartRateText.view()});
    add({});
    add({"BMI: ", p.bmi.text, "    Waist/Hip Ratio: ", p.waistHipRatio.text,
         "    Measurements in: ", d.UnitsDisplay.view()});
    add({});
    const ResultsSource source = MakeResultsSource(s, p);
    for (const PrintHeading& heading : kPrintSections) {
        if (!heading.text.empty()) add({heading.text});
        // The rows are scanned once for each heading, so their table order counts only within a
        // section. A row without a printLines function adds nothing.
        for (const AssessmentRow& row : rows)
            if (row.printLines != nullptr && row.printSection == heading.section)
                for (std::string& line : row.printLines(source))
                    lines.push_back(std::move(line));
        // Added even when no row printed a line for this section.
        add({});
    }
    add({" "});
    add({" "});
    add({"           Kestrova v4.0.1"});
    add({" "});
    add({" "});
    add({" "});
    for (int i = 0; i < 6; ++i)
        add({});
    return lines;
}

void PrintResultsCommand(Context& context) {
    const PreparedResults prepared = BuildResultDisplayStrings(context);
    ShowResultsPages(context, prepared);
    const TSubjectData& s = context.state.subject;
    // Tested only after the pages, so they appear even without results. Any value other than 1
    // counts as having none.
    if (s.HaveResults != 1) {
        ShowErrorBox(context, kNoResultsToPrint);
        return;
    }
    ShowResultsMessages(context, prepared);
    PrintReport(context, BuildResultsReport(s, prepared));
}

} // namespace kestrova
