/*
 * Supplies the status line's hint texts from two sources: the fixed list here and the hint carried
 * by each assessment row. HintFor answers for one context by searching both sources directly, and
 * THintStatusLine calls it with the rows it was given. HintTable merges the same sources into one
 * sorted list, which HintFor does not use. Neither function keeps state between calls.
 */
#include "app/hints.h"

#include <algorithm>

namespace kestrova {
namespace {

// The hints of the program's menus and dialogs; each assessment's own comes from its row.
constexpr HintRow kHints[] = {
    {65535, "HELP MODE"},
    {0, "Hi, :)"},
    {1, "DRAG MODE"},
    {1004, "Welcome to KESTROVA v4.0"},
    {1005, "Copyright information"},
    {1006, "Kestrova"},
    {1007, "Set user information, do this first"},
    {1008, "Set user information, do this first"},
    {1011, "Tests to measure flexibility"},
    {1014, "Tests to measure endurance"},
    {1017, "Determine percentage body fat"},
    {1021, "Exit KESTROVA v4.0"},
    {1022, "View Results"},
    {1023, "Print KESTROVA v4.0 results"},
    {1024, "View KESTROVA v4.0 results on screen"},
    {1025, "Compare two KESTROVA v4.0 results"},
    {1027, "Print a test taking form"},
    {1028, "Save Current test scores"},
    {1029, "Retrieve Saved test results"},
    {1030, "Enter data for above tests"},
    {1031, "Error has occured, press <OK> to close box"},
    {1032, "Resets all data"},
    {1033, "Print Compare results data"},
    {1034, "Manipulate Windows"},
    {1035, "Enter Female measurements"},
    {1036, "Maximize window"},
    {1037, "Enter Male measurements"},
    {1038, "Close active window"},
    {1039, "System options"},
    {1040, "Adjust speed of mouse"},
    {1041, "Body fat results"},
    {1042, "Enter height in inches or centimeters"},
    {1043, "Enter all data using the metric system"},
    {1044, "Enter all data using the English system (i.e. miles, pounds)"},
    {1045, "Tests to measure strength"},
    {1047, "Measure Upper Body Flexibility"},
    {1048, "Measure Upper Body Flexibility"},
    {1053, "Enter desired body fat percentage (eg 14% = 14)"},
};

// Context order as the status line lists it: 65535 first, then ascending.
bool ContextOrder(std::uint16_t a, std::uint16_t b) {
    // Adding 1 in 16 bits wraps 65535 to 0, so it sorts before 0 (as 1) and 1004 (as 1005).
    // Without the casts the sum is an int, 65536, and that context would come last.
    return static_cast<std::uint16_t>(a + 1) < static_cast<std::uint16_t>(b + 1);
}

} // namespace

std::vector<HintRow> HintTable(std::span<const AssessmentRow> rows) {
    std::vector<HintRow> table(std::begin(kHints), std::end(kHints));
    for (const AssessmentRow& row : rows)
        table.push_back({row.helpCtx, row.hint});
    // The sort is stable: entries with an equal context keep the order they were added in, the
    // fixed ones before those from rows.
    std::ranges::stable_sort(table, ContextOrder, &HintRow::context);
    return table;
}

std::string_view HintFor(std::uint16_t context, std::span<const AssessmentRow> rows) {
    // Rows are asked first, so a row's hint wins over a fixed one for the same context.
    if (const AssessmentRow* row = FindAssessmentRowByContext(rows, context)) return row->hint;
    const auto* row = std::find_if(std::begin(kHints), std::end(kHints),
                                   [context](const HintRow& r) { return r.context == context; });
    // Context 0 has its own entry, "Hi, :)", distinct from the default "Hi! :)" given to a context
    // found in neither source.
    return row == std::end(kHints) ? kDefaultHint : row->hint;
}

} // namespace kestrova
