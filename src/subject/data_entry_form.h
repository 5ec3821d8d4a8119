// The data entry form: the subject's basic data and the raw results of several tests typed
// into one modeless form, whose buttons start the tests that need dialogs of their own.
#pragma once

#include "core/context.h"
#include "tv/group.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace tv {
class Dialog;
}

namespace kestrova {

struct TSubjectData;

inline constexpr std::string_view kDataEntryFormTitle = "Kestrova v4.0.1 - Data Entry";

// The fifteen entry texts, EntryNameText to EntrySitReachText: the form's data block.
tv::DataBlock DataEntryBlock(TSubjectData& subject);

enum class DataEntryStatus : std::uint8_t {
    Stored,     // every entry converted: texts and numbers are in the record
    NotANumber, // an entry is not a number: the record is unchanged
    ZeroTime,   // every entry converted but the oxygen consumption time is 0: unchanged
};

// Converts the entries (bodyweight, age, height, pulse, push-ups, sit-ups, highest jump,
// base height, step-test pulse, walk/run, oxygen consumption distance and time,
// sit-and-reach) into temporaries, keeping the conversion code in CircConvertCode. Only
// when every one converts and the time is not 0 are the fifteen entry texts copied into
// the record's texts and the numbers into its numbers, so the two never disagree.
DataEntryStatus StoreDataEntries(TSubjectData& subject);

// The form, full-screen, with the sex and units shown as the record holds them; it clears
// state.DataEntryForm when it is disposed of, whichever way it closes.
std::unique_ptr<tv::Dialog> BuildDataEntryForm(Context& context);

// Command cmDataEntryForm: the user information dialog, then the form on the desktop
// (not modal). While a form is open it is brought to the front instead.
void DataEntryFormCommand(Context& context);

// Command cmDataEntryContinue: reads and disposes of the form, stores the entries and
// computes the oxygen consumption and the vertical jump; an entry that is not a number or
// a time of 0 gives its message and opens the form again.
void DataEntryContinue(Context& context);

// Command cmDataEntryCancel: disposes of the form without reading it.
void DataEntryCancel(Context& context);

} // namespace kestrova
