/*
 * Reads a session's date from text, counts it in days and writes it in ISO form. ParseSessionDate
 * makes one pass that gathers three groups of digits, then checks their lengths and the calendar,
 * and gives nothing for a text that fails.
 */
#include "cli/history_dates.h"

#include "cli/history_text.h"
#include "core/civil_days.h"

#include <cctype>
#include <cstdio>

namespace kestrova::cli {
namespace {

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int DaysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

std::optional<SessionDate> ParseSessionDate(std::string_view text) {
    text = Trimmed(text);
    int parts[3] = {0, 0, 0};
    std::size_t digits[3] = {0, 0, 0};
    std::size_t part = 0;
    char separator = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // Stopping at four digits also keeps the sum far from overflow.
            if (++digits[part] > 4) return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
        } else if ((c == '-' || c == '/' || c == '.') && part < 2 && digits[part] > 0 &&
                   (separator == 0 || c == separator)) {
            // The first separator binds the second: "3/7/26" is read, "3/7-26" is not.
            separator = c;
            ++part;
        } else {
            return std::nullopt;
        }
    }
    // A year of one or three digits is refused here.
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || (digits[2] != 2 && digits[2] != 4))
        return std::nullopt;
    int year = parts[2];
    // Goes by the number of digits, not the value: "26" becomes 2026, while "0026" stays the year
    // 26.
    if (digits[2] == 2) year += year < 70 ? 2000 : 1900;
    const int month = parts[0];
    const int day = parts[1];
    // The month is tested first because DaysIn may only be called with a valid one.
    if (month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return std::nullopt;
    return SessionDate{static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month),
                       static_cast<std::uint8_t>(day)};
}

long DaysSinceEpoch(const SessionDate& date) {
    return DaysFromCivil(date.year, date.month, date.day);
}

std::string IsoDate(const SessionDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

} // namespace kestrova::cli
