// The scroller: offsets and limits kept in step with its scroll bars, keys through the
// bars, the mouse wheel, and frames that touch only the visible rows.
#include "support/tv_harness.h"

#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/window.h"

#include <gtest/gtest.h>

using namespace tv;
using tvtest::HeadlessApp;

namespace {

// A text viewer over numbered lines that counts the lines it reads while drawing.
class LinesViewer : public Scroller {
public:
    // Both bars must exist already, since setLimit sets their ranges. Its order is columns first,
    // then rows, the reverse of the constructor's lines and width.
    LinesViewer(const Rect& bounds, ScrollBar* h, ScrollBar* v, int lines, int width)
        : Scroller(bounds, h, v), count_(lines) {
        // The right and bottom edges follow the window, so a larger window gives a larger page.
        // The resizing test depends on it.
        growMode = gfGrowHiX | gfGrowHiY;
        setLimit(width, lines);
    }
    std::string line(int i) const {
        ++linesRead;
        std::string text = "L" + std::to_string(i);
        text.resize(60, '.');
        return text + "END" + std::to_string(i);
    }
    // Clears the whole view first, because short lines and rows past the last line are not painted
    // over. It then reads one line for each visible row, starting at the vertical offset, and
    // stops at count_.
    void draw(Canvas& canvas) override {
        Attr attr = getColor(Role::ScrollerNormal);
        canvas.fill(getExtent(), ' ', attr);
        Point d = delta();
        for (int row = 0; row < size().y && d.y + row < count_; ++row) {
            std::string text = line(d.y + row);
            // substr throws when the start lies beyond the end of the string, so a line scrolled
            // wholly off to the left is skipped.
            if (static_cast<int>(text.size()) > d.x)
                canvas.text(0, row, std::string_view(text).substr(static_cast<std::size_t>(d.x)),
                            attr, size().x);
        }
    }
    // Mutable because line() is const yet counts its calls.
    mutable int linesRead = 0;

private:
    int count_;
};

// A blue window holding the viewer; Esc ends its modal loop.
class ViewerWindow : public Window {
public:
    // The bars are made before the viewer, which takes pointers to them. The viewer fills the
    // inside of the frame, one cell in on each side: a 40 x 12 window holds a 38 x 10 viewer.
    ViewerWindow(const Rect& bounds, int lines, int width) : Window(bounds, "Lines", 1) {
        hBar = standardScrollBar(false, true);
        vBar = standardScrollBar(true, true);
        Rect inner = getExtent();
        inner.grow(-1, -1);
        viewer = make<LinesViewer>(inner, hBar, vBar, lines, width);
    }
    // Esc is taken before the base class sees it and then cleared, so nothing else acts on it.
    // Everything else goes on to Window, the path by which keys reach the scroll bars.
    void handleEvent(Event& event) override {
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
            endModal(cmCancel);
            clearEvent(event);
            return;
        }
        Window::handleEvent(event);
    }
    ScrollBar* hBar;
    ScrollBar* vBar;
    LinesViewer* viewer;
};

// Where the viewer's first cell is on the screen.
Point viewerOrigin(const ViewerWindow& w) {
    return w.viewer->makeGlobal({0, 0});
}

} // namespace

TEST(ScrollerTest, LimitsSetTheScrollBarRangesAndPullTheOffsetsBack) {
    HeadlessApp h;
    ViewerWindow w(Rect(0, 0, 40, 12), 100, 70); // viewer 38 x 10
    // A bar's maximum is the content less the visible part: 100 - 10 = 90 rows and 70 - 38 = 32
    // columns. A page is one row less than the view, so one line stays in sight when paging.
    EXPECT_EQ(w.vBar->maxValue, 90);
    EXPECT_EQ(w.hBar->maxValue, 32);
    EXPECT_EQ(w.vBar->pageStep, 9);
    w.viewer->scrollTo(20, 80);
    EXPECT_EQ(w.viewer->delta(), (Point{20, 80}));
    EXPECT_EQ(w.vBar->value, 80);
    EXPECT_EQ(w.hBar->value, 20);
    // Each axis is held at its own maximum, independently of the other.
    w.viewer->scrollTo(500, 500);
    EXPECT_EQ(w.viewer->delta(), (Point{32, 90}));
    // 15 lines in 10 rows leave 5 to scroll. 10 columns fit in 38, so the horizontal maximum is 0,
    // not negative.
    w.viewer->setLimit(10, 15); // smaller content: the offsets come back inside it
    EXPECT_EQ(w.viewer->delta(), (Point{0, 5}));
    EXPECT_EQ(w.vBar->maxValue, 5);
    EXPECT_EQ(w.hBar->maxValue, 0);
    w.viewer->setLimit(0, 0); // an empty file: nothing to scroll
    EXPECT_EQ(w.viewer->delta(), (Point{0, 0}));
    EXPECT_EQ(w.vBar->maxValue, 0);
}

TEST(ScrollerTest, KeysReachTheScrollBarsAndTheViewFollows) {
    HeadlessApp h;
    ViewerWindow w(Rect(0, 0, 40, 12), 100, 70);
    std::vector<std::pair<Point, std::string>> seen;
    // Keeps the offset together with the first six characters of the viewer's top row, so a test
    // sees that the drawing followed the offset and not just that the number changed.
    auto record = [&](const ScreenBuffer& screen, const CursorState&) {
        Point o = viewerOrigin(w);
        seen.emplace_back(w.viewer->delta(),
                          screen.rowText(o.y).substr(static_cast<std::size_t>(o.x), 6));
    };
    // Three Downs give 3 and a page adds 9, making 12. Ten more pages would reach 102 and stop at
    // 90. After Right, PgUp and Up bring it to 90 - 9 - 1 = 80.
    h.term.keys({kbDown, kbDown, kbDown})
        .checkpoint(record)
        .key(kbPgDn)
        .checkpoint(record)
        .keys({kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn, kbPgDn})
        .checkpoint(record)
        .key(kbRight)
        .checkpoint(record)
        .keys({kbPgUp, kbUp})
        .checkpoint(record)
        .key(kbEsc);
    // The script runs inside this modal loop, so seen is filled only after it returns. The closing
    // Esc is what ends the loop.
    EXPECT_EQ(h.exec(w), cmCancel);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], (std::pair<Point, std::string>{{0, 3}, "L3...."}));
    EXPECT_EQ(seen[1], (std::pair<Point, std::string>{{0, 12}, "L12..."}));
    EXPECT_EQ(seen[2].first, (Point{0, 90})); // paging stops at the last page
    EXPECT_EQ(seen[2].second, "L90...");
    EXPECT_EQ(seen[3].first, (Point{1, 90})); // Right goes to the horizontal bar
    // One column to the right hides the "L", so the row now starts with the digits.
    EXPECT_EQ(seen[3].second, "90....");
    EXPECT_EQ(seen[4].first, (Point{1, 80}));
}

TEST(ScrollerTest, CtrlPgDnGoesToTheLastPageAndCtrlPgUpToTheTop) {
    HeadlessApp h;
    ViewerWindow w(Rect(0, 0, 40, 12), 100, 70);
    std::vector<Point> seen;
    auto record = [&](const ScreenBuffer&, const CursorState&) {
        seen.push_back(w.viewer->delta());
    };
    // Moves off zero in both directions first, so that a jump which also reset the column would
    // show.
    h.term.keys({kbDown, kbRight})
        .key(kbCtrlPgDn)
        .checkpoint(record)
        .key(kbCtrlPgUp)
        .checkpoint(record)
        .key(kbEsc);
    h.exec(w);
    EXPECT_EQ(seen, (std::vector<Point>{{1, 90}, {1, 0}})); // the column stays
}

TEST(ScrollerTest, WheelScrollsTheViewUnderTheMouseAndStopsAtTheEnds) {
    HeadlessApp h;
    auto* win = h.desktop().make<ViewerWindow>(Rect(0, 0, 40, 12), 20, 30); // 20 lines in 10 rows
    ViewerWindow& w = *win;
    std::vector<int> rows;
    auto record = [&](const ScreenBuffer&, const CursorState&) {
        rows.push_back(w.viewer->delta().y);
    };
    Point inside = viewerOrigin(w) + Point{5, 5};
    // One wheel step moves three lines: 3 after the first, then 6, 9 and 12, held at the maximum
    // of 20 - 10 = 10. One step back gives 7.
    h.term.wheel(inside, 1)
        .checkpoint(record)
        .wheel(inside, 1)
        .wheel(inside, 1)
        .wheel(inside, 1)
        .checkpoint(record)
        .wheel(inside, -1)
        .checkpoint(record)
        .wheel({70, 20}, -1) // outside the window: nothing moves
        .checkpoint(record)
        .key(kbEsc);
    h.exec(w);
    EXPECT_EQ(rows, (std::vector<int>{3, 10, 7, 7}));
    // The bar must agree with the view after wheel scrolling too, since the two are kept in step.
    EXPECT_EQ(w.vBar->value, 7);
}

TEST(ScrollerTest, ClickingTheScrollBarMovesTheView) {
    HeadlessApp h;
    auto* win = h.desktop().make<ViewerWindow>(Rect(0, 0, 40, 12), 100, 30);
    ViewerWindow& w = *win;
    // Clicks are given in screen coordinates, so the bar's origin is converted once and cells are
    // counted from there.
    Point bar = w.vBar->makeGlobal({0, 0});
    std::vector<int> rows;
    auto record = [&](const ScreenBuffer&, const CursorState&) {
        rows.push_back(w.viewer->delta().y);
    };
    h.term
        .click(bar + Point{0, w.vBar->size().y - 1}) // the down arrow: one line
        .checkpoint(record)
        .click(bar + Point{0, w.vBar->size().y - 2}) // the track below the thumb: a page
        .checkpoint(record)
        .key(kbEsc);
    h.exec(w);
    // The arrow moves one line, to 1. The track click adds a page of 9, to 10; with the thumb near
    // the top of 90 lines, the cell just above the arrow lies below it.
    EXPECT_EQ(rows, (std::vector<int>{1, 10}));
}

TEST(ScrollerTest, ResizingTheWindowChangesThePageAndKeepsTheOffsetsInside) {
    HeadlessApp h;
    auto* w = h.desktop().make<ViewerWindow>(Rect(0, 0, 40, 12), 30, 70);
    w->viewer->scrollTo(0, 20); // the last page of 10 rows
    EXPECT_EQ(w->viewer->delta().y, 20);
    // The viewer grows to 58 x 20, so the maximum drops to 30 - 20 = 10 and the offset of 20 is
    // pulled back to it. Across, 70 - 58 = 12.
    w->locate(Rect(0, 0, 60, 22)); // 20 rows now: only 10 lines left to scroll
    EXPECT_EQ(w->viewer->size(), (Point{58, 20}));
    EXPECT_EQ(w->viewer->delta().y, 10);
    EXPECT_EQ(w->vBar->maxValue, 10);
    EXPECT_EQ(w->hBar->maxValue, 12);
}

TEST(ScrollerTest, AFrameReadsOnlyTheVisibleLines) {
    // The same bound of one read per visible row must hold for 10 lines and for 100000, so the
    // cost of a frame does not grow with the content.
    for (int lines : {10, 100000}) {
        HeadlessApp h;
        auto* w = h.desktop().make<ViewerWindow>(Rect(0, 0, 40, 12), lines, 70);
        w->viewer->scrollTo(0, lines / 2);
        // Reset after scrolling, so that earlier reads are not counted against this frame.
        w->viewer->linesRead = 0;
        const ScreenBuffer& screen = h.frame();
        EXPECT_LE(w->viewer->linesRead, w->viewer->size().y) << lines;
        Point o = viewerOrigin(*w);
        // Built from the real offset, not from lines / 2: ten lines fit in ten rows, so the
        // request for 5 is held at 0 and the top line is "L0".
        std::string first = "L" + std::to_string(w->viewer->delta().y);
        EXPECT_EQ(screen.rowText(o.y).substr(static_cast<std::size_t>(o.x), first.size()), first);
    }
}
