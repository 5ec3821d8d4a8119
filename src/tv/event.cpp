// The event value's printable form, for test failures and logs.
#include "tv/event.h"

#include <cstdio>

namespace tv {

namespace {

// Only the low 16 bits are printed, with at least four digits: 0x3B00 gives "0x3B00" and 5 gives
// "0x0005".
std::string hex4(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", value & 0xFFFFu);
    return buf;
}

// The whole value is compared, so several mouse bits set together match no case and give plain
// "mouse".
const char* mouseKind(std::uint16_t what) {
    switch (what) {
    case evMouseDown:
        return "mouse down";
    case evMouseUp:
        return "mouse up";
    case evMouseMove:
        return "mouse move";
    case evMouseAuto:
        return "mouse auto";
    case evMouseWheel:
        return "mouse wheel";
    default:
        return "mouse";
    }
}

} // namespace

std::string describe(const Event& e) {
    switch (e.what) {
    case evNothing:
        return "nothing";
    case evKeyDown: {
        std::string s = "key " + hex4(e.keyDown.keyCode);
        if (e.keyDown.shiftState != 0) s += " shift " + std::to_string(e.keyDown.shiftState);
        return s;
    }
    case evCommand:
        return "command " + std::to_string(e.message.command);
    case evBroadcast:
        return "broadcast " + std::to_string(e.message.command);
    default:
        break;
    }
    // A mask test rather than another case, so one branch serves the five mouse kinds and
    // combinations of their bits.
    if (e.what & evMouse) {
        std::string s = mouseKind(e.what);
        s += " (" + std::to_string(e.mouse.where.x) + "," + std::to_string(e.mouse.where.y) + ")";
        s += " buttons " + std::to_string(e.mouse.buttons);
        if (e.mouse.doubleClick) s += " double";
        if (e.what == evMouseWheel) s += " wheel " + std::to_string(e.mouse.wheel);
        return s;
    }
    // Reached by kinds without a text of their own; a message bit such as 0x0400 prints as "event
    // 0x0400".
    return "event " + hex4(e.what);
}

} // namespace tv
