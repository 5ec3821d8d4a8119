/*
 * Checks the conversion of entry texts to numbers, where the result is 0 or the place of the first
 * wrong character, together with the date texts a subject starts with.
 */
#include "core/subject_data.h"
#include "forms/numeric_dialog.h"
#include "subject/user_info_dialog.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(ConvertTexts, StopsAtTheFirstFailureAndZeroesItsNumber) {
    tv::Text<5> a("12.5"), b("12a"), c("7");
    double x = -1, y = -1, z = -1;
    // The array holds pointers, so assigning b later changes what the second call converts.
    const Conversion conversions[] = {{&a, &x}, {&b, &y}, {&c, &z}};
    // The "a" of "12a" is its third character.
    EXPECT_EQ(ConvertTexts(conversions), 3);
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, -1) << "conversions after the failure are skipped";

    b = " 12";
    EXPECT_EQ(ConvertTexts(conversions), 0);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(z, 7);
}

TEST(ConvertTexts, TrailingBlankFailsLeadingBlankPasses) {
    tv::Text<3> weight("150");
    double value = 0;
    const Conversion conversion[] = {{&weight, &value}};
    // The blank is at place 3. In front of the digits it is skipped.
    weight = "15 ";
    EXPECT_EQ(ConvertTexts(conversion), 3);
    weight = " 15";
    EXPECT_EQ(ConvertTexts(conversion), 0);
    EXPECT_EQ(value, 15);
    weight = "";
    // An empty text fails at place 1 rather than counting as zero.
    EXPECT_EQ(ConvertTexts(conversion), 1);
}

TEST(DefaultDate, MonthDayYear) {
    struct Case {
        CivilDate date;
        std::string_view text;
    };
    const Case cases[] = {
        {{2004, 3, 7}, "03-07-2004"},
        {{2026, 12, 22}, "12-22-2026"},
        {{999, 1, 1}, "01-01-999"},
        {{12345, 10, 10}, "10-10-1234"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDefaultDate(c.date), c.text);
}

// A reset record says "never" until a date is set.
TEST(DefaultDate, FillsTheDateAndTheFormsDate) {
    TSubjectData subject;
    ResetSubject(subject);
    EXPECT_EQ(subject.DateText, "never");
    SetDefaultDate(subject, {2026, 2, 9});
    EXPECT_EQ(subject.DateText, "02-09-2026");
    EXPECT_EQ(subject.EntryDateText, "02-09-2026");
}

} // namespace
} // namespace kestrova
