// The framework's message box: a 40x9 dialog with a text and up to four buttons.
#pragma once

#include "tv/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Application;

// Box type, in the low byte of the options.
inline constexpr std::uint16_t mfWarning = 0x0000;
inline constexpr std::uint16_t mfError = 0x0001;
inline constexpr std::uint16_t mfInformation = 0x0002;
inline constexpr std::uint16_t mfConfirmation = 0x0003;
// Buttons, shown in this order.
inline constexpr std::uint16_t mfYesButton = 0x0100;
inline constexpr std::uint16_t mfNoButton = 0x0200;
inline constexpr std::uint16_t mfOKButton = 0x0400;
inline constexpr std::uint16_t mfCancelButton = 0x0800;

inline constexpr int messageBoxWidth = 40;
inline constexpr int messageBoxHeight = 9;
// Where the message goes inside the box.
inline constexpr Rect messageBoxTextBounds{3, 2, 38, 6};

// The title of a box type ("Warning", "Error", "Information", "Confirm"); types above 3
// are shown as a warning.
std::string_view messageBoxTitle(std::uint16_t options);

struct MessageBoxButton {
    std::string title; // tilde text
    std::uint16_t command = 0;
    Rect bounds; // inside the box
};
// The requested buttons in order Yes, No, OK, Cancel: 10x2 each, two columns apart,
// centred, their top row at row 6.
std::vector<MessageBoxButton> messageBoxButtons(std::uint16_t options);

// Bounds of the box centred on a desktop of the given size.
Rect messageBoxBounds(Point desktopSize);

// Shows the box modally on the application's desktop, the first button focused, and
// returns the command that closed it (Esc: cmCancel).
std::uint16_t messageBox(Application& app, std::string_view message, std::uint16_t options);

// Rings the terminal bell, then shows the box; for the messages that come with a bell.
std::uint16_t messageBoxWithBell(Application& app, std::string_view message, std::uint16_t options);

} // namespace tv
