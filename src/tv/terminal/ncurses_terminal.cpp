// The ncurses backend: starting and stopping curses, colours and glyphs, drawing the
// frame, the bell, suspending; restoring the terminal when a signal ends the program.
#include "tv/terminal/ncurses_terminal.h"

#include "tv/cp437.h"
#include "tv/terminal/terminal_restore.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#undef bell // term.h names every capability as a macro; this one is a method here

#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

namespace {

constexpr int escDelayMs = 25;

// A terminating signal must not leave the shell with mouse reports switched on. The
// handler may only use what was stored before it ran, hence these few statics.
struct sigaction previousTerm {};
struct sigaction previousInt {};
volatile sig_atomic_t mouseReportsOn = 0;

extern "C" void restoreMouseThenChain(int sig) {
    if (mouseReportsOn) {
        static constexpr char off[] = "\033[?1006l\033[?1002l";
        [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, off, sizeof off - 1);
        mouseReportsOn = 0;
    }
    // curses' own handler gives the screen back and exits.
    const struct sigaction& previous = sig == SIGTERM ? previousTerm : previousInt;
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN &&
        !(previous.sa_flags & SA_SIGINFO)) {
        previous.sa_handler(sig);
        return;
    }
    if (previous.sa_handler == SIG_IGN) return;
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Only while the signals are at their defaults (asked before curses starts, which puts its
// own handlers in where it finds the defaults): a program with handlers of its own ends in
// order itself.
bool catchingSignals = false;

bool signalsAtDefaults() {
    struct sigaction term {
    }, intr{};
    sigaction(SIGTERM, nullptr, &term);
    sigaction(SIGINT, nullptr, &intr);
    return term.sa_handler == SIG_DFL && intr.sa_handler == SIG_DFL;
}

void catchTerminatingSignals(bool on, bool atDefaults = false) {
    if (on) {
        if (!atDefaults) return;
        struct sigaction action {};
        action.sa_handler = restoreMouseThenChain;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &previousTerm);
        sigaction(SIGINT, &action, &previousInt);
        catchingSignals = true;
    } else if (catchingSignals) {
        sigaction(SIGTERM, &previousTerm, nullptr);
        sigaction(SIGINT, &previousInt, nullptr);
        catchingSignals = false;
    }
}

// The terminfo string of a capability, empty when the terminal has none.
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
    return s;
}

} // namespace

std::string terminalRefusal(const char* term, std::string_view programName) {
    const std::string name = term != nullptr ? term : "";
    const std::string needs = "; " + std::string(programName) + " needs a full-screen terminal";
    if (name.empty()) return "TERM is not set" + needs;
    // Read the description aside, leaving whatever curses holds now as it was.
    TERMINAL* const held = cur_term;
    int status = 0;
    std::string reason;
    if (setupterm(name.c_str(), STDOUT_FILENO, &status) != OK) {
        reason = "the terminal type \"" + name + "\" (TERM) is unknown";
    } else {
        const char* cup = tigetstr("cup");
        if (cup == nullptr || cup == reinterpret_cast<char*>(-1) || *cup == '\0')
            reason = "the terminal type \"" + name + "\" (TERM) cannot place the cursor" + needs;
        del_curterm(cur_term);
    }
    set_curterm(held);
    return reason;
}

NcursesTerminal::NcursesTerminal(std::string programName) : programName_(std::move(programName)) {
    start();
}

NcursesTerminal::~NcursesTerminal() {
    stop();
}

void NcursesTerminal::start() {
    // Only the character type: numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("standard input and output must be a terminal");
    haveShellModes_ = tcgetattr(STDIN_FILENO, &shellModes_) == 0;
    const bool atDefaults = signalsAtDefaults();
    // The terminal's description is read once, by newterm; only a refusal reads it again
    // aside, for its reason.
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ != nullptr && capability("cup").empty()) {
        endwin();
        delscreen(screen_);
        screen_ = nullptr;
    }
    if (screen_ == nullptr) {
        const std::string refusal = terminalRefusal(std::getenv("TERM"), programName_);
        throw std::runtime_error(refusal.empty() ? "cannot use this terminal (is TERM set?)"
                                                 : refusal);
    }
    set_term(screen_);
    raw();
    nonl(); // Enter arrives as 13, not as Ctrl-J
    noecho();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(escDelayMs);

    // The mouse reports are read here, not by curses: curses drops a press that arrives
    // together with the movements after it. Double clicks are timed above us.
    const char* kmous = tigetstr("kmous");
    mouse_ = kmous != nullptr && kmous != reinterpret_cast<char*>(-1) && *kmous != '\0';
    // xterm's description names the SGR start as the mouse key; others the X10 one.
    sgrMouseIsKeyMouse_ = mouse_ && std::strcmp(kmous, "\033[<") == 0;
    if (mouse_ && key_defined("\033[<") == 0) define_key("\033[<", sgrMouseKey);
    setMouseReporting(true);
    catchTerminatingSignals(true, atDefaults);

    initColours();
    initGlyphs();
    defineFallbackKeys();
    leaveok(stdscr, TRUE);
    curs_set(0);
    cursorVisibility_ = 0;
    fullRedraw_ = true;
    armEmergencyRestore();
}

void NcursesTerminal::armEmergencyRestore() {
    if (!haveShellModes_) return;
    // What endwin would send: mouse reports off, the keypad's normal mode, plain colours,
    // the cursor shown, the normal screen back.
    std::string undo;
    if (mouse_) undo += "\033[?1006l\033[?1002l";
    undo += capability("rmkx");
    undo += capability("sgr0");
    const std::string cnorm = capability("cnorm");
    undo += cnorm.empty() ? "\033[?25h" : cnorm;
    undo += capability("rmcup");
    armTerminalRestore(STDOUT_FILENO, undo, shellModes_);
}

void NcursesTerminal::stop() {
    if (screen_ == nullptr) return;
    disarmTerminalRestore();
    setMouseReporting(false);
    catchTerminatingSignals(false);
    curs_set(1);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    std::fflush(stdout);
}

void NcursesTerminal::setMouseReporting(bool on) {
    // Button-event tracking (presses, releases, movements while a button is held) in
    // the SGR encoding, which has no limit on the columns.
    if (!mouse_) return;
    std::fputs(on ? "\033[?1002h\033[?1006h" : "\033[?1006l\033[?1002l", stdout);
    std::fflush(stdout);
    mouseReportsOn = on ? 1 : 0;
}

void NcursesTerminal::initColours() {
    if (has_colors()) start_color();
    pairs_ = has_colors() ? COLOR_PAIRS : 0;
    depth_ = colourDepthFor(has_colors(), has_colors() ? COLORS : 0, pairs_);
    pairDefined_.assign(static_cast<std::size_t>(std::max(pairs_, 1)), false);
    for (int a = 0; a < 256; ++a) {
        const CellStyle s = cellStyle(static_cast<Attr>(a), depth_, pairs_);
        attr_t attrs = A_NORMAL;
        if (s.bold) attrs |= A_BOLD;
        if (s.reverse) attrs |= A_REVERSE;
        if (s.underline) attrs |= A_UNDERLINE;
        const bool usable = s.pair > 0 && s.pair < pairs_;
        styles_[static_cast<std::size_t>(a)] = {attrs, usable ? s.pair : 0, s.fg, s.bg};
    }
}

int NcursesTerminal::pairFor(const Style& style) {
    const auto index = static_cast<std::size_t>(style.pair);
    if (style.pair > 0 && !pairDefined_[index]) {
        init_extended_pair(style.pair, style.fg, style.bg);
        pairDefined_[index] = true;
    }
    return style.pair;
}

void NcursesTerminal::initGlyphs() {
    for (int c = 0; c < 256; ++c) {
        Glyph& g = glyphs_[static_cast<std::size_t>(c)];
        if (utf8_) {
            const char32_t u = cp437ToUnicode(static_cast<std::uint8_t>(c));
            g = {u < 0x20 ? L' ' : static_cast<wchar_t>(u), A_NORMAL};
            continue;
        }
        const AsciiGlyph a = asciiGlyph(static_cast<std::uint8_t>(c));
        if (a.acs) {
            // acs_map gives the terminal's character with A_ALTCHARSET, or an ASCII stand-in.
            const chtype v = acs_map[static_cast<unsigned char>(a.ch)];
            g = {static_cast<wchar_t>(v & A_CHARTEXT),
                 static_cast<std::uint32_t>(v & A_ATTRIBUTES)};
        } else {
            g = {static_cast<wchar_t>(a.ch), A_NORMAL};
        }
    }
}

void NcursesTerminal::defineFallbackKeys() {
    const auto& sequences = fallbackSequences();
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        if (key_defined(sequences[i].c_str()) == 0)
            define_key(sequences[i].c_str(), fallbackKeyBase + static_cast<int>(i));
    }
}

Point NcursesTerminal::size() const {
    return {COLS, LINES};
}

ColorMode NcursesTerminal::colorMode() const {
    return colorModeFor(depth_);
}

void NcursesTerminal::present(const ScreenBuffer& frame, const CursorState& cursor) {
    if (previous_.width() != frame.width() || previous_.height() != frame.height())
        fullRedraw_ = true;
    if (repaint_) {
        clearok(curscr, TRUE);
        repaint_ = false;
    }
    if (fullRedraw_) werase(stdscr);

    const int width = std::min(frame.width(), COLS);
    const int height = std::min(frame.height(), LINES);
    std::vector<cchar_t> run;
    run.reserve(static_cast<std::size_t>(std::max(width, 0)));
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            auto changed = [&](int cx) {
                return fullRedraw_ || frame.at(cx, y) != previous_.at(cx, y);
            };
            if (!changed(x)) {
                ++x;
                continue;
            }
            const int first = x;
            run.clear();
            for (; x < width && changed(x); ++x) {
                const Cell& c = frame.at(x, y);
                const Glyph& g = glyphs_[c.ch];
                const Style& s = styles_[c.attr];
                wchar_t text[2] = {g.ch, L'\0'};
                cchar_t cc{};
                int pair = pairFor(s);
                setcchar(&cc, text, static_cast<attr_t>(g.attrs | s.attrs),
                         static_cast<short>(pair), &pair);
                run.push_back(cc);
            }
            // Writes without moving the cursor or wrapping, so the last cell is safe too.
            mvwadd_wchnstr(stdscr, y, first, run.data(), static_cast<int>(run.size()));
        }
    }

    int visibility = 0;
    if (cursor.shape != CursorShape::Hidden && cursor.where.x >= 0 && cursor.where.y >= 0 &&
        cursor.where.x < COLS && cursor.where.y < LINES)
        visibility = cursor.shape == CursorShape::Block ? 2 : 1;
    if (visibility != cursorVisibility_) {
        if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
        leaveok(stdscr, visibility == 0 ? TRUE : FALSE);
        cursorVisibility_ = visibility;
    }
    if (visibility != 0) wmove(stdscr, cursor.where.y, cursor.where.x);

    wnoutrefresh(stdscr);
    doupdate();
    previous_ = frame;
    fullRedraw_ = false;
}

void NcursesTerminal::bell() {
    beep();
}

void NcursesTerminal::suspend() {
    if (screen_ == nullptr) return;
    disarmTerminalRestore();
    setMouseReporting(false);
    endwin();
    std::fflush(stdout);
}

void NcursesTerminal::resume() {
    if (screen_ == nullptr) return;
    // The shell may have changed the modes while we were away.
    haveShellModes_ = tcgetattr(STDIN_FILENO, &shellModes_) == 0;
    doupdate(); // back to the program's modes and the alternate screen
    armEmergencyRestore();
    setMouseReporting(true);
    mouseButtons_ = 0;
    fullRedraw_ = true;
    repaint_ = true;
}

} // namespace tv
