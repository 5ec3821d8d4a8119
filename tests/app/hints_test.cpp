#include "app/hints.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrova {
namespace {

TEST(HintFor, ContextsWithRows) {
    struct Case {
        std::uint16_t context;
        std::string_view hint;
    };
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
    // 1052 is the data entry form: it has no row of its own.
    const std::uint16_t contexts[] = {2, 999, 1000, 1003, 1013, 1026, 1052, 1054, 65534};
    for (std::uint16_t context : contexts)
        EXPECT_EQ(HintFor(context), "Hi! :)") << context;
}

TEST(HintTable, HasEveryRowOnce) {
    std::set<std::uint16_t> seen;
    for (const auto& row : HintTable())
        EXPECT_TRUE(seen.insert(row.context).second) << row.context;
    EXPECT_EQ(seen.size(), 50u);
}

} // namespace
} // namespace kestrova
