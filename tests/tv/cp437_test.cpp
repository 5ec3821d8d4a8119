/*
 * Pins down the conversions between CP437 bytes, Unicode code points and UTF-8 text. Single codes
 * are checked in both directions first, then whole strings, where two routes back from UTF-8
 * differ: fromUtf8 leaves out what it cannot convert and counts it, while shownFromUtf8 puts 0xFE
 * in its place and reports whether the result is exact. The larger sets of cases are rows in local
 * tables, so a new case is usually one more row.
 */
#include "tv/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct GlyphCase {
    std::uint8_t code;
    char32_t glyph;
};

TEST(Cp437, GlyphsAcrossTheTable) {
    const GlyphCase cases[] = {
        {0x01, U'☺'}, {0x02, U'☻'}, {0x03, U'♥'},      {0x07, U'•'}, {0x10, U'►'}, {0x11, U'◄'},
        {0x18, U'↑'}, {0x19, U'↓'}, {0x1E, U'▲'},      {0x1F, U'▼'}, {0x20, U' '}, {0x41, U'A'},
        {0x7E, U'~'}, {0x7F, U'⌂'}, {0x80, U'Ç'},      {0x9E, U'₧'}, {0xA8, U'¿'}, {0xB0, U'░'},
        {0xB1, U'▒'}, {0xB3, U'│'}, {0xBA, U'║'},      {0xC9, U'╔'}, {0xCD, U'═'}, {0xDC, U'▄'},
        {0xDD, U'▌'}, {0xDE, U'▐'}, {0xDF, U'▀'},      {0xE1, U'ß'}, {0xE6, U'µ'}, {0xF8, U'°'},
        {0xFD, U'²'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases) {
        // The code is streamed as an int because a std::uint8_t would be printed as a raw
        // character.
        EXPECT_EQ(tv::cp437ToUnicode(c.code), c.glyph) << "code " << int(c.code);
        EXPECT_EQ(tv::unicodeToCp437(c.glyph), c.code) << "code " << int(c.code);
    }
}

TEST(Cp437, EveryNonNulCodeHasItsOwnGlyphAndComesBack) {
    // insert().second is false for a glyph already in the set, so two codes sharing a glyph fail
    // here. The loop starts at 1 because code 0 shows as the same blank as 0x20.
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) {
        const char32_t glyph = tv::cp437ToUnicode(static_cast<std::uint8_t>(code));
        EXPECT_GE(glyph, U' ') << code;
        EXPECT_TRUE(seen.insert(glyph).second) << "duplicate glyph at " << code;
        EXPECT_EQ(tv::unicodeToCp437(glyph), code);
    }
}

TEST(Cp437, NulShowsAsBlank) {
    EXPECT_EQ(tv::cp437ToUnicode(0x00), U' ');
    // The length is given because a plain "\0" literal would build an empty string.
    EXPECT_EQ(tv::toUtf8(std::string(1, '\0')), " ");
}

// Codes such as 0x09 and 0x7F do have glyphs, but the characters tab and DEL are not those glyphs:
// code 0x7F gives ⌂, while U+007F gives no code.
TEST(Cp437, ControlCharactersAndForeignLettersHaveNoForm) {
    for (char32_t ch : {U'\0', U'\t', U'\n', U'\r', U'\x1B', U'\x7F', U'€', U'ł', U'中', U'😀'})
        EXPECT_FALSE(tv::unicodeToCp437(ch).has_value()) << std::uint32_t(ch);
}

TEST(Cp437, LookAlikesMapToTheirGlyph) {
    EXPECT_EQ(tv::unicodeToCp437(U'\u03B2'), 0xE1); // β
    EXPECT_EQ(tv::unicodeToCp437(U'\u03BC'), 0xE6); // μ
    EXPECT_EQ(tv::unicodeToCp437(U'\u2126'), 0xEA); // ohm sign
    EXPECT_EQ(tv::unicodeToCp437(U'\u2211'), 0xE4); // ∑
}

TEST(Cp437, WholeTableRoundTripsThroughUtf8) {
    std::string all;
    for (int code = 1; code < 256; ++code)
        all += static_cast<char>(code);
    const std::string utf8 = tv::toUtf8(all);
    // Starts at a wrong value so that a call which leaves the count unset fails the check for 0.
    std::size_t dropped = 99;
    EXPECT_EQ(tv::fromUtf8(utf8, &dropped), all);
    EXPECT_EQ(dropped, 0u);
}

TEST(Cp437, ConvertsFrameText) {
    EXPECT_EQ(tv::toUtf8("\xC9\xCD\xBB [\xFE]"), "╔═╗ [■]");
    EXPECT_EQ(tv::fromUtf8("╔═╗ [■]"), "\xC9\xCD\xBB [\xFE]");
    EXPECT_EQ(tv::fromUtf8("Müller 25°"), "M\x81ller 25\xF8");
}

// dropped counts a well-formed character once, so the three bytes of € give 1, but counts rejected
// overlong, surrogate and out-of-range sequences byte by byte: F4 90 80 80 gives 4.
struct DropCase {
    std::string utf8;
    std::string cp437;
    std::size_t dropped;
};

TEST(Cp437, DropsWhatHasNoFormAndMalformedBytes) {
    const DropCase cases[] = {
        {"a€b", "ab", 1},
        {"tab\there", "tabhere", 1},
        {"x\xFFy", "xy", 1},         // not a lead byte
        {"x\xC3", "x", 1},           // cut short at the end
        {"\xC3(", "(", 1},           // lead byte without continuation
        {"\xC0\xAF", "", 2},         // overlong slash
        {"\xE0\x80\xAF", "", 3},     // overlong, three bytes
        {"\xED\xA0\x80", "", 3},     // surrogate
        {"\xF4\x90\x80\x80", "", 4}, // beyond U+10FFFF
        {"😀 ok", " ok", 1},
    };
    for (const auto& c : cases) {
        std::size_t dropped = 0;
        EXPECT_EQ(tv::fromUtf8(c.utf8, &dropped), c.cp437) << c.utf8;
        EXPECT_EQ(dropped, c.dropped) << c.utf8;
    }
}

struct ShownCase {
    std::string bytes;
    std::string shown;
    bool exact;
};

// File names as the system gives them: every character keeps a cell, and what the PC set
// cannot show exactly becomes ■ (0xFE).
TEST(Cp437, NamesAreShownWithAStandInForWhatHasNoExactForm) {
    const ShownCase cases[] = {
        {"RUN1.KV4", "RUN1.KV4", true},
        {" lead.KV4", " lead.KV4", true},
        {"café.KV4", "caf\x82.KV4", true}, // é in UTF-8
        {"a日b.KV4",
         "a\xFE"
         "b.KV4",
         false},                             // a日b
        {"日本.KV4", "\xFE\xFE.KV4", false}, // 日本: not the hidden ".KV4"
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xFE\xA2"
         "d\xFE",
         false},                                 // Łódź
        {"caf\xE9.KV4", "caf\xFE.KV4", false},   // a Latin-1 byte
        {"bell\x07.KV4", "bell\xFE.KV4", false}, // a control character
        {"tab\there", "tab\xFEhere", false},
        {"\xCE\xB2", "\xFE", false},                  // β: only a look-alike of ß
        {"\xC2\xA7 \xE2\x96\xA0", "\x15 \xFE", true}, // § and ■ are PC glyphs
        {"x\xE6\x97", "x\xFE\xFE", false},            // a sequence cut short: each byte
        {"\xF0\x9F\x98\x80", "\xFE", false},          // one emoji, one cell
        {"", "", true},
    };
    for (const auto& c : cases) {
        // Begins as the opposite of the expected flag, so the call has to set it in both outcomes.
        bool exact = !c.exact;
        EXPECT_EQ(tv::shownFromUtf8(c.bytes, &exact), c.shown) << c.bytes;
        EXPECT_EQ(exact, c.exact) << c.bytes;
        // Only exact results lead back to the original bytes; a substituted 0xFE would come back
        // as a real ■.
        if (c.exact) {
            EXPECT_EQ(tv::toUtf8(c.shown), c.bytes);
        }
    }
}

TEST(Cp437, AppendUtf8EncodesEveryLength) {
    std::string out;
    tv::appendUtf8(out, U'A');
    tv::appendUtf8(out, U'é');
    tv::appendUtf8(out, U'═');
    tv::appendUtf8(out, U'😀');
    tv::appendUtf8(out, char32_t{0xD800}); // no character: replacement
    EXPECT_EQ(out, "Aé═😀\xEF\xBF\xBD");
}

} // namespace
