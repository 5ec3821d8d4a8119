// Dialogs built from constant data (dialog_data.h), and shown modally.
#pragma once

#include "core/context.h"
#include "forms/dialog_data.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tv {
class Dialog;
} // namespace tv

namespace kestrova {

// A dialog made of constant controls; labels are linked to the control inserted before
// them, buttons send cmOK or cmCancel.
std::unique_ptr<tv::Dialog> BuildDialog(const DialogData& data);
// The computed lines first, then the dialog's controls. A computed line holds values from
// the subject record, so it is drawn as its characters on its row (PlaceComputedLine).
std::unique_ptr<tv::Dialog> BuildDialog(const DialogContent& content);

// Where a computed line of `length` characters goes in a dialog `dialogWidth` columns wide:
// its row and left edge, widened to the whole text; when the frame's interior is too narrow
// for that, the line moves left as far as it must (never past the frame), and what still
// does not fit is cut at the right.
Bounds PlaceComputedLine(const Bounds& bounds, std::size_t length, int dialogWidth);

// Builds, runs and disposes of the dialog; returns the command that closed it.
std::uint16_t ShowDialog(Context& context, const DialogData& data);
std::uint16_t ShowDialog(Context& context, const DialogContent& content);

} // namespace kestrova
