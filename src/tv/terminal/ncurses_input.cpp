// The ncurses backend's input: keys, mouse reports, resizes and wake-ups, read with a
// deadline and translated into events.
#include "tv/terminal/ncurses_terminal.h"

#include "tv/cp437.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

namespace tv {

namespace {

constexpr int mouseReportMs = 50; // the rest of a mouse report after its start
// After that, how long the late rest of a report is still recognised (and not typed).
constexpr std::chrono::milliseconds lateMouseReport{1000};
// A lone Esc: how long a "[" that would make it the start of a mouse report may take.
constexpr int splitReportMs = 100;
constexpr int inputSliceMs = 100; // curses reads what poll saw, then the wake is checked again

// True when the input has hung up or is at its end (readable with nothing to read).
bool inputClosed() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
    int pending = 0;
    return (p.revents & POLLIN) && (ioctl(STDIN_FILENO, FIONREAD, &pending) != 0 || pending == 0);
}

} // namespace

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
        if (inputClosed()) throw TerminalClosed("the terminal closed its input");
    }
}

bool NcursesTerminal::waitInput(Event& event, int timeoutMs) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (drainWake()) {
            event = Event::broadcast(cmTerminalWake);
            return true;
        }
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            wait = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        unsigned value = 0;
        bool isKey = false;
        if (wakeFd() >= 0) {
            // What curses holds already comes first; then sleep until the terminal or the
            // wake descriptor has something (a signal interrupts the sleep as well).
            if (readInput(0, value, isKey)) {
                if (translate(value, isKey, event)) return true;
                continue;
            }
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd(), POLLIN, 0}};
            const int ready = ::poll(fds, 2, wait);
            if (ready == 0) return false;
            if (ready < 0 || (fds[1].revents & POLLIN)) continue;
            if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[0].revents & POLLIN))
                throw TerminalClosed("the terminal closed its input");
            // Input is there: curses reads it (the rest of a sequence follows shortly).
            if (readInput(wait < 0 ? inputSliceMs : std::min(wait, inputSliceMs), value, isKey) &&
                translate(value, isKey, event))
                return true;
        } else if (readInput(wait, value, isKey) && translate(value, isKey, event)) {
            return true;
        }
        // Nothing, or nothing we use (an unknown key, an interrupted wait): on until the deadline.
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
        if (code == sgrMouseKey) return translateMouse(readSgrMouse(), event);
        if (code == KEY_MOUSE)
            return translateMouse(sgrMouseIsKeyMouse_ ? readSgrMouse() : readX10Mouse(), event);
        const MappedKey k = mapKey(code);
        if (!k.valid()) return false;
        event = Event::key(k.code, k.shift);
        return true;
    }
    if (lateMouse_.reading()) {
        if (Clock::now() < lateMouseUntil_) {
            const MouseReportReader::Step step = lateMouse_.feed(static_cast<char32_t>(value));
            if (step == MouseReportReader::Step::Done)
                return translateMouse(lateMouse_.report(), event); // whole again
            if (step == MouseReportReader::Step::More) return false;
        }
        lateMouse_.reset();
    }
    MappedKey k;
    if (value == 27) {
        // A character right behind a lone Esc (within the Esc delay) means Alt+character.
        unsigned next = 0;
        bool nextIsKey = false;
        bool haveNext = readInput(0, next, nextIsKey);
        if (!haveNext && mouse_ && readInput(splitReportMs, next, nextIsKey)) {
            // Late: the start of a report that came in pieces, or a key of its own.
            haveNext = !nextIsKey && next == '[';
            if (!haveNext && nextIsKey) ungetch(static_cast<int>(next));
            if (!haveNext && !nextIsKey) unget_wch(static_cast<wchar_t>(next));
        }
        if (haveNext) {
            unsigned third = 0;
            bool thirdIsKey = false;
            // A mouse report whose start curses did not take as one (it came in pieces).
            if (mouse_ && !nextIsKey && next == '[' &&
                readInput(splitReportMs, third, thirdIsKey)) {
                if (!thirdIsKey && third == '<') return translateMouse(readSgrMouse(), event);
                if (!thirdIsKey && third == 'M') return translateMouse(readX10Mouse(), event);
                if (thirdIsKey)
                    ungetch(static_cast<int>(third));
                else
                    unget_wch(static_cast<wchar_t>(third));
            }
            if (nextIsKey) {
                // Esc, then a key of its own (mouse data stays queued in curses).
                ungetch(static_cast<int>(next));
                k = {kbEsc, 0};
            } else if (next == 27) {
                // Two Escapes: this one alone; the next may start Alt+key.
                unget_wch(static_cast<wchar_t>(next));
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

MouseReport NcursesTerminal::readSgrMouse() {
    // The rest of "ESC [ < b ; x ; y M" is on its way.
    return readMouse(MouseReportReader::Form::Sgr);
}

MouseReport NcursesTerminal::readX10Mouse() {
    return readMouse(MouseReportReader::Form::X10);
}

MouseReport NcursesTerminal::readMouse(MouseReportReader::Form form) {
    MouseReportReader reader;
    reader.begin(form);
    for (;;) {
        unsigned value = 0;
        bool isKey = false;
        if (!readInput(mouseReportMs, value, isKey)) {
            // Late: what still comes of it within a while completes it then.
            lateMouse_ = reader;
            lateMouseUntil_ = Clock::now() + lateMouseReport;
            return {};
        }
        if (isKey) {
            ungetch(static_cast<int>(value));
            return {};
        }
        switch (reader.feed(static_cast<char32_t>(value))) {
        case MouseReportReader::Step::More:
            continue;
        case MouseReportReader::Step::Done:
            return reader.report();
        case MouseReportReader::Step::Refused:
            unget_wch(static_cast<wchar_t>(value));
            return {};
        }
    }
}

bool NcursesTerminal::translateMouse(const MouseReport& report, Event& event) {
    using Kind = MouseReport::Kind;
    switch (report.kind) {
    case Kind::None:
        return false;
    case Kind::WheelUp:
    case Kind::WheelDown:
        event = Event::mouseAt(evMouseWheel, report.where, mouseButtons_);
        event.mouse.wheel = report.kind == Kind::WheelUp ? -1 : 1;
        return true;
    case Kind::Press:
        mouseButtons_ |= report.button;
        event = Event::mouseAt(evMouseDown, report.where, mouseButtons_);
        return true;
    case Kind::Release: {
        // An X10 release does not say which button: all of them.
        std::uint8_t up = report.button != 0 ? report.button : mouseButtons_;
        if (up == 0) up = mbLeftButton;
        mouseButtons_ &= static_cast<std::uint8_t>(~up);
        event = Event::mouseAt(evMouseUp, report.where, up);
        return true;
    }
    case Kind::Move:
        // A held button we missed the press of still counts as held.
        mouseButtons_ |= report.button;
        event = Event::mouseAt(evMouseMove, report.where, mouseButtons_);
        return true;
    }
    return false;
}

} // namespace tv
