/*
 * Checks how a civil date becomes the MM-DD-YYYY text and that SetDefaultDate writes it to both
 * date fields.
 */
#include "core/subject_data.h"
#include "subject/user_info_dialog.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(DefaultDate, MonthDayYear) {
    struct Case {
        CivilDate date;
        std::string_view text;
    };
    // Month and day get two digits, the year no padding. 10-10-12345 has 11 characters and is cut
    // to 10.
    const Case cases[] = {
        {{2004, 3, 7}, "03-07-2004"},
        {{2026, 12, 22}, "12-22-2026"},
        {{999, 1, 1}, "01-01-999"},
        {{12345, 10, 10}, "10-10-1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDefaultDate(c.date), c.text);
}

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
