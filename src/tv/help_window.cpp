/*
 * Lays out one topic of a help file to the width of the view, draws the part scrolled into sight
 * and lets keys or mouse pick a cross-reference and jump to its topic. The window owns the file
 * and the viewer keeps only a reference to it, so the window's copy has to be in place before the
 * viewer is created. A change of topic or size goes through relayout(), which rebuilds the lines,
 * spans and targets that drawing, hit testing and selection share. The selection is an index into
 * those targets, or -1 when there is nothing to select.
 */
#include "tv/help_window.h"

#include "tv/commands.h"
#include "tv/scroll_bar.h"

#include <algorithm>

namespace tv {

namespace {
constexpr Rect defaultHelpBounds{0, 0, 70, 20};
}

HelpViewer::HelpViewer(const Rect& bounds, ScrollBar* hBar, ScrollBar* vBar, const HelpFile& file,
                       std::uint16_t context)
    : Scroller(bounds, hBar, vBar), file_(file), context_(context) {
    growMode = gfGrowHiX | gfGrowHiY;
    helpCtx = hcHelpWindow;
    showContext(context);
}

// Has to run after any change of context or width, because the layout and the scroll limits depend
// on both. The width is held at 1 or more for a view shrunk to nothing. A selection past the end
// moves to the last reference, which gives -1 when the topic has none.
void HelpViewer::relayout() {
    layout_ = layoutContext(file_, context_, std::max(size().x, 1));
    setLimit(layout_.widest, static_cast<int>(layout_.lines.size()));
    if (selected_ >= layout_.refCount()) selected_ = layout_.refCount() - 1;
}

void HelpViewer::showContext(std::uint16_t context) {
    context_ = context;
    selected_ = -1;
    relayout();
    selected_ = layout_.refCount() > 0 ? 0 : -1;
    scrollTo(0, 0);
    // Drawn explicitly, so that the new topic appears even if the view already stood at 0, 0.
    drawView();
}

void HelpViewer::changeBounds(const Rect& bounds) {
    // The base class goes first, since relayout() reads the new size. Rewrapping can move the
    // selected reference to another line, hence the scroll afterwards.
    Scroller::changeBounds(bounds);
    relayout();
    if (selected_ >= 0) scrollToRef(selected_);
}

void HelpViewer::scrollToRef(int ref) {
    auto span = std::find_if(layout_.spans.begin(), layout_.spans.end(),
                             [ref](const HelpRefSpan& s) { return s.ref == ref; });
    if (span == layout_.spans.end()) return;
    Point d = delta();
    int y = d.y;
    if (span->line < d.y)
        y = span->line;
    else if (span->line >= d.y + size().y)
        y = span->line - size().y + 1;
    int x = d.x;
    if (span->column < d.x)
        x = span->column;
    else if (span->column + span->length > d.x + size().x)
        x = span->column + span->length - size().x;
    scrollTo(x, y);
}

void HelpViewer::selectNextRef(bool forwards) {
    int count = layout_.refCount();
    if (count == 0) return;
    // Adding count - 1 steps back without going negative: with 3 references, going back from 0
    // gives (0 + 2) % 3 = 2, and going forward from 2 gives 0.
    selected_ = selected_ < 0 ? 0 : (selected_ + (forwards ? 1 : count - 1)) % count;
    scrollToRef(selected_);
    drawView();
}

bool HelpViewer::followSelected() {
    if (selected_ < 0 || selected_ >= layout_.refCount()) return false;
    // The target is passed by value, which matters because showContext() replaces the layout it
    // was read from.
    showContext(layout_.targets[static_cast<std::size_t>(selected_)]);
    return true;
}

// Converts view coordinates to layout coordinates by adding the scroll offset, then searches the
// spans. The binary search relies on the spans being ordered by line, as does the one in draw().
int HelpViewer::refAt(Point local) const {
    Point d = delta();
    int line = local.y + d.y;
    int column = local.x + d.x;
    auto first = std::lower_bound(layout_.spans.begin(), layout_.spans.end(), line,
                                  [](const HelpRefSpan& s, int l) { return s.line < l; });
    for (auto it = first; it != layout_.spans.end() && it->line == line; ++it)
        if (column >= it->column && column < it->column + it->length) return it->ref;
    return -1;
}

void HelpViewer::draw(Canvas& canvas) {
    Attr normal = getColor(Role::HelpNormal);
    Attr keyword = getColor(Role::HelpKeyword);
    Attr selectedAttr = getColor(Role::HelpSelectedKeyword);
    canvas.fill(getExtent(), ' ', normal);
    Point d = delta();
    int lastLine = std::min(d.y + size().y, static_cast<int>(layout_.lines.size()));
    for (int line = d.y; line < lastLine; ++line) {
        const std::string& text = layout_.lines[static_cast<std::size_t>(line)];
        int row = line - d.y;
        // Lines that end left of the scroll offset are skipped; substr() would throw for an offset
        // beyond the end of the text.
        if (static_cast<int>(text.size()) > d.x)
            canvas.text(0, row, std::string_view(text).substr(static_cast<std::size_t>(d.x)),
                        normal, size().x);
    }
    // Cross-references on the visible lines only.
    auto span = std::lower_bound(layout_.spans.begin(), layout_.spans.end(), d.y,
                                 [](const HelpRefSpan& s, int l) { return s.line < l; });
    // Runs after the text is written, as it changes only the attributes of cells already drawn.
    for (; span != layout_.spans.end() && span->line < lastLine; ++span) {
        Attr attr = span->ref == selected_ ? selectedAttr : keyword;
        for (int i = 0; i < span->length; ++i)
            canvas.putAttr(span->column + i - d.x, span->line - d.y, attr);
    }
}

void HelpViewer::handleEvent(Event& event) {
    Scroller::handleEvent(event);
    if (event.what == evKeyDown) {
        switch (event.keyDown.keyCode) {
        case kbTab:
            selectNextRef(true);
            clearEvent(event);
            break;
        case kbShiftTab:
            selectNextRef(false);
            clearEvent(event);
            break;
        case kbEnter:
            followSelected();
            // Enter is consumed even when the topic has no reference to follow.
            clearEvent(event);
            break;
        default:
            break;
        }
    } else if (event.what == evMouseDown && containsMouse(event)) {
        int ref = refAt(makeLocal(event.mouse.where));
        // A click beside the references keeps the current selection but is still consumed.
        if (ref >= 0) {
            selected_ = ref;
            drawView();
            if (event.mouse.doubleClick) followSelected();
        }
        clearEvent(event);
    }
}

HelpWindow::HelpWindow(HelpFile file, std::uint16_t context)
    : HelpWindow(std::move(file), context, defaultHelpBounds) {
    // Only the default bounds are centred; a caller giving its own bounds keeps their position.
    options |= ofCentered;
}

HelpWindow::HelpWindow(HelpFile file, std::uint16_t context, const Rect& bounds)
    : Window(bounds, "Help", wnNoNumber), file_(std::move(file)) {
    paletteKind = WindowPalette::Cyan;
    flags = wfMove | wfGrow | wfClose | wfZoom;
    helpCtx = hcHelpWindow;
    ScrollBar* hBar = standardScrollBar(false, true);
    ScrollBar* vBar = standardScrollBar(true, true);
    Rect inner = getExtent();
    inner.grow(-1, -1);
    // Passes the member file_, not the parameter, which has been moved from and ends with the
    // constructor.
    viewer_ = make<HelpViewer>(inner, hBar, vBar, file_, context);
}

void HelpWindow::handleEvent(Event& event) {
    bool modal = getState(sfModal);
    if (modal && event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
        endModal(cmCancel);
        clearEvent(event);
        return;
    }
    // A command carrying another view's pointer is not meant for this window and goes on to the
    // base class.
    if (modal && event.what == evCommand &&
        (event.message.command == cmClose || event.message.command == cmCancel) &&
        (event.message.infoPtr == nullptr || event.message.infoPtr == this)) {
        endModal(cmCancel);
        clearEvent(event);
        return;
    }
    Window::handleEvent(event);
}

} // namespace tv
