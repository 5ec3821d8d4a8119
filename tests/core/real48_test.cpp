/*
 * Checks the conversion between double and a 6-byte real. Encoding yields no value for what does
 * not fit, so the tests look at the optional before they use the bytes; decoding accepts any six
 * bytes. Fixed examples pin the byte layout, boundary cases pin the range and the rounding, and
 * random loops with fixed seeds check that the two directions agree and fail the same way on each
 * run.
 */
#include "core/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace kestrova {
namespace {

struct Example {
    double value;
    Real48 bytes;
};

// The first byte is the exponent plus 129, and the top bit of the last byte is the sign. The other
// 39 bits are the fraction, lowest byte first, with the leading 1 of the significand left out.
// Thus 14.0 is 1.75 times 2^3: 3 + 129 gives 0x84, and the fraction .75 gives 0x60 in the last
// byte.
const Example kExamples[] = {
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-2.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {14.0, {0x84, 0x00, 0x00, 0x00, 0x00, 0x60}},
    {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    // 0.1: fraction 0x4CCCCCCCCC rounded up at the 13 dropped bits (…CCCD).
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {-180.5, {0x88, 0x00, 0x00, 0x00, 0x80, 0xB4}},
};

TEST(Real48, EncodesTheExamplesByteForByte) {
    for (const auto& e : kExamples) {
        const auto bytes = EncodeReal48(e.value);
        ASSERT_TRUE(bytes.has_value()) << e.value;
        EXPECT_EQ(*bytes, e.bytes) << e.value;
    }
}

TEST(Real48, DecodesTheExamples) {
    for (const auto& e : kExamples) {
        if (e.value == 0.1) continue; // not exact; covered by the round trip below
        EXPECT_EQ(DecodeReal48(e.bytes), e.value);
    }
    EXPECT_NEAR(DecodeReal48(Real48{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}), 0.1, 1e-13);
}

TEST(Real48, ZeroExponentMeansZeroWhateverTheOtherBytes) {
    // Even the sign bit in the last byte is ignored, so no negative zero comes out.
    const double value = DecodeReal48(Real48{0x00, 0xFF, 0x12, 0x34, 0x56, 0xFF});
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(std::signbit(value));
}

TEST(Real48, NegativeZeroIsWrittenAsZero) {
    EXPECT_EQ(EncodeReal48(-0.0), (Real48{}));
}

TEST(Real48, RangeEnds) {
    // Exponent byte 0xFF stands for 2^126, and the full fraction makes the largest value one step
    // short of 2^127. Exponent byte 1 stands for 2^-128, the smallest value, since 0 is taken by
    // zero.
    const Real48 max{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Real48 min{0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(DecodeReal48(max), kReal48Max);
    EXPECT_EQ(DecodeReal48(min), kReal48MinPositive);
    EXPECT_EQ(EncodeReal48(kReal48Max), max);
    EXPECT_EQ(EncodeReal48(kReal48MinPositive), min);
    EXPECT_NEAR(kReal48Max, 1.7014118346e38, 1e28);
    EXPECT_NEAR(kReal48MinPositive, 2.9387358771e-39, 1e-49);
}

TEST(Real48, RefusesWhatHasNoSixByteForm) {
    // The last entry lies exactly halfway between the largest value and 2^127. The largest has an
    // odd fraction, so the tie goes up and out of range; a range check made before rounding would
    // miss it.
    const double cases[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        1e39,
        -1e39,
        std::numeric_limits<double>::max(),
        0x1p127,
        0x1.ffffffffffp126, // rounds up past the largest
    };
    for (double v : cases) {
        EXPECT_FALSE(EncodeReal48(v).has_value()) << v;
        EXPECT_FALSE(FitsReal48(v)) << v;
    }
}

TEST(Real48, JustAboveTheLargestRoundsDownToIt) {
    // A quarter of a step above the largest value, so comparing with kReal48Max alone would
    // wrongly refuse it.
    const double above = 0x1.fffffffffe8p126; // less than half a step above
    ASSERT_GT(above, kReal48Max);
    ASSERT_TRUE(FitsReal48(above));
    EXPECT_EQ(DecodeReal48(*EncodeReal48(above)), kReal48Max);
}

struct TinyCase {
    double value;
    double expected;
};

TEST(Real48, TinyMagnitudesGoToTheNearestOfZeroAndTheSmallest) {
    // There are no denormals in this format, so below 2^-128 the choice is zero or the smallest
    // value. At 0.75 times the smallest, the negative case goes to -2^-128 and keeps its sign.
    const TinyCase cases[] = {
        {1e-40, 0.0},
        {-1e-40, 0.0},
        {0x1p-129, 0.0},           // halfway: ties to zero
        {0x1.0001p-129, 0x1p-128}, // just past halfway
        {-0x1.8p-129, -0x1p-128},
        {std::numeric_limits<double>::denorm_min(), 0.0},
        {1e-300, 0.0},
    };
    for (const auto& c : cases) {
        const auto bytes = EncodeReal48(c.value);
        ASSERT_TRUE(bytes.has_value()) << c.value;
        EXPECT_EQ(DecodeReal48(*bytes), c.expected) << c.value;
    }
}

TEST(Real48, RoundsToNearestTiesToEven) {
    const double step = 0x1p-39; // one unit of the fraction at 1.0
    EXPECT_EQ(DecodeReal48(*EncodeReal48(1.0 + step)), 1.0 + step);
    EXPECT_EQ(DecodeReal48(*EncodeReal48(1.0 + step / 2)), 1.0);              // tie, even
    EXPECT_EQ(DecodeReal48(*EncodeReal48(1.0 + step * 1.5)), 1.0 + 2 * step); // tie, even
    EXPECT_EQ(DecodeReal48(*EncodeReal48(1.0 + step * 0.75)), 1.0 + step);
    EXPECT_EQ(DecodeReal48(*EncodeReal48(1.0 + step * 0.25)), 1.0);
    // Rounding up a full fraction carries into the exponent.
    EXPECT_EQ(DecodeReal48(*EncodeReal48(2.0 - step / 4)), 2.0);
}

TEST(Real48, ValuesWithFortySignificantBitsRoundTripExactly) {
    std::mt19937_64 random(4711);
    for (int i = 0; i < 20000; ++i) {
        // The shift leaves 40 random bits, and setting bit 39 guarantees the leading one. That is
        // just what the format holds: 39 stored bits and the implied one.
        const auto significand = static_cast<double>((random() >> 24) | (std::uint64_t{1} << 39));
        // The significand is at least 2^39, so taking off 39 keeps the value's own binary exponent
        // between -127 and 122, inside the range at both ends.
        const int exponent = static_cast<int>(random() % 250) - 128 - 39 + 1;
        double value = std::ldexp(significand, exponent);
        if (random() & 1) value = -value;
        const auto bytes = EncodeReal48(value);
        ASSERT_TRUE(bytes.has_value()) << value;
        ASSERT_EQ(DecodeReal48(*bytes), value);
        ASSERT_EQ(EncodeReal48(DecodeReal48(*bytes)), bytes);
    }
}

TEST(Real48, AnyValueInRangeComesBackWithinHalfAStep) {
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::ldexp(mantissa(random), static_cast<int>(random() % 250) - 127);
        const auto bytes = EncodeReal48(value);
        ASSERT_TRUE(bytes.has_value()) << value;
        const double back = DecodeReal48(*bytes);
        // Half a step is 2^-40 times the value's power of two, and the value is at least that
        // power, so the relative bound holds.
        ASSERT_LE(std::fabs(back - value), std::fabs(value) * 0x1p-40) << value;
    }
}

TEST(Real48, EveryBytePatternDecodesToAFiniteValue) {
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        Real48 bytes;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        const double value = DecodeReal48(bytes);
        ASSERT_TRUE(std::isfinite(value));
        // Patterns with a zero exponent byte all decode to 0, which is written as six zero bytes,
        // so the original bytes cannot come back.
        if (bytes[0] != 0) {
            ASSERT_EQ(EncodeReal48(value), bytes);
        }
    }
}

} // namespace
} // namespace kestrova
