/*
 * Runs the event loop and composes the screen for a program made of a desktop, a menu bar and a
 * status line. getEvent hands out queued events first; otherwise it shows the frame, waits for the
 * terminal and deals with resizes and wake-ups itself before returning an event to be dispatched.
 * Views only mark the screen dirty, and redraw composes it once before the next wait. Two sizes
 * are kept apart throughout: screen_ has the terminal's real size, while the application's own
 * bounds are held at the minimum or above.
 */
#include "tv/application.h"

#include "tv/desktop.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

#include <algorithm>
#include <utility>

namespace tv {

namespace {

// Each axis is raised on its own: 100 x 20 against a minimum of 80 x 25 gives 100 x 25.
Point atLeast(Point size, Point min) {
    return {std::max(size.x, min.x), std::max(size.y, min.y)};
}

constexpr Point minimumSize{Application::minWidth, Application::minHeight};

} // namespace

std::string tooSmallNotice(std::string_view appName, Point size) {
    return std::string(appName) + " needs a terminal of at least " +
           std::to_string(Application::minWidth) + " x " + std::to_string(Application::minHeight) +
           "; this one is " + std::to_string(size.x) + " x " + std::to_string(size.y) + ".";
}

// The application's own bounds never drop below the minimum, so windows keep their places
// while the terminal is too small; the screen buffer always has the terminal's size.
Application::Application(Terminal& terminal)
    : Group(Rect(Point{0, 0}, atLeast(terminal.size(), minimumSize))), terminal_(terminal),
      colorMode_(terminal.colorMode()) {
    // Set directly, as the application is the root and has no owner to select or focus it.
    state |= sfSelected | sfFocused;
    const Point actual = terminal.size();
    screen_.resize(actual.x, actual.y);
    commands_.disable(windowCommands);
    // The starting set counts as already announced, so disabling the window commands above causes
    // no broadcast on the first getEvent.
    announced_ = commands_;
    desktop = make<Desktop>(desktopBounds(size()));
    setCurrent(desktop);
}

Application::~Application() {
    // Delete the views while this is still an Application, so they may reach it.
    while (!children().empty())
        destroy(children().back());
    desktop = nullptr;
    menuBar = nullptr;
    statusLine = nullptr;
}

void Application::setMenuBar(std::unique_ptr<MenuBar> bar) {
    if (menuBar != nullptr) destroy(menuBar);
    menuBar = nullptr;
    if (bar) menuBar = insert(std::move(bar));
    // Replacing the bar may have moved the current view, so the desktop gets it back.
    if (current != desktop) setCurrent(desktop);
    // A new bar has not seen earlier broadcasts, and broadcastCommandSetChange stays silent while
    // the set is unchanged, so the bar is told directly.
    if (menuBar != nullptr) message(menuBar, evBroadcast, cmCommandSetChanged, nullptr);
}

void Application::setStatusLine(std::unique_ptr<StatusLine> line) {
    if (statusLine != nullptr) destroy(statusLine);
    statusLine = nullptr;
    if (line) statusLine = insert(std::move(line));
    if (current != desktop) setCurrent(desktop);
}

std::uint16_t Application::run() {
    View* saveModal = modal_;
    modal_ = this;
    setState(sfModal, true);
    // Restoring in a destructor also covers an exception leaving execute(). The earlier modal view
    // goes back through setModalView, so the menu's boxes follow it.
    struct Restore {
        Application& app;
        View* saveModal;
        ~Restore() {
            app.setState(sfModal, false);
            app.setModalView(saveModal);
        }
    } restore{*this, saveModal};
    return execute();
}

bool Application::tooSmall() const {
    // Tests the screen buffer, because size() is never below the minimum and would always pass.
    return screen_.width() < minWidth || screen_.height() < minHeight;
}

// Swaps the buttons if asked, then tracks clicks and held buttons. The swap comes first, so the
// double-click test and the automatic repeats work with the buttons as the views see them.
void Application::cookMouse(Event& event) {
    auto& m = event.mouse;
    if (mouseReverse) {
        const std::uint8_t left = m.buttons & mbLeftButton;
        const std::uint8_t right = m.buttons & mbRightButton;
        m.buttons =
            static_cast<std::uint8_t>((m.buttons & ~(mbLeftButton | mbRightButton)) |
                                      (left ? mbRightButton : 0) | (right ? mbLeftButton : 0));
    }
    lastMouseWhere_ = m.where;
    switch (event.what) {
    case evMouseDown: {
        const auto now = terminal_.now();
        // doubleDelay ticks of 1/18.2 s: elapsed * 18.2 <= ticks.
        const auto elapsedUs =
            std::chrono::duration_cast<std::chrono::microseconds>(now - lastClickTime_).count();
        // Both sides are scaled to stay in integers: with 8 ticks, elapsedUs * 182 may reach
        // 80,000,000, which is about 439,560 microseconds or 0.44 s.
        const bool inTime =
            elapsedUs >= 0 && elapsedUs * 182 <= static_cast<long long>(doubleDelay) * 10'000'000LL;
        // A pair needs the same buttons at the same cell within the interval; any other press
        // becomes the first click of a new pair.
        if (lastClickValid_ && m.buttons == lastButtons_ && m.where == lastClickWhere_ && inTime) {
            m.doubleClick = true;
            lastClickValid_ = false; // a third click starts a new pair
        } else {
            lastClickValid_ = true;
        }
        lastClickTime_ = now;
        lastClickWhere_ = m.where;
        lastButtons_ = m.buttons;
        heldButtons_ = m.buttons;
        break;
    }
    case evMouseUp:
        heldButtons_ = 0;
        break;
    case evMouseMove:
        // A lost release: the mouse moves with no button down.
        if (m.buttons == 0) heldButtons_ = 0;
        break;
    default:
        break;
    }
}

void Application::enableCommands(std::span<const std::uint16_t> commands) {
    commands_.enable(commands);
}

void Application::disableCommands(std::span<const std::uint16_t> commands) {
    commands_.disable(commands);
}

// Only a net change is told: a window that hands over to another taking the same commands
// changes nothing.
void Application::broadcastCommandSetChange() {
    if (commands_ == announced_) return;
    announced_ = commands_;
    message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

// Loops until there is an event to dispatch. Queued events skip both the frame and cookMouse, so a
// mouse event put back is not swapped or counted as a click twice.
void Application::getEvent(Event& event) {
    for (;;) {
        broadcastCommandSetChange();
        if (!pending_.empty()) {
            event = pending_.front();
            pending_.pop_front();
            break;
        }
        presentFrame();
        // Block while idle; only a held mouse button needs a timeout (auto-repeat).
        const int timeout = heldButtons_ != 0 && !tooSmall() ? mouseAutoRepeatMs : -1;
        Event raw;
        if (!terminal_.waitInput(raw, timeout)) {
            // With no button held there is nothing to repeat, so a wait that brought no input just
            // starts over. Otherwise the timeout becomes an evMouseAuto at the last known
            // position.
            if (heldButtons_ == 0) continue;
            event = Event::mouseAt(evMouseAuto, lastMouseWhere_, heldButtons_);
            break;
        }
        if (raw.what == evBroadcast && raw.message.command == cmScreenResized) {
            // The size is asked for again here, as the event only says that it changed; the next
            // pass draws the new frame.
            resizeScreen(terminal_.size());
            continue;
        }
        if (raw.what == evBroadcast && raw.message.command == cmTerminalWake) {
            wakeUp();
            continue;
        }
        if (tooSmall()) {
            // Nothing acts while only the notice is shown, except leaving.
            if (raw.what == evKeyDown && raw.keyDown.keyCode == kbAltX) quitFromNotice();
            continue;
        }
        // Comes after the too-small check, so clicks made on the notice leave no trace in the
        // double-click state.
        if (raw.what & evMouse) cookMouse(raw);
        event = raw;
        break;
    }
    broadcastCommandSetChange();
    // Status keys act before dispatch, in modal loops too; only a left click picks an item.
    if (statusLine != nullptr && (event.what == evKeyDown || (event.what == evMouseDown &&
                                                              event.mouse.buttons == mbLeftButton &&
                                                              statusLine->containsMouse(event))))
        statusLine->handleEvent(event);
}

void Application::putEvent(const Event& event) {
    pending_.push_back(event);
}

void Application::quitFromNotice() {
    // Queued rather than acted on: the next pass of getEvent looks at the queue before it tests
    // the size, so the command gets out while the notice is still shown.
    putEvent(Event::command(cmQuit));
}

void Application::handleEvent(Event& event) {
    if (event.what == evKeyDown && desktop != nullptr) {
        const char c = altChar(event.keyDown.keyCode);
        if (c >= '1' && c <= '9') {
            // Alt-3 sends the number 3 to the desktop. A cleared broadcast means a window took it;
            // otherwise the key goes on to the ordinary dispatch below.
            Event b = Event::broadcast(cmSelectWindowNum);
            b.message.infoLong = c - '0';
            desktop->handleEvent(b);
            if (b.what == evNothing) {
                clearEvent(event);
                return;
            }
        }
    }
    Group::handleEvent(event);
    // Tested after the group's dispatch, so a view that clears cmQuit keeps the program running.
    if (event.what == evCommand && event.message.command == cmQuit) {
        endModal(cmQuit);
        clearEvent(event);
    }
}

void Application::setColorMode(ColorMode mode) {
    colorMode_ = mode;
    // An empty palette makes mapColor fetch the colours of the new mode on its next call.
    palette_.clear();
    invalidate();
}

AppPalette Application::getPalette() const {
    return standardPalette(colorMode_);
}

Attr Application::mapColor(int paletteIndex) const {
    if (palette_.empty()) palette_ = getPalette();
    if (paletteIndex < 1 || paletteIndex > static_cast<int>(palette_.size()))
        return 0xCF; // visibly wrong
    return palette_[static_cast<std::size_t>(paletteIndex - 1)];
}

// Follows the current views down to the innermost one and gives its cursor in screen coordinates.
// A default CursorState is returned when that view is not focused, hides its cursor or has it
// outside the visible area.
CursorState Application::focusedCursor() const {
    const View* v = this;
    for (;;) {
        const auto* g = dynamic_cast<const Group*>(v);
        if (g == nullptr || g->current == nullptr) break;
        v = g->current;
    }
    CursorState cs;
    if (v == this || !v->getState(sfFocused) || !v->getState(sfCursorVis)) return cs;
    const Point p = v->makeGlobal(v->cursor);
    // The point must lie within the view and each of its owners, or the cursor would show outside
    // a window that clips the view.
    for (const View* o = v; o != nullptr; o = o->owner())
        if (!o->mouseInView(p)) return cs;
    if (!screen_.extent().contains(p)) return cs;
    cs.where = p;
    cs.shape = v->getState(sfCursorIns) ? CursorShape::Block : CursorShape::Underline;
    return cs;
}

void Application::drawTooSmallNotice() {
    Canvas c(screen_, {0, 0}, screen_.extent());
    c.fill(screen_.extent(), ' ', 0x07);
    // Wrap the notice at blanks to the terminal's width, centred.
    const std::string text = tooSmallNotice(name, {screen_.width(), screen_.height()});
    std::vector<std::string> lines;
    const std::size_t width = static_cast<std::size_t>(std::max(1, screen_.width()));
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        // A word wider than the screen is cut into full lines, after the line in progress is
        // pushed to keep the order. At width 10, a word of 13 characters gives a line of 10 and
        // leaves 3 for the next.
        while (word.size() > width) {
            if (!line.empty()) lines.push_back(std::move(line)), line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        // The 1 in the test below is the joining blank: at width 10, "needs" and "a" fit as 7
        // characters, but "terminal" would make 16, so the line is pushed and the word starts the
        // next.
        if (line.empty())
            line = word;
        else if (line.size() + 1 + word.size() <= width)
            line += " " + word;
        else
            lines.push_back(std::exchange(line, word));
    }
    if (!line.empty()) lines.push_back(line);
    // A notice with more lines than the screen starts at row 0, so its beginning is what stays
    // visible.
    const int top = std::max(0, (screen_.height() - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int x = std::max(0, (screen_.width() - static_cast<int>(lines[i].size())) / 2);
        c.text(x, top + static_cast<int>(i), lines[i], 0x07);
    }
}

void Application::redraw() {
    if (!dirty_) return;
    // Cleared before drawing, so an invalidate() made while drawing still leads to another frame.
    dirty_ = false;
    if (tooSmall()) {
        drawTooSmallNotice();
        terminal_.present(screen_, CursorState{});
        return;
    }
    Canvas c(screen_, {0, 0}, screen_.extent());
    // Without one of the bars its row has no view to paint it, and would keep what an earlier
    // frame left there.
    if (menuBar == nullptr || statusLine == nullptr) c.fill(screen_.extent(), ' ', 0x07);
    draw(c);
    terminal_.present(screen_, focusedCursor());
}

void Application::presentFrame() {
    // The status line updates before redraw, so a change of help context shows in this same frame.
    if (statusLine != nullptr && !tooSmall()) statusLine->update();
    redraw();
}

void Application::setModalView(View* view) {
    modal_ = view;
    if (menuBar != nullptr) menuBar->showBoxes(view == menuBar);
}

std::uint16_t Application::currentHelpCtx() const {
    const View* top = modal_ != nullptr ? modal_ : this;
    return top->getHelpCtx();
}

Rect Application::desktopBounds(Point screenSize) const {
    // Leaves the top row to the menu bar and the bottom row to the status line: on 80 x 25 the
    // desktop takes rows 1 to 23.
    return Rect(0, 1, screenSize.x, screenSize.y - 1);
}

void Application::resizeScreen(Point newSize) {
    screen_.resize(newSize.x, newSize.y);
    const Point logical = atLeast(newSize, minimumSize);
    // Views are laid out again only if the clamped size changed. Shrinking from 80 x 25 to 70 x 20
    // moves nothing, but the frame is still redrawn to show the notice.
    if (logical != size()) {
        setBounds(Rect(Point{0, 0}, logical));
        if (desktop != nullptr) desktop->changeBounds(desktopBounds(logical));
        if (menuBar != nullptr) menuBar->changeBounds(Rect(0, 0, logical.x, 1));
        if (statusLine != nullptr)
            statusLine->changeBounds(Rect(0, logical.y - 1, logical.x, logical.y));
    }
    invalidate();
}

} // namespace tv
