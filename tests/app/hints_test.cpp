/*
 * Checks the hint texts shown for help contexts, both through HintFor, which looks up one context,
 * and through HintTable, which lists the rows. Contexts without a row get a default text, so the
 * tests compare the two views over the full 16-bit range. The menu tree and the assessment rows
 * supply the contexts that must have a hint of their own.
 */
#include "app/hints.h"
#include "app/menus.h"
#include "core/commands.h"

#include "support/menu_contexts.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrova {
namespace {

TEST(HintFor, ContextsWithRows) {
    struct Case {
        std::uint16_t context;
        std::string_view hint;
    };
    // The texts are compared to the letter, odd spellings included. Context 0 has a row of its
    // own: its "Hi, :)" differs from the default "Hi! :)" by one character.
    const Case cases[] = {
        {65535, "HELP MODE"},
        {0, "Hi, :)"},
        {1, "DRAG MODE"},
        {1004, "Welcome to KESTROVA v4.0"},
        {1018, "Quick and easy method, accurate to +- 4%"},
        {1028, "Save Current test scores"},
        {1031, "Error has occured, press <OK> to close box"},
        {1044, "Enter all data using the English system (i.e. miles, pounds)"},
        {1050, "Estimate one repition max"},
        {1053, "Enter desired body fat percentage (eg 14% = 14)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HintFor(c.context), c.hint) << c.context;
}

TEST(HintFor, ContextsWithoutRowsGetTheDefault) {
    std::set<std::uint16_t> hinted;
    for (const HintRow& row : HintTable())
        hinted.insert(row.context);
    // 1052 is the data entry form: it has no row of its own.
    EXPECT_FALSE(hinted.contains(hcDataEntryForm));
    // The counter is wider than a context because a 16-bit one would go from 65535 back to 0 and
    // the loop would never end.
    for (std::uint32_t context = 0; context <= 0xFFFF; ++context)
        if (!hinted.contains(static_cast<std::uint16_t>(context))) {
            EXPECT_EQ(HintFor(static_cast<std::uint16_t>(context)), "Hi! :)") << context;
        }
}

TEST(HintTable, EveryContextOnceInOrder) {
    const std::vector<HintRow> table = HintTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().context, tv::hcHelpWindow);
    // Starts at the third row: the first is the help window's 65535, which stands ahead of the
    // ascending rest. Strictly less also rules out duplicates.
    for (std::size_t i = 2; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].context, table[i].context) << table[i].context;
    // Looks each row up by its context, so a row that HintFor cannot reach would be noticed.
    for (const HintRow& row : table)
        EXPECT_EQ(HintFor(row.context), row.hint) << row.context;
}

// Every context a menu item, a submenu or an assessment has shows a hint of its own.
TEST(HintTable, EveryMenuAndAssessmentContextHasAHint) {
    std::set<std::uint16_t> contexts;
    support::CollectMenuContexts(BuildMenuTree(), contexts);
    // Contexts that the menu already gave are merged by the set.
    for (const AssessmentRow& row : AssessmentRows())
        contexts.insert(row.helpCtx);
    for (std::uint16_t context : contexts)
        EXPECT_NE(HintFor(context), kDefaultHint) << context;
}

} // namespace
} // namespace kestrova
