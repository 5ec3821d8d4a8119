// Scroller: a view onto content larger than itself, kept in step with its scroll bars.
#pragma once

#include "tv/view.h"

namespace tv {

class ScrollBar;

// Offsets and limits of scrolled content (columns x rows), free of any screen.
struct ScrollState {
    Point delta; // first shown column and row
    Point limit; // content size
    Point view;  // visible size
    Point maxDelta() const;
    // Moves delta to (x, y), kept within 0 .. limit - view (never negative).
    void scrollTo(int x, int y);
};

class Scroller : public View {
public:
    // Either scroll bar may be nullptr. The bars are inserted by the caller (usually into
    // the same window); the scroller follows their cmScrollBarChanged broadcasts.
    Scroller(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar);

    ScrollBar* hScrollBar;
    ScrollBar* vScrollBar;

    Point delta() const { return scroll_.delta; }
    Point limit() const { return scroll_.limit; }
    // Content size; the offsets are pulled back inside it.
    void setLimit(int x, int y);
    // Shows the content from column x, row y (clamped).
    void scrollTo(int x, int y);

    // Blanks in the scroller colour; a subclass draws the rows delta().y .. + size.y - 1 only.
    void draw(Canvas& canvas) override;
    // Scroll bar broadcasts, and the mouse wheel (three rows a notch). Keys reach the
    // scroll bars when they were made to handle the keyboard.
    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;

protected:
    // Called after the offsets changed.
    virtual void scrolled() {}

private:
    // Pulls the offsets back inside after the limit or the size changed, then redraws.
    void refit();
    void syncBars();
    void takeBarValues();
    ScrollState scroll_;
    bool syncing_ = false;
};

} // namespace tv
