/*
 * Compares the lines wrapText returns with a table of named cases, then tries a range of widths to
 * see that no line is too long. Together the cases fix where lines break, which blanks are
 * dropped, how centring pads and when output stops.
 */
#include "tv/static_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct WrapCase {
    // Also becomes the test's name in GoogleTest, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string text;
    int width;
    int maxLines;
    Lines expected;
};

class WrapText : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapText, LaysOutLines) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(tv::wrapText(c.text, c.width, c.maxLines), c.expected);
}

// Put before a paragraph to centre it. The mark takes no column and does not appear in the
// expected lines.
const std::string centred = std::string(1, tv::centreMark);

// Centring rounds down: 15 characters in 38 columns get (38 - 15) / 2 = 11 blanks, and each
// wrapped line is centred by itself. A word too long for a row starts on a new one and is cut at
// the full width. Text beyond the last row is dropped without a sign. Empty text gives one empty
// line, but zero width or zero rows give none.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapText,
    ::testing::Values(
        WrapCase{"fits", "Printer Error", 25, 2, {"Printer Error"}},
        WrapCase{
            "exact_width", "Fast       Medium      Slow", 27, 1, {"Fast       Medium      Slow"}},
        // The error box: 25 columns, 2 rows.
        WrapCase{"breaks_at_last_blank",
                 "Current results will be lost",
                 25,
                 2,
                 {"Current results will be", "lost"}},
        WrapCase{"blank_right_after_width",
                 "Measurements in different units",
                 25,
                 2,
                 {"Measurements in different", "units"}},
        WrapCase{"cut_after_last_row",
                 "No Compared Results to Print. Measurements in different units",
                 25,
                 2,
                 {"No Compared Results to", "Print. Measurements in"}},
        WrapCase{"long_word_broken",
                 "Cannot open file /home/coach/results/ANNA.KV4.",
                 12,
                 5,
                 {"Cannot open", "file", "/home/coach/", "results/ANNA", ".KV4."}},
        WrapCase{"blanks_at_break_dropped", "one     two", 5, 3, {"one", "two"}},
        WrapCase{"leading_blanks_kept", "  1. Novice    < 5", 30, 1, {"  1. Novice    < 5"}},
        WrapCase{"newline_breaks", "a\n\nb", 10, 5, {"a", "", "b"}},
        WrapCase{"rows_limit_newlines", "1\n2\n3\n4", 10, 2, {"1", "2"}},
        WrapCase{"centred_line",
                 "\n" + centred + "Kestrova v4.0.1",
                 38,
                 6,
                 {"", std::string(11, ' ') + "Kestrova v4.0.1"}},
        WrapCase{"centred_paragraph_wraps_centred", centred + "aaaa bb", 6, 2, {" aaaa", "  bb"}},
        WrapCase{"only_first_paragraph_centred", centred + "ab\ncd", 6, 2, {"  ab", "cd"}},
        WrapCase{"empty_text", "", 10, 2, {""}}, WrapCase{"no_room", "text", 0, 2, {}},
        WrapCase{"no_rows", "text", 10, 0, {}}),
    [](const ::testing::TestParamInfo<WrapCase>& p) { return std::string(p.param.name); });

TEST(WrapTextLimits, NoLineIsWiderThanTheWidth) {
    const std::string text =
        "The quick brown fox jumps over the lazy dog while supercalifragilistic words wrap";
    // The longest word has 20 letters, so every width below 20 must split it. The text has 81
    // characters, so even at width 1 the limit of 100 rows cuts nothing off.
    for (int width = 1; width <= 20; ++width)
        for (const std::string& line : tv::wrapText(text, width, 100))
            EXPECT_LE(static_cast<int>(line.size()), width);
}

} // namespace
