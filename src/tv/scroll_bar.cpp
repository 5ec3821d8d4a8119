/*
 * Turns a value within a range into a thumb cell and back, and mouse, wheel and key input into new
 * values. Input handling does not write the value itself: it goes through setValue to setParams,
 * which clamps, stores, redraws and tells the owner. Drawing and hit testing use the same thumb
 * calculation, so a click acts on the part shown under it. The fields are public, but a direct
 * write to them skips the clamping, the redraw and the broadcast.
 */
#include "tv/scroll_bar.h"

#include "tv/commands.h"
#include "tv/group.h"

#include <algorithm>

namespace tv {

// For 0..100 on 13 cells, value 50 gives (50 * 10 + 50) / 100 + 1 = 6; adding half the range
// before dividing rounds to the nearest cell.
int thumbPosition(int value, int minValue, int maxValue, int length) {
    const long range = static_cast<long>(maxValue) - minValue;
    // Cells 0 and length-1 hold the arrows, which leaves length-2 cells and so length-3 steps from
    // the first to the last.
    const int track = std::max(length, 3) - 3; // thumb moves over 1 .. length-2
    if (range <= 0) return 1;
    const long offset = std::clamp(static_cast<long>(value) - minValue, 0L, range);
    return static_cast<int>((offset * track + range / 2) / range) + 1;
}

// With fewer values than cells a round trip can move the thumb: for 0..2 on 13 cells, position 4
// gives value 1, whose thumb sits at 6.
int valueAtPosition(int pos, int minValue, int maxValue, int length) {
    const long range = static_cast<long>(maxValue) - minValue;
    const int track = std::max(length, 3) - 3;
    if (range <= 0 || track == 0) return minValue;
    // Positions on the arrows or beyond the bar count as the nearest end of the track, so a drag
    // may run past the bar.
    const long p = std::clamp(pos - 1, 0, track);
    return static_cast<int>(minValue + (p * range + track / 2) / track);
}

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
    options |= ofFirstClick;
    eventMask |= evMouseWheel;
    growMode =
        vertical() ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

// Raised to 3 for the thumb arithmetic only; draw and partAt use the real size, where a two-cell
// bar is just its arrows.
int ScrollBar::length() const {
    return std::max(vertical() ? size().y : size().x, 3);
}

int ScrollBar::thumbPos() const {
    return thumbPosition(value, minValue, maxValue, length());
}

void ScrollBar::setParams(int aValue, int aMin, int aMax, int aPageStep, int aArrowStep) {
    // Must come before the clamp: std::clamp needs a lower bound that is not above the upper one.
    aMax = std::max(aMax, aMin);
    aValue = std::clamp(aValue, aMin, aMax);
    const bool changed = aValue != value;
    const bool redraw = changed || aMin != minValue || aMax != maxValue;
    value = aValue;
    minValue = aMin;
    maxValue = aMax;
    pageStep = aPageStep;
    arrowStep = aArrowStep;
    if (redraw) drawView();
    // Sent after all fields are stored, so a receiver that reads the bar sees the new state. An
    // unchanged value sends nothing, so a receiver that sets the same value again starts no loop.
    if (changed && owner() != nullptr) message(owner(), evBroadcast, cmScrollBarChanged, this);
}

void ScrollBar::setValue(int aValue) {
    setParams(aValue, minValue, maxValue, pageStep, arrowStep);
}
void ScrollBar::setRange(int aMin, int aMax) {
    setParams(value, aMin, aMax, pageStep, arrowStep);
}
void ScrollBar::setStep(int aPageStep, int aArrowStep) {
    setParams(value, minValue, maxValue, aPageStep, aArrowStep);
}

void ScrollBar::draw(Canvas& canvas) {
    const Attr page = getColor(Role::ScrollBarPage);
    const Attr controls = getColor(Role::ScrollBarControls);
    const int len = vertical() ? size().y : size().x;
    const int thumb = thumbPos();
    for (int p = 0; p < len; ++p) {
        std::uint8_t ch = sbTrack;
        Attr attr = page;
        if (p == 0) {
            ch = vertical() ? sbUpArrow : sbLeftArrow;
            attr = controls;
        } else if (p == len - 1) {
            ch = vertical() ? sbDownArrow : sbRightArrow;
            attr = controls;
        } else if (p == thumb) {
            ch = sbThumb;
            attr = controls;
        }
        if (vertical())
            canvas.put(0, p, ch, attr);
        else
            canvas.put(p, 0, ch, attr);
    }
}

ScrollBar::Part ScrollBar::partAt(int p) const {
    const int len = vertical() ? size().y : size().x;
    if (p <= 0) return Part::ArrowBack;
    if (p >= len - 1) return Part::ArrowForward;
    const int thumb = thumbPos();
    if (p < thumb) return Part::PageBack;
    if (p > thumb) return Part::PageForward;
    return Part::Thumb;
}

int ScrollBar::stepOf(Part part) const {
    switch (part) {
    case Part::ArrowBack:
        return -arrowStep;
    case Part::ArrowForward:
        return arrowStep;
    case Part::PageBack:
        return -pageStep;
    case Part::PageForward:
        return pageStep;
    case Part::Thumb:
        break;
    }
    return 0;
}

// The result may lie outside the range; setValue clamps it.
int ScrollBar::keyTarget(KeyCode key, bool focused) const {
    // A bar seeing keys after the focused view (a window's) takes only its own
    // direction's keys, so a horizontal and a vertical bar never compete; a focused
    // bar takes Home, End, PgUp and PgDn as well. Ctrl-PgUp and Ctrl-PgDn go to the
    // top and the bottom.
    if (vertical()) {
        switch (key) {
        case kbUp:
            return value - arrowStep;
        case kbDown:
            return value + arrowStep;
        case kbPgUp:
            return value - pageStep;
        case kbPgDn:
            return value + pageStep;
        case kbCtrlPgUp:
            return minValue;
        case kbCtrlPgDn:
            return maxValue;
        case kbHome:
            return focused ? minValue : noTarget;
        case kbEnd:
            return focused ? maxValue : noTarget;
        default:
            return noTarget;
        }
    }
    switch (key) {
    case kbLeft:
        return value - arrowStep;
    case kbRight:
        return value + arrowStep;
    case kbCtrlLeft:
        return value - pageStep;
    case kbCtrlRight:
        return value + pageStep;
    case kbHome:
        return minValue;
    case kbEnd:
        return maxValue;
    case kbPgUp:
        return focused ? value - pageStep : noTarget;
    case kbPgDn:
        return focused ? value + pageStep : noTarget;
    default:
        return noTarget;
    }
}

void ScrollBar::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        // Goes out before the first step, so the owner hears of the click ahead of any
        // cmScrollBarChanged it causes.
        if (owner() != nullptr) message(owner(), evBroadcast, cmScrollBarClicked, this);
        const Part part = partAt(along(makeLocal(event.mouse.where)));
        if (part == Part::Thumb) {
            // Drag the thumb: the value follows the mouse along the track (a thumb that
            // does not move keeps its value, several values share one position).
            auto follow = [this](const Event& e) {
                const int p = along(makeLocal(e.mouse.where));
                // For 0..1000 on 13 cells, value 520 shows at 6, yet position 6 maps to 500;
                // without this test a mere click on the thumb would change the value.
                if (p != thumbPos()) setValue(valueAtPosition(p, minValue, maxValue, length()));
            };
            while (mouseEvent(event, evMouseMove | evMouseAuto))
                follow(event);
            // The loop can end on the release, whose position counts as well.
            if (event.what == evMouseUp) follow(event);
        } else {
            setValue(value + stepOf(part));
            // Holding the button repeats the step while the mouse stays on the same part;
            // a page step thus stops once the thumb reaches the mouse.
            while (mouseEvent(event, evMouseMove | evMouseAuto)) {
                // Mouse moves are taken but make no step, so the repeat rate does not depend on
                // how much the mouse moves.
                if (event.what != evMouseAuto || !containsMouse(event)) continue;
                if (partAt(along(makeLocal(event.mouse.where))) == part)
                    setValue(value + stepOf(part));
            }
        }
        clearEvent(event);
        break;
    }
    case evMouseWheel:
        setValue(value + event.mouse.wheel * arrowStep);
        clearEvent(event);
        break;
    case evKeyDown: {
        if (!getState(sfVisible)) break;
        const int target = keyTarget(event.keyDown.keyCode, getState(sfFocused));
        // Left uncleared, so the key is still there for other views.
        if (target == noTarget) break;
        setValue(target);
        clearEvent(event);
        break;
    }
    default:
        break;
    }
}

} // namespace tv
