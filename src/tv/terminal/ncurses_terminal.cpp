#include "tv/terminal/ncurses_terminal.h"

#include "tv/cp437.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tv {

namespace {

constexpr int escDelayMs = 25;

constexpr mmask_t reportedMouse = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED | BUTTON2_RELEASED |
                                  BUTTON3_PRESSED | BUTTON3_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED |
                                  REPORT_MOUSE_POSITION;

std::uint8_t buttonsPressed(mmask_t b) {
    std::uint8_t buttons = 0;
    if (b & (BUTTON1_PRESSED | BUTTON1_CLICKED)) buttons |= mbLeftButton;
    if (b & (BUTTON2_PRESSED | BUTTON2_CLICKED)) buttons |= mbMiddleButton;
    if (b & (BUTTON3_PRESSED | BUTTON3_CLICKED)) buttons |= mbRightButton;
    return buttons;
}

std::uint8_t buttonsReleased(mmask_t b) {
    std::uint8_t buttons = 0;
    if (b & BUTTON1_RELEASED) buttons |= mbLeftButton;
    if (b & BUTTON2_RELEASED) buttons |= mbMiddleButton;
    if (b & BUTTON3_RELEASED) buttons |= mbRightButton;
    return buttons;
}

bool inputClosed() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

NcursesTerminal::NcursesTerminal() { start(); }

NcursesTerminal::~NcursesTerminal() { stop(); }

void NcursesTerminal::start() {
    // Only the character type: numbers keep the C locale's decimal point.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) throw std::runtime_error("cannot use this terminal (is TERM set?)");
    set_term(screen_);
    raw();
    nonl(); // Enter arrives as 13, not as Ctrl-J
    noecho();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(escDelayMs);

    mouseinterval(0); // presses and releases as they come; double clicks are timed above us
    mousemask(reportedMouse, nullptr);
    mouse_ = has_mouse();
    setDragReporting(true);

    initColours();
    initGlyphs();
    defineFallbackKeys();
    leaveok(stdscr, TRUE);
    curs_set(0);
    cursorVisibility_ = 0;
    fullRedraw_ = true;
}

void NcursesTerminal::stop() {
    if (screen_ == nullptr) return;
    setDragReporting(false);
    curs_set(1);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    std::fflush(stdout);
}

void NcursesTerminal::setDragReporting(bool on) {
    // mousemask alone reports presses and releases; button-event tracking adds the
    // movements while a button is held.
    // Written straight to the terminal, after what curses has already flushed.
    if (!mouse_) return;
    std::fputs(on ? "\033[?1002h" : "\033[?1002l", stdout);
    std::fflush(stdout);
}

void NcursesTerminal::initColours() {
    if (has_colors()) start_color();
    pairs_ = has_colors() ? COLOR_PAIRS : 0;
    depth_ = colourDepthFor(has_colors(), has_colors() ? COLORS : 0, pairs_);
    std::vector<bool> done(static_cast<std::size_t>(std::max(pairs_, 1)), false);
    for (int a = 0; a < 256; ++a) {
        const CellStyle s = cellStyle(static_cast<Attr>(a), depth_, pairs_);
        attr_t attrs = A_NORMAL;
        if (s.bold) attrs |= A_BOLD;
        if (s.reverse) attrs |= A_REVERSE;
        if (s.underline) attrs |= A_UNDERLINE;
        styles_[static_cast<std::size_t>(a)] = {attrs, s.pair};
        if (s.pair > 0 && s.pair < pairs_ && !done[static_cast<std::size_t>(s.pair)]) {
            init_extended_pair(s.pair, s.fg, s.bg);
            done[static_cast<std::size_t>(s.pair)] = true;
        }
    }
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
            g = {static_cast<wchar_t>(v & A_CHARTEXT), static_cast<std::uint32_t>(v & A_ATTRIBUTES)};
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

Point NcursesTerminal::size() const { return {COLS, LINES}; }

ColorMode NcursesTerminal::colorMode() const { return colorModeFor(depth_); }

void NcursesTerminal::present(const ScreenBuffer& frame, const CursorState& cursor) {
    if (previous_.width() != frame.width() || previous_.height() != frame.height()) fullRedraw_ = true;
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
            auto changed = [&](int cx) { return fullRedraw_ || frame.at(cx, y) != previous_.at(cx, y); };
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
                int pair = s.pair;
                setcchar(&cc, text, static_cast<attr_t>(g.attrs | s.attrs), static_cast<short>(pair), &pair);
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

bool NcursesTerminal::readInput(int timeoutMs, unsigned& value, bool& isKey) {
    for (;;) {
        wtimeout(stdscr, timeoutMs);
        wint_t ch = 0;
        const int r = wget_wch(stdscr, &ch);
        if (r == OK || r == KEY_CODE_YES) {
            value = static_cast<unsigned>(ch);
            isKey = r == KEY_CODE_YES;
            return true;
        }
        if (timeoutMs >= 0) return false;
        // Blocking read that failed: an interrupted call, or the terminal went away.
        if (inputClosed()) throw std::runtime_error("the terminal closed its input");
    }
}

bool NcursesTerminal::waitInput(Event& event, int timeoutMs) {
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
        return true;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            wait = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        unsigned value = 0;
        bool isKey = false;
        if (!readInput(wait, value, isKey)) return false;
        if (translate(value, isKey, event)) return true;
        if (timeoutMs >= 0 && Clock::now() >= deadline) return false;
    }
}

MappedKey NcursesTerminal::mapKey(int code) {
    if (const MappedKey k = mapCursesKey(code); k.valid()) return k;
    if (auto it = extendedKeys_.find(code); it != extendedKeys_.end()) return it->second;
    // Extended capabilities (kLFT5, kDC3 ...) get codes beyond the standard keys.
    MappedKey k;
    if (const char* name = keyname(code); name != nullptr) {
        k = mapKeyName(name);
        if (!k.valid()) {
            const char* seq = tigetstr(name);
            if (seq != nullptr && seq != reinterpret_cast<char*>(-1)) k = mapSequence(seq);
        }
    }
    extendedKeys_[code] = k;
    return k;
}

bool NcursesTerminal::translate(unsigned value, bool isKey, Event& event) {
    if (isKey) {
        const int code = static_cast<int>(value);
        if (code == KEY_RESIZE) {
            fullRedraw_ = true;
            repaint_ = true;
            event = Event::broadcast(cmScreenResized);
            return true;
        }
        if (code == KEY_MOUSE) return translateMouse(event);
        const MappedKey k = mapKey(code);
        if (!k.valid()) return false;
        event = Event::key(k.code, k.shift);
        return true;
    }
    MappedKey k;
    if (value == 27) {
        // A character right behind a lone Esc (within the Esc delay) means Alt+character.
        unsigned next = 0;
        bool nextIsKey = false;
        if (readInput(0, next, nextIsKey)) {
            if (nextIsKey) {
                // Esc, then a key of its own (mouse data stays queued in curses).
                ungetch(static_cast<int>(next));
                k = {kbEsc, 0};
            } else {
                k = mapCharacter(static_cast<char32_t>(next), true);
            }
        } else {
            k = {kbEsc, 0};
        }
    } else {
        k = mapCharacter(static_cast<char32_t>(value));
    }
    if (!k.valid()) return false;
    event = Event::key(k.code, k.shift);
    return true;
}

bool NcursesTerminal::translateMouse(Event& event) {
    MEVENT me{};
    if (getmouse(&me) != OK) return false;
    const Point where{me.x, me.y};
    const mmask_t b = me.bstate;
    if (b & (BUTTON4_PRESSED | BUTTON5_PRESSED)) {
        event = Event::mouseAt(evMouseWheel, where, mouseButtons_);
        event.mouse.wheel = (b & BUTTON4_PRESSED) ? -1 : 1;
        return true;
    }
    if (const std::uint8_t down = buttonsPressed(b); down != 0) {
        mouseButtons_ |= down;
        event = Event::mouseAt(evMouseDown, where, mouseButtons_);
        if (b & (BUTTON1_CLICKED | BUTTON2_CLICKED | BUTTON3_CLICKED)) {
            // A click reported whole: press now, release next.
            mouseButtons_ &= static_cast<std::uint8_t>(~down);
            pending_.push_back(Event::mouseAt(evMouseUp, where, down));
        }
        return true;
    }
    if (b & (BUTTON1_RELEASED | BUTTON2_RELEASED | BUTTON3_RELEASED)) {
        std::uint8_t up = buttonsReleased(b);
        if ((up & mouseButtons_) == 0) up = mouseButtons_; // release of an unknown button
        if (up == 0) up = mbLeftButton;
        mouseButtons_ &= static_cast<std::uint8_t>(~up);
        event = Event::mouseAt(evMouseUp, where, up);
        return true;
    }
    if (b & REPORT_MOUSE_POSITION) {
        event = Event::mouseAt(evMouseMove, where, mouseButtons_);
        return true;
    }
    return false;
}

void NcursesTerminal::bell() { beep(); }

void NcursesTerminal::suspend() {
    if (screen_ == nullptr) return;
    setDragReporting(false);
    endwin();
    std::fflush(stdout);
}

void NcursesTerminal::resume() {
    if (screen_ == nullptr) return;
    doupdate(); // back to the program's modes and the alternate screen
    setDragReporting(true);
    mouseButtons_ = 0;
    fullRedraw_ = true;
    repaint_ = true;
}

} // namespace tv
