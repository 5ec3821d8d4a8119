// PC colour attributes and CP437 characters as a curses terminal shows them. Pure
// functions.
#include "tv/terminal/colour_map.h"

#include <array>
#include <string_view>

namespace tv {

ColourDepth colourDepthFor(bool hasColours, int colours, int pairs) {
    if (!hasColours || colours < 8 || pairs < 2) return ColourDepth::None;
    if (colours >= 16 && pairs > 256) return ColourDepth::Sixteen;
    return ColourDepth::Eight;
}

ColorMode colorModeFor(ColourDepth depth) {
    return depth == ColourDepth::None ? ColorMode::Monochrome : ColorMode::Color;
}

int cursesColour(int pc) {
    // PC order: black, blue, green, cyan, red, magenta, brown, grey; curses swaps
    // blue/red and cyan/yellow.
    static constexpr std::array<int, 8> base{0, 4, 2, 6, 1, 5, 3, 7};
    return base[static_cast<std::size_t>(pc & 7)] + ((pc & 8) ? 8 : 0);
}

CellStyle cellStyle(Attr attr, ColourDepth depth, int pairs) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x0F;
    CellStyle s;
    switch (depth) {
    case ColourDepth::Sixteen:
        s.pair = attr + 1;
        s.fg = cursesColour(fg);
        s.bg = cursesColour(bg);
        return s;
    case ColourDepth::Eight: {
        s.fg = cursesColour(fg & 7);
        s.bg = cursesColour(bg & 7);
        s.bold = (fg & 8) != 0;
        const int index = (fg & 7) + 8 * (bg & 7);
        if (pairs > 64) {
            s.pair = index + 1;
        } else {
            // Only 64 pairs and pair 0 fixed: grey on black takes pair 0, black on
            // black the pair grey on black would have had.
            s.pair = index == 7 ? 0 : (index == 0 ? 7 : index);
        }
        return s;
    }
    case ColourDepth::None:
        s.pair = 0;
        s.reverse = (bg & 7) != 0;
        s.bold = (fg & 8) != 0;
        s.underline = !s.reverse && (fg & 7) == 1;
        return s;
    }
    return s;
}

AsciiGlyph asciiGlyph(std::uint8_t c) {
    if (c >= 0x20 && c < 0x7F) return {static_cast<char>(c), false};

    // Each entry: the character, and '*' after it when it is an ACS letter.
    static constexpr std::array<std::string_view, 32> low{
        " ",  "o",  "o", "v", "`*", "*", "*", "~*", "0*", "o",  "o",  "o",  "+",  "d", "d",  "*",
        "+*", ",*", "|", "!", "P",  "S", "-", "|",  "-*", ".*", "+*", ",*", "m*", "-", "-*", ".*"};
    static constexpr std::string_view accents = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--24!<>";
    static constexpr std::string_view boxes = "aaaxuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl0";
    static constexpr std::string_view greek = "aBGpSsutFTOd8fen";

    if (c < 0x20) {
        const std::string_view e = low[c];
        return {e[0], e.size() > 1};
    }
    if (c == 0x7F) return {'^', false};
    if (c == 0x9C) return {'}', true}; // pound sign
    if (c < 0xB0) return {accents[static_cast<std::size_t>(c - 0x80)], false};
    if (c < 0xDC) return {boxes[static_cast<std::size_t>(c - 0xB0)], true};
    if (c < 0xE0) return {' ', false}; // half blocks
    if (c == 0xE3) return {'{', true}; // pi
    if (c < 0xF0) return {greek[static_cast<std::size_t>(c - 0xE0)], false};
    switch (c) {
    case 0xF0:
        return {'=', false};
    case 0xF1:
        return {'g', true};
    case 0xF2:
        return {'z', true};
    case 0xF3:
        return {'y', true};
    case 0xF4:
        return {'(', false};
    case 0xF5:
        return {')', false};
    case 0xF6:
        return {'/', false};
    case 0xF7:
        return {'~', false};
    case 0xF8:
        return {'f', true};
    case 0xF9:
        return {'~', true};
    case 0xFA:
        return {'.', false};
    case 0xFB:
        return {'v', false};
    case 0xFC:
        return {'n', false};
    case 0xFD:
        return {'2', false};
    case 0xFE:
        return {'0', true};
    default:
        return {' ', false};
    }
}

} // namespace tv
