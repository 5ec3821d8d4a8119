// List viewer: items by index in one or more columns, a focused item, a scroll bar.
#pragma once

#include "tv/view.h"

#include <string>

namespace tv {

class ScrollBar;

// Broadcast to the owner when an item is chosen (Enter, double click); infoPtr is the list.
inline constexpr std::uint16_t cmListItemSelected = 70;

// Where the focus and the first shown item go, free of any screen. Items run down the
// columns: item topItem is at the top of the first column, topItem + rows at the top of
// the second. With more than one column the first shown item is always a column's top.
struct ListModel {
    int range = 0;   // number of items
    int rows = 1;    // visible rows
    int columns = 1; // visible columns
    int focused = 0;
    int topItem = 0;

    int visibleCount() const { return rows * columns; }
    // Focuses item (clamped to the items) and scrolls as little as needed to show it.
    void focus(int item);
    // Focus after a navigation key; returns false for a key the list does not use.
    bool moveByKey(KeyCode key);
    // The item under column/row (in cells of the list), -1 when there is none.
    int itemAt(int column, int row) const;
};

class ListViewer : public View {
public:
    // With several columns the horizontal bar (if any) follows the focus a column at a
    // time; with one column the vertical bar does.
    ListViewer(const Rect& bounds, int numCols, ScrollBar* hScrollBar, ScrollBar* vScrollBar);

    ScrollBar* hScrollBar;
    ScrollBar* vScrollBar;
    int numCols;

    int range() const { return model_.range; }
    int focused() const { return model_.focused; }
    int topItem() const { return model_.topItem; }
    void setRange(int range);

    // Text of an item, CP437, at most width columns wanted.
    virtual std::string getText(int item, int width) const = 0;
    // Marked items are drawn in the selected colour.
    virtual bool isSelected(int item) const {
        (void)item;
        return false;
    }
    // Focuses an item (clamped), keeps it visible, moves the scroll bar.
    void focusItem(int item);
    // Chooses an item: broadcasts cmListItemSelected to the owner.
    virtual void selectItem(int item);

    void draw(Canvas& canvas) override;
    // Up/Down, Left/Right (a column), PgUp/PgDn (a page), Home/End; Enter chooses; a click
    // focuses, a double click chooses; the wheel moves the focus.
    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;
    void setState(std::uint16_t flags, bool enable) override;

protected:
    // Called after the focused item changed.
    virtual void focusChanged() {}

private:
    int columnWidth() const;
    int itemAtMouse(Point global) const;
    void syncBar();
    ListModel model_;
    bool syncing_ = false;
};

} // namespace tv
