/*
 * Provides the default behaviour of a view: placement inside its owner, state and focus changes,
 * event access, dragging and modal ending. A view's position is relative to its owner, and much of
 * the work climbs the owner chain: coordinates, colours, events, the modal view and the
 * application are found that way. Bounds requests go through locate, which applies the size limits
 * before changeBounds stores and redraws; dragging clamps with limits of its own and calls
 * changeBounds directly. Redrawing here only invalidates the application.
 */
#include "tv/view.h"

#include "tv/application.h"
#include "tv/group.h"

#include <algorithm>
#include <climits>

namespace tv {

namespace {

// Keeps the size of bounds within the view's size limits; the top-left corner stays.
void clampToSizeLimits(const View& view, Rect& bounds) {
    Point mn, mx;
    view.sizeLimits(mn, mx);
    // The upper bound is raised to the minimum because std::clamp needs low <= high. The minimum
    // therefore wins: with a minimum of 16 and an owner 10 wide, the width becomes 16.
    bounds.b.x = bounds.a.x + std::clamp(bounds.width(), mn.x, std::max(mn.x, mx.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.height(), mn.y, std::max(mn.y, mx.y));
}

} // namespace

View::View(const Rect& bounds) {
    setBounds(bounds);
}

View::~View() {
    // Derived parts are already destroyed here, so a virtual call made on this view during the
    // removal reaches View's own version.
    if (owner() != nullptr) owner()->remove(this);
}

void View::setBounds(const Rect& bounds) {
    origin_ = bounds.a;
    size_ = bounds.b - bounds.a;
}

void View::changeBounds(const Rect& bounds) {
    setBounds(bounds);
    drawView();
}

void View::locate(Rect bounds) {
    clampToSizeLimits(*this, bounds);
    // Compared after clamping, so a request that the limits turn back into the present bounds
    // causes no redraw.
    if (bounds != getBounds()) changeBounds(bounds);
}

void View::moveTo(int x, int y) {
    locate(Rect(Point{x, y}, Point{x, y} + size()));
}

void View::growTo(int x, int y) {
    locate(Rect(origin(), origin() + Point{x, y}));
}

void View::sizeLimits(Point& min, Point& max) const {
    min = {0, 0};
    if (owner() != nullptr)
        max = owner()->size();
    else
        max = {INT_MAX / 2, INT_MAX / 2};
}

// Expects the owner to have its new size already; delta is how much it grew, so the old size is
// recovered by subtraction.
void View::calcBounds(Rect& bounds, Point delta) const {
    bounds = getBounds();
    if (owner() == nullptr) return;
    const Point s = owner()->size();
    const Point old = s - delta;
    auto grow = [&](int& edge, int sNew, int sOld, int d) {
        // Relative growth scales the edge and rounds to nearest: edge 10 with an owner going from
        // 80 to 100 gives (1000 + 40) / 80 = 13, while plain growth gives 30. The sOld test
        // prevents division by zero.
        if ((growMode & gfGrowRel) && sOld > 0)
            edge = (edge * sNew + sOld / 2) / sOld;
        else
            edge += d;
    };
    if (growMode & gfGrowLoX) grow(bounds.a.x, s.x, old.x, delta.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x, s.x, old.x, delta.x);
    if (growMode & gfGrowLoY) grow(bounds.a.y, s.y, old.y, delta.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y, s.y, old.y, delta.y);
    clampToSizeLimits(*this, bounds);
}

Point View::makeGlobal(Point local) const {
    for (const View* v = this; v != nullptr; v = v->owner())
        local = local + v->origin();
    return local;
}

Point View::makeLocal(Point global) const {
    for (const View* v = this; v != nullptr; v = v->owner())
        global = global - v->origin();
    return global;
}

bool View::mouseInView(Point global) const {
    return getExtent().contains(makeLocal(global));
}

void View::setState(std::uint16_t flags, bool enable) {
    const std::uint16_t before = state;
    if (enable)
        state |= flags;
    else
        state &= static_cast<std::uint16_t>(~flags);
    // Past this point the new state is already stored, so receivers of the focus broadcast see it.
    if (state == before) return;
    if ((flags & sfFocused) && owner() != nullptr)
        message(owner(), evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    if ((flags & sfVisible) && !enable && owner() != nullptr && owner()->current == this)
        owner()->setCurrent(nullptr);
    drawView();
}

void View::select() {
    if (!(options & ofSelectable) || owner() == nullptr) return;
    if (options & ofTopSelect) owner()->makeFirst(this);
    owner()->setCurrent(this);
}

// Focus is taken from the outermost owner inwards, stopping at a selected or modal view. A false
// result means an owner refused or the current sibling failed validation; owners focused before
// that refusal stay focused.
bool View::focus() {
    if (getState(sfSelected) || getState(sfModal) || owner() == nullptr) return true;
    if (!owner()->focus()) return false;
    View* cur = owner()->current;
    if (cur != nullptr && cur != this && (cur->options & ofValidate) &&
        !cur->valid(cmReleasedFocus))
        return false;
    select();
    return true;
}

void View::draw(Canvas& canvas) {
    canvas.fill(getExtent(), ' ', getColor(Role::StaticText));
}

void View::drawView() {
    if (Application* app = application()) app->invalidate();
}

Attr View::mapRole(Role role) const {
    return owner_ != nullptr ? owner_->mapRole(role)
                             : mapColor(paletteIndex(role, WindowPalette::Gray));
}

Attr View::mapColor(int index) const {
    return owner_ != nullptr ? owner_->mapColor(index) : Attr{0x07};
}

void View::handleEvent(Event& event) {
    if (event.what == evMouseDown && (options & ofSelectable) && !getState(sfSelected) &&
        !getState(sfDisabled)) {
        // The click that selects a view is normally used up by doing so; with ofFirstClick it
        // remains for further handling, unless focus was refused.
        if (!focus() || !(options & ofFirstClick)) clearEvent(event);
    }
}

void View::getEvent(Event& event) {
    if (owner() != nullptr)
        owner()->getEvent(event);
    else
        event = Event{};
}

void View::putEvent(const Event& event) {
    if (owner() != nullptr) owner()->putEvent(event);
}

// Discards events outside the mask while waiting. A button release always ends the wait and yields
// false, which makes this usable as a loop condition.
bool View::mouseEvent(Event& event, std::uint16_t mask) {
    do {
        getEvent(event);
    } while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

namespace {

void moveGrow(View& v, Point p, Point s, const Rect& limits, Point minSize, Point maxSize,
              std::uint8_t mode) {
    s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
    s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
    // At least one cell stays inside the limits.
    p.x = std::min(std::max(p.x, limits.a.x - s.x + 1), limits.b.x - 1);
    // With limits 0 to 80 and a width of 20, x may run from -19 to 79; dmLimitLoX raises the low
    // end to 0 and dmLimitHiX lowers the high end to 60. The high limits come last, so a view 100
    // wide with both flags ends at x = -20, its right edge kept inside.
    p.y = std::min(std::max(p.y, limits.a.y - s.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
    if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
    if (mode & dmLimitHiX) p.x = std::min(p.x, limits.b.x - s.x);
    if (mode & dmLimitHiY) p.y = std::min(p.y, limits.b.y - s.y);
    const Rect r{p, p + s};
    if (r != v.getBounds()) v.changeBounds(r);
}

} // namespace

void View::dragView(Event& event, std::uint8_t mode, const Rect& limits, Point minSize,
                    Point maxSize) {
    setState(sfDragging, true);
    if (event.what == evMouseDown) {
        const Point start = event.mouse.where;
        const Point startOrigin = origin();
        const Point startSize = size();
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
            // Measured from the press rather than the previous event, so movement swallowed by the
            // limits does not make the view drift from the pointer.
            const Point d = event.mouse.where - start;
            if (mode & dmDragMove)
                moveGrow(*this, startOrigin + d, size(), limits, minSize, maxSize, mode);
            else
                moveGrow(*this, origin(), startSize + d, limits, minSize, maxSize, mode);
        }
    } else {
        const Rect saved = getBounds();
        for (;;) {
            getEvent(event);
            if (event.what != evKeyDown) continue;
            const bool shift = (event.keyDown.shiftState & kbShiftState) != 0;
            Point d{0, 0};
            switch (event.keyDown.keyCode) {
            case kbLeft:
                d = {-1, 0};
                break;
            case kbRight:
                d = {1, 0};
                break;
            case kbUp:
                d = {0, -1};
                break;
            case kbDown:
                d = {0, 1};
                break;
            case kbEnter:
                break;
            case kbEsc:
                if (saved != getBounds()) changeBounds(saved);
                break;
            default:
                continue;
            }
            // The breaks above leave only the switch; this one ends the loop. Unlike the mouse
            // branch, each arrow key steps from the current bounds.
            if (event.keyDown.keyCode == kbEnter || event.keyDown.keyCode == kbEsc) break;
            if (shift && (mode & dmDragGrow))
                moveGrow(*this, origin(), size() + d, limits, minSize, maxSize, mode);
            else if (!shift && (mode & dmDragMove))
                moveGrow(*this, origin() + d, size(), limits, minSize, maxSize, mode);
        }
        clearEvent(event);
    }
    setState(sfDragging, false);
}

std::uint16_t View::execute() {
    return cmCancel;
}

void View::endModal(std::uint16_t command) {
    View* top = topView();
    // The command lands in the nearest modal view, whose own topView is itself, so the recursion
    // goes one level at most. Without a modal view it is stored here.
    if (top == this || top == nullptr)
        endState = command;
    else
        top->endModal(command);
}

bool View::valid(std::uint16_t) {
    return true;
}

std::uint16_t View::getHelpCtx() const {
    return getState(sfDragging) ? hcDragging : helpCtx;
}

bool View::commandEnabled(std::uint16_t command) const {
    const Application* app = application();
    return app == nullptr || app->commandEnabled(command);
}

Application* View::application() const {
    const View* v = this;
    while (v->owner() != nullptr)
        v = v->owner();
    // Null when the root of the chain is not an Application, as for a view not yet inserted;
    // drawView then does nothing and commandEnabled answers true.
    return dynamic_cast<Application*>(const_cast<View*>(v));
}

View* View::topView() const {
    for (const View* v = this; v != nullptr; v = v->owner())
        if (v->getState(sfModal)) return const_cast<View*>(v);
    return nullptr;
}

void* message(View* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    Event e;
    e.what = what;
    e.message.command = command;
    e.message.infoPtr = infoPtr;
    receiver->handleEvent(e);
    // The handler has finished by now. A non-null result requires that it consumed the event, and
    // is whatever pointer the event then holds, so a receiver can answer through infoPtr.
    return e.what == evNothing ? e.message.infoPtr : nullptr;
}

} // namespace tv
