// The shape every dialog with numeric input shares.
//
// Usage, for an entry dialog that edits PushUpText into PushUpCount:
//
//     TSubjectData& s = context.state.subject;
//     const tv::DataBlock block = {&s.PushUpText};
//     const Conversion conversions[] = {{&s.PushUpText, &s.PushUpCount}};
//     const bool cancelled = RunNumericDialog(
//         context, [] { return BuildPushUpEntryDialog(); }, block, conversions);
//     if (cancelled) return; // every text converted, and the user chose Cancel
//
// `build` is called for every pass, so the dialog always shows the texts as they are now;
// `block` lists the record fields in the dialog's insertion order (input line: its text,
// radio buttons: a 16-bit choice); `conversions` lists the texts to convert, in the
// order the test gives, with the number each goes into. Pass a code field (such as
// EnduranceConvertCode) to keep the last conversion's code.
#pragma once

#include "core/context.h"
#include "forms/messages.h"
#include "tv/dialog.h"
#include "tv/group.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace kestrova {

// One text of a dialog and the number it converts into.
struct Conversion {
    const tv::TextBase* text;
    double* number;
};

// Converts the texts in order, storing each value as soon as it converts. At the first
// text that is not a number its number becomes 0, the rest are left alone, and the
// failure's code (position of the fault) is returned; 0 when all converted.
std::int16_t ConvertTexts(std::span<const Conversion> conversions);

using DialogBuilder = std::function<std::unique_ptr<tv::Dialog>()>;

// A test of a pass whose texts all converted, told whether the pass was cancelled; false
// starts again (the check shows its own message).
using EntryCheck = std::function<bool(bool cancelled)>;

// Builds the dialog, loads the block, runs it modally, reads the block back unless it was
// cancelled, disposes of it and converts the texts (also after Cancel). A text that is
// not a number rings the bell, shows kNumberEntryMessage and starts again; when every
// text converted, `check` (when given) may still send the user back. Returns true when
// the last pass was closed with Cancel.
bool RunNumericDialog(Context& context, const DialogBuilder& build, const tv::DataBlock& block,
                      std::span<const Conversion> conversions, std::int16_t* convertCode = nullptr,
                      const EntryCheck& check = {});

// The bell and kNumberEntryMessage in an error box with OK.
void ShowNumberEntryError(Context& context);

// The bell and kTimeEntryMessage in an error box with OK: a time of 0 minutes.
void ShowTimeEntryError(Context& context);

} // namespace kestrova
