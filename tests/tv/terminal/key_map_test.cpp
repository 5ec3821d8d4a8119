/*
 * Checks the translation of terminal input into PC key codes with modifier state, and into mouse
 * reports. A key can arrive as a curses key number, a character, a raw escape sequence or an
 * extended key name, and the tests require these routes to agree on the result. Sequences from the
 * fallback list also get a number of their own, fallbackKeyBase plus their index, which
 * mapCursesKey turns back into the same key. Mouse reports are parsed from a whole body or from
 * three X10 values, and a reader collects them character by character when they come in pieces.
 */
#include "tv/terminal/key_map.h"

#ifndef NCURSES_WIDECHAR
// Has to be set before curses.h is included, because the header declares its wide-character
// functions only when it is.
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace tv {
namespace {

// The shift field is the modifier state expected beside the code; both have to match.
struct CursesCase {
    int cursesKey;
    KeyCode code;
    std::uint8_t shift;
};

TEST(KeyMap, CursesKeyCodes) {
    // Function key numbers come in blocks of twelve, one per modifier: 18 is F6 + 12 for Shift, 29
    // is F5 + 24 for Ctrl, 51 is F3 + 48 for Alt.
    const CursesCase cases[] = {
        {KEY_F(1), kbF1, 0},
        {KEY_F(5), kbF5, 0},
        {KEY_F(10), kbF10, 0},
        {KEY_F(11), 0x8500, 0},
        {KEY_F(18), kbShiftF6, kbShiftState}, // tmux-256color: Shift adds 12
        {KEY_F(13), 0x5400, kbShiftState},
        {KEY_F(22), 0x5D00, kbShiftState},
        {KEY_F(29), kbCtrlF5, kbCtrlState}, // Ctrl adds 24
        {KEY_F(25), 0x5E00, kbCtrlState},
        {KEY_F(51), kbAltF3, kbAltState}, // Alt adds 48
        {KEY_F(49), 0x6800, kbAltState},
        {KEY_F(58), 0x7100, kbAltState},
        {KEY_UP, kbUp, 0},
        {KEY_DOWN, kbDown, 0},
        {KEY_LEFT, kbLeft, 0},
        {KEY_RIGHT, kbRight, 0},
        {KEY_HOME, kbHome, 0},
        {KEY_END, kbEnd, 0},
        {KEY_FIND, kbHome, 0},  // xterm-256color's ESC [1~
        {KEY_SELECT, kbEnd, 0}, // and ESC [4~
        {KEY_PPAGE, kbPgUp, 0},
        {KEY_NPAGE, kbPgDn, 0},
        {KEY_IC, kbIns, 0},
        {KEY_DC, kbDel, 0},
        {KEY_SR, kbUp, kbShiftState},
        {KEY_SF, kbDown, kbShiftState},
        {KEY_SLEFT, kbLeft, kbShiftState},
        {KEY_SRIGHT, kbRight, kbShiftState},
        {KEY_SHOME, kbHome, kbShiftState},
        {KEY_SEND, kbEnd, kbShiftState},
        {KEY_BTAB, kbShiftTab, kbShiftState},
        {KEY_BACKSPACE, kbBack, 0},
        {KEY_ENTER, kbEnter, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(keyname(c.cursesKey));
        EXPECT_EQ(mapCursesKey(c.cursesKey), (MappedKey{c.code, c.shift}));
    }
}

TEST(KeyMap, UnknownCursesKeysGiveNoKey) {
    EXPECT_FALSE(mapCursesKey(KEY_B2).valid());
    EXPECT_FALSE(mapCursesKey(KEY_MOUSE).valid());
    EXPECT_FALSE(mapCursesKey(KEY_RESIZE).valid());
    // One past the last fallback index: a number beyond the list must give no key instead of
    // reading outside it.
    EXPECT_FALSE(
        mapCursesKey(fallbackKeyBase + static_cast<int>(fallbackSequences().size())).valid());
}

// With alt set, the character is the one that followed an Esc.
struct CharCase {
    char32_t ch;
    bool alt;
    KeyCode code;
    std::uint8_t shift;
};

TEST(KeyMap, Characters) {
    // Control characters 1 to 26 become Ctrl with a letter, except those that have a key of their
    // own: 8, 9 and 13 are Backspace, Tab and Enter. The code holds the scan code in the high byte
    // and the character in the low one, so Ctrl-A is 0x1E01. Capitals report no Shift, as the case
    // is already in the code, and accented letters become their code page 437 byte.
    const CharCase cases[] = {
        {27, false, kbEsc, 0},
        {13, false, kbEnter, 0},
        {9, false, kbTab, 0},
        {8, false, kbBack, 0},
        {127, false, kbBack, 0},
        {25, false, kbCtrlY, kbCtrlState},
        {1, false, 0x1E01, kbCtrlState},  // Ctrl-A
        {10, false, 0x240A, kbCtrlState}, // Ctrl-J, not Enter
        {' ', false, kbSpace, 0},
        {'a', false, 'a', 0},
        {'Z', false, 'Z', 0},
        {'~', false, '~', 0},
        {U'é', false, 0x82, 0},
        {U'░', false, 0xB0, 0},
        {U'ß', false, 0xE1, 0},
        {'x', true, kbAltX, kbAltState},
        {'X', true, kbAltX, kbAltState},
        {'u', true, kbAltU, kbAltState},
        {'1', true, 0x7800, kbAltState},
        {'0', true, 0x8100, kbAltState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.ch));
        EXPECT_EQ(mapCharacter(c.ch, c.alt), (MappedKey{c.code, c.shift}));
    }
}

TEST(KeyMap, CharactersWithoutCp437FormAreDropped) {
    // 0x1C lies above the Ctrl letters and is not Esc, and 0 is no character at all; both are
    // dropped like the characters the code page lacks.
    for (char32_t ch : {U'€', U'中', U'😀', char32_t{0x1C}, char32_t{0}}) {
        SCOPED_TRACE(static_cast<unsigned>(ch));
        EXPECT_FALSE(mapCharacter(ch).valid());
    }
}

TEST(KeyMap, AltSpaceIsTheSystemMenuKey) {
    // The terminal sends Esc and a blank; Alt-Space gives the system menu's letter.
    EXPECT_EQ(mapSequence("\x1b "), (MappedKey{kbAltSpace, kbAltState}));
    EXPECT_EQ(mapCharacter(' ', true), (MappedKey{kbAltSpace, kbAltState}));
    // Without Alt the blank stays ordinary text, and altChar gives no letter for it.
    EXPECT_EQ(mapCharacter(' ', false), (MappedKey{kbSpace, 0}));
    EXPECT_EQ(altChar(kbAltSpace), systemMenuLetter);
    EXPECT_EQ(altChar(kbSpace), '\0');
}

// The sequence is complete, including its leading Esc.
struct SeqCase {
    const char* seq;
    KeyCode code;
    std::uint8_t shift;
};

TEST(KeyMap, EscapeSequences) {
    // The number after the semicolon is 1 plus the modifier bits: 2 is Shift, 3 Alt, 5 Ctrl, 6
    // Ctrl with Shift. Alt-C is written as two literals because c is a hex digit and would
    // otherwise be read as part of the \x1b escape.
    const SeqCase cases[] = {
        {"\x1b", kbEsc, 0},
        {"\x1bx", kbAltX, kbAltState},
        {"\x1b"
         "c",
         kbAltC, kbAltState},
        {"\x1b[17;2~", kbShiftF6, kbShiftState},
        {"\x1b[15;5~", kbCtrlF5, kbCtrlState},
        {"\x1b[1;3R", kbAltF3, kbAltState},
        {"\x1b[15~", kbF5, 0},
        {"\x1b[21~", kbF10, 0},
        {"\x1bOP", kbF1, 0},
        {"\x1bO2P", 0x5400, kbShiftState},
        {"\x1b[1~", kbHome, 0},
        {"\x1b[4~", kbEnd, 0},
        {"\x1b[7~", kbHome, 0},
        {"\x1b[H", kbHome, 0},
        {"\x1bOF", kbEnd, 0},
        {"\x1b[2~", kbIns, 0},
        {"\x1b[3~", kbDel, 0},
        {"\x1b[5~", kbPgUp, 0},
        {"\x1b[6~", kbPgDn, 0},
        {"\x1b[A", kbUp, 0},
        {"\x1b[1;2A", kbUp, kbShiftState},
        {"\x1b[1;2D", kbLeft, kbShiftState},
        {"\x1b[1;5D", kbCtrlLeft, kbCtrlState},
        {"\x1b[1;5C", kbCtrlRight, kbCtrlState},
        {"\x1b[1;6C", kbCtrlRight, kbCtrlState | kbShiftState},
        {"\x1b[1;3A", kbUp, kbAltState},
        {"\x1b[Z", kbShiftTab, kbShiftState},
        {"\r", kbEnter, 0},
    };
    for (const auto& c : cases) {
        // Skipping the first character keeps the Esc out of the failure message, where it could
        // upset the terminal that shows it.
        SCOPED_TRACE(std::string(c.seq + 1));
        EXPECT_EQ(mapSequence(c.seq), (MappedKey{c.code, c.shift}));
    }
}

// Every common form of the plain function keys. tmux sends ESC O P .. S for F1-F4 whatever
// TERM names inside it (linux, xterm-mono), so each form is also bound as a fallback where
// the terminal description lacks it: F2 must never arrive as Esc, O, Q (Alt-O, the Options menu).
TEST(KeyMap, FunctionKeysInTheFormsOfEveryTerminalType) {
    struct FormCase {
        const char* seq;
        int n;
    };
    const FormCase cases[] = {
        {"\x1bOP", 1},    {"\x1bOQ", 2},    {"\x1bOR", 3},
        {"\x1bOS", 4}, // tmux, xterm, vt100
        {"\x1b[11~", 1},  {"\x1b[12~", 2},  {"\x1b[13~", 3},
        {"\x1b[14~", 4}, // xterm-mono, rxvt, VT220
        {"\x1b[[A", 1},   {"\x1b[[B", 2},   {"\x1b[[C", 3},
        {"\x1b[[D", 4},   {"\x1b[[E", 5}, // linux console
        {"\x1b[15~", 5},  {"\x1b[17~", 6},  {"\x1b[18~", 7},
        {"\x1b[19~", 8},  {"\x1b[20~", 9},  {"\x1b[21~", 10},
        {"\x1b[23~", 11}, {"\x1b[24~", 12},
    };
    const auto& fallbacks = fallbackSequences();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.seq + 1));
        EXPECT_EQ(mapSequence(c.seq), functionKey(c.n, 0));
        EXPECT_EQ(mapSequence(c.seq).shift, 0);
        const auto at = std::find(fallbacks.begin(), fallbacks.end(), c.seq);
        // Asserted because the next check computes the key number from this position, which would
        // be meaningless at end().
        ASSERT_NE(at, fallbacks.end());
        EXPECT_EQ(mapCursesKey(fallbackKeyBase + static_cast<int>(at - fallbacks.begin())),
                  functionKey(c.n, 0));
    }
    // The loop only compares against functionKey, so these two fixed codes make sure that both do
    // not agree on a wrong key.
    EXPECT_EQ(mapSequence("\x1bOQ").code, kbF2);
    EXPECT_EQ(mapSequence("\x1b[[A").code, kbF1);
}

TEST(KeyMap, MalformedSequencesGiveNoKey) {
    // Covers sequences cut short, unknown numbers and final letters, a title string, plain text,
    // and extra characters after a complete sequence. The console form ends at E for F5, so F is
    // refused there.
    for (const char* seq : {"", "\x1b[1", "\x1b[99~", "\x1b[1;2", "\x1b[1;5X", "\x1b]0;title", "ab",
                            "\x1b[17;2~x", "\x1b[[", "\x1b[[F", "\x1b[[AA", "\x1bO[A"}) {
        SCOPED_TRACE(std::string(seq));
        EXPECT_FALSE(mapSequence(seq).valid());
    }
}

TEST(KeyMap, ExtendedKeyNames) {
    // The digit at the end has the same meaning as the modifier number in a sequence: 2 Shift, 3
    // Alt, 5 Ctrl. A name without a digit, or with 9, gives no key.
    EXPECT_EQ(mapKeyName("kLFT5"), (MappedKey{kbCtrlLeft, kbCtrlState}));
    EXPECT_EQ(mapKeyName("kRIT5"), (MappedKey{kbCtrlRight, kbCtrlState}));
    EXPECT_EQ(mapKeyName("kUP2"), (MappedKey{kbUp, kbShiftState}));
    EXPECT_EQ(mapKeyName("kDC3"), (MappedKey{kbDel, kbAltState}));
    EXPECT_EQ(mapKeyName("kHOM5"), (MappedKey{0x7700, kbCtrlState}));
    EXPECT_FALSE(mapKeyName("kLFT").valid());
    EXPECT_FALSE(mapKeyName("kxIN").valid());
    EXPECT_FALSE(mapKeyName("kUP9").valid());
}

TEST(KeyMap, FallbackSequencesAreDistinctAndAllMap) {
    const auto& seqs = fallbackSequences();
    std::set<std::string> seen;
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        SCOPED_TRACE(seqs[i].substr(1));
        // insert reports false for a duplicate, which would give one sequence two key numbers.
        EXPECT_TRUE(seen.insert(seqs[i]).second);
        const MappedKey viaCode = mapCursesKey(fallbackKeyBase + static_cast<int>(i));
        EXPECT_TRUE(viaCode.valid());
        // The position in the list and the text of the sequence must lead to the same key, so an
        // entry cannot be listed without being understood by mapSequence.
        EXPECT_EQ(viaCode, mapSequence(seqs[i]));
    }
    for (const char* needed : {"\x1b[17;2~", "\x1b[15;5~", "\x1b[1;3R", "\x1b[1~", "\x1b[4~"})
        EXPECT_EQ(seen.count(needed), 1u) << (needed + 1);
}

TEST(KeyMap, FunctionKeysAcrossModifiers) {
    // Stops at 10 because F11 breaks the run: its code is 0x8500 and not 0x4500.
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        // For F5 the four codes are 0x3F00 plain, 0x5800 with Shift, 0x6200 with Ctrl and 0x6C00
        // with Alt.
        EXPECT_EQ(functionKey(n, 0).code, static_cast<KeyCode>((0x3A + n) << 8));
        EXPECT_EQ(functionKey(n, modShift).code, static_cast<KeyCode>((0x53 + n) << 8));
        EXPECT_EQ(functionKey(n, modCtrl).code, static_cast<KeyCode>((0x5D + n) << 8));
        EXPECT_EQ(functionKey(n, modAlt).code, static_cast<KeyCode>((0x67 + n) << 8));
        // Both ways the terminal may report a modified key agree.
        EXPECT_EQ(mapCursesKey(KEY_F(n + 12)), functionKey(n, modShift));
        EXPECT_EQ(mapCursesKey(KEY_F(n + 24)), functionKey(n, modCtrl));
        EXPECT_EQ(mapCursesKey(KEY_F(n + 48)), functionKey(n, modAlt));
    }
    // The numbers just outside 1 to 12 give no key.
    EXPECT_FALSE(functionKey(0, 0).valid());
    EXPECT_FALSE(functionKey(13, 0).valid());
}

TEST(KeyMap, SgrMouseReports) {
    using K = MouseReport::Kind;
    struct Case {
        const char* body;
        MouseReport report;
    };
    // The body reads button, column, row, with M for a press and m for a release. Positions count
    // from 1 and are stored from 0, so 80;25 becomes 79, 24. Adding 32 to the button marks
    // movement, where 35 is 32 + 3 for no button held, and 64 and 65 are the wheel.
    const Case cases[] = {
        {"0;1;1M", {K::Press, mbLeftButton, {0, 0}}},
        {"0;80;25m", {K::Release, mbLeftButton, {79, 24}}},
        {"2;10;5M", {K::Press, mbRightButton, {9, 4}}},
        {"1;10;5m", {K::Release, mbMiddleButton, {9, 4}}},
        {"32;11;6M", {K::Move, mbLeftButton, {10, 5}}},
        {"35;11;6M", {K::Move, 0, {10, 5}}}, // movement without a button
        {"64;3;4M", {K::WheelUp, 0, {2, 3}}},
        {"65;3;4M", {K::WheelDown, 0, {2, 3}}},
        {"0;300;100M", {K::Press, mbLeftButton, {299, 99}}}, // beyond the X10 limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(parseSgrMouse(c.body), c.report);
    }
    // Column 0 is refused because it would become -1 after the shift. The others lack a number or
    // the final letter, have one field too many, or use an unknown button.
    for (const char* bad :
         {"", "0;1M", "0;0;1M", "0;1;1", "0;1;1X", "a;1;1M", "0;1;1;4M", "66;1;1M"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(parseSgrMouse(bad).kind, K::None);
    }
}

TEST(KeyMap, X10MouseReports) {
    using K = MouseReport::Kind;
    // Each X10 value is sent with 32 added, and positions count from 1: button 32 is 0, and 33 is
    // column 1, stored as 0. Likewise 40 and 35 become 7 and 2.
    EXPECT_EQ(parseX10Mouse(32, 33, 33), (MouseReport{K::Press, mbLeftButton, {0, 0}}));
    EXPECT_EQ(parseX10Mouse(35, 40, 35),
              (MouseReport{K::Release, 0, {7, 2}})); // which button: unknown
    // 64 - 32 leaves 32, movement with the left button, and 97 - 32 leaves 65, the wheel turned
    // down.
    EXPECT_EQ(parseX10Mouse(64, 40, 35), (MouseReport{K::Move, mbLeftButton, {7, 2}}));
    EXPECT_EQ(parseX10Mouse(97, 40, 35), (MouseReport{K::WheelDown, 0, {7, 2}}));
    // Below the offset of 32 there is no button value to recover.
    EXPECT_EQ(parseX10Mouse(31, 40, 35).kind, K::None);
}

TEST(KeyMap, AMouseReportReadInPiecesIsOneReportNeverKeys) {
    using K = MouseReport::Kind;
    using Step = MouseReportReader::Step;
    // One reader serves all the cases, so each begin() also has to clear what the report before it
    // left behind.
    MouseReportReader reader;
    // However the report is cut, its characters are taken until its end.
    reader.begin(MouseReportReader::Form::Sgr);
    for (const char ch : std::string_view("32;11;6"))
        EXPECT_EQ(reader.feed(static_cast<char32_t>(ch)), Step::More) << ch;
    EXPECT_EQ(reader.feed('M'), Step::Done);
    // The report can still be fetched after Done, although reading() is already false.
    EXPECT_EQ(reader.report(), (MouseReport{K::Move, mbLeftButton, {10, 5}}));
    EXPECT_FALSE(reader.reading());
    EXPECT_EQ(reader.feed('a'), Step::Refused) << "after its end the input is the user's";

    // A character that cannot belong drops the report whole and is input of its own.
    reader.begin(MouseReportReader::Form::Sgr);
    EXPECT_EQ(reader.feed('0'), Step::More);
    EXPECT_EQ(reader.feed('\x1a'), Step::Refused);
    EXPECT_FALSE(reader.reading());

    // A report that never ends is dropped, not collected without end.
    reader.begin(MouseReportReader::Form::Sgr);
    Step step = Step::More;
    // The bound of 100 only keeps the test from hanging. If the reader never refused, the loop
    // would end with More and the check below would fail.
    for (int i = 0; i < 100 && step == Step::More; ++i)
        step = reader.feed('9');
    EXPECT_EQ(step, Step::Refused);

    reader.begin(MouseReportReader::Form::X10);
    EXPECT_EQ(reader.feed(32), Step::More);
    EXPECT_EQ(reader.feed(40), Step::More);
    // This form has no end mark: the third value completes it.
    EXPECT_EQ(reader.feed(35), Step::Done);
    EXPECT_EQ(reader.report(), (MouseReport{K::Press, mbLeftButton, {7, 2}}));
    reader.begin(MouseReportReader::Form::X10);
    // Values start at 32, so a smaller one ends the reading at once, even in first place.
    EXPECT_EQ(reader.feed(0x1a), Step::Refused) << "no X10 byte is a control character";
}

} // namespace
} // namespace tv
