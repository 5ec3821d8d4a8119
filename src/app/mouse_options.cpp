/*
 * Runs a dialog whose scroll bar writes straight into the application's double-click interval, so
 * each move takes effect while the dialog is still open and can be tried on the test line. OK
 * therefore has nothing to copy for the interval, and Cancel puts back the value kept at
 * construction. The reverse-buttons box works the other way: it travels through a data block that
 * MouseCommand fills beforehand and reads back unless the dialog was cancelled.
 */
#include "app/mouse_options.h"

#include "core/commands.h"
#include "tv/application.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"

#include <algorithm>

namespace kestrova {

TDoubleClickArea::TDoubleClickArea(const tv::Rect& bounds, std::string text)
    : tv::StaticText(bounds, std::move(text)) {}

void TDoubleClickArea::draw(tv::Canvas& canvas) {
    const tv::Attr colour = getColor(toggled_ ? tv::Role::LabelHighlight : tv::Role::LabelNormal);
    canvas.fill(getExtent(), ' ', colour);
    canvas.text(0, 0, text_, colour, size().x);
}

void TDoubleClickArea::handleEvent(tv::Event& event) {
    tv::StaticText::handleEvent(event);
    if (event.what != tv::evMouseDown) return;
    if (event.mouse.doubleClick) {
        toggled_ = !toggled_;
        drawView();
    }
    // Single presses are consumed too, though only a double click swaps the colour.
    clearEvent(event);
}

TMouseOptionsDialog::TMouseOptionsDialog(tv::Application& app)
    : tv::Dialog(tv::Rect(0, 0, 34, 12), "Mouse options"), app_(app) {
    options |= tv::ofCentered;
    // Set up before it is inserted, so its changes are not taken for the user's.
    auto bar = std::make_unique<tv::ScrollBar>(tv::Rect(3, 4, 30, 5));
    bar->setParams(1, 1, 20, 20, 1);
    bar->options |= tv::ofSelectable;
    bar->setValue(app_.doubleDelay);
    bar_ = insert(std::move(bar));
    make<tv::Label>(tv::Rect(2, 2, 21, 3), "~M~ouse double click", bar_);
    area_ = make<TDoubleClickArea>(tv::Rect(3, 3, 30, 4), "Fast       Medium      Slow");
    make<tv::CheckBoxes>(tv::Rect(3, 6, 30, 7),
                         std::vector<std::string>{"~R~everse mouse buttons"});
    // Taken from the application rather than from the bar, so Cancel restores the exact interval
    // even if the bar's range cannot show it.
    savedDoubleDelay_ = app_.doubleDelay;
    make<tv::Button>(tv::Rect(9, 9, 19, 11), "O~K~", tv::cmOK, tv::bfDefault);
    make<tv::Button>(tv::Rect(21, 9, 31, 11), "Cancel", tv::cmCancel, tv::bfNormal);
    selectFirst();
}

void TMouseOptionsDialog::handleEvent(tv::Event& event) {
    // Done ahead of the base class, which may consume the command.
    if (event.what == tv::evCommand && event.message.command == tv::cmCancel)
        app_.doubleDelay = savedDoubleDelay_;
    tv::Dialog::handleEvent(event);
    if (event.what == tv::evBroadcast && event.message.command == tv::cmScrollBarChanged) {
        // The bound comes before the cast because a negative value would wrap: -1 would become an
        // interval of 65535.
        app_.doubleDelay = static_cast<std::uint16_t>(std::max(bar_->value, 0));
        clearEvent(event);
    }
}

void MouseCommand(Context& context) {
    TMouseOptionsDialog dialog(context.app);
    std::uint16_t reverse = context.app.mouseReverse ? 1 : 0;
    // The block holds the address of reverse, so getData writes the box's state back into the same
    // variable; bit 0 is the only box.
    const tv::DataBlock block = {&reverse};
    dialog.setData(block);
    dialog.helpCtx = hcMouse;
    if (ExecuteDialog(context, dialog) != tv::cmCancel) {
        dialog.getData(block);
        context.app.mouseReverse = (reverse & 1) != 0;
    }
}

} // namespace kestrova
