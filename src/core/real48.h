// The 6-byte real of the results files.
//
// Byte 0: biased exponent e (bias 129; e = 0 means zero). Bytes 1-5: a 39-bit fraction f,
// least significant byte first, its top 7 bits in byte 5; bit 7 of byte 5 is the sign.
// Value: (-1)^s * (1 + f / 2^39) * 2^(e - 129).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace kestrova {

using Real48 = std::array<std::uint8_t, 6>;

// Largest magnitude: (2 - 2^-39) * 2^126, about 1.7e38.
inline constexpr double kReal48Max = 0x1.fffffffffep126;
// Smallest non-zero magnitude: 2^-128, about 2.9e-39.
inline constexpr double kReal48MinPositive = 0x1p-128;

// The nearest 6-byte real (ties to even; magnitudes nearer to 0 than to 2^-128 become 0).
// Nothing for NaN, infinity or a magnitude beyond the largest 6-byte real.
std::optional<Real48> EncodeReal48(double value);

// Whether value has a 6-byte form (EncodeReal48 gives one).
bool FitsReal48(double value);

// The exact value of a 6-byte real. Every byte pattern is a finite number.
double DecodeReal48(std::span<const std::uint8_t, 6> bytes);

} // namespace kestrova
