// Colour roles and the palettes that turn them into attributes, per colour mode.
#include "tv/palette.h"

namespace tv {

// Layout of the application palette (1-based):
//   1        desktop background
//   2..7     menu bar, menu boxes and status line
//   8..15    window roles of a blue window, 16..23 cyan, 24..31 gray
//   32..57   dialog controls
//   58..60   frame while dragging: blue, cyan, gray window
//   61       drop shadow
//   62..63   spare
//   64..71   help window (frame, scroll bar, text, cross-references)
namespace {

constexpr int firstWindowRole = static_cast<int>(Role::FramePassive);
constexpr int firstControlRole = static_cast<int>(Role::StaticText);

int windowBase(WindowPalette kind) {
    switch (kind) {
    case WindowPalette::Blue:
        return 8;
    case WindowPalette::Cyan:
        return 16;
    case WindowPalette::Gray:
        return 24;
    }
    return 24;
}

} // namespace

int paletteIndex(Role role, WindowPalette kind) {
    const int r = static_cast<int>(role);
    switch (role) {
    case Role::Background:
        return 1;
    case Role::MenuNormal:
    case Role::MenuDisabled:
    case Role::MenuShortcut:
    case Role::MenuSelected:
    case Role::MenuSelectedDisabled:
    case Role::MenuSelectedShortcut:
        return 2 + (r - static_cast<int>(Role::MenuNormal));
    case Role::FramePassive:
    case Role::FrameActive:
    case Role::FrameIcon:
    case Role::ScrollBarPage:
    case Role::ScrollBarControls:
    case Role::ScrollerNormal:
    case Role::ScrollerSelected:
    case Role::WindowReserved:
        // The help window's own eight entries follow the same order.
        if (kind == WindowPalette::Cyan) return 64 + (r - firstWindowRole);
        return windowBase(kind) + (r - firstWindowRole);
    case Role::HelpNormal:
        return 69;
    case Role::HelpKeyword:
        return 70;
    case Role::HelpSelectedKeyword:
        return 71;
    case Role::FrameDragging:
        return kind == WindowPalette::Blue ? 58 : kind == WindowPalette::Cyan ? 59 : 60;
    case Role::Shadow:
        return 61;
    case Role::StaticText:
        // Plain text takes its window's text colour (yellow on blue in a blue window).
        if (kind != WindowPalette::Gray) return paletteIndex(Role::ScrollerNormal, kind);
        break;
    default:
        break;
    }
    return 32 + (r - firstControlRole);
}

AppPalette standardPalette(ColorMode mode) {
    // Entries 1..63 and the help window's 64..71, per mode.
    static const Attr color[] = {
        0x71,                                           // desktop: blue on light grey
        0x70, 0x78, 0x74, 0x20, 0x28, 0x24,             // menus
        0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1F, // blue window
        0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F, // cyan window
        0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7E, // gray window
        0x70, 0x70, 0x7F, 0x7E,                         // static text, label
        0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70,             // button
        0x30, 0x3F, 0x3E,                               // cluster
        0x1F, 0x2F, 0x1A,                               // input line
        0x20, 0x72, 0x31, 0x31,                         // history
        0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38,             // list, info pane, disabled cluster
        0x1A, 0x3A, 0x7A,                               // frame while dragging
        0x08,                                           // shadow
        0x70, 0x07,                                     // spare
        0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E, // help window
    };
    static const Attr blackWhite[] = {
        0x70, 0x70, 0x78, 0x7F, 0x07, 0x08, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F,
        0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x70, 0x7F, 0x7F, 0x07, 0x07, 0x70, 0x07,
        0x7F, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x70, 0x07, 0x0F, 0x0F, 0x07,
        0x70, 0x07, 0x07, 0x70, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x78, 0x0F, 0x0F, 0x7F,
        0x07, 0x70, 0x07, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70,
    };
    static const Attr monochrome[] = {
        0x07, 0x70, 0x70, 0x7F, 0x07, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F,
        0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70,
        0x0F, 0x07, 0x07, 0x0F, 0x0F, 0x07, 0x0F, 0x70, 0x07, 0x01, 0x07, 0x07, 0x0F, 0x01, 0x0F,
        0x70, 0x07, 0x70, 0x07, 0x07, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x07, 0x0F, 0x0F, 0x0F,
        0x07, 0x70, 0x07, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70,
    };
    static_assert(sizeof color == 71 && sizeof blackWhite == 71 && sizeof monochrome == 71);
    const Attr* p = mode == ColorMode::Color        ? color
                    : mode == ColorMode::BlackWhite ? blackWhite
                                                    : monochrome;
    return AppPalette(p, p + 71);
}

} // namespace tv
