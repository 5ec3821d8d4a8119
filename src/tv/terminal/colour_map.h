// How a PC colour attribute and a CP437 character are shown on a curses terminal.
// Pure functions: no terminal needed.
#pragma once

#include "tv/palette.h"
#include "tv/screen.h"

#include <cstdint>

namespace tv {

// What the terminal can show.
enum class ColourDepth : std::uint8_t { Sixteen, Eight, None };

ColourDepth colourDepthFor(bool hasColours, int colours, int pairs);
// The palette the application should use on such a terminal.
ColorMode colorModeFor(ColourDepth depth);

// Curses colour number (COLOR_BLACK..COLOR_WHITE, +8 bright) of a PC colour 0..15.
int cursesColour(int pcColour);

// A colour pair and video attributes for one attribute byte. pair 0 is the terminal's
// default pair (never initialised); fg/bg are the pair's curses colours.
struct CellStyle {
    int pair = 0;
    int fg = 7;
    int bg = 0;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Sixteen colours: one pair per attribute (needs more than 256 pairs, else as Eight).
// Eight colours: bright foregrounds shown bold, bright backgrounds dropped.
// None: reverse for a lit background, bold for a bright foreground, underline for
// foreground blue on black (the monochrome adapter's underline).
CellStyle cellStyle(Attr attr, ColourDepth depth, int pairs);

// Character for a terminal without UTF-8: acs is set when ch is the line-drawing
// letter of the alternate character set (as in the acsc capability, 'q' a horizontal
// line, 'l' the upper-left corner ...), otherwise ch is plain ASCII.
struct AsciiGlyph {
    char ch = ' ';
    bool acs = false;
    friend bool operator==(const AsciiGlyph&, const AsciiGlyph&) = default;
};
AsciiGlyph asciiGlyph(std::uint8_t cp437);

} // namespace tv
