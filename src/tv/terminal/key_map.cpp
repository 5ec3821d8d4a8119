// Terminal reports (curses key codes, characters, escape sequences) to the framework's key
// codes. Pure functions.
#include "tv/terminal/key_map.h"

#include "tv/cp437.h"

#ifndef NCURSES_WIDECHAR
// Has to come before curses.h, which checks it when deciding whether to declare the wide-character
// interface.
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

namespace tv {

namespace {

// Translates the xterm-style mod* bits into the kb*State bits that events carry. The two sets are
// separate, so a mods value must pass through here before it goes into MappedKey::shift.
constexpr std::uint8_t stateOf(std::uint8_t mods) {
    std::uint8_t s = 0;
    if (mods & modShift) s |= kbShiftState;
    if (mods & modCtrl) s |= kbCtrlState;
    if (mods & modAlt) s |= kbAltState;
    return s;
}

// The scan code goes in the high byte and the character byte stays 0: 0x3B becomes 0x3B00.
constexpr KeyCode scan(unsigned s) {
    return static_cast<KeyCode>(s << 8);
}

// Modifier bits from the xterm parameter (2 = Shift, 3 = Alt, 5 = Ctrl, ...).
std::uint8_t modsFromParam(int param) {
    // The parameter is the modifier bits plus one, so 6 gives 5, which is Shift and Ctrl. The mask
    // drops the fourth bit: 9 gives 8 and then no modifiers. A missing parameter, passed as 0,
    // also means none.
    if (param < 2 || param > 16) return 0;
    return static_cast<std::uint8_t>((param - 1) & 0x07);
}

} // namespace

MappedKey functionKey(int n, std::uint8_t mods) {
    if (n < 1 || n > 12) return {};
    const std::uint8_t state = stateOf(mods);
    // PC scan codes: F1-F10 0x3B.., Shift 0x54.., Ctrl 0x5E.., Alt 0x68..; F11/F12 0x85...
    unsigned code = 0;
    if (n <= 10) {
        const unsigned k = static_cast<unsigned>(n - 1);
        // One modifier picks the code, Alt before Ctrl before Shift, while state keeps them all.
        // Ctrl+Shift+F1 is therefore 0x5E00 with both state bits set.
        if (mods & modAlt)
            code = 0x68 + k;
        else if (mods & modCtrl)
            code = 0x5E + k;
        else if (mods & modShift)
            code = 0x54 + k;
        else
            code = 0x3B + k;
    } else {
        // F11 and F12 lie outside the ten-key blocks and have two codes per modifier, e.g.
        // Ctrl+F12 is 0x89 + 1 = 0x8A.
        const unsigned k = static_cast<unsigned>(n - 11);
        if (mods & modAlt)
            code = 0x8B + k;
        else if (mods & modCtrl)
            code = 0x89 + k;
        else if (mods & modShift)
            code = 0x87 + k;
        else
            code = 0x85 + k;
    }
    return {scan(code), state};
}

MappedKey navigationKey(NavKey key, std::uint8_t mods) {
    struct Codes {
        KeyCode plain;
        KeyCode ctrl; // kbNoKey: the plain code with the Ctrl state
    };
    // Indexed by NavKey, so the rows must stay in the order of that enum.
    static constexpr std::array<Codes, 10> table{{
        {kbUp, 0x8D00},
        {kbDown, 0x9100},
        {kbLeft, kbCtrlLeft},
        {kbRight, kbCtrlRight},
        {kbHome, 0x7700},
        {kbEnd, 0x7500},
        {kbPgUp, kbCtrlPgUp},
        {kbPgDn, kbCtrlPgDn},
        {kbIns, kbNoKey},
        {kbDel, kbNoKey},
    }};
    const Codes& c = table[static_cast<std::size_t>(key)];
    // Ctrl can change the code; Shift and Alt show up in the state alone. Ctrl+Ins has no code of
    // its own and comes out as kbIns with kbCtrlState.
    const KeyCode code = ((mods & modCtrl) && c.ctrl != kbNoKey) ? c.ctrl : c.plain;
    return {code, stateOf(mods)};
}

MappedKey mapCursesKey(int k) {
    if (k >= KEY_F(1) && k <= KEY_F(63)) {
        // Terminal descriptions of tmux and xterm: F13-F24 Shift, F25-F36 Ctrl,
        // F37-F48 Ctrl+Shift, F49-F60 Alt, F61-F63 Alt+Shift.
        const int n = k - KEY_F(0);
        static constexpr std::array<std::uint8_t, 6> groupMods{
            0, modShift, modCtrl, modCtrl | modShift, modAlt, modAlt | modShift};
        // Twelve keys to a group: n = 27 gives 26 % 12 + 1 = 3 and 26 / 12 = 2, so Ctrl+F3. The
        // highest, 63, falls in group 5, the last entry of groupMods.
        return functionKey((n - 1) % 12 + 1, groupMods[static_cast<std::size_t>((n - 1) / 12)]);
    }
    switch (k) {
    case KEY_UP:
        return navigationKey(NavKey::Up, 0);
    case KEY_DOWN:
        return navigationKey(NavKey::Down, 0);
    case KEY_LEFT:
        return navigationKey(NavKey::Left, 0);
    case KEY_RIGHT:
        return navigationKey(NavKey::Right, 0);
    case KEY_HOME:
    // KEY_A1, KEY_A3, KEY_C1 and KEY_C3 are the corners of the keypad, where a PC has Home, PgUp,
    // End and PgDn.
    case KEY_A1:
    case KEY_FIND:
        return navigationKey(NavKey::Home, 0);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
        return navigationKey(NavKey::End, 0);
    case KEY_PPAGE:
    case KEY_A3:
        return navigationKey(NavKey::PgUp, 0);
    case KEY_NPAGE:
    case KEY_C3:
        return navigationKey(NavKey::PgDn, 0);
    case KEY_IC:
        return navigationKey(NavKey::Ins, 0);
    case KEY_DC:
        return navigationKey(NavKey::Del, 0);
    // Curses has no shifted Up or Down of its own; terminal descriptions report them as scroll
    // backward and scroll forward.
    case KEY_SR:
        return navigationKey(NavKey::Up, modShift);
    case KEY_SF:
        return navigationKey(NavKey::Down, modShift);
    case KEY_SLEFT:
        return navigationKey(NavKey::Left, modShift);
    case KEY_SRIGHT:
        return navigationKey(NavKey::Right, modShift);
    case KEY_SHOME:
        return navigationKey(NavKey::Home, modShift);
    case KEY_SEND:
        return navigationKey(NavKey::End, modShift);
    case KEY_SPREVIOUS:
        return navigationKey(NavKey::PgUp, modShift);
    case KEY_SNEXT:
        return navigationKey(NavKey::PgDn, modShift);
    case KEY_SIC:
        return navigationKey(NavKey::Ins, modShift);
    case KEY_SDC:
        return navigationKey(NavKey::Del, modShift);
    case KEY_BTAB:
        return {kbShiftTab, kbShiftState};
    case KEY_BACKSPACE:
        return {kbBack, 0};
    case KEY_ENTER:
        return {kbEnter, 0};
    default:
        break;
    }
    // The private codes carry an index into the fallback list, and the sequence found there is
    // parsed as if it had just arrived. Code 0x3000 is the first entry, ESC [ 1 ~, and gives Home.
    const auto& fallbacks = fallbackSequences();
    if (k >= fallbackKeyBase && k < fallbackKeyBase + static_cast<int>(fallbacks.size()))
        return mapSequence(fallbacks[static_cast<std::size_t>(k - fallbackKeyBase)]);
    return {};
}

MappedKey mapKeyName(std::string_view name) {
    // Extended names: kUP, kDN, kLFT, kRIT, kHOM, kEND, kNXT, kPRV, kIC, kDC, then the
    // xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...).
    struct Named {
        std::string_view stem;
        NavKey key;
    };
    static constexpr std::array<Named, 10> stems{{
        {"kUP", NavKey::Up},
        {"kDN", NavKey::Down},
        {"kLFT", NavKey::Left},
        {"kRIT", NavKey::Right},
        {"kHOM", NavKey::Home},
        {"kEND", NavKey::End},
        {"kNXT", NavKey::PgDn},
        {"kPRV", NavKey::PgUp},
        {"kIC", NavKey::Ins},
        {"kDC", NavKey::Del},
    }};
    for (const Named& s : stems) {
        // The name must be a stem plus exactly one character, so a bare "kUP" matches nothing
        // here.
        if (name.size() != s.stem.size() + 1 || name.substr(0, s.stem.size()) != s.stem) continue;
        const char digit = name.back();
        // "kDC3" ends in 3, which is 3 - 1 = 2, Alt, and gives Del with kbAltState. Other endings
        // give an invalid key.
        if (digit < '2' || digit > '8') return {};
        return navigationKey(s.key, modsFromParam(digit - '0'));
    }
    return {};
}

// Turns one character into a key. With alt set it tries the key's own Alt code first, then falls
// back to the plain mapping.
MappedKey mapCharacter(char32_t ch, bool alt) {
    if (alt) {
        if (ch == ' ') return {kbAltSpace, kbAltState}; // Esc then a blank
        if (ch < 0x80) {
            if (const KeyCode code = altCode(static_cast<char>(ch)); code != kbNoKey)
                return {code, kbAltState};
        }
        // Without an Alt code the plain key is kept and marked with the Alt state. A character
        // that maps to nothing stays invalid, so the state is not added to it.
        MappedKey plain = mapCharacter(ch, false);
        if (plain.valid()) plain.shift |= kbAltState;
        return plain;
    }
    switch (ch) {
    case 27:
        return {kbEsc, 0};
    case 13:
        return {kbEnter, 0};
    case 9:
        return {kbTab, 0};
    case 8:
    case 127:
        return {kbBack, 0};
    default:
        break;
    }
    if (ch >= 1 && ch <= 26) {
        // Ctrl+letter: the letter's scan code with the control character.
        const KeyCode letter = altCode(static_cast<char>('a' + ch - 1));
        // For ch = 3 the letter is 'a' + 3 - 1 = 'c', and the 3 is put into the low byte of that
        // letter's code.
        return {static_cast<KeyCode>(letter | ch), kbCtrlState};
    }
    // What is left here is 0 and 28 to 31, which have no key.
    if (ch < 0x20) return {};
    if (ch < 0x7F) return {charKey(static_cast<std::uint8_t>(ch)), 0};
    const std::optional<std::uint8_t> cp = unicodeToCp437(ch);
    if (!cp || *cp < 0x80) return {}; // no CP437 form, or a control-range glyph
    return {charKey(*cp), 0};
}

// Sorts a sequence by length and introducer, reads up to two numbers and then picks the key by the
// final character. Anything that does not fit the form exactly gives an invalid key.
MappedKey mapSequence(std::string_view seq) {
    if (seq.empty()) return {};
    if (seq[0] != '\x1b') {
        if (seq.size() == 1) return mapCharacter(static_cast<unsigned char>(seq[0]));
        return {};
    }
    if (seq.size() == 1) return {kbEsc, 0};
    // Two characters are taken as Alt plus the second, even for "ESC [" and "ESC O", which
    // otherwise introduce longer sequences.
    if (seq.size() == 2) return mapCharacter(static_cast<unsigned char>(seq[1]), true);
    if (seq[1] != '[' && seq[1] != 'O') return {};
    // The linux console's F1-F5: ESC [ [ A .. E.
    if (seq.size() == 4 && seq[1] == '[' && seq[2] == '[' && seq[3] >= 'A' && seq[3] <= 'E')
        return functionKey(seq[3] - 'A' + 1, 0);

    // ESC [ params final  or  ESC O [modifier] final
    std::array<int, 2> params{0, 0};
    // For "ESC [ 17 ; 2 ~" this leaves params as 17 and 2 with i on the "~". For "ESC [ A" the
    // first read finds no digits, so count stays 0 and i stays on the "A".
    std::size_t count = 0;
    std::size_t i = 2;
    while (i < seq.size() && count < params.size()) {
        int value = 0;
        auto [ptr, ec] = std::from_chars(seq.data() + i, seq.data() + seq.size(), value);
        if (ec != std::errc()) break;
        params[count++] = value;
        i = static_cast<std::size_t>(ptr - seq.data());
        if (i < seq.size() && seq[i] == ';')
            ++i;
        else
            break;
    }
    // Exactly one character, the final one, must remain. This turns away a third parameter, a
    // number too large for int and a sequence cut off after its digits, and it keeps seq[i] in
    // range.
    if (i + 1 != seq.size()) return {};
    const char final = seq[i];
    // After "ESC [" the first number names the key or is a filler 1, and the second holds the
    // modifiers: "ESC [ 1 ; 5 D" has 5 and gives Ctrl+Left.
    int modParam = count >= 2 ? params[1] : 0;
    if (seq[1] == 'O' && count == 1) modParam = params[0]; // ESC O 2 P
    const std::uint8_t mods = modsFromParam(modParam);

    switch (final) {
    case 'A':
        return navigationKey(NavKey::Up, mods);
    case 'B':
        return navigationKey(NavKey::Down, mods);
    case 'C':
        return navigationKey(NavKey::Right, mods);
    case 'D':
        return navigationKey(NavKey::Left, mods);
    case 'H':
        return navigationKey(NavKey::Home, mods);
    case 'F':
        return navigationKey(NavKey::End, mods);
    case 'P':
        return functionKey(1, mods);
    case 'Q':
        return functionKey(2, mods);
    case 'R':
        return functionKey(3, mods);
    case 'S':
        return functionKey(4, mods);
    case 'Z':
        return {kbShiftTab, kbShiftState};
    case '~':
        break;
    default:
        return {};
    }
    // The "~" form names its key by number, so it needs the "[" introducer and at least one
    // parameter.
    if (seq[1] != '[' || count == 0) return {};
    switch (params[0]) {
    // Terminals disagree on the numbers for Home and End, so both pairs are accepted: 1 and 7, 4
    // and 8.
    case 1:
    case 7:
        return navigationKey(NavKey::Home, mods);
    case 2:
        return navigationKey(NavKey::Ins, mods);
    case 3:
        return navigationKey(NavKey::Del, mods);
    case 4:
    case 8:
        return navigationKey(NavKey::End, mods);
    case 5:
        return navigationKey(NavKey::PgUp, mods);
    case 6:
        return navigationKey(NavKey::PgDn, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
        // The numbering skips 16 and 22, so the offset grows by one after each gap: 15 - 10 is F5,
        // 17 - 11 is F6 and 23 - 12 is F11.
        return functionKey(params[0] - 10, mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return functionKey(params[0] - 11, mods);
    case 23:
    case 24:
        return functionKey(params[0] - 12, mods);
    default:
        return {};
    }
}

namespace {

// The low two bits name the button; 3 means no particular button and gives 0.
std::uint8_t buttonBit(unsigned b) {
    switch (b & 3) {
    case 0:
        return mbLeftButton;
    case 1:
        return mbMiddleButton;
    case 2:
        return mbRightButton;
    default:
        return 0;
    }
}

// Shared by both report forms once their offsets are removed, so b and the 0-based position mean
// the same for each. Bits 4, 8 and 16 of b, the keyboard modifiers, are not looked at.
MouseReport mouseReport(unsigned b, int x, int y, bool release) {
    MouseReport r;
    r.where = {x, y};
    if (b & 64) {
        // Wheel: 64 up, 65 down (66, 67 sideways: ignored).
        if ((b & 3) > 1) return {};
        r.kind = (b & 1) ? MouseReport::Kind::WheelDown : MouseReport::Kind::WheelUp;
        return r;
    }
    r.button = buttonBit(b);
    // Motion is tested before release because a move with no button held also has 3 in the low
    // bits: 35 is 32 + 3 and must be a Move with button 0.
    if (b & 32)
        r.kind = MouseReport::Kind::Move;
    else if (release || (b & 3) == 3)
        r.kind = MouseReport::Kind::Release;
    else
        r.kind = MouseReport::Kind::Press;
    return r;
}

} // namespace

MouseReport parseSgrMouse(std::string_view body) {
    // The shortest complete body is "0;1;1M", six characters.
    if (body.size() < 6) return {};
    const char final = body.back();
    if (final != 'M' && final != 'm') return {};
    std::array<unsigned, 3> v{};
    const char* p = body.data();
    // Stops short of the final letter, so the numbers must use up the text exactly as far as that
    // letter.
    const char* end = body.data() + body.size() - 1;
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto [next, ec] = std::from_chars(p, end, v[i]);
        // The bound also keeps the later conversion to int within range.
        if (ec != std::errc() || v[i] > 100000) return {};
        p = next;
        if (i + 1 < v.size()) {
            if (p == end || *p != ';') return {};
            ++p;
        }
    }
    // Positions in the report count from 1, so a 0 is malformed. "0;10;5M" becomes a left press at
    // (9, 4).
    if (p != end || v[1] < 1 || v[2] < 1) return {};
    return mouseReport(v[0], static_cast<int>(v[1]) - 1, static_cast<int>(v[2]) - 1, final == 'm');
}

MouseReport parseX10Mouse(unsigned b, unsigned x, unsigned y) {
    // Each byte is sent with 32 added and positions count from 1, so 33 is column or row 0. The
    // bytes 35, 43, 38 give b = 3, a release, at (10, 5).
    if (b < 32 || x < 33 || y < 33) return {};
    return mouseReport(b - 32, static_cast<int>(x) - 33, static_cast<int>(y) - 33, false);
}

// Clears everything an earlier report left, so one reader can be used again.
void MouseReportReader::begin(Form form) {
    form_ = form;
    reading_ = true;
    body_.clear();
    x10Count_ = 0;
    report_ = {};
}

MouseReportReader::Step MouseReportReader::feed(char32_t ch) {
    if (!reading_) return Step::Refused;
    if (form_ == Form::X10) {
        // Three bytes from 32 up: button, column, row.
        if (ch < 32 || ch > 0xFF) {
            // The character was not taken, and the caller has to treat it as input of its own.
            reading_ = false;
            return Step::Refused;
        }
        // The index stays below 3 because reading_ is cleared with the third byte, and feed
        // refuses further characters until begin is called.
        x10_[x10Count_++] = static_cast<unsigned>(ch);
        if (x10Count_ < x10_.size()) return Step::More;
        reading_ = false;
        report_ = parseX10Mouse(x10_[0], x10_[1], x10_[2]);
        return Step::Done;
    }
    const bool digit = ch >= '0' && ch <= '9';
    // A digit or semicolon past the length limit falls through to the test below and is refused,
    // so a run of digits cannot grow the body without end.
    if ((digit || ch == ';') && body_.size() < kMaxSgrBody) {
        body_ += static_cast<char>(ch);
        return Step::More;
    }
    reading_ = false;
    if (ch != 'M' && ch != 'm') return Step::Refused;
    // The final letter goes into the body because parseSgrMouse tells a press from a release by
    // it. A malformed body still ends in Done, with Kind::None, so its characters are not typed.
    body_ += static_cast<char>(ch);
    report_ = parseSgrMouse(body_);
    return Step::Done;
}

// Built once, on the first call. An entry's index is part of the key code bound to it, so the
// order must not change between binding and lookup, and mapSequence must understand each entry.
// The 98 entries take the codes 0x3000 to 0x3061.
const std::vector<std::string>& fallbackSequences() {
    static const std::vector<std::string> sequences = [] {
        std::vector<std::string> list = {
            "\x1b[1~", "\x1b[4~", "\x1b[7~", "\x1b[8~", "\x1b[H",
            "\x1b[F",  "\x1bOH",  "\x1bOF",  "\x1b[Z",
        };
        // F1-F12 alone. tmux sends ESC O P .. ESC [24~ whatever TERM says inside it, and
        // the descriptions of linux (ESC [[A) and xterm-mono (ESC [11~) name other forms.
        for (const char* f :
             {"OP",  "OQ",  "OR",   "OS",   "[11~", "[12~", "[13~", "[14~", "[[A",  "[[B", "[[C",
              "[[D", "[[E", "[15~", "[17~", "[18~", "[19~", "[20~", "[21~", "[23~", "[24~"})
            list.push_back(std::string("\x1b") + f);
        // F1-F12 with Shift (2), Alt (3) and Ctrl (5) as xterm and tmux send them.
        static constexpr std::array<const char*, 12> fkeys{"1;%dP",  "1;%dQ",  "1;%dR",  "1;%dS",
                                                           "15;%d~", "17;%d~", "18;%d~", "19;%d~",
                                                           "20;%d~", "21;%d~", "23;%d~", "24;%d~"};
        for (int mod : {2, 3, 5}) {
            for (const char* f : fkeys) {
                std::array<char, 16> buf{};
                // The pattern "15;%d~" with 2 becomes "15;2~", which is Shift+F5.
                std::snprintf(buf.data(), buf.size(), f, mod);
                list.push_back(std::string("\x1b[") + buf.data());
            }
        }
        // Arrows, Home and End with Shift, Alt, Ctrl and Ctrl+Shift.
        for (int mod : {2, 3, 5, 6}) {
            // The 1 is a filler that makes room for the modifier: "ESC [ 1 ; 6 A" is
            // Ctrl+Shift+Up.
            for (char f : {'A', 'B', 'C', 'D', 'H', 'F'})
                list.push_back("\x1b[1;" + std::to_string(mod) + f);
        }
        // Ins, Del, PgUp, PgDn with Shift and Ctrl.
        for (int mod : {2, 5}) {
            // These are the key numbers of the "~" form, so k = 5 with mod = 2 is "ESC [ 5 ; 2 ~",
            // Shift+PgUp.
            for (int k : {2, 3, 5, 6})
                list.push_back("\x1b[" + std::to_string(k) + ";" + std::to_string(mod) + "~");
        }
        return list;
    }();
    return sequences;
}

} // namespace tv
