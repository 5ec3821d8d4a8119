/*
 * Draws a push button and turns a click, its hot key, the space bar or the default broadcast into
 * one command, queued by press(). Buttons of the same owner share the default role through
 * broadcasts: a focused plain button takes it from the bfDefault one, and gives it back when it
 * loses focus. The flag bfDefault never changes, while amDefault_ tells who has the role now.
 */
#include "tv/button.h"

#include "tv/commands.h"
#include "tv/group.h"
#include "tv/hot_key.h"
#include "tv/markers.h"

#include <algorithm>
#include <utility>

namespace tv {

namespace {

constexpr std::uint8_t shadowRight = 0xDC;  // ▄
constexpr std::uint8_t shadowBottom = 0xDF; // ▀

} // namespace

Button::Button(const Rect& bounds, std::string tildeTitle, std::uint16_t command,
               std::uint8_t flags)
    : View(bounds), title_(std::move(tildeTitle)), command_(command), flags_(flags),
      amDefault_((flags & bfDefault) != 0) {
    // Post-processing lets the hot key work while another view has the focus, and broadcasts carry
    // the default commands.
    options |= ofSelectable | ofFirstClick | ofPostProcess;
    eventMask |= evBroadcast;
}

void Button::draw(Canvas& canvas) {
    Role face = Role::ButtonNormal;
    // The order decides: disabled wins over focused, and focused over default.
    if (getState(sfDisabled))
        face = Role::ButtonDisabled;
    else if (getState(sfFocused))
        face = Role::ButtonSelected;
    else if (amDefault_)
        face = Role::ButtonDefault;
    const Attr faceAttr = getColor(face);
    const Attr hotAttr = getColor(Role::ButtonShortcut);
    const Attr shadowAttr = getColor(Role::ButtonShadow);

    canvas.fill(getExtent(), ' ', shadowAttr);
    // Monochrome shows markers instead of the half-block shadow.
    const bool mono = showMarkers(*this);
    const std::uint8_t right = mono ? ' ' : shadowRight;
    const std::uint8_t bottom = mono ? ' ' : shadowBottom;
    const int w = size().x - 1; // face width; the last column is the shadow
    if (w <= 0) return;
    const int shift = down_ ? 1 : 0; // pressed: one column to the right, no shadow
    // The last row is kept for the shadow, but a button one row high still gets its face and goes
    // without the bottom shadow.
    const int faceRows = std::max(size().y - 1, 1);
    for (int y = 0; y < faceRows; ++y) {
        canvas.fill({shift, y, shift + w, y + 1}, ' ', faceAttr);
        if (!down_) canvas.put(w, y, right, shadowAttr);
    }
    const int row = (faceRows - 1) / 2;
    const int len = hotTextWidth(title_);
    // A button 10 columns wide has a face of 9, so a title of width 2 starts at column 3. A title
    // wider than the face starts at 0 and is limited to the face.
    const int left = std::max((w - len) / 2, 0);
    canvas.hotText(shift + left, row, title_, faceAttr, hotAttr, w - left);
    if (mono) {
        if (getState(sfFocused)) {
            canvas.put(shift, row, markerFocusLeft, faceAttr);
            canvas.put(shift + w - 1, row, markerFocusRight, faceAttr);
        } else if (amDefault_) {
            canvas.put(shift, row, markerDefaultLeft, faceAttr);
            canvas.put(shift + w - 1, row, markerDefaultRight, faceAttr);
        }
    }
    if (!down_ && size().y > 1)
        for (int x = 1; x <= w; ++x)
            canvas.put(x, size().y - 1, bottom, shadowAttr);
}

void Button::press() {
    // Sent before the command is queued, so the owner's views can act on it first.
    if (owner() != nullptr) message(owner(), evBroadcast, cmRecordHistory, nullptr);
    putEvent(Event::command(command_, this));
}

void Button::makeDefault(bool enable) {
    // A bfDefault button needs no grab: it has the role unless a plain button has taken it.
    if (flags_ & bfDefault) return;
    if (owner() != nullptr)
        message(owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault_ = enable;
    drawView();
}

void Button::setState(std::uint16_t flags, bool enable) {
    const bool wasFocused = getState(sfFocused);
    View::setState(flags, enable);
    // The comparison keeps a repeated setting of the same focus state from sending another grab or
    // release.
    if ((flags & sfFocused) && wasFocused != getState(sfFocused)) makeDefault(enable);
    if (flags & (sfSelected | sfActive | sfDisabled)) drawView();
}

void Button::handleEvent(Event& event) {
    View::handleEvent(event);
    if (getState(sfDisabled)) return;
    switch (event.what) {
    case evMouseDown: {
        // Pressed look while the mouse is held inside; fires on release inside.
        down_ = true;
        drawView();
        bool inside = true;
        // Each pass follows the mouse, so the button springs up when the pointer leaves and goes
        // down again when it returns.
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
            inside = containsMouse(event);
            if (inside != down_) {
                down_ = inside;
                drawView();
            }
        }
        // The event that ended the loop has its own position, and that one decides whether the
        // command fires.
        inside = containsMouse(event);
        down_ = false;
        drawView();
        if (inside) press();
        clearEvent(event);
        break;
    }
    case evKeyDown: {
        // The plain letter counts only in the post-process phase, so a letter typed into a focused
        // input line is not taken as a hot key.
        const bool plain = owner() != nullptr && owner()->phase == Group::Phase::PostProcess;
        if (matchesHotKey(event.keyDown, hotLetter(title_), plain) ||
            (getState(sfFocused) && event.keyDown.keyCode == kbSpace)) {
            press();
            clearEvent(event);
        }
        break;
    }
    case evBroadcast:
        switch (event.message.command) {
        case cmDefault:
            if (amDefault_) {
                press();
                clearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            // Only the bfDefault button reacts: it steps back on a grab and takes the role again
            // on a release.
            if (flags_ & bfDefault) {
                amDefault_ = event.message.command == cmReleaseDefault;
                drawView();
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace tv
