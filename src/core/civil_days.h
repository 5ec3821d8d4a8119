// Dates as days since 1970-01-01 (negative before) and back, in the proleptic Gregorian
// calendar: the time axis of the history's charts.
#pragma once

namespace kestrova {

// Converts between a calendar date and a signed count of days, in integer arithmetic that also
// runs at compile time. Both directions count years from 1 March and split time into 400-year eras
// of 146097 days; the constant 719468 moves the zero point to 1970-01-01. DaysFromCivil does not
// check its month or day, so callers must pass a real date.
struct CivilDate {
    long year;
    unsigned month, day;
};

constexpr long DaysFromCivil(long y, unsigned m, unsigned d) {
    // January and February belong to the year before, so a leap day ends its year and shifts no
    // other month.
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned long>(y - era * 400);
    // (153 * n + 2) / 5 is the number of days before month n counted from March: 31 for April (n =
    // 1), 61 for May.
    const unsigned long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

constexpr CivilDate CivilFromDays(long z) {
    z += 719468;
    // Division truncates toward zero, so negative values are shifted first: -1 gives era -1 and
    // doe 146096.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned long>(z - era * 146097);
    // The corrections remove leap days before dividing: the era's last day, 146096, gives 145999 /
    // 365 = 399, not 400.
    const unsigned long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned long mp = (5 * doy + 2) / 153;
    const auto d = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<long>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0 && DaysFromCivil(2000, 3, 1) == 11017);
static_assert(CivilFromDays(11017).year == 2000 && CivilFromDays(-1).day == 31);

} // namespace kestrova
