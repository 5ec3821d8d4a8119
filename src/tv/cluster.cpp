/*
 * Lays out, draws and drives a set of choices with hot letters. The layout is rebuilt from the
 * items and the view height whenever the cursor, a drawing or a mouse position needs it, so no
 * column positions are kept across a resize. Key and mouse input ends in setCurrent, which only
 * moves the current item, or in choose, which also calls the subclass's press to change the value.
 */
#include "tv/cluster.h"

#include "tv/group.h"
#include "tv/hot_key.h"
#include "tv/markers.h"

#include <utility>

namespace tv {

namespace {

constexpr int boxWidth = 5; // " ( ) " before the text

} // namespace

ClusterLayout::ClusterLayout(const std::vector<std::string>& tildeItems, int aRows)
    : rows(std::max(aRows, 1)) {
    int x = 0;
    for (std::size_t first = 0; first < tildeItems.size();
         first += static_cast<std::size_t>(rows)) {
        columnX.push_back(x);
        int widest = 0;
        for (std::size_t i = first;
             i < std::min(tildeItems.size(), first + static_cast<std::size_t>(rows)); ++i)
            widest = std::max(widest, hotTextWidth(tildeItems[i]));
        // A widest text of 4 cells puts the next column 5 + 4 + 1 = 10 cells further right.
        x += boxWidth + widest + 1;
    }
    // Even an empty cluster gets one column, so columnX has an entry for item 0.
    if (columnX.empty()) columnX.push_back(0);
}

int ClusterLayout::itemAt(Point p, int itemCount) const {
    if (p.x < 0 || p.y < 0 || p.y >= rows) return -1;
    // Only left edges are compared, so a point to the right of the last column's text still
    // belongs to that column.
    int col = 0;
    while (col + 1 < static_cast<int>(columnX.size()) &&
           p.x >= columnX[static_cast<std::size_t>(col) + 1])
        ++col;
    // With 3 rows, column 1 and y 2 give item 5; a cluster of 5 items has nothing there, so the
    // result is -1.
    const int item = col * rows + p.y;
    return item < itemCount ? item : -1;
}

int clusterMove(int current, KeyCode key, int count, int rows) {
    if (count <= 0) return 0;
    rows = std::max(rows, 1);
    // With fewer items than rows, Left and Right wrap over the rows that hold an item.
    const int usedRows = std::min(rows, count);
    switch (key) {
    case kbUp:
        // Adding count first keeps the left side of % from being negative at item 0.
        return (current - 1 + count) % count;
    case kbDown:
        return (current + 1) % count;
    case kbRight:
        // Same row of the next column, else the first column of the next row.
        if (current + rows < count) return current + rows;
        // With 5 items in 2 rows, Right from item 4 gives item 1, and from item 3 gives item 0.
        return (current % rows + 1) % usedRows;
    case kbLeft: {
        if (current - rows >= 0) return current - rows;
        // Last column of the previous row.
        const int row = (current % rows - 1 + usedRows) % usedRows;
        int item = row;
        // With 5 items in 2 rows, Left from item 0 picks row 1 and steps from item 1 to item 3,
        // the last one on that row.
        while (item + rows < count)
            item += rows;
        return item;
    }
    default:
        return current;
    }
}

Cluster::Cluster(const Rect& bounds, std::vector<std::string> tildeItems)
    : View(bounds), items_(std::move(tildeItems)) {
    options |= ofSelectable | ofFirstClick | ofPostProcess;
    state |= sfCursorVis;
    placeCursor();
}

void Cluster::setCurrent(int item) {
    if (item < 0 || item >= itemCount()) return;
    sel_ = item;
    placeCursor();
    drawView();
}

void Cluster::setChoiceData(std::uint16_t v) {
    value = v;
    drawView();
}

void Cluster::placeCursor() {
    if (items_.empty()) return;
    const ClusterLayout l = layout();
    // Offset 2 is the cell between the brackets of the icon, where drawBox puts the mark.
    setCursor(l.column(sel_) + 2, l.row(sel_));
}

void Cluster::choose(int item) {
    setCurrent(item);
    press(item);
    drawView();
}

void Cluster::drawBox(Canvas& canvas, const char* icon, std::uint8_t markChar) {
    const Attr normal = getColor(Role::ClusterNormal);
    const Attr selected = getColor(Role::ClusterSelected);
    const Attr hot = getColor(Role::ClusterShortcut);
    canvas.fill(getExtent(), ' ', normal);
    const ClusterLayout l = layout();
    const bool focused = getState(sfFocused);
    const bool mono = showMarkers(*this);
    for (int i = 0; i < itemCount(); ++i) {
        const int x = l.column(i);
        const int y = l.row(i);
        const Attr attr = focused && i == sel_ ? selected : normal;
        const int width = boxWidth + hotTextWidth(items_[static_cast<std::size_t>(i)]);
        // The highlight covers the icon and the item's own text, not the full column width.
        canvas.fill({x, y, x + width, y + 1}, ' ', attr);
        canvas.text(x, y, icon, attr);
        if (mark(i)) canvas.put(x + 2, y, markChar, attr);
        if (mono && focused && i == sel_) canvas.put(x, y, markerFocusLeft, attr);
        canvas.hotText(x + boxWidth, y, items_[static_cast<std::size_t>(i)], attr, hot);
    }
}

std::uint16_t Cluster::getHelpCtx() const {
    if (helpCtx == hcNoContext || getState(sfDragging)) return View::getHelpCtx();
    return static_cast<std::uint16_t>(helpCtx + sel_);
}

void Cluster::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    if (flags & (sfFocused | sfSelected)) drawView();
}

void Cluster::handleEvent(Event& event) {
    View::handleEvent(event);
    if (getState(sfDisabled) || items_.empty()) return;
    if (event.what == evMouseDown) {
        // Follows the mouse while held; the item under it when released is chosen.
        const ClusterLayout l = layout();
        int item = l.itemAt(makeLocal(event.mouse.where), itemCount());
        if (item >= 0) setCurrent(item);
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
            item = l.itemAt(makeLocal(event.mouse.where), itemCount());
            if (item >= 0) setCurrent(item);
        }
        // Dragging has only moved the current item; press runs just for a release over an item. A
        // release elsewhere leaves the value alone and the last item passed current.
        item = l.itemAt(makeLocal(event.mouse.where), itemCount());
        if (item >= 0) choose(item);
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;

    const bool focused = getState(sfFocused);
    const KeyCode key = event.keyDown.keyCode;
    if (focused && (key == kbUp || key == kbDown || key == kbLeft || key == kbRight)) {
        const int next = clusterMove(sel_, key, itemCount(), std::max(size().y, 1));
        if (pressOnMove())
            choose(next);
        else
            setCurrent(next);
        clearEvent(event);
        return;
    }
    if (focused && key == kbSpace) {
        choose(sel_);
        clearEvent(event);
        return;
    }
    // The first item whose hot letter matches wins, so a later item with the same letter is not
    // reached by it.
    for (int i = 0; i < itemCount(); ++i) {
        if (matchesHotKey(event.keyDown, hotLetter(items_[static_cast<std::size_t>(i)]), focused)) {
            if (!focused) focus();
            choose(i);
            clearEvent(event);
            return;
        }
    }
}

} // namespace tv
