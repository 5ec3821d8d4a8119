// Dialogs built control by control from constant data, and shown modally.
#include "forms/dialog_builder.h"

#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"
#include "tv/static_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kestrova {

namespace {

tv::Rect ToRect(const Bounds& b) {
    return {b.left, b.top, b.right, b.bottom};
}

void InsertControls(tv::Dialog& dialog, std::span<const ControlData> controls) {
    // Each pass through the loop replaces this with the view just made, so a label links to its
    // direct predecessor, whatever kind that is.
    tv::View* previous = nullptr;
    for (const ControlData& c : controls) {
        const tv::Rect r = ToRect(c.bounds);
        switch (c.kind) {
        case ControlKind::StaticText:
            previous = dialog.make<tv::StaticText>(r, std::string(c.text));
            break;
        case ControlKind::Label:
            previous = dialog.make<tv::Label>(r, std::string(c.text), previous);
            break;
        case ControlKind::InputLine:
            previous = dialog.make<tv::InputLine>(r, c.maxLength);
            break;
        case ControlKind::Button:
            previous = dialog.make<tv::Button>(
                r, std::string(c.text), c.action == ButtonAction::Ok ? tv::cmOK : tv::cmCancel,
                c.isDefault ? tv::bfDefault : tv::bfNormal);
            break;
        case ControlKind::RadioButtons: {
            auto* radio = dialog.make<tv::RadioButtons>(
                r, std::vector<std::string>(c.items.begin(), c.items.end()));
            radio->helpCtx = c.helpCtx;
            previous = radio;
            break;
        }
        }
    }
}

std::unique_ptr<tv::Dialog> NewDialog(const DialogData& data) {
    auto dialog = std::make_unique<tv::Dialog>(ToRect(data.bounds), std::string(data.title));
    dialog->helpCtx = data.helpCtx;
    return dialog;
}

} // namespace

// In a dialog 35 wide the interior ends at 34. A line placed at 20 to 25 with 20 characters would
// reach 40, so it moves left by 6 and takes 14 to 34. With 40 characters it can move only 19, to
// column 1, and 33 characters fit.
Bounds PlaceComputedLine(const Bounds& bounds, std::size_t length, int dialogWidth) {
    const int interiorRight = dialogWidth - 1; // the frame takes the outer columns
    const int wanted = static_cast<int>(length);
    Bounds placed = bounds;
    // Text that fits keeps its bounds, including any spare width.
    if (placed.right - placed.left >= wanted) return placed;
    placed.right = placed.left + wanted;
    if (placed.right > interiorRight) {
        // Moves by the overhang, but no further than column 1, as column 0 is the frame. A line
        // that already starts at 0 or 1 does not move.
        const int shift = std::min(placed.right - interiorRight, placed.left - 1);
        if (shift > 0) placed.left -= shift;
        // The right edge ends at the interior, unless the given bounds already reached further;
        // those are never narrowed.
        placed.right = std::max(bounds.right, interiorRight);
    }
    return placed;
}

std::unique_ptr<tv::Dialog> BuildDialog(const DialogData& data) {
    auto dialog = NewDialog(data);
    InsertControls(*dialog, data.controls);
    return dialog;
}

std::unique_ptr<tv::Dialog> BuildDialog(const DialogContent& content) {
    auto dialog = NewDialog(content.dialog);
    // Lines are placed relative to the dialog, so its width is needed here, not its right edge on
    // the desktop.
    const int width = content.dialog.bounds.right - content.dialog.bounds.left;
    for (const PlacedLine& line : content.lines)
        dialog->make<tv::StaticText>(
            ToRect(PlaceComputedLine(line.bounds, line.text.size(), width)), line.text,
            tv::TextLayout::Literal);
    // Inserted last, so the focus and the label links depend on the constant controls alone.
    InsertControls(*dialog, content.dialog.controls);
    return dialog;
}

std::uint16_t ShowDialog(Context& context, const DialogData& data) {
    const auto dialog = BuildDialog(data);
    return ExecuteDialog(context, *dialog);
}

std::uint16_t ShowDialog(Context& context, const DialogContent& content) {
    const auto dialog = BuildDialog(content);
    return ExecuteDialog(context, *dialog);
}

} // namespace kestrova
