// The one text-to-number conversion and the one number-to-text formatting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

struct NumberReading {
    double value = 0;      // 0 on failure
    std::int16_t code = 0; // 0 on success, else the 1-based position of the fault
};

// Reads a number: leading blanks (space only), an optional sign, digits with an optional
// point (".5", "5.", even "." are numbers), an optional exponent E/e with optional sign and
// at least one digit, written between -63 and 63; nothing may follow.
// The code of a failure is the position of the first character that does not fit, the
// position just past the text when the text ends too soon (1 for an empty text), the
// position of the exponent digit that takes it beyond 63, and the position just past the
// text for a number beyond the 6-byte real range (about 1.7e38). A magnitude below the
// smallest 6-byte real (about 2.9e-39) reads as 0, the value a results file would keep.
// Codes beyond 32767 are given as 32767.
NumberReading ReadNumber(std::string_view text);

// A record's text as a measured value: its number, or nothing when the text, blanks aside,
// does not read as one or reads as 0 (what an assessment not taken leaves).
std::optional<double> MeasuredNumber(std::string_view text);

// The shortest text that reads back as the same double ("68.0388555", "1e+39"), as the
// exports write their numbers; appended to `to`, or returned.
void AppendShortest(std::string& to, double value);
std::string ShortestText(double value);

// Fixed-point text of value with `decimals` digits after the point (at most 11 are
// honoured; 0 gives no point), rounded half away from zero on the value's shortest
// decimal form (0.125 -> 0.13, 1.005 -> 1.01), right-aligned with blanks to `width`.
// `maxLength` caps the width, and a longer text keeps its first maxLength characters.
// A negative value keeps its minus sign even when every digit is 0 (-0.004 -> -0.00).
// NaN and infinity give "N/A", aligned and cut in the same way.
std::string FormatNumber(double value, int width, int decimals, int maxLength);

} // namespace kestrova
