// Gray dialogs: Esc cancels, Enter presses the default button.
#pragma once

#include "tv/window.h"

namespace tv {

class Dialog : public Window {
public:
    Dialog(const Rect& bounds, std::string title);

    // Esc and the close icon give cmCancel; Enter sends cmDefault to the default button;
    // cmOK, cmCancel, cmYes and cmNo end a modal dialog with that command.
    void handleEvent(Event& event) override;
    bool valid(std::uint16_t command) override;
};

} // namespace tv
