// Colours: a view asks for a role; the application's palette gives the attribute.
#pragma once

#include "tv/screen.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tv {

enum class ColorMode : std::uint8_t { Color, BlackWhite, Monochrome };

// Window palette kinds: the gray dialog, the blue text window, the cyan help window.
enum class WindowPalette : std::uint8_t { Gray, Blue, Cyan };

// Colour roles. Window roles depend on the window's palette kind; the others are fixed.
enum class Role : std::uint8_t {
    // application
    Background,
    MenuNormal,
    MenuDisabled,
    MenuShortcut,
    MenuSelected,
    MenuSelectedDisabled,
    MenuSelectedShortcut,
    // window (per palette kind)
    FramePassive,
    FrameActive,
    FrameIcon,
    ScrollBarPage,
    ScrollBarControls,
    ScrollerNormal,
    ScrollerSelected,
    WindowReserved,
    // dialog controls
    StaticText,
    LabelNormal,
    LabelHighlight,
    LabelShortcut,
    ButtonNormal,
    ButtonDefault,
    ButtonSelected,
    ButtonDisabled,
    ButtonShortcut,
    ButtonShadow,
    ClusterNormal,
    ClusterSelected,
    ClusterShortcut,
    InputNormal,
    InputSelected,
    InputArrows,
    HistoryArrow,
    HistorySides,
    HistoryBarPage,
    HistoryBarIcons,
    ListNormal,
    ListFocused,
    ListSelected,
    ListDivider,
    InfoPane,
    ClusterDisabled,
    // help window text
    HelpNormal,
    HelpKeyword,
    HelpSelectedKeyword,
    // frame while being moved or resized
    FrameDragging,
    Shadow,
};

// 1-based index into the application palette for a role in a window of the given kind.
int paletteIndex(Role role, WindowPalette kind);

// The application palette: entries 1..63 the framework's, 64..71 the help window's.
using AppPalette = std::vector<Attr>;
AppPalette standardPalette(ColorMode mode);

} // namespace tv
