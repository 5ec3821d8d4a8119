// One event value for keys, mouse, commands and broadcasts.
#pragma once

#include "tv/geometry.h"
#include "tv/keys.h"

#include <cstdint>
#include <string>

namespace tv {

// Each kind has a bit of its own, so a view's eventMask can select several kinds and one test with
// evMouse covers the five mouse kinds. A new kind needs an unused bit. evMessage spans the whole
// high byte, which includes evCommand, evBroadcast and bits that have no name here.
enum : std::uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evMouseWheel = 0x0020,
    evKeyDown = 0x0010,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
    evKeyboard = evKeyDown,
    evMessage = 0xFF00,
};

// Mouse button bits (after the reverse-buttons setting is applied).
inline constexpr std::uint8_t mbLeftButton = 0x01;
inline constexpr std::uint8_t mbRightButton = 0x02;
inline constexpr std::uint8_t mbMiddleButton = 0x04;

struct MouseEvent {
    Point where; // screen coordinates
    std::uint8_t buttons = 0;
    bool doubleClick = false;
    int wheel = 0; // -1 up, +1 down for evMouseWheel
};

// A key code packs two bytes: 0x3B00 has scan code 0x3B and character code 0.
struct KeyEvent {
    KeyCode keyCode = kbNoKey;
    std::uint8_t shiftState = 0;
    std::uint8_t charCode() const { return static_cast<std::uint8_t>(keyCode & 0xFF); }
    std::uint8_t scanCode() const { return static_cast<std::uint8_t>(keyCode >> 8); }
};

// infoPtr is a plain pointer that the event does not own; what it points to must outlive the
// handling.
struct MessageEvent {
    std::uint16_t command = 0;
    void* infoPtr = nullptr;
    long infoLong = 0;
};

// The payloads are separate members, not a union; what tells which one counts, and the others keep
// their defaults.
struct Event {
    std::uint16_t what = evNothing;
    MouseEvent mouse;
    KeyEvent keyDown;
    MessageEvent message;

    static Event key(KeyCode code, std::uint8_t shift = 0) {
        Event e;
        e.what = evKeyDown;
        e.keyDown = {code, shift};
        return e;
    }
    static Event command(std::uint16_t cmd, void* info = nullptr) {
        Event e;
        e.what = evCommand;
        e.message.command = cmd;
        e.message.infoPtr = info;
        return e;
    }
    static Event broadcast(std::uint16_t cmd, void* info = nullptr) {
        Event e = command(cmd, info);
        e.what = evBroadcast;
        return e;
    }
    // doubleClick and wheel keep their defaults, so a wheel event needs its wheel value set
    // afterwards.
    static Event mouseAt(std::uint16_t what, Point where, std::uint8_t buttons = mbLeftButton) {
        Event e;
        e.what = what;
        e.mouse.where = where;
        e.mouse.buttons = buttons;
        return e;
    }
};

// Printable form for test failures, e.g. "key 0x3B00" or "command 10".
std::string describe(const Event& e);

} // namespace tv
