/*
 * Checks how PC text attributes and code page 437 characters are turned into what a curses
 * terminal can show. The terminal's capabilities first select a colour depth; that depth and the
 * number of pairs then decide how cellStyle splits an attribute byte into a pair, two colours and
 * the bold, reverse and underline flags. In the byte the low four bits are the foreground and the
 * high four the background. Characters take a separate path through asciiGlyph, which does not
 * depend on the depth.
 */
#include "tv/terminal/colour_map.h"

#include <gtest/gtest.h>

#include <set>

namespace tv {
namespace {

TEST(ColourMap, DepthFromTerminalCapabilities) {
    EXPECT_EQ(colourDepthFor(true, 256, 65536), ColourDepth::Sixteen);
    EXPECT_EQ(colourDepthFor(true, 16, 65536), ColourDepth::Sixteen);
    // Sixteen-colour styles use pairs 1 to 256, so 256 pairs, numbered 0 to 255, are one short and
    // the depth drops to eight.
    EXPECT_EQ(colourDepthFor(true, 16, 256), ColourDepth::Eight); // not one pair per attribute
    EXPECT_EQ(colourDepthFor(true, 8, 64), ColourDepth::Eight);
    EXPECT_EQ(colourDepthFor(false, 0, 0), ColourDepth::None);
    EXPECT_EQ(colourDepthFor(true, 2, 2), ColourDepth::None);
    EXPECT_EQ(colorModeFor(ColourDepth::Sixteen), ColorMode::Color);
    EXPECT_EQ(colorModeFor(ColourDepth::Eight), ColorMode::Color);
    EXPECT_EQ(colorModeFor(ColourDepth::None), ColorMode::Monochrome);
}

// PC numbering has blue in bit 0 and red in bit 2, curses the reverse, so the two bits swap while
// green and the bright bit stay. PC 3 (binary 011) becomes 6 (110), and 12 (1100) becomes 9
// (1001).
TEST(ColourMap, PcColoursToCursesColours) {
    // curses: black 0, red 1, green 2, yellow 3, blue 4, magenta 5, cyan 6, white 7
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(cursesColour(pc), expected[pc]) << pc;
}

TEST(ColourMap, SixteenColoursOnePairPerAttribute) {
    std::set<int> pairs;
    for (int a = 0; a < 256; ++a) {
        const CellStyle s = cellStyle(static_cast<Attr>(a), ColourDepth::Sixteen, 65536);
        // The shift by one leaves pair 0 unused, as curses fixes that pair to the terminal's
        // default.
        EXPECT_EQ(s.pair, a + 1);
        // At this depth brightness is part of the colour number, so no flag has to carry it.
        EXPECT_FALSE(s.bold || s.reverse || s.underline);
        pairs.insert(s.pair);
    }
    EXPECT_EQ(pairs.size(), 256u);
    // Desktop pattern: blue on light grey; input line: white on blue.
    EXPECT_EQ(cellStyle(0x71, ColourDepth::Sixteen, 65536),
              (CellStyle{0x72, 4, 7, false, false, false}));
    // The low half 15 stays 15, the high half 1 becomes curses blue 4, and the pair is 0x1F + 1 =
    // 0x20.
    EXPECT_EQ(cellStyle(0x1F, ColourDepth::Sixteen, 65536),
              (CellStyle{0x20, 15, 4, false, false, false}));
}

TEST(ColourMap, EightColoursBrightForegroundIsBold) {
    // Yellow on blue: brown + bold on blue; bright background dropped.
    const CellStyle text = cellStyle(0x1E, ColourDepth::Eight, 256);
    // Foreground 14 is bright 6; 6 maps to curses 3 and the bright bit turns into bold.
    EXPECT_EQ(text.fg, 3);
    EXPECT_EQ(text.bg, 4);
    EXPECT_TRUE(text.bold);
    const CellStyle brightBg = cellStyle(0xF0, ColourDepth::Eight, 256);
    // Background 15 loses its bright bit and becomes 7. Bold must stay off, since it would
    // brighten the foreground instead.
    EXPECT_EQ(brightBg.bg, 7);
    EXPECT_FALSE(brightBg.bold);
    EXPECT_EQ(cellStyle(0x70, ColourDepth::Eight, 256).pair,
              cellStyle(0xF0, ColourDepth::Eight, 256).pair);
}

TEST(ColourMap, EightColoursFitSixtyFourPairs) {
    // Pairs 1..63 plus the fixed pair 0, which takes grey on black.
    std::set<int> pairs;
    for (int a = 0; a < 256; ++a) {
        const CellStyle s = cellStyle(static_cast<Attr>(a), ColourDepth::Eight, 64);
        EXPECT_GE(s.pair, 0);
        EXPECT_LT(s.pair, 64);
        // Only grey on black may land on pair 0, because its colours cannot be chosen like those
        // of the others.
        if (s.pair == 0) {
            EXPECT_EQ(s.fg, 7);
            EXPECT_EQ(s.bg, 0);
        }
        pairs.insert(s.pair);
    }
    // Eight foregrounds times eight backgrounds need all 64 numbers, so two combinations sharing
    // one pair would show here as a smaller set.
    EXPECT_EQ(pairs.size(), 64u);
    // The shadow (dark grey on black) keeps its own black-on-black pair.
    EXPECT_NE(cellStyle(0x08, ColourDepth::Eight, 64).pair, 0);
}

TEST(ColourMap, MonochromeAttributes) {
    struct Case {
        Attr attr;
        bool bold, reverse, underline;
    };
    // Foreground 1 gives underline, the bright bit gives bold, and 0x70 gives reverse. 0x09 is 1
    // plus the bright bit, hence both bold and underlined.
    const Case cases[] = {
        {0x07, false, false, false}, {0x0F, true, false, false}, {0x70, false, true, false},
        {0x7F, true, true, false},   {0x01, false, false, true}, {0x09, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attr);
        const CellStyle s = cellStyle(c.attr, ColourDepth::None, 0);
        EXPECT_EQ(s.pair, 0);
        EXPECT_EQ(s.bold, c.bold);
        EXPECT_EQ(s.reverse, c.reverse);
        EXPECT_EQ(s.underline, c.underline);
    }
}

TEST(ColourMap, AsciiGlyphsForFramesAndMarks) {
    struct Case {
        std::uint8_t cp437;
        AsciiGlyph glyph;
    };
    // With the flag true the character is a letter of the VT100 line-drawing set, so l is an upper
    // left corner and q a horizontal line. With false it is printed as it is: accented letters
    // lose their accent, and characters without a likeness become a blank.
    const Case cases[] = {
        {'A', {'A', false}},  {0xC9, {'l', true}},  {0xBB, {'k', true}},  {0xC8, {'m', true}},
        {0xBC, {'j', true}},  {0xCD, {'q', true}},  {0xBA, {'x', true}}, // double lines as single
        {0xDA, {'l', true}},  {0xC4, {'q', true}},  {0xB3, {'x', true}},  {0xD9, {'j', true}},
        {0xC3, {'t', true}},  {0xB4, {'u', true}},  {0xC5, {'n', true}},  {0xB0, {'a', true}},
        {0xB1, {'a', true}},  {0xDB, {'0', true}},  {0x1E, {'-', true}},  {0x1F, {'.', true}},
        {0x10, {'+', true}},  {0x11, {',', true}},  {0x07, {'~', true}},  {0xFE, {'0', true}},
        {0xF8, {'f', true}},  {0x82, {'e', false}}, {0x9A, {'U', false}}, {0xA4, {'n', false}},
        {0xDC, {' ', false}}, {0xDF, {' ', false}}, {0x00, {' ', false}}, {0xF0, {'=', false}},
        {0xE1, {'B', false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp437);
        EXPECT_EQ(asciiGlyph(c.cp437), c.glyph);
    }
}

TEST(ColourMap, EveryAsciiGlyphIsPrintable) {
    for (int c = 0; c < 256; ++c) {
        const AsciiGlyph g = asciiGlyph(static_cast<std::uint8_t>(c));
        // The range 0x20 to 0x7E leaves out control characters and DEL, which could disturb the
        // screen if written to it.
        EXPECT_GE(g.ch, 0x20) << c;
        EXPECT_LT(g.ch, 0x7F) << c;
    }
}

} // namespace
} // namespace tv
