/*
 * Draws the border of a window and turns clicks on it into moves, resizes and commands, while the
 * window itself handles closing, zooming, activation and keyboard dragging. The frame holds no
 * copy of the window's data: it looks up its owner and reads that window's flags, title and number
 * when it paints or judges a click. Icon clicks and title double clicks go out through putEvent as
 * commands carrying the window's pointer, for Window::handleEvent to act on; mouse drags call
 * dragView directly. Selecting a window also makes it active, which changes both the look of the
 * frame and the commands the application enables.
 */
#include "tv/window.h"

#include "tv/application.h"
#include "tv/scroll_bar.h"

#include <algorithm>

namespace tv {

namespace {

struct Lines {
    std::uint8_t tl, horiz, tr, vert, bl, br;
};
constexpr Lines doubleLines{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC};
constexpr Lines singleLines{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9};

// Each icon is three cells wide; the hit tests in Frame::handleEvent rely on that width and on the
// columns draw() uses.
constexpr std::string_view closeIcon = "[\xFE]";
constexpr std::string_view zoomIcon = "[\x18]";
constexpr std::string_view unzoomIcon = "[\x12]";

// Null when the view has no owner or its owner is not a Window; the frame then paints a plain
// passive border and ignores clicks.
Window* windowOf(const View& v) {
    return dynamic_cast<Window*>(v.owner());
}

} // namespace

// --- Frame ---------------------------------------------------------------------------

Frame::Frame(const Rect& bounds) : View(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evMouseUp;
}

void Frame::draw(Canvas& canvas) {
    const Window* w = windowOf(*this);
    const bool active = w != nullptr && w->getState(sfActive);
    const bool dragging = w != nullptr && w->getState(sfDragging);
    const Attr attr = getColor(dragging ? Role::FrameDragging
                               : active ? Role::FrameActive
                                        : Role::FramePassive);
    const Attr icon = getColor(Role::FrameIcon);
    const Lines& ln = active ? doubleLines : singleLines;
    const int wdt = size().x;
    const int hgt = size().y;
    if (wdt <= 0 || hgt <= 0) return;

    // Right and bottom edges of a Rect are exclusive, so this fills the inside and leaves the
    // border cells to the calls below.
    canvas.fill(Rect(1, 1, wdt - 1, hgt - 1), ' ', getColor(Role::ScrollerNormal));
    canvas.fill(Rect(1, 0, wdt - 1, 1), ln.horiz, attr);
    canvas.fill(Rect(1, hgt - 1, wdt - 1, hgt), ln.horiz, attr);
    canvas.fill(Rect(0, 1, 1, hgt - 1), ln.vert, attr);
    canvas.fill(Rect(wdt - 1, 1, wdt, hgt - 1), ln.vert, attr);
    canvas.put(0, 0, ln.tl, attr);
    canvas.put(wdt - 1, 0, ln.tr, attr);
    canvas.put(0, hgt - 1, ln.bl, attr);
    canvas.put(wdt - 1, hgt - 1, ln.br, attr);
    if (w == nullptr) return;

    // Title: centred, one blank each side, cut to leave the icons free.
    if (!w->title.empty()) {
        // Only numbers 1 to 9 are shown, since the number has a single cell.
        const bool hasNumber = w->number > 0 && w->number < 10;
        const int firstFree = (w->flags & wfClose) ? 6 : 2;
        const int lastFree =
            (w->flags & wfZoom) ? (hasNumber ? wdt - 9 : wdt - 7) : (hasNumber ? wdt - 5 : wdt - 3);
        int len = static_cast<int>(w->title.size());
        // Shortening re-centres the title, so both ends are tested again for each length. With
        // width 30, both icons and a number, firstFree is 6 and lastFree 21: a 20-character title
        // is cut to 13, starts at column 8 and has its blanks at 7 and 21, clear of the number at
        // 23.
        while (len > 0 && ((wdt - len) / 2 - 1 < firstFree || (wdt - len) / 2 + len > lastFree))
            --len;
        if (len > 0) {
            const int x = (wdt - len) / 2;
            canvas.put(x - 1, 0, ' ', attr);
            canvas.text(x, 0, std::string_view(w->title).substr(0, static_cast<std::size_t>(len)),
                        attr);
            canvas.put(x + len, 0, ' ', attr);
        }
    }

    if (w->number > 0 && w->number < 10)
        canvas.put(wdt - ((w->flags & wfZoom) ? 7 : 3), 0,
                   static_cast<std::uint8_t>('0' + w->number), attr);

    // Icons appear only while the window is active, matching handleEvent, which ignores them
    // otherwise.
    if (active && !dragging) {
        if (w->flags & wfClose) canvas.text(2, 0, closeIcon, icon);
        if (w->flags & wfZoom) canvas.text(wdt - 5, 0, w->isZoomed() ? unzoomIcon : zoomIcon, icon);
        if (w->flags & wfGrow) {
            canvas.put(wdt - 2, hgt - 1, singleLines.horiz, icon);
            canvas.put(wdt - 1, hgt - 1, singleLines.br, icon);
        }
    }
}

void Frame::handleEvent(Event& event) {
    View::handleEvent(event);
    Window* w = windowOf(*this);
    if (w == nullptr || event.what != evMouseDown) return;
    const Point p = makeLocal(event.mouse.where);
    const bool active = w->getState(sfActive);

    // Tracks a copy, so the original event stays intact until it is cleared. The command is posted
    // because closing directly would delete the window while its frame is still in this handler.
    // At width 40 the zoom icon starts at 35: a release at columns 35 to 37 of row 0 fires, one at
    // 38 does nothing.
    auto trackIcon = [&](int from, std::uint16_t command) {
        // The command fires when the button goes up over the icon.
        Event e = event;
        while (mouseEvent(e, evMouseMove | evMouseAuto)) {
        }
        const Point q = makeLocal(e.mouse.where);
        if (q.y == 0 && q.x >= from && q.x < from + 3) putEvent(Event::command(command, w));
        clearEvent(event);
    };

    if (p.y == 0) {
        if (active && (w->flags & wfClose) && p.x >= 2 && p.x <= 4) {
            trackIcon(2, cmClose);
            return;
        }
        if (active && (w->flags & wfZoom) && p.x >= size().x - 5 && p.x <= size().x - 3) {
            trackIcon(size().x - 5, cmZoom);
            return;
        }
        // Tested before the move branch, which would otherwise take the second click as the start
        // of a drag.
        if ((w->flags & wfZoom) && event.mouse.doubleClick) {
            putEvent(Event::command(cmZoom, w));
            clearEvent(event);
            return;
        }
        if (w->flags & wfMove) {
            Point mn, mx;
            w->sizeLimits(mn, mx);
            // Window bounds are relative to the owner, so the limits are the owner's extent, not
            // its bounds.
            const Rect limits = w->owner() != nullptr ? w->owner()->getExtent() : w->getBounds();
            w->dragView(event, static_cast<std::uint8_t>(dmDragMove | (w->dragMode & dmLimitAll)),
                        limits, mn, mx);
            clearEvent(event);
        }
        return;
    }
    // The grip is the last two cells of the bottom row, the same two that draw() marks.
    if (active && (w->flags & wfGrow) && p.y == size().y - 1 && p.x >= size().x - 2) {
        Point mn, mx;
        w->sizeLimits(mn, mx);
        const Rect limits = w->owner() != nullptr ? w->owner()->getExtent() : w->getBounds();
        w->dragView(event, static_cast<std::uint8_t>(dmDragGrow | (w->dragMode & dmLimitAll)),
                    limits, mn, mx);
        clearEvent(event);
    }
}

void Frame::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    // draw() looks at the window's flags; the frame's own change serves only as the signal to
    // repaint.
    if (flags & (sfActive | sfDragging)) drawView();
}

// --- Window --------------------------------------------------------------------------

Window::Window(const Rect& bounds, std::string aTitle, int aNumber)
    : Group(bounds), title(std::move(aTitle)), number(aNumber), zoomRect(bounds) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect; // the click that activates a window does nothing else
    growMode = gfGrowAll | gfGrowRel;
    frame = make<Frame>(getExtent());
}

Window::~Window() {
    if (owner() != nullptr) owner()->remove(this);
}

// Only an inserted window deletes itself: its owner holds it.
void Window::close() {
    if (owner() != nullptr && valid(cmClose)) owner()->destroy(this);
}

// Worked out from the current bounds, with no stored flag. A zoomed window that is then moved or
// resized no longer counts as zoomed, and the next zoom() saves its new bounds.
bool Window::isZoomed() const {
    if (owner() == nullptr) return false;
    Point mn, mx;
    sizeLimits(mn, mx);
    return size() == mx && origin() == Point{0, 0};
}

void Window::zoom() {
    if (owner() == nullptr) return;
    Point mn, mx;
    sizeLimits(mn, mx);
    if (!isZoomed()) {
        // Must be saved before locate() overwrites the bounds, or there would be nothing to return
        // to.
        zoomRect = getBounds();
        locate(Rect(Point{0, 0}, mx));
    } else {
        locate(zoomRect);
    }
    drawView();
}

void Window::dragWithKeyboard() {
    if (owner() == nullptr || !(flags & (wfMove | wfGrow))) return;
    Point mn, mx;
    sizeLimits(mn, mx);
    std::uint8_t mode = dragMode & dmLimitAll;
    if (flags & wfMove) mode |= dmDragMove;
    if (flags & wfGrow) mode |= dmDragGrow;
    // Not a mouse-down, so dragView works from the keyboard; unlike a mouse drag, it may be given
    // moving and growing together.
    Event e;
    dragView(e, mode, owner()->getExtent(), mn, mx);
}

void Window::handleEvent(Event& event) {
    // The group goes first, so a Tab or command that a child has cleared no longer matches below.
    Group::handleEvent(event);
    if (event.what == evCommand) {
        void* target = event.message.infoPtr;
        // A command without a target applies to whichever window receives it; one posted by a
        // frame applies to that frame's window alone.
        const bool forMe = target == nullptr || target == this;
        switch (event.message.command) {
        case cmResize:
            if (forMe && (flags & (wfMove | wfGrow))) {
                clearEvent(event);
                dragWithKeyboard();
            }
            break;
        case cmClose:
            if (forMe && (flags & wfClose)) {
                clearEvent(event);
                // A modal window is still running its own loop, so it is asked to cancel instead
                // of being deleted under it.
                if (getState(sfModal))
                    putEvent(Event::command(cmCancel));
                else
                    close(); // deletes this window
            }
            break;
        case cmZoom:
            if (forMe && (flags & wfZoom)) {
                clearEvent(event);
                zoom();
            }
            break;
        default:
            break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab) {
            selectNext(true);
            clearEvent(event);
        } else if (event.keyDown.keyCode == kbShiftTab) {
            selectNext(false);
            clearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
        if (number > 0 && event.message.infoLong == number && (options & ofSelectable)) {
            select();
            clearEvent(event);
            // Set after clearEvent, which nulls infoPtr; this is how message() returns the window
            // that answered.
            event.message.infoPtr = this;
        }
    }
}

// The parameter is not called flags because that would hide the window's wf flags, needed below.
void Window::setState(std::uint16_t stateFlags, bool enable) {
    Group::setState(stateFlags, enable);
    if (!(stateFlags & sfSelected)) return;
    // Calls this method again, but without sfSelected, so the nested call stops at the check
    // above.
    setState(sfActive, enable);
    Application* app = application();
    if (app == nullptr) return;
    if (!enable) {
        app->disableCommands(windowCommands);
        return;
    }
    // This only enables commands; those the flags rule out are left as they were. Changing flags
    // on a selected window has no effect here until it is selected again.
    std::vector<std::uint16_t> takes{cmNext, cmPrev};
    if (flags & wfZoom) takes.push_back(cmZoom);
    if (flags & wfClose) takes.push_back(cmClose);
    if (flags & (wfMove | wfGrow)) takes.push_back(cmResize);
    app->enableCommands(takes);
}

void Window::sizeLimits(Point& min, Point& max) const {
    View::sizeLimits(min, max);
    // Replaces just the minimum; the maximum from View is what zoom() expands to.
    min = {16, 6};
}

std::uint16_t Window::getHelpCtx() const {
    if (getState(sfDragging)) return hcDragging;
    return Group::getHelpCtx();
}

ScrollBar* Window::standardScrollBar(bool vertical, bool handleKeyboard) {
    // Bars lie on the border itself. In a 40 by 12 window the vertical one takes column 39, rows 1
    // to 10, and the horizontal one row 11, columns 2 to 37, leaving the resize grip free.
    Rect r = vertical ? Rect(size().x - 1, 1, size().x, size().y - 1)
                      : Rect(2, size().y - 1, size().x - 2, size().y);
    auto bar = std::make_unique<ScrollBar>(r);
    // Moving both edges across the bar keeps it one cell thick and on the border, while the single
    // far edge stretches its length.
    bar->growMode =
        vertical ? (gfGrowLoX | gfGrowHiX | gfGrowHiY) : (gfGrowLoY | gfGrowHiX | gfGrowHiY);
    // Lets the bar see keys that the current view has left unhandled.
    if (handleKeyboard) bar->options |= ofPostProcess;
    return insert(std::move(bar));
}

} // namespace tv
