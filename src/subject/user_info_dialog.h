// The user information dialog: the subject's basic data, the gate to the tests.
#pragma once

#include "core/context.h"

#include <memory>
#include <string>

namespace tv {
class Dialog;
}

namespace kestrova {

struct TSubjectData;

// "MM-DD-YYYY": month and day with a leading 0 when they have one digit, the year as its
// digits (at most four).
std::string FormatDefaultDate(const CivilDate& date);

// Today's date into DateText and EntryDateText.
void SetDefaultDate(TSubjectData& subject, const CivilDate& today);
void SetDefaultDate(Context& context);

// The dialog of the user information block, built control by control; building it puts
// today's date into the record (the date field always opens with it); UserInfoDialog
// gives a kept date back on Cancel.
std::unique_ptr<tv::Dialog> BuildUserInfoDialog(Context& context);

// Runs the dialog until every number converts (Cancel keeps the texts but still converts
// them), then marks the user information complete and sets Metric from the units chosen.
// Today's date is the record's only after OK, or after Cancel on a fresh subject.
void UserInfoDialog(Context& context);

// Command 122.
void UserInfoCommand(Context& context);

} // namespace kestrova
