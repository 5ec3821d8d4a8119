// The real terminal through ncurses (wide-character build): alternate screen, raw keys
// with a short Esc delay, CP437 shown as Unicode under UTF-8 (line drawing and ASCII
// otherwise), colours by pair per attribute, and mouse reports (button-event tracking,
// SGR encoding) read by the backend itself. Only changed cells are written.
#pragma once

#include "tv/terminal/colour_map.h"
#include "tv/terminal/key_map.h"
#include "tv/terminal/terminal.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <termios.h>
#include <unordered_map>
#include <vector>

struct screen; // curses SCREEN

namespace tv {

// Why the terminal type `term` (the value of TERM; null when unset) cannot run a
// full-screen program: unknown, or without cursor addressing (dumb, a printing terminal).
// Empty when it can. The message names the program as given.
std::string terminalRefusal(const char* term, std::string_view programName = "this program");

class NcursesTerminal : public Terminal {
public:
    // Takes over the terminal (alternate screen, raw keys, mouse reporting).
    // Throws std::runtime_error when there is no usable terminal (see terminalRefusal).
    explicit NcursesTerminal(std::string programName = "this program");
    // Gives the terminal back as it was.
    ~NcursesTerminal() override;
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    Point size() const override;
    ColorMode colorMode() const override;
    void present(const ScreenBuffer& frame, const CursorState& cursor) override;
    bool waitInput(Event& event, int timeoutMs) override;
    void bell() override;
    void suspend() override;
    void resume() override;

    bool utf8() const { return utf8_; }
    ColourDepth colourDepth() const { return depth_; }

private:
    std::string programName_; // for the refusal message
    struct Glyph {
        wchar_t ch;
        std::uint32_t attrs; // A_ALTCHARSET for line drawing without UTF-8
    };
    struct Style {
        std::uint32_t attrs;
        int pair;
        int fg; // the pair's colours, given to curses on its first use
        int bg;
    };

    void start();
    void stop();
    void initColours();
    // The style's colour pair, defined with curses on its first use.
    int pairFor(const Style& style);
    void initGlyphs();
    void defineFallbackKeys();
    // Lets a crash handler give the terminal back (see terminal_restore.h).
    void armEmergencyRestore();
    void setMouseReporting(bool on);
    // One wide character or key from curses; false on timeout.
    bool readInput(int timeoutMs, unsigned& value, bool& isKey);
    bool translate(unsigned value, bool isKey, Event& event);
    MouseReport readSgrMouse();
    MouseReport readX10Mouse();
    MouseReport readMouse(MouseReportReader::Form form);
    bool translateMouse(const MouseReport& report, Event& event);
    MappedKey mapKey(int code);

    ::screen* screen_ = nullptr;
    bool utf8_ = false;
    bool mouse_ = false;
    bool sgrMouseIsKeyMouse_ = false; // KEY_MOUSE starts an SGR report, not an X10 one
    ColourDepth depth_ = ColourDepth::None;
    int pairs_ = 0;
    std::array<Glyph, 256> glyphs_{};
    std::array<Style, 256> styles_{};
    // Pairs already given to curses. Each definition makes curses search the whole screen
    // for cells of that pair, so a pair is defined when first drawn, not all at start-up.
    std::vector<bool> pairDefined_;

    ScreenBuffer previous_;  // what the terminal shows now
    bool fullRedraw_ = true; // rewrite every cell on the next frame
    bool repaint_ = false;   // the terminal's picture is unknown (resize, resume)
    int cursorVisibility_ = -1;
    termios shellModes_{}; // the terminal's modes before curses took it
    bool haveShellModes_ = false;

    std::uint8_t mouseButtons_ = 0; // buttons held now
    // A report whose rest was late: what still comes of it is taken, never typed.
    MouseReportReader lateMouse_;
    std::chrono::steady_clock::time_point lateMouseUntil_{};
    std::unordered_map<int, MappedKey> extendedKeys_; // codes beyond the standard keys
};

} // namespace tv
