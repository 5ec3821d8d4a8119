/*
 * Keeps a focused item and a scroll position over an indexed list and draws the visible part in
 * one or more columns. Focus moves from keys, wheel, clicks and scroll bars end in focusItem,
 * which lets ListModel clamp and scroll, then updates the bar and redraws. The model does index
 * arithmetic alone, so its range, rows and columns must be current before it is asked to focus.
 */
#include "tv/list_viewer.h"

#include "tv/commands.h"
#include "tv/group.h"
#include "tv/scroll_bar.h"

#include <algorithm>

namespace tv {

void ListModel::focus(int item) {
    // rows is a divisor below, so it must not be zero.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    // With no items the upper bound range - 1 would be -1, and std::clamp needs its low bound not
    // to exceed its high one.
    if (range <= 0) {
        focused = 0;
        topItem = 0;
        return;
    }
    focused = std::clamp(item, 0, range - 1);
    if (columns == 1) {
        // One column scrolls item by item: with rows 5 and topItem 0, focusing item 7 gives
        // topItem 3 and puts it on the last row. The clamp first pulls topItem back after the
        // range has shrunk.
        topItem = std::clamp(topItem, 0, std::max(0, range - 1));
        if (focused < topItem)
            topItem = focused;
        else if (focused >= topItem + rows)
            topItem = focused - rows + 1;
        return;
    }
    // Several columns scroll by whole columns: with rows 5, columns 2 and topItem 0, item 12 lies
    // in column 2, so topColumn becomes 1 and topItem 5. Multiplying back also realigns topItem
    // after rows has changed.
    int column = focused / rows;
    int topColumn = topItem / rows;
    if (column < topColumn)
        topColumn = column;
    else if (column >= topColumn + columns)
        topColumn = column - columns + 1;
    topItem = topColumn * rows;
}

// Targets may run past either end because focus clamps them; Up on item 0 stays there and still
// counts as a used key.
bool ListModel::moveByKey(KeyCode key) {
    switch (key) {
    case kbUp:
        focus(focused - 1);
        return true;
    case kbDown:
        focus(focused + 1);
        return true;
    case kbLeft:
        if (columns == 1) return false;
        focus(focused - rows);
        return true;
    case kbRight:
        if (columns == 1) return false;
        focus(focused + rows);
        return true;
    case kbPgUp:
        focus(focused - visibleCount());
        return true;
    case kbPgDn:
        focus(focused + visibleCount());
        return true;
    case kbHome:
        focus(0);
        return true;
    case kbEnd:
        focus(range - 1);
        return true;
    default:
        return false;
    }
}

int ListModel::itemAt(int column, int row) const {
    // Without the bounds check a row below the list would name an item of the next column. With
    // topItem 5 and rows 5, column 1, row 2 is item 12.
    if (column < 0 || column >= columns || row < 0 || row >= rows) return -1;
    int item = topItem + column * rows + row;
    return item < range ? item : -1;
}

ListViewer::ListViewer(const Rect& bounds, int columns, ScrollBar* hBar, ScrollBar* vBar)
    : View(bounds), hScrollBar(hBar), vScrollBar(vBar), numCols(std::max(columns, 1)) {
    options |= ofSelectable | ofFirstClick;
    eventMask |= evBroadcast | evMouseWheel;
    model_.rows = std::max(size().y, 1);
    model_.columns = numCols;
}

void ListViewer::setRange(int count) {
    model_.range = std::max(count, 0);
    // Focusing the same index again brings it inside a shorter list; focusChanged is not called
    // for this.
    model_.focus(model_.focused);
    syncBar();
    drawView();
}

void ListViewer::focusItem(int item) {
    int before = model_.focused;
    model_.focus(item);
    syncBar();
    drawView();
    // Also called when the current item is asked for again, but not when clamping leaves the focus
    // in place: asking for -1 while on item 0 stays silent.
    if (before != model_.focused || item == model_.focused) focusChanged();
}

void ListViewer::selectItem(int item) {
    (void)item;
    // The message carries the list, not the item, so a receiver has to ask focused(); the callers
    // here focus the item first.
    if (owner() != nullptr) message(owner(), evBroadcast, cmListItemSelected, this);
}

void ListViewer::syncBar() {
    // While this is set, a change broadcast from the bar is consumed without moving the focus.
    syncing_ = true;
    int last = std::max(model_.range - 1, 0);
    if (numCols > 1 && hScrollBar != nullptr)
        hScrollBar->setParams(model_.focused, 0, last, model_.visibleCount(), model_.rows);
    else if (vScrollBar != nullptr)
        vScrollBar->setParams(model_.focused, 0, last, std::max(model_.rows - 1, 1), 1);
    syncing_ = false;
}

int ListViewer::columnWidth() const {
    return std::max(size().x / numCols, 1);
}

int ListViewer::itemAtMouse(Point global) const {
    Point local = makeLocal(global);
    // Cells left over by the division belong to the last column: 40 cells in 3 columns give 13
    // each, and x 39 (39 / 13 = 3) is brought back to column 2.
    int column = std::min(local.x / columnWidth(), numCols - 1);
    return model_.itemAt(column, local.y);
}

void ListViewer::draw(Canvas& canvas) {
    Attr normal = getColor(Role::ListNormal);
    Attr focusedAttr = getColor(Role::ListFocused);
    Attr selectedAttr = getColor(Role::ListSelected);
    Attr divider = getColor(Role::ListDivider);
    bool hasFocus = getState(sfFocused) || getState(sfSelected | sfActive);
    canvas.fill(getExtent(), ' ', normal);
    int width = columnWidth();
    for (int column = 0; column < numCols; ++column) {
        int x = column * width;
        // The last column takes the remainder, 14 of 40 cells when split by 3. The others lose
        // their last cell to the divider, so their text has two cells less than the column, not
        // one.
        int cellWidth = column == numCols - 1 ? size().x - x : width;
        bool lastColumn = column == numCols - 1;
        int textWidth = std::max(cellWidth - (lastColumn ? 1 : 2), 0);
        for (int row = 0; row < size().y; ++row) {
            int item = model_.itemAt(column, row);
            Attr attr = normal;
            if (item >= 0 && item == model_.focused && model_.range > 0)
                attr = hasFocus ? focusedAttr : selectedAttr;
            else if (item >= 0 && isSelected(item))
                attr = selectedAttr;
            int fillWidth = lastColumn ? cellWidth : cellWidth - 1;
            if (attr != normal) canvas.fill(Rect(x, row, x + fillWidth, row + 1), ' ', attr);
            if (item >= 0) canvas.text(x + 1, row, getText(item, textWidth), attr, textWidth);
            if (!lastColumn) canvas.put(x + cellWidth - 1, row, 0xB3, divider);
        }
    }
    if (model_.range == 0) canvas.text(1, 0, "<empty>", getColor(Role::ListDivider), size().x - 1);
}

void ListViewer::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
    case evMouseDown: {
        int item = itemAtMouse(event.mouse.where);
        if (item < 0) {
            clearEvent(event);
            break;
        }
        focusItem(item);
        if (event.mouse.doubleClick) {
            selectItem(item);
            clearEvent(event);
            break;
        }
        // Dragging moves the focus with the mouse; past an edge it keeps going.
        Event drag = event;
        while (mouseEvent(drag, evMouseMove | evMouseAuto)) {
            int under = itemAtMouse(drag.mouse.where);
            Point local = makeLocal(drag.mouse.where);
            if (under >= 0)
                focusItem(under);
            else if (local.y < 0)
                focusItem(model_.focused - 1);
            else if (local.y >= size().y)
                focusItem(model_.focused + 1);
        }
        clearEvent(event);
        break;
    }
    case evMouseWheel:
        if (containsMouse(event)) {
            focusItem(model_.focused + event.mouse.wheel * (numCols > 1 ? model_.rows : 3));
            clearEvent(event);
        }
        break;
    case evKeyDown:
        if (event.keyDown.keyCode == kbEnter && model_.range > 0) {
            selectItem(model_.focused);
            clearEvent(event);
        } else {
            // moveByKey has already moved the model. Putting the old focus back lets focusItem
            // notice the change, while the scroll position stays as moveByKey left it.
            int before = model_.focused;
            if (model_.moveByKey(event.keyDown.keyCode)) {
                int target = model_.focused;
                model_.focused = before;
                focusItem(target);
                clearEvent(event);
            }
        }
        break;
    case evBroadcast:
        // The null check matters when a bar is absent, since a null infoPtr would equal its null
        // pointer.
        if (event.message.command == cmScrollBarChanged && event.message.infoPtr != nullptr &&
            (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
            if (!syncing_) focusItem(static_cast<ScrollBar*>(event.message.infoPtr)->value);
            clearEvent(event);
        }
        break;
    default:
        break;
    }
}

void ListViewer::changeBounds(const Rect& bounds) {
    View::changeBounds(bounds);
    model_.rows = std::max(size().y, 1);
    // A lower list may have pushed the focused item out of sight; focusing it again scrolls it
    // back. The number of columns does not follow the size.
    model_.focus(model_.focused);
    syncBar();
}

void ListViewer::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    if (flags & (sfFocused | sfSelected | sfActive)) drawView();
}

} // namespace tv
