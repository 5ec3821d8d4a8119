/*
 * Turns Esc and Enter into events of their own and lets four closing commands end a modal dialog.
 * Esc does not end the dialog on the spot: it becomes cmCancel, which takes the same command
 * branch as a button's command.
 */
#include "tv/dialog.h"

namespace tv {

Dialog::Dialog(const Rect& bounds, std::string aTitle)
    : Window(bounds, std::move(aTitle), wnNoNumber) {
    flags = wfMove | wfClose;
    growMode = 0;
    paletteKind = WindowPalette::Gray;
}

void Dialog::handleEvent(Event& event) {
    Window::handleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == kbEsc) {
            clearEvent(event);
            putEvent(Event::command(cmCancel));
        } else if (event.keyDown.keyCode == kbEnter) {
            clearEvent(event);
            putEvent(Event::broadcast(cmDefault));
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            // When the dialog is not modal, the command stays uncleared.
            if (getState(sfModal)) {
                endModal(event.message.command);
                clearEvent(event);
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

bool Dialog::valid(std::uint16_t command) {
    // Cancelling does not ask Window::valid, so its answer cannot hold up a cancel.
    if (command == cmCancel) return true;
    return Window::valid(command);
}

} // namespace tv
