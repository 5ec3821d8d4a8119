// A drop-down box of the menu: a single-line frame with a shadow, one row an item.
#pragma once

#include "tv/menu.h"
#include "tv/view.h"

namespace tv {

// Width of a drop-down box, frame included: each item is " text   keytext " (or ► for a
// submenu) between the frame's sides.
int menuBoxWidth(const MenuList& items);
// Bounds of a box whose top-left corner would be at anchor, moved left/up as needed so
// it fits inside (0, 0)..limit.
Rect menuBoxRect(const MenuList& items, Point anchor, Point limit);

// The menu bar opens, moves and closes them.
class MenuBox : public View {
public:
    MenuBox(const Rect& bounds, const MenuList& items, int current);

    const MenuList& items() const { return *items_; }
    int current = -1; // highlighted item

    void draw(Canvas& canvas) override;
    // Item on the row of local point p (rules included); -1 on the frame or outside.
    int itemAt(Point local) const;

private:
    const MenuList* items_;
};

} // namespace tv
