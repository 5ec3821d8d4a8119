/*
 * Keeps a scroll offset inside its content and in step with up to two scroll bars. Changes made
 * here are pushed to the bars by syncBars; changes made on a bar arrive as broadcasts and are
 * pulled in by takeBarValues. The syncing_ flag keeps a push from being read back as a pull.
 */
#include "tv/scroller.h"

#include "tv/commands.h"
#include "tv/scroll_bar.h"

#include <algorithm>

namespace tv {

Point ScrollState::maxDelta() const {
    // Content of 25 rows in a view of 10 can scroll by 15; content smaller than the view gives 0,
    // not a negative bound.
    return {std::max(0, limit.x - view.x), std::max(0, limit.y - view.y)};
}

void ScrollState::scrollTo(int x, int y) {
    Point most = maxDelta();
    delta = {std::clamp(x, 0, most.x), std::clamp(y, 0, most.y)};
}

Scroller::Scroller(const Rect& bounds, ScrollBar* hBar, ScrollBar* vBar)
    : View(bounds), hScrollBar(hBar), vScrollBar(vBar) {
    options |= ofSelectable;
    eventMask |= evBroadcast | evMouseWheel;
    scroll_.view = size();
    syncBars();
}

void Scroller::setLimit(int x, int y) {
    scroll_.limit = {std::max(0, x), std::max(0, y)};
    refit();
}

void Scroller::scrollTo(int x, int y) {
    Point before = scroll_.delta;
    scroll_.scrollTo(x, y);
    if (before == scroll_.delta) return;
    syncBars();
    scrolled();
    drawView();
}

void Scroller::refit() {
    const Point before = scroll_.delta;
    scroll_.scrollTo(before.x, before.y);
    // Needed even when the offset stays put, because the bars' maximum and page step follow the
    // limit and the size.
    syncBars();
    if (!(before == scroll_.delta)) scrolled();
    drawView();
}

void Scroller::syncBars() {
    // The horizontal bar broadcasts while the vertical one still holds its old value; reading both
    // at that moment would undo a new vertical offset.
    syncing_ = true;
    Point most = scroll_.maxDelta();
    if (hScrollBar != nullptr)
        hScrollBar->setParams(scroll_.delta.x, 0, most.x, std::max(1, size().x - 1), 1);
    if (vScrollBar != nullptr)
        vScrollBar->setParams(scroll_.delta.y, 0, most.y, std::max(1, size().y - 1), 1);
    syncing_ = false;
}

void Scroller::takeBarValues() {
    Point wanted = scroll_.delta;
    // A missing bar leaves its axis at the current offset.
    if (hScrollBar != nullptr) wanted.x = hScrollBar->value;
    if (vScrollBar != nullptr) wanted.y = vScrollBar->value;
    Point before = scroll_.delta;
    scroll_.scrollTo(wanted.x, wanted.y);
    if (before == scroll_.delta) return;
    scrolled();
    drawView();
}

void Scroller::draw(Canvas& canvas) {
    canvas.fill(getExtent(), ' ', getColor(Role::ScrollerNormal));
}

void Scroller::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) {
        void* bar = event.message.infoPtr;
        if (bar != nullptr && (bar == hScrollBar || bar == vScrollBar)) {
            if (!syncing_) takeBarValues();
            clearEvent(event);
        }
    } else if (event.what == evMouseWheel && containsMouse(event)) {
        scrollTo(scroll_.delta.x, scroll_.delta.y + 3 * event.mouse.wheel);
        clearEvent(event);
    }
}

void Scroller::changeBounds(const Rect& bounds) {
    // The base class goes first, since size() is read right after it.
    View::changeBounds(bounds);
    scroll_.view = size();
    refit();
}

} // namespace tv
