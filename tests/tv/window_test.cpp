// Windows, frames, the desktop and the application's mouse and screen handling.
#include "support/tv_harness.h"

#include "tv/dialog.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/window.h"

#include <gtest/gtest.h>

using namespace tv;
using tvtest::attrAt;
using tvtest::charAt;
using tvtest::HeadlessApp;
using tvtest::RecorderView;
using tvtest::snapshotIs;

namespace {

// Put at the end of a script so that run() returns and the checks after it can be made.
Event quit() {
    return Event::command(cmQuit);
}

// A window that can refuse to close and reports its destruction.
class GuardedWindow : public Window {
public:
    // The flag belongs to the test and must outlive the window, whose destructor writes to it.
    // Null means no report.
    GuardedWindow(const Rect& r, bool* destroyed)
        : Window(r, "Guarded", 1), destroyed_(destroyed) {}
    ~GuardedWindow() override {
        if (destroyed_ != nullptr) *destroyed_ = true;
    }
    // Only the answer to cmClose is taken over; other commands still get the answer of Window.
    bool valid(std::uint16_t command) override {
        return command == cmClose ? mayClose : Window::valid(command);
    }
    // A test can change this from a checkpoint while the application runs, to refuse one close and
    // allow the next.
    bool mayClose = true;

private:
    bool* destroyed_;
};

// Status line whose hint names the drag mode.
class DragHintLine : public StatusLine {
public:
    // The two definitions cover help contexts 0 and 1. The drag test expects the second one while
    // a window is dragged, with the bytes 0x18 to 0x1B shown as ↑↓→←.
    explicit DragHintLine(const Rect& r)
        : StatusLine(r, {statusDef(0, 0, {statusKey("~F1~ Help", kbF1, cmHelp)}),
                         statusDef(1, 1, {statusText("~\x18\x19\x1A\x1B~ Move")})}) {}
    // Empty outside drag mode, so the test can also see the hint go away once the drag has ended.
    std::string hint(std::uint16_t ctx) override { return ctx == hcDragging ? "DRAG MODE" : ""; }
};

} // namespace

TEST(FrameTest, ActiveWindowHasDoubleLinesIconsTitleAndNumber) {
    HeadlessApp h;
    h.desktop().make<Window>(Rect(10, 2, 40, 12), "Viewer", 1);
    const ScreenBuffer& s = h.frame();
    // Desktop (0, 0) is screen row 1.
    EXPECT_TRUE(snapshotIs(s, Rect(10, 3, 40, 4), "╔═[■]══════ Viewer ════1═[↑]═╗"));
    // The window is 10 rows high from desktop row 2, so its last row is 11, screen row 12. The
    // single-line ─┘ in the double frame marks the corner that resizes.
    EXPECT_TRUE(snapshotIs(s, Rect(10, 12, 40, 13), "╚═══════════════════════════─┘"));
    EXPECT_TRUE(snapshotIs(s, Rect(10, 4, 11, 6), "║\n║"));
    EXPECT_TRUE(snapshotIs(s, Rect(39, 4, 40, 6), "║\n║"));
    EXPECT_EQ(attrAt(s, 10, 3), 0x1F);  // active frame of a blue window
    EXPECT_EQ(attrAt(s, 13, 3), 0x1A);  // icon
    EXPECT_EQ(attrAt(s, 38, 12), 0x1A); // resize corner
}

TEST(FrameTest, StaticTextTakesTheTextColourOfItsWindow) {
    struct Case {
        WindowPalette kind;
        Attr text;
    };
    for (const Case c : {Case{WindowPalette::Blue, 0x1E}, Case{WindowPalette::Cyan, 0x30},
                         Case{WindowPalette::Gray, 0x70}}) {
        HeadlessApp h;
        auto* w = h.desktop().make<Window>(Rect(10, 2, 40, 12), "Notes", 1);
        w->paletteKind = c.kind;
        w->make<StaticText>(Rect(2, 2, 20, 3), "Some notes");
        const ScreenBuffer& s = h.frame();
        // The text starts at (2, 2) in the window: column 10 + 2 = 12, row 1 + 2 + 2 = 5. The view
        // is 18 wide and reaches column 29, while the ten letters end at column 21. Column 28 is
        // therefore a blank that the view itself must paint.
        EXPECT_EQ(attrAt(s, 12, 5), c.text) << static_cast<int>(c.kind); // the S
        EXPECT_EQ(attrAt(s, 28, 5), c.text) << static_cast<int>(c.kind); // the blanks after it
    }
}

// The nearest window decides the palette kind, through plain groups; outside an
// application there is no palette.
TEST(FrameTest, ColoursResolveThroughTheOwnerChain) {
    // A view without an owner finds no window and no application to ask, and gets plain 0x07.
    StaticText loose(Rect(0, 0, 5, 1), "x");
    EXPECT_EQ(loose.getColor(Role::StaticText), 0x07);
    HeadlessApp h;
    auto* w = h.desktop().make<Window>(Rect(10, 2, 40, 12), "Notes", 1);
    auto* inner = w->make<Group>(Rect(1, 1, 29, 9));
    auto* blue = inner->make<StaticText>(Rect(1, 1, 20, 2), "Some notes");
    auto* dialog = w->make<Dialog>(Rect(2, 2, 20, 8), "Inner");
    auto* gray = dialog->make<StaticText>(Rect(1, 1, 10, 2), "Gray");
    // The first text passes through the plain group to the blue window. The second meets the
    // dialog first and is gray, although the dialog itself sits in the blue window.
    EXPECT_EQ(blue->getColor(Role::StaticText), 0x1E);
    EXPECT_EQ(gray->getColor(Role::StaticText), 0x70);
    // There is no window above the desktop, and it still gets a colour, the same as in a gray
    // window.
    EXPECT_EQ(h.desktop().getColor(Role::StaticText), 0x70);
    // The kind is changed after the views were inserted. The new colour must show at once, so a
    // view may not hold on to the colour it had before. The text in the dialog keeps its gray,
    // because the dialog is nearer to it.
    w->paletteKind = WindowPalette::Cyan;
    EXPECT_EQ(blue->getColor(Role::StaticText), 0x30);
    EXPECT_EQ(gray->getColor(Role::StaticText), 0x70);
}

TEST(FrameTest, PassiveWindowHasSingleLinesAndNoIcons) {
    HeadlessApp h;
    h.desktop().make<Window>(Rect(10, 2, 40, 12), "Viewer", 1);
    // The second window is selected as it is inserted, which makes the first one passive. They do
    // not overlap, so both frames can be read in full.
    h.desktop().make<Window>(Rect(45, 2, 75, 12), "Other", 2);
    const ScreenBuffer& s = h.frame();
    // The number stays in a passive frame; the icons and the resize corner give way to plain
    // lines.
    EXPECT_TRUE(snapshotIs(s, Rect(10, 3, 40, 4), "┌────────── Viewer ────1─────┐"));
    EXPECT_TRUE(snapshotIs(s, Rect(10, 12, 40, 13), "└────────────────────────────┘"));
    EXPECT_EQ(attrAt(s, 10, 3), 0x17);
    EXPECT_TRUE(snapshotIs(s, Rect(45, 3, 75, 4), "╔═[■]══════ Other ═════2═[↑]═╗"));
}

TEST(FrameTest, DialogFrameIsGrayWithCloseIconOnly) {
    HeadlessApp h;
    h.desktop().make<Dialog>(Rect(0, 0, 20, 6), "About");
    const ScreenBuffer& s = h.frame();
    // A dialog can be moved and closed but not zoomed or grown, so it has neither a zoom icon nor
    // a resize corner. It is given no number either.
    EXPECT_TRUE(snapshotIs(s, Rect(0, 1, 20, 2), "╔═[■]═ About ══════╗"));
    EXPECT_TRUE(snapshotIs(s, Rect(0, 6, 20, 7), "╚══════════════════╝"));
    // The gray counterparts of the blue window's colours: 0x7F for the active frame and 0x7A for
    // the icon.
    EXPECT_EQ(attrAt(s, 0, 1), 0x7F);
    EXPECT_EQ(attrAt(s, 3, 1), 0x7A);
    EXPECT_EQ(attrAt(s, 5, 3), 0x70); // dialog background
}

TEST(FrameTest, LongTitlesAreCutAndStayCentred) {
    HeadlessApp h;
    h.desktop().make<Window>(Rect(0, 0, 24, 6), "A very long title indeed", 0);
    const ScreenBuffer& s = h.frame();
    // The corner, icon, lines and blank take 7 columns on either side, which leaves 24 - 14 = 10
    // for the title: "A very lon". Window number 0 is not drawn.
    EXPECT_TRUE(snapshotIs(s, Rect(0, 1, 24, 2), "╔═[■]═ A very lon ═[↑]═╗"));
}

TEST(FrameTest, ShadowDarkensTwoColumnsRightAndOneRowBelow) {
    HeadlessApp h;
    h.desktop().make<Window>(Rect(10, 2, 40, 12), "W", 0); // screen (10,3)-(40,13)
    const ScreenBuffer& s = h.frame();
    // The window covers screen rows 3 to 12. Its shadow lies one row lower, on rows 4 to 13, and
    // so includes the corner cells at (40, 13) and (41, 13).
    for (int y = 4; y <= 13; ++y)
        for (int x : {40, 41}) {
            EXPECT_EQ(attrAt(s, x, y), 0x08) << x << "," << y;
            EXPECT_EQ(charAt(s, x, y), 0xB0) << "characters under the shadow stay";
        }
    // The bottom shadow starts two columns in from the window's left edge at 10, hence 12.
    for (int x = 12; x < 40; ++x)
        EXPECT_EQ(attrAt(s, x, 13), 0x08) << x;
    EXPECT_EQ(attrAt(s, 40, 3), 0x71);  // beside the top row: no shadow
    EXPECT_EQ(attrAt(s, 11, 13), 0x71); // below the first two columns: no shadow
    EXPECT_EQ(attrAt(s, 42, 5), 0x71);
}

TEST(WindowTest, ZoomFillsTheDesktopAndRestores) {
    HeadlessApp h;
    auto* w = h.desktop().make<Window>(Rect(10, 2, 40, 12), "Viewer", 1);
    auto* inner = w->make<RecorderView>(Rect(1, 1, 29, 9), "inner", nullptr, false);
    // The right and bottom edges follow the owner's. Zooming from 30 x 10 to 80 x 23 adds 50
    // columns and 13 rows, so (29, 9) becomes (79, 22) and the top left corner stays.
    inner->growMode = gfGrowHiX | gfGrowHiY;
    auto* corner = w->make<RecorderView>(Rect(27, 8, 29, 9), "corner", nullptr, false);
    // All four edges follow, so the view keeps its size and shifts by the same 50 and 13: (27, 8)
    // becomes (77, 21).
    corner->growMode = gfGrowAll;
    Rect zoomed, innerZoomed, cornerZoomed, frameZoomed;
    bool unzoomIcon = false;
    // The checkpoint runs between the two zooms. It copies the bounds out because the second
    // cmZoom has undone them by the time run() returns.
    h.term.event(Event::command(cmZoom))
        .checkpoint([&](const ScreenBuffer& s, auto&) {
            zoomed = w->getBounds();
            innerZoomed = inner->getBounds();
            cornerZoomed = corner->getBounds();
            frameZoomed = w->frame->getBounds();
            // The zoomed window ends at column 80 and begins at screen row 1, so its icon lies in
            // columns 75 to 77. The arrow has changed from ↑ to ↕.
            unzoomIcon = tvtest::snapshot(s, Rect(75, 1, 78, 2)) == "[↕]";
        })
        .event(Event::command(cmZoom))
        .event(quit());
    h.app->run();
    EXPECT_EQ(zoomed, Rect(0, 0, 80, 23));
    EXPECT_EQ(frameZoomed, Rect(0, 0, 80, 23));
    EXPECT_EQ(innerZoomed, Rect(1, 1, 79, 22));    // right and bottom edges follow
    EXPECT_EQ(cornerZoomed, Rect(77, 21, 79, 22)); // moves with the corner
    EXPECT_TRUE(unzoomIcon);
    // The second cmZoom brings back the bounds from before the first, and the inner view has to
    // shrink back exactly as well.
    EXPECT_EQ(w->getBounds(), Rect(10, 2, 40, 12));
    EXPECT_EQ(inner->getBounds(), Rect(1, 1, 29, 9));
}

TEST(WindowTest, CloseAsksValidFirst) {
    HeadlessApp h;
    bool destroyed = false;
    auto* w = h.desktop().make<GuardedWindow>(Rect(10, 2, 40, 12), &destroyed);
    w->mayClose = false;
    // The first cmClose is refused. The checkpoint sees the window still alive and then allows the
    // next attempt.
    h.term.event(Event::command(cmClose)).checkpoint([&](auto&, auto&) {
        EXPECT_FALSE(destroyed);
        w->mayClose = true;
    });
    // This close succeeds and deletes the window. From then on w dangles, so the checks after
    // run() read the flag and the desktop instead.
    h.term.event(Event::command(cmClose)).event(quit());
    h.app->run();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(h.desktop().current, nullptr);
}

TEST(WindowTest, CloseIconClosesAModelessWindowAndCancelsAModalDialog) {
    {
        HeadlessApp h;
        bool destroyed = false;
        h.desktop().make<GuardedWindow>(Rect(10, 2, 40, 12), &destroyed);
        // The close icon takes window columns 2 to 4. Its middle is at screen column 10 + 3 = 13,
        // and the title row 2 is screen row 3.
        h.term.click({13, 3}).event(quit());
        h.app->run();
        EXPECT_TRUE(destroyed);
    }
    {
        HeadlessApp h;
        // The dialog lives on the stack, so a click on its icon must end exec() with cmCancel and
        // not delete the dialog as it does a modeless window.
        Dialog d(Rect(0, 0, 30, 8), "Modal");
        // Scripted before exec(), which does not return until the dialog is closed.
        h.term.click({3, 1});
        EXPECT_EQ(h.exec(d), cmCancel);
    }
}

TEST(WindowTest, NextAndPreviousCycleTheWindows) {
    HeadlessApp h;
    auto* a = h.desktop().make<Window>(Rect(0, 0, 30, 10), "A", 1);
    auto* b = h.desktop().make<Window>(Rect(5, 2, 35, 12), "B", 2);
    auto* c = h.desktop().make<Window>(Rect(10, 4, 40, 14), "C", 3);
    std::vector<View*> seen;
    // Queued after every command, so the list holds the window that each single step selected.
    auto note = [&](auto&, auto&) { seen.push_back(h.desktop().current); };
    for (std::uint16_t cmd : {cmNext, cmNext, cmPrev, cmPrev, cmPrev})
        h.term.event(Event::command(cmd)).checkpoint(note);
    h.term.event(quit());
    h.app->run();
    // C was inserted last and is current at the start. Next wraps from C to A and goes on to B.
    // Previous goes back to A, wraps to C and ends at B.
    EXPECT_EQ(seen, (std::vector<View*>{a, b, a, c, b}));
    EXPECT_TRUE(b->getState(sfActive));
    EXPECT_FALSE(a->getState(sfActive));
    EXPECT_EQ(h.desktop().children().back(), b); // the current window is in front
}

TEST(WindowTest, AltDigitSelectsTheWindowOfThatNumber) {
    HeadlessApp h;
    auto* one = h.desktop().make<Window>(Rect(0, 0, 30, 10), "One", 1);
    // Inserted last, this window is the current one, so Alt-1 has a selection to change.
    auto* two = h.desktop().make<Window>(Rect(5, 2, 35, 12), "Two", 2);
    View* afterOne = nullptr;
    View* afterNine = nullptr;
    h.term.key(altCode('1')).checkpoint([&](auto&, auto&) { afterOne = h.desktop().current; });
    h.term.key(altCode('9')).checkpoint([&](auto&, auto&) { afterNine = h.desktop().current; });
    h.term.event(quit());
    h.app->run();
    EXPECT_EQ(afterOne, one);
    EXPECT_EQ(afterNine, one); // no window 9: nothing changes
    (void)two;
}

TEST(DragModeTest, ArrowsMoveShiftArrowsResizeEnterKeeps) {
    HeadlessApp h;
    // The test's own status line, on screen row 24, shows by its text which help context is in
    // force.
    h.app->setStatusLine(std::make_unique<DragHintLine>(Rect(0, 24, 80, 25)));
    auto* w = h.desktop().make<Window>(Rect(10, 2, 40, 12), "W", 1);
    std::uint16_t ctxDuring = 0;
    bool dragging = false;
    std::string statusDuring;
    Attr frameAttr = 0;
    // The command puts the selected window into drag mode, and from here on the arrow keys belong
    // to the drag until Enter or Esc ends it.
    h.term.event(Event::command(cmResize))
        .checkpoint([&](const ScreenBuffer& s, auto&) {
            // These states last only as long as the drag, so they are copied here and compared
            // after run().
            ctxDuring = h.app->currentHelpCtx();
            dragging = w->getState(sfDragging);
            statusDuring = tvtest::rowText(s, 24);
            // No arrow key has been played yet, so the window's top left corner is still at screen
            // (10, 3).
            frameAttr = attrAt(s, 10, 3);
        })
        .key(kbRight)
        .key(kbRight)
        .key(kbDown)
        .key(kbRight, kbShiftState)
        .key(kbDown, kbShiftState)
        .key(kbDown, kbShiftState)
        .key(kbLeft, kbShiftState)
        .key(kbEnter)
        .checkpoint([&](const ScreenBuffer& s, auto&) {
            // Enter must also end the drag's help context; otherwise the status line would go on
            // showing the drag keys.
            EXPECT_EQ(h.app->currentHelpCtx(), hcNoContext);
            EXPECT_EQ(tvtest::rowText(s, 24).find("DRAG MODE"), std::string::npos);
        })
        .event(quit());
    h.app->run();
    EXPECT_EQ(ctxDuring, hcDragging);
    EXPECT_TRUE(dragging);
    EXPECT_NE(statusDuring.find("↑↓→← Move"), std::string::npos) << statusDuring;
    EXPECT_NE(statusDuring.find("DRAG MODE"), std::string::npos) << statusDuring;
    EXPECT_EQ(frameAttr, 0x1A); // the dragging colour
    // Two steps right and one down move the window to (12, 3)-(42, 13). With Shift, one right and
    // one left cancel out and two down add two rows, which gives a bottom of 15.
    EXPECT_EQ(w->getBounds(), Rect(12, 3, 42, 15));
    EXPECT_FALSE(w->getState(sfDragging));
}

TEST(DragModeTest, EscRestoresTheOldBounds) {
    HeadlessApp h;
    auto* w = h.desktop().make<Window>(Rect(10, 2, 40, 12), "W", 1);
    Rect during;
    h.term.event(Event::command(cmResize)).key(kbLeft).key(kbUp).key(kbRight, kbShiftState);
    h.term.checkpoint([&](auto&, auto&) { during = w->getBounds(); }).key(kbEsc).event(quit());
    h.app->run();
    // Left and up move the window to (9, 1)-(39, 11), then Shift-Right widens it to 40. Esc has to
    // undo both the move and the change of size.
    EXPECT_EQ(during, Rect(9, 1, 40, 11));
    EXPECT_EQ(w->getBounds(), Rect(10, 2, 40, 12));
}

TEST(DragModeTest, LimitsKeepTheTopInsideAndTheSizeAboveTheMinimum) {
    HeadlessApp h;
    auto* w = h.desktop().make<Window>(Rect(0, 0, 20, 8), "W", 1);
    h.term.event(Event::command(cmResize));
    // Without limits, ten rounds would take the top to row -10 and the size from 20 x 8 down to 10
    // x -2, so the limits on the top and on both dimensions have to step in.
    for (int i = 0; i < 10; ++i)
        h.term.key(kbUp).key(kbLeft, kbShiftState).key(kbUp, kbShiftState);
    h.term.key(kbEnter).event(quit());
    h.app->run();
    EXPECT_EQ(w->origin().y, 0);
    // The minimum is asked of the window rather than written down here, so the test holds for
    // whatever minimum the window sets.
    Point mn, mx;
    w->sizeLimits(mn, mx);
    EXPECT_EQ(w->size(), mn);
}

TEST(MouseDragTest, TitleBarMovesAndCornerResizes) {
    HeadlessApp h;
    auto* w = h.desktop().make<Window>(Rect(10, 2, 40, 12), "W", 1); // screen (10,3)-(40,13)
    Rect afterMove;
    // From the press at (20, 3) to the release at (25, 6) the mouse travels 5 columns and 3 rows,
    // and the window must travel as far: (10, 2) becomes (15, 5).
    h.term.press({20, 3}).move({23, 4}).move({25, 6}).release({25, 6});
    // The second drag changes the bounds again, so those after the move are saved here.
    h.term.checkpoint([&](auto&, auto&) { afterMove = w->getBounds(); });
    // The corner is now at screen (44, 15).
    h.term.press({44, 15}).move({50, 17}).release({50, 17}).event(quit());
    h.app->run();
    EXPECT_EQ(afterMove, Rect(15, 5, 45, 15));
    // The corner is dragged from (44, 15) to (50, 17), 6 columns and 2 rows. The right and bottom
    // edges follow, and the top left corner stays at (15, 5).
    EXPECT_EQ(w->getBounds(), Rect(15, 5, 51, 17));
}

TEST(MouseDragTest, FirstClickOnAPassiveWindowOnlyActivatesIt) {
    HeadlessApp h;
    bool destroyed = false;
    // The window inserted after this one takes the selection, which leaves this one passive with
    // its close icon not drawn.
    auto* back = h.desktop().make<GuardedWindow>(Rect(0, 0, 30, 10), &destroyed);
    h.desktop().make<Window>(Rect(40, 5, 70, 15), "Front", 2);
    // Where the close icon of the passive window would be.
    h.term.click({3, 1}).checkpoint([&](auto&, auto&) {
        EXPECT_EQ(h.desktop().current, back);
        EXPECT_FALSE(destroyed);
    });
    h.term.click({3, 1}).event(quit());
    h.app->run();
    EXPECT_TRUE(destroyed); // the second click, on the now active window, closes it
}

TEST(MouseDragTest, DoubleClickOnTheTitleZooms) {
    HeadlessApp h;
    auto* w = h.desktop().make<Window>(Rect(10, 2, 40, 12), "W", 1);
    // The pause of 100 ms is well inside the default double-click interval, and both clicks hit
    // the same cell of the title row.
    h.term.click({20, 3}).wait(100).click({20, 3}).event(quit());
    h.app->run();
    EXPECT_TRUE(w->isZoomed());
}

namespace {

// One pair of clicks. The first is the same in all cases, a left click at (20, 10); the fields
// give the pause after it, the place and button of the second, and whether that one counts as
// double.
struct ClickCase {
    const char* what;
    int gapMs;
    Point second;
    std::uint8_t secondButtons;
    bool doubleClick;
};

} // namespace

TEST(MouseTest, DoubleClicksNeedTheSameSpotButtonAndInterval) {
    // doubleDelay 8 ticks of 1/18.2 s is 439.56 ms.
    const ClickCase cases[] = {
        {"quick", 100, {20, 10}, mbLeftButton, true},
        {"just inside the interval", 439, {20, 10}, mbLeftButton, true},
        {"just outside", 440, {20, 10}, mbLeftButton, false},
        {"elsewhere", 100, {21, 10}, mbLeftButton, false},
        {"other button", 100, {20, 10}, mbRightButton, false},
    };
    for (const auto& c : cases) {
        // A new application for every case, so a click of the case before cannot pair up with the
        // first click of this one.
        HeadlessApp h;
        // The recorder fills the whole 80 x 23 desktop, so it receives the click at either of the
        // two places.
        auto* v = h.desktop().make<RecorderView>(Rect(0, 0, 80, 23), "area", nullptr, false);
        h.term.click({20, 10}).wait(c.gapMs).click(c.second, c.secondButtons).event(quit());
        h.app->run();
        std::vector<bool> doubles;
        for (const Event& e : v->events)
            if (e.what == evMouseDown) doubles.push_back(e.mouse.doubleClick);
        // The first click has nothing before it to pair with and must come out as single.
        EXPECT_EQ(doubles, (std::vector<bool>{false, c.doubleClick})) << c.what;
    }
}

TEST(MouseTest, IntervalFollowsDoubleDelayAndAThirdClickStartsAgain) {
    HeadlessApp h;
    h.app->doubleDelay = 1; // 54.9 ms
    auto* v = h.desktop().make<RecorderView>(Rect(0, 0, 80, 23), "area", nullptr, false);
    h.term.click({5, 5}).wait(100).click({5, 5}); // too slow for one tick
    h.term.wait(40).click({5, 5}).wait(40).click({5, 5}).event(quit());
    h.app->run();
    std::vector<bool> doubles;
    for (const Event& e : v->events)
        if (e.what == evMouseDown) doubles.push_back(e.mouse.doubleClick);
    // The pauses are 100, 40 and 40 ms against a limit of 54.9 ms. The second click comes too
    // late, and the third pairs with the second. The fourth is quick enough, but the pair before
    // it is used up, so it counts as a first click again.
    EXPECT_EQ(doubles, (std::vector<bool>{false, false, true, false}));
}

TEST(MouseTest, ReversedButtonsSwapLeftAndRight) {
    HeadlessApp h;
    h.app->mouseReverse = true;
    auto* v = h.desktop().make<RecorderView>(Rect(0, 0, 80, 23), "area", nullptr, false);
    h.term.press({5, 5}, mbRightButton).release({5, 5}).press({6, 5}, mbLeftButton).release({6, 5});
    h.term.event(quit());
    h.app->run();
    std::vector<std::uint8_t> buttons;
    for (const Event& e : v->events)
        if (e.what == evMouseDown) buttons.push_back(e.mouse.buttons);
    // The right button was pressed first and arrives as the left one, then the other way round.
    // Views see the buttons already swapped and need not know of the setting.
    EXPECT_EQ(buttons, (std::vector<std::uint8_t>{mbLeftButton, mbRightButton}));
}

TEST(MouseTest, HeldButtonRepeatsAsMouseAuto) {
    HeadlessApp h;
    auto* v = h.desktop().make<RecorderView>(Rect(0, 0, 80, 23), "area", nullptr, false);
    // Repeats fall due after one and after two intervals. The extra 10 ms keep the second clear of
    // the release, which comes before a third.
    h.term.press({5, 5}).wait(mouseAutoRepeatMs * 2 + 10).release({5, 5}).event(quit());
    h.app->run();
    int autos = 0;
    for (const Event& e : v->events)
        if (e.what == evMouseAuto) {
            ++autos;
            EXPECT_EQ(e.mouse.where, (Point{5, 5}));
        }
    EXPECT_EQ(autos, 2);
}

TEST(ScreenSizeTest, SmallTerminalShowsOnlyTheNoticeUntilLargeEnough) {
    // Smaller than 80 x 25 from the start, so the notice must appear without any resize event.
    HeadlessApp h(70, 20);
    h.app->name = "Kestrova";
    h.app->setStatusLine(std::make_unique<DragHintLine>(Rect(0, 24, 80, 25)));
    auto* w = h.desktop().make<Window>(Rect(10, 2, 40, 12), "W", 1);
    const std::string notice =
        "Kestrova needs a terminal of at least 80 x 25; this one is 70 x 20.";
    EXPECT_EQ(tooSmallNotice("Kestrova", {70, 20}), notice);
    h.term.checkpoint([&](const ScreenBuffer& s, const CursorState& cursor) {
        EXPECT_EQ(s.width(), 70);
        // The notice is 67 characters long, so on 70 columns it is centred from column (70 - 67) /
        // 2 = 1, and of 20 rows it takes row 9. The region is one column wider, hence the added
        // blank.
        EXPECT_TRUE(tvtest::snapshotIs(s, Rect(1, 9, 69, 10), notice + " "));
        // The desktop's pattern character; finding it would mean that the desktop is drawn around
        // the notice.
        EXPECT_FALSE(tvtest::hasText(s, "░"));
        EXPECT_EQ(cursor.shape, CursorShape::Hidden);
    });
    // If this quit were obeyed, run() would return before the resizes below were played.
    h.term.event(quit()); // ignored while the notice is shown
    h.term.resize(80, 25).checkpoint([&](const ScreenBuffer& s, auto&) {
        EXPECT_FALSE(tvtest::hasText(s, "needs a terminal"));
        EXPECT_TRUE(tvtest::hasText(s, "░"));
        EXPECT_EQ(w->getBounds(), Rect(10, 2, 40, 12)); // the window kept its place
    });
    h.term.resize(40, 10).checkpoint([&](const ScreenBuffer& s, auto&) {
        // Wrapped at blanks to the narrow screen.
        EXPECT_TRUE(tvtest::hasText(s, "Kestrova needs a terminal of at least"));
        EXPECT_TRUE(tvtest::hasText(s, "this one is 40 x 10."));
    });
    h.term.resize(100, 30).event(quit());
    EXPECT_EQ(h.app->run(), cmQuit);
    // Of the 30 rows, the first stays above the desktop and the last belongs to the status line,
    // which leaves rows 1 to 28.
    EXPECT_EQ(h.desktop().getBounds(), Rect(0, 1, 100, 29));
    EXPECT_EQ(h.app->statusLine->getBounds(), Rect(0, 29, 100, 30));
    EXPECT_EQ(h.app->screen().width(), 100);
    // Windows keep their place relative to the grown desktop (80 x 23 to 100 x 28).
    EXPECT_EQ(w->getBounds(), Rect(13, 2, 50, 15));
}

TEST(CursorTest, ShownOnlyForTheFocusedViewWithItsShape) {
    HeadlessApp h;
    Dialog d(Rect(0, 0, 30, 8), "Cursor");
    auto* a = d.make<RecorderView>(Rect(2, 2, 20, 3), "a", nullptr);
    auto* b = d.make<RecorderView>(Rect(2, 4, 20, 5), "b", nullptr);
    a->setCursor(3, 0);
    a->showCursor();
    // Selects the first view before the dialog runs, so the cursor is already there at the first
    // checkpoint.
    d.selectFirst(); // a
    h.term.checkpoint([&](auto&, const CursorState& c) {
        EXPECT_EQ(c.shape, CursorShape::Underline);
        // The cursor at (3, 0) in a view at (2, 2) makes (5, 2) on the desktop, and the desktop
        // starts at screen row 1.
        EXPECT_EQ(c.where, (Point{5, 3}));
        a->blockCursor();
    });
    // The checkpoint before this changed the shape. The key gives the application another turn,
    // after which the new shape has to show.
    h.term.key(kbF2).checkpoint(
        [&](auto&, const CursorState& c) { EXPECT_EQ(c.shape, CursorShape::Block); });
    // Tab moves the focus to the second view, which has not asked for a cursor, so the first
    // view's cursor must disappear.
    h.term.key(kbTab).checkpoint(
        [&](auto&, const CursorState& c) { EXPECT_EQ(c.shape, CursorShape::Hidden); });
    h.term.key(kbEsc);
    h.exec(d);
    (void)b;
}

namespace {

// Which of the window commands the application has enabled, in windowCommands order.
std::vector<bool> windowCommandsEnabled(const Application& app) {
    std::vector<bool> enabled;
    for (std::uint16_t command : windowCommands)
        enabled.push_back(app.commandEnabled(command));
    return enabled;
}

// The five entries stand for zoom, close, resize, next and previous, the order of the cases below.
const std::vector<bool> none{false, false, false, false, false};
const std::vector<bool> all{true, true, true, true, true};

} // namespace

TEST(WindowCommandsTest, FollowTheFlagsOfTheSelectedWindowAndEndWithTheLast) {
    HeadlessApp h;
    EXPECT_EQ(windowCommandsEnabled(*h.app), none) << "no window at start";
    // Commands outside the window set must stay enabled while there is no window.
    for (std::uint16_t own : {cmQuit, cmHelp, cmMenu, cmOK, cmCancel, std::uint16_t{116}})
        EXPECT_TRUE(h.app->commandEnabled(own)) << own;

    auto* viewer = h.desktop().make<Window>(Rect(0, 0, 30, 10), "Viewer", 1);
    EXPECT_EQ(windowCommandsEnabled(*h.app), all);

    // zoom, close, resize, next, prev
    struct Case {
        std::uint8_t flags;
        std::vector<bool> enabled;
    };
    // Zoom follows wfZoom and close follows wfClose. Resize needs wfMove or wfGrow, since drag
    // mode serves both. Next and previous depend on no flag, so they are enabled even for a window
    // with none.
    const std::vector<Case> cases = {
        {wfMove | wfClose, {false, true, true, true, true}}, // a dialog's
        {wfClose, {false, true, false, true, true}},
        {wfGrow | wfZoom, {true, false, true, true, true}},
        {0, {false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        auto window = std::make_unique<Window>(Rect(5, 2, 35, 12), "Other", 2);
        // Set before the insertion, because inserting selects the window and its flags then decide
        // which commands are enabled.
        window->flags = c.flags;
        auto* other = h.desktop().insert(std::move(window));
        EXPECT_EQ(windowCommandsEnabled(*h.app), c.enabled);
        h.desktop().destroy(other);
        EXPECT_EQ(h.desktop().current, viewer);
        EXPECT_EQ(windowCommandsEnabled(*h.app), all) << "the viewer is selected again";
    }

    {
        // A window taken out again leaves its commands behind too.
        auto owned = std::make_unique<Window>(Rect(5, 2, 35, 12), "Scoped", 3);
        // Taken before the move below, which leaves owned empty; the pointer is needed to remove
        // the window again.
        Window* const scoped = owned.get();
        // With the viewer gone, the window inserted next is the only one, so its removal has to
        // disable the commands.
        h.desktop().destroy(viewer);
        EXPECT_EQ(windowCommandsEnabled(*h.app), none);
        h.desktop().insert(std::move(owned));
        EXPECT_EQ(windowCommandsEnabled(*h.app), all);
        // remove() hands the window back without deleting it, unlike destroy(), so the unique_ptr
        // must take it over or it would leak.
        h.desktop().remove(scoped);
        owned.reset(scoped); // the caller owns it again
    }
    EXPECT_EQ(windowCommandsEnabled(*h.app), none) << "the last window closed";
}

TEST(WindowCommandsTest, AModalDialogTakesItsCommandsAndGivesThemBack) {
    HeadlessApp h;
    auto* viewer = h.desktop().make<Window>(Rect(0, 0, 30, 10), "Viewer", 1);
    std::vector<bool> during;
    Dialog dialog(Rect(10, 3, 50, 13), "Modal");
    h.term.checkpoint([&](auto&, auto&) { during = windowCommandsEnabled(*h.app); }).key(kbEsc);
    EXPECT_EQ(h.exec(dialog), cmCancel);
    // Resize stays enabled because a dialog can be moved.
    EXPECT_EQ(during, (std::vector<bool>{false, true, true, true, true}))
        << "a dialog does not zoom";
    EXPECT_EQ(h.desktop().current, viewer);
    EXPECT_EQ(windowCommandsEnabled(*h.app), all);

    // The same dialog runs a second time, now with no window under it, so nothing takes over the
    // commands when it closes.
    h.desktop().destroy(viewer);
    h.term.checkpoint([&](auto&, auto&) { during = windowCommandsEnabled(*h.app); }).key(kbEsc);
    h.exec(dialog);
    EXPECT_EQ(windowCommandsEnabled(*h.app), none) << "the dialog was the last window";
}

TEST(WindowCommandsTest, EachChangeIsBroadcastOnceBeforeTheNextEvent) {
    std::vector<std::string> log; // outlives the views that write to it
    HeadlessApp h;
    h.desktop().make<RecorderView>(Rect(79, 22, 80, 23), "desktop", &log, false);
    // Counts how often the recorder has logged the broadcast that announces a change of the
    // enabled commands.
    auto changes = [&] { return std::count(log.begin(), log.end(), "desktop:broadcast 52"); };
    // The counts start at -1, which no count can be, so a checkpoint that was not reached makes
    // its check fail.
    long before = -1, afterOpen = -1, afterNothing = -1;
    h.term.checkpoint([&](auto&, auto&) { before = changes(); })
        .event(Event::command(cmHelp)) // changes nothing
        .checkpoint([&](auto&, auto&) {
            afterNothing = changes();
            // Both windows are opened before the application fetches its next event. The set goes
            // from none to all and stays there, which makes one change to announce.
            h.desktop().make<Window>(Rect(0, 0, 30, 10), "A", 1);
            h.desktop().make<Window>(Rect(5, 2, 35, 12), "B", 2); // the same set again
        })
        .event(Event::command(cmNext))
        .checkpoint([&](auto&, auto&) { afterOpen = changes(); })
        .event(Event::command(cmClose))
        .event(Event::command(cmClose))
        .event(quit());
    h.app->run();
    EXPECT_EQ(before, 0);
    EXPECT_EQ(afterNothing, 0);
    EXPECT_EQ(afterOpen, 1) << "two windows opened, both take the same commands";
    // The first close selects the other window, which takes the same commands, so nothing is
    // announced. The second close leaves no window, and that is the second change.
    EXPECT_EQ(changes(), 2) << "closing the last window disabled them again";
    EXPECT_EQ(windowCommandsEnabled(*h.app), none);
}
