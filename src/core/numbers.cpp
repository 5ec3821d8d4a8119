// ReadNumber and FormatNumber: the dialogs' one text-to-number conversion and one
// number-to-text formatting; a record's text as a measurement; the exports' shortest text.
#include "core/numbers.h"

#include "core/real48.h"
#include "core/text_join.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace kestrova {
namespace {

// Converts decimal text to doubles and back. ReadNumber scans the text, gathers the digits without
// their point and passes them with a power of ten to ComputeValue, which uses EncodeReal48 to test
// the range but keeps the double's full precision. FormatNumber works through FixedPoint, which
// rounds decimal digits and not the binary value. MeasuredNumber adds to ReadNumber the rule that
// zero means no measurement, while AppendShortest has no range limit.
constexpr int kMaxExponent = 63;
constexpr int kMaxDecimals = 11;

// Accepts ASCII digits only, in every locale, and is well defined for negative char values, which
// std::isdigit is not.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Turns a 0-based index into the 1-based code, so a failure never carries the success code 0. The
// cap keeps the cast to 16 bits from wrapping.
NumberReading Failure(std::size_t index) {
    const std::size_t position = std::min<std::size_t>(index + 1, 32767);
    return {0.0, static_cast<std::int16_t>(position)};
}

// Value of mantissa digits times 10^exponent10, or nothing beyond the 6-byte range.
// Magnitudes below the smallest 6-byte real give 0.
bool ComputeValue(std::string_view digits, long exponent10, bool negative, double& value) {
    const auto first = digits.find_first_not_of('0');
    // Covers all zeros and also no digits at all, as from ".", whatever the exponent.
    if (first == std::string_view::npos) {
        value = 0.0;
        return true;
    }
    digits.remove_prefix(first);
    // The leading digit's power of ten; far outside the 6-byte range it is decided here,
    // so the double conversion below never overflows or underflows.
    const long leading = exponent10 + static_cast<long>(digits.size()) - 1;
    // 1e39 stops here; 9e38 has leading 38, passes, and is refused by EncodeReal48 below.
    if (leading > 38) return false;
    if (leading < -40) {
        value = 0.0;
        return true;
    }
    // Digits and exponent are converted in one step, so the value is rounded once: "12.5" arrives
    // as 125 and -1 and becomes "125e-1".
    std::string text(digits);
    text += 'e';
    text += std::to_string(exponent10);
    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    const auto stored = EncodeReal48(magnitude);
    if (!stored) return false;
    // An exponent byte of 0 is the 6-byte zero, so a value too small for a results file reads as 0
    // here as well.
    if ((*stored)[0] == 0) {
        value = 0.0; // no minus zero
        return true;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// Shortest decimal digits and the power of ten of the first digit: value = 0.d1d2... *
// 10^(pointPosition), with pointPosition digits before the point.
void ShortestDigits(double magnitude, std::string& digits, int& pointPosition) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const auto e = text.find('e');
    digits.clear();
    for (const char c : text.substr(0, e))
        if (IsDigit(c)) digits += c;
    // For 0.05 the text is "5e-02": the digits are "5" and the position is -1, since 0.05 = 0.5 *
    // 10^-1. For 68.5 they are "685" and 2.
    pointPosition = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
}

// Needs a finite value, because ShortestDigits relies on an exponent in the text; FormatNumber
// sorts out the others first. 1.005 with 2 decimals has digits 1005 and keep 3; the 5 at index 3
// rounds 100 up to 101, giving 1.01.
std::string FixedPoint(double value, int decimals) {
    std::string digits;
    int integerDigits = 0;
    ShortestDigits(std::fabs(value), digits, integerDigits);
    // Makes sure one digit stands before the point: 0.05 has "5" and -1, gets two zeros in front
    // and becomes "005" with one integer digit.
    if (integerDigits < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
        integerDigits = 1;
    }
    const auto keep = static_cast<std::size_t>(integerDigits) + static_cast<std::size_t>(decimals);
    if (digits.size() < keep) digits.append(keep - digits.size(), '0');
    if (digits.size() > keep) {
        const bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        if (roundUp) {
            std::size_t i = keep;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            // Every kept digit was a 9, so the number grows by one place: 9.99 with 1 decimal goes
            // from 99 to 00 to 100, with two integer digits, and prints 10.0.
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++integerDigits;
            } else {
                ++digits[i - 1];
            }
        }
    }
    std::string out = value < 0 ? "-" : "";
    out.append(digits, 0, static_cast<std::size_t>(integerDigits));
    if (decimals > 0) {
        out += '.';
        out.append(digits, static_cast<std::size_t>(integerDigits), std::string::npos);
    }
    return out;
}

} // namespace

// A single pass in which i is both the cursor and, when something does not fit, the index of the
// fault.
NumberReading ReadNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t integerStart = i;
    while (i < n && IsDigit(text[i]))
        ++i;
    std::string digits(text.substr(integerStart, i - integerStart));
    const bool haveInteger = !digits.empty();

    std::size_t fractionDigits = 0;
    if (i < n && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        fractionDigits = i - fractionStart;
        // The point is dropped and only the count of fraction digits is kept; "1.25e2" gives 125
        // with exponent 2 - 2 = 0.
        digits.append(text.substr(fractionStart, fractionDigits));
    } else if (!haveInteger) {
        return Failure(i);
    }

    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i >= n || !IsDigit(text[i])) return Failure(i);
        while (i < n && IsDigit(text[i])) {
            exponent = exponent * 10 + (text[i] - '0');
            // Tested before i moves on, so the code points at the digit that went too far ("1e64"
            // gives 4), and a long exponent cannot overflow the int.
            if (exponent > kMaxExponent) return Failure(i);
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }

    // Trailing blanks are a fault too: "5 " gives code 2.
    if (i != n) return Failure(i);

    double value = 0.0;
    if (!ComputeValue(digits, exponent - static_cast<long>(fractionDigits), negative, value))
        return Failure(n);
    return {value, 0};
}

std::string FormatNumber(double value, int width, int decimals, int maxLength) {
    const auto limit = static_cast<std::size_t>(std::max(maxLength, 0));
    // Negative widths count as 0, and the padding never exceeds the limit, so only the number
    // itself can be cut.
    const auto field = std::min(static_cast<std::size_t>(std::max(width, 0)), limit);
    std::string body =
        std::isfinite(value) ? FixedPoint(value, std::clamp(decimals, 0, kMaxDecimals)) : "N/A";
    if (body.size() > limit) body.resize(limit);
    if (body.size() < field) body.insert(0, field - body.size(), ' ');
    return body;
}

std::optional<double> MeasuredNumber(std::string_view text) {
    // ReadNumber skips leading spaces but fails on trailing ones, so the text is trimmed first.
    const std::string_view trimmed = Trimmed(text);
    if (trimmed.empty()) return std::nullopt;
    const NumberReading reading = ReadNumber(trimmed);
    if (reading.code != 0 || reading.value == 0) return std::nullopt;
    return reading.value;
}

void AppendShortest(std::string& to, double value) {
    // The longest shortest form of a double takes 24 characters, so the buffer suffices and the
    // error code needs no check.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    to.append(buffer.data(), end);
}

std::string ShortestText(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

} // namespace kestrova
