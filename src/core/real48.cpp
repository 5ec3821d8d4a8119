// The 6-byte real of the results files, to and from a double.
#include "core/real48.h"

#include <bit>
#include <cmath>

namespace kestrova {
namespace {

// Converts between a double and six bytes: an exponent with bias 129, then 39 fraction bits from
// the low byte up, with the sign in the top bit of the last byte. Exponent byte 0 means zero.
// EncodeReal48 rounds away 13 fraction bits and can refuse a value; DecodeReal48 is exact and
// accepts any bytes. 1.0 is stored as 81 00 00 00 00 00.
constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr int kDoubleFractionBits = 52;
constexpr int kDroppedBits = kDoubleFractionBits - kFractionBits; // 13
constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << kFractionBits;

// The fraction must be below 2^39 and excludes the leading 1, which is implied. Its top seven bits
// share the last byte with the sign: -1.5 gives 81 00 00 00 00 C0.
Real48 Pack(int exponent, std::uint64_t fraction, bool negative) {
    Real48 bytes{};
    bytes[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 0; i < 5; ++i)
        bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    bytes[5] = static_cast<std::uint8_t>((bytes[5] & 0x7F) | (negative ? 0x80 : 0));
    return bytes;
}

} // namespace

std::optional<Real48> EncodeReal48(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int doubleExponent = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
    const std::uint64_t mantissa = bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1);

    if (doubleExponent == 0x7FF) return std::nullopt; // NaN or infinity
    if (doubleExponent == 0) return Real48{};         // zero or far below 2^-128

    int exponent = doubleExponent - 1023 + kBias;
    if (exponent < 0) return Real48{};
    if (exponent == 0) {
        // Between 2^-129 and 2^-128: nearer to 2^-128 unless exactly halfway (tie to 0).
        if (mantissa == 0) return Real48{};
        return Pack(1, 0, negative);
    }

    std::uint64_t fraction = mantissa >> kDroppedBits;
    const std::uint64_t rest = mantissa & ((std::uint64_t{1} << kDroppedBits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
    // Rounds to nearest, ties to even: a rest of exactly 4096 goes up only when the kept fraction
    // is odd.
    if (rest > half || (rest == half && (fraction & 1) != 0)) ++fraction;
    // Rounding up a fraction of all ones carries into the exponent. This has to precede the range
    // check, as it can turn 255 into 256.
    if (fraction == kFractionLimit) {
        fraction = 0;
        ++exponent;
    }
    if (exponent > 255) return std::nullopt;
    return Pack(exponent, fraction, negative);
}

// Tests range, not precision: a value that is rounded, or so small that it is stored as zero,
// still fits.
bool FitsReal48(double value) {
    return EncodeReal48(value).has_value();
}

double DecodeReal48(std::span<const std::uint8_t, 6> bytes) {
    const int exponent = bytes[0];
    if (exponent == 0) return 0.0;
    std::uint64_t fraction = bytes[5] & 0x7Fu;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes[static_cast<std::size_t>(i)];
    // 40 significant bits: exact in a double, and so is the scaling.
    const double significand = static_cast<double>(kFractionLimit | fraction);
    // For 82 00 00 00 00 20 the significand is 2^39 + 2^37 and the power 130 - 129 - 39 = -38,
    // which gives 2.5.
    const double magnitude = std::ldexp(significand, exponent - kBias - kFractionBits);
    return (bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

} // namespace kestrova
