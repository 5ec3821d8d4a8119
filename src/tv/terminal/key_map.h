// Turns what a terminal reports (curses key codes, characters, escape sequences) into
// the framework's 16-bit key codes. Pure functions: no terminal needed.
#pragma once

#include "tv/event.h"
#include "tv/keys.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct MappedKey {
    KeyCode code = kbNoKey;
    std::uint8_t shift = 0; // kbShiftState, kbCtrlState, kbAltState bits
    bool valid() const { return code != kbNoKey; }
    friend bool operator==(const MappedKey&, const MappedKey&) = default;
};

// Modifier bits as the xterm parameter encodes them (parameter - 1).
inline constexpr std::uint8_t modShift = 0x01;
inline constexpr std::uint8_t modAlt = 0x02;
inline constexpr std::uint8_t modCtrl = 0x04;

enum class NavKey : std::uint8_t { Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del };

// Function key n (1..12) with modifiers (mod* bits).
MappedKey functionKey(int n, std::uint8_t mods);
// Cursor or editing key with modifiers (mod* bits).
MappedKey navigationKey(NavKey key, std::uint8_t mods);

// A key code that wget_wch returned as a function key (KEY_F(n), KEY_LEFT, KEY_SR, ...),
// including the private codes bound to fallbackSequences().
MappedKey mapCursesKey(int cursesKey);

// An extended key name of the terminal description ("kLFT5", "kDC3", "kHOM6").
MappedKey mapKeyName(std::string_view name);

// A character that wget_wch returned: control characters, printable ASCII and Unicode
// (converted to CP437; characters without a CP437 form give kbNoKey). alt is set when
// the character followed a lone Esc.
MappedKey mapCharacter(char32_t ch, bool alt = false);

// An input sequence as the terminal sends it: "\x1b[17;2~", "\x1b[1;5D", "\x1bOP",
// "\x1bx" (Alt-X), a single character. kbNoKey when unknown.
MappedKey mapSequence(std::string_view seq);

// Sequences tmux and xterm send that a terminal description may lack. The backend binds
// the missing ones to fallbackKeyBase + index, which mapCursesKey understands.
const std::vector<std::string>& fallbackSequences();
inline constexpr int fallbackKeyBase = 0x3000;

// A mouse report of the terminal, positions 0-based.
struct MouseReport {
    enum class Kind : std::uint8_t { None, Press, Release, Move, WheelUp, WheelDown };
    Kind kind = Kind::None;
    std::uint8_t button =
        0; // mbLeftButton ... for a press or release, held button for a move; 0 unknown
    Point where;
    friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

// SGR report (ESC [ < b ; x ; y M, or m for a release): body is what follows "ESC [ <".
MouseReport parseSgrMouse(std::string_view body);
// X10 report (ESC [ M b x y): the three bytes after "ESC [ M".
MouseReport parseX10Mouse(unsigned b, unsigned x, unsigned y);

// A mouse report taken character by character after its start (ESC [ < for SGR, ESC [ M
// for X10), however the terminal's writes split it: the characters of a report are never
// input of their own.
class MouseReportReader {
public:
    enum class Form : std::uint8_t { Sgr, X10 };
    enum class Step : std::uint8_t {
        More,    // part of the report; more to come
        Done,    // the report is complete: report() (Kind::None when malformed)
        Refused, // no part of a report: the report so far is dropped, ch is input
    };

    void begin(Form form);
    void reset() { reading_ = false; }
    bool reading() const { return reading_; }
    Step feed(char32_t ch);
    const MouseReport& report() const { return report_; }

private:
    static constexpr std::size_t kMaxSgrBody = 32;
    Form form_ = Form::Sgr;
    bool reading_ = false;
    std::string body_;
    std::array<unsigned, 3> x10_{};
    std::size_t x10Count_ = 0;
    MouseReport report_;
};

// Key code the backend binds to "ESC [ <", the start of an SGR mouse report.
inline constexpr int sgrMouseKey = fallbackKeyBase - 1;

} // namespace tv
