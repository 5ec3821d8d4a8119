/*
 * Pins down how numbers are read from text and written back to it. Reading yields a value and a
 * code, where 0 means success and anything else tells where the text went wrong; the accepted
 * range is that of the 6-byte real, not of double. Writing rounds in decimal, pads on the left and
 * cuts to a maximum length. The last test joins the two by reading back what was written.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kestrova {
namespace {

struct GoodCase {
    std::string text;
    double value;
};

TEST(ReadNumber, AcceptsTheNumberSyntax) {
    // Digits may be missing on either side of the point or on both, so "." and ".e1" read as 0.
    // The point itself is needed for that: "e5" is rejected at position 1.
    const GoodCase cases[] = {
        {" 12.5", 12.5}, {"12.5", 12.5}, {"   7", 7},      {"+3", 3},      {"-3", -3},
        {"1e2", 100},    {"1E2", 100},   {"1e+2", 100},    {"25e-1", 2.5}, {".", 0},
        {"-.", 0},       {"5", 5},       {"5.", 5},        {".5", 0.5},    {"-.5", -0.5},
        {"+.5e1", 5},    {".e1", 0},     {"007", 7},       {"00.0", 0},    {"000.0", 0},
        {"00.00", 0},    {"92.00", 92},  {"1e0038", 1e38}, // leading zeros in the exponent
    };
    for (const auto& c : cases) {
        const auto r = ReadNumber(c.text);
        EXPECT_EQ(r.code, 0) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(r.value, c.value) << '"' << c.text << '"';
    }
}

TEST(ReadNumber, ExponentLimitsAreSixtyThree) {
    // The limit of 63 applies to the exponent as written, whatever the value becomes: "1e-63"
    // passes and underflows to 0, while "1e-64" is an error.
    const auto small = ReadNumber("1e-63");
    EXPECT_EQ(small.code, 0);
    EXPECT_EQ(small.value, 0.0); // below the smallest 6-byte real
    EXPECT_EQ(ReadNumber("1e-38").code, 0);
    EXPECT_DOUBLE_EQ(ReadNumber("1e-38").value, 1e-38);
    // The range is judged on the finished value: 1e-4 times 1e42 is 1e38, which fits although 1e42
    // alone would not.
    EXPECT_EQ(ReadNumber("0.0001e42").code, 0);
    EXPECT_DOUBLE_EQ(ReadNumber("0.0001e42").value, 1e38);
}

struct BadCase {
    std::string text;
    // One-based position of the offending character, or the length plus one if the text ends too
    // soon or the value is too large: "1e63" has four characters and gives 5.
    std::int16_t code;
};

TEST(ReadNumber, RejectsWithThePositionOfTheFault) {
    const BadCase cases[] = {
        {"", 1},        {" ", 2},     // only blanks: the number is missing after them
        {"   ", 4},     {"-", 2},     // a lone sign
        {"+", 2},       {"12.5 ", 5}, // a trailing blank
        {"12,5", 3},    {"1/2", 2},
        {"\t5", 1}, // a tab is not skipped
        {"abc", 1},     {"5a", 2},
        {"--5", 2},     {"- 5", 2},
        {"5..", 3},     {"1.2.3", 4},
        {"e5", 1},      {"5e", 3}, // exponent without digits
        {"5e+", 4},     {"5ex", 3},
        {"5e1.5", 4},   {"1e64", 4}, // the digit that takes the exponent past 63
        {"1e-64", 5},   {"1e100", 5},
        {"1e00064", 7}, {"1e63", 5}, // beyond the 6-byte range: the position past the text
        {"-2e38", 6},   {"99999999999999999999999999999999999999999", 42},
        {" 12.5x", 6},
    };
    for (const auto& c : cases) {
        const auto r = ReadNumber(c.text);
        EXPECT_EQ(r.code, c.code) << '"' << c.text << '"';
        // A failed read also yields 0.0, so callers have to look at the code to tell it from a
        // real zero.
        EXPECT_EQ(r.value, 0.0) << '"' << c.text << '"';
    }
}

TEST(ReadNumber, RangeOfTheSixByteReal) {
    EXPECT_EQ(ReadNumber("1.7e38").code, 0);
    EXPECT_DOUBLE_EQ(ReadNumber("1.7e38").value, 1.7e38);
    EXPECT_EQ(ReadNumber("-1.7e38").code, 0);
    EXPECT_NE(ReadNumber("1.8e38").code, 0);
    EXPECT_EQ(ReadNumber("3e-39").code, 0);
    EXPECT_DOUBLE_EQ(ReadNumber("3e-39").value, 3e-39);
    // Too small is not an error, unlike too large: the value becomes 0 and loses its minus sign.
    const auto tiny = ReadNumber("-1e-40");
    EXPECT_EQ(tiny.code, 0);
    EXPECT_EQ(tiny.value, 0.0);
    EXPECT_FALSE(std::signbit(tiny.value));
}

// A zero is what an assessment not taken leaves: it is no measurement.
TEST(MeasuredNumber, ANumberOtherThanZeroBlanksAside) {
    // The blank after the number is accepted here, whereas ReadNumber rejects "12.5 " with code 5.
    EXPECT_EQ(MeasuredNumber(" 12.5 "), 12.5);
    EXPECT_EQ(MeasuredNumber("-3"), -3.0);
    // Empty, zero, unreadable and out-of-range texts all end in the same empty result.
    for (std::string_view text : {"", "  ", "0", "0.00", "N/A", "abc", "1e39"})
        EXPECT_FALSE(MeasuredNumber(text)) << text;
}

TEST(ReadNumber, MinusZeroIsZero) {
    const auto r = ReadNumber("-0");
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(std::signbit(r.value));
}

TEST(ReadNumber, LongDigitRunsAreExact) {
    // The fraction alone would be below the 6-byte range, so it must not be flushed to 0 before
    // the exponent is applied.
    EXPECT_DOUBLE_EQ(ReadNumber("0.000000000000000000000000000000000000000000001e60").value, 1e15);
    EXPECT_DOUBLE_EQ(ReadNumber(std::string(300, '0') + "12.5").value, 12.5);
    EXPECT_EQ(ReadNumber("0." + std::string(300, '0') + "1").value, 0.0);
    // The fault is at position 40001, which a 16-bit code cannot hold; it stops at 32767 instead
    // of wrapping to a negative number.
    EXPECT_EQ(ReadNumber(std::string(40000, ' ') + "x").code, 32767); // code capped
}

struct FormatCase {
    double value;
    int width;
    int decimals;
    // Caps the padding as well as the text: 23.456 with width 15 and maximum 5 gives "23.46", not
    // five blanks. Text that is still too long loses its right end after rounding, so 123.456
    // becomes "123.46" and then "123.4".
    int maxLength;
    std::string text;
};

TEST(FormatNumber, FollowsTheRules) {
    // Halves round away from zero on the shortest decimal form, not on the binary value: 1.005 is
    // stored slightly below 1.005 and still gives "1.01". A negative value that rounds to zero
    // keeps its sign, but -0.0 itself does not.
    const FormatCase cases[] = {
        {14, 5, 2, 6, "14.00"},
        {7.5, 5, 2, 6, " 7.50"},
        {123.456, 5, 2, 5, "123.4"},
        {23.456, 15, 2, 5, "23.46"},
        {95, 5, 2, 5, "95.00"},
        {9, 5, 2, 5, " 9.00"},
        {104, 5, 2, 5, "104.0"},
        {0.125, 0, 2, 10, "0.13"},
        {-0.125, 0, 2, 10, "-0.13"},
        {-0.004, 0, 2, 10, "-0.00"},
        {0.004, 0, 2, 10, "0.00"},
        {-0.0, 0, 2, 10, "0.00"},
        {0, 6, 2, 6, "  0.00"},
        {1.005, 0, 2, 10, "1.01"}, // rounds the decimal the user typed
        {2.675, 0, 2, 10, "2.68"},
        {1.0049, 0, 2, 10, "1.00"},
        {9.995, 0, 2, 10, "10.00"}, // carry into a new digit
        {-9.995, 7, 2, 10, " -10.00"},
        {99.9996, 0, 3, 10, "100.000"},
        {0.0005, 0, 3, 10, "0.001"},
        {0.00049, 0, 3, 10, "0.000"},
        {0.5, 0, 0, 10, "1"}, // no decimals: no point
        {-2.5, 0, 0, 10, "-3"},
        {1.0 / 3.0, 0, 11, 20, "0.33333333333"},
        {1.0 / 3.0, 0, 15, 20, "0.33333333333"}, // decimals capped at 11
        {2.0 / 3.0, 0, 11, 20, "0.66666666667"},
        {123456789.0, 0, 2, 6, "123456"},
        {-123.456, 3, 2, 4, "-123"},
        {1e20, 0, 2, 30, "100000000000000000000.00"},
        {1.5e-7, 0, 2, 10, "0.00"},
        {5, -3, 2, 5, "5.00"},  // a negative width is no padding
        {5, 5, -1, 5, "    5"}, // negative decimals count as none
        {5, 5, 2, 0, ""},
        {5, 5, 2, -2, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.width, c.decimals, c.maxLength), c.text)
            << c.value << " w" << c.width << " d" << c.decimals << " m" << c.maxLength;
    }
}

TEST(FormatNumber, NonFiniteValuesNeverShowAsNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatNumber(nan, 5, 2, 6), "  N/A");
    EXPECT_EQ(FormatNumber(inf, 0, 2, 6), "N/A");
    EXPECT_EQ(FormatNumber(-inf, 6, 3, 8), "   N/A");
    // The replacement text obeys the maximum length like a number does.
    EXPECT_EQ(FormatNumber(nan, 5, 2, 2), "N/");
}

TEST(FormatNumber, ReadsBackWhatItWrote) {
    for (double v : {0.0, 1.25, -17.5, 123.456, 999.999, 0.001, -0.009}) {
        const std::string text = FormatNumber(v, 0, 3, 20);
        const auto r = ReadNumber(text);
        ASSERT_EQ(r.code, 0) << text;
        // Three decimals can move a value by at most half of 0.001.
        EXPECT_NEAR(r.value, v, 0.0005) << text;
    }
}

} // namespace
} // namespace kestrova
