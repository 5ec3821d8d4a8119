/*
 * Turns an options word into a modal dialog: the low byte picks the title, the bits above it the
 * buttons. messageBox gathers the results of the title, button and bounds helpers, fills the
 * dialog and hands it to the host's execView, whose result it returns. Button bounds are relative
 * to the dialog, the dialog's own bounds to its host.
 */
#include "tv/msgbox.h"

#include "tv/application.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

#include <array>
#include <memory>

namespace tv {

namespace {

constexpr int buttonWidth = 10;
constexpr int buttonHeight = 2;
constexpr int buttonGap = 2;
constexpr int buttonRow = messageBoxHeight - 3;

struct ButtonKind {
    std::uint16_t flag;
    const char* title;
    std::uint16_t command;
};
constexpr std::array<ButtonKind, 4> buttonKinds{{
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
}};

} // namespace

std::string_view messageBoxTitle(std::uint16_t options) {
    // The mask drops the button bits, so mfError | mfOKButton still matches mfError.
    switch (options & 0x00FF) {
    case mfError:
        return "Error";
    case mfInformation:
        return "Information";
    case mfConfirmation:
        return "Confirm";
    default:
        return "Warning";
    }
}

std::vector<MessageBoxButton> messageBoxButtons(std::uint16_t options) {
    std::vector<MessageBoxButton> buttons;
    for (const ButtonKind& kind : buttonKinds) {
        if (options & kind.flag) buttons.push_back({kind.title, kind.command, {}});
    }
    const int count = static_cast<int>(buttons.size());
    // Yes and No give 2 * 10 + 2 = 22, so they start at columns (40 - 22) / 2 = 9 and 21. Without
    // buttons the test keeps the total at 0 instead of -2.
    const int total = count * buttonWidth + (count > 0 ? (count - 1) * buttonGap : 0);
    int x = (messageBoxWidth - total) / 2;
    for (MessageBoxButton& button : buttons) {
        button.bounds = Rect(x, buttonRow, x + buttonWidth, buttonRow + buttonHeight);
        x += buttonWidth + buttonGap;
    }
    return buttons;
}

Rect messageBoxBounds(Point desktopSize) {
    const int x = (desktopSize.x - messageBoxWidth) / 2;
    const int y = (desktopSize.y - messageBoxHeight) / 2;
    return {x, y, x + messageBoxWidth, y + messageBoxHeight};
}

std::uint16_t messageBox(Application& app, std::string_view message, std::uint16_t options) {
    // Without a desktop the application itself hosts the box; the casts give both branches one
    // type.
    Group& host =
        app.desktop != nullptr ? static_cast<Group&>(*app.desktop) : static_cast<Group&>(app);
    auto dialog = std::make_unique<Dialog>(messageBoxBounds(host.size()),
                                           std::string(messageBoxTitle(options)));
    dialog->make<StaticText>(messageBoxTextBounds, std::string(message));
    for (const MessageBoxButton& button : messageBoxButtons(options)) {
        dialog->make<Button>(button.bounds, button.title, button.command, bfNormal);
    }
    dialog->selectFirst();
    // The dialog stays owned here and is destroyed on return, once execView has delivered the
    // command.
    return host.execView(dialog.get());
}

std::uint16_t messageBoxWithBell(Application& app, std::string_view message,
                                 std::uint16_t options) {
    // The bell comes first because messageBox returns only after the box has closed.
    app.bell();
    return messageBox(app, message, options);
}

} // namespace tv
