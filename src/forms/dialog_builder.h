// Dialogs built from constant data (dialog_data.h), and shown modally.
#pragma once

#include "core/context.h"
#include "forms/dialog_data.h"

#include <cstdint>
#include <memory>

namespace tv {
class Dialog;
} // namespace tv

namespace kestrova {

// A dialog made of constant controls; labels are linked to the control inserted before
// them, buttons send cmOK or cmCancel.
std::unique_ptr<tv::Dialog> BuildDialog(const DialogData& data);
// The computed lines first, then the dialog's controls.
std::unique_ptr<tv::Dialog> BuildDialog(const DialogContent& content);

// Builds, runs and disposes of the dialog; returns the command that closed it.
std::uint16_t ShowDialog(Context& context, const DialogData& data);
std::uint16_t ShowDialog(Context& context, const DialogContent& content);

} // namespace kestrova
