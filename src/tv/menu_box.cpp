/*
 * Sizes, places and paints a framed list of menu items. menuBoxRect takes its width from
 * menuBoxWidth and its height from the item count, and MenuBox relies on that layout: item i sits
 * on row i + 1, for drawing and hit testing alike. The box holds just a pointer to the item list,
 * so the list must outlive it.
 */
#include "tv/menu_box.h"

#include <algorithm>

namespace tv {

namespace {

// Columns of what an item shows at its right: the key text, or ► for a submenu.
int suffixWidth(const MenuItem& item) {
    if (item.isSubmenu()) return 1;
    return static_cast<int>(item.keyText.size());
}

constexpr std::uint8_t chSubmenuMark = 0x10; // ►
constexpr int suffixGap = 3;                 // blanks at least between text and key text

} // namespace

int menuBoxWidth(const MenuList& items) {
    // The floor for an empty list or one of rules alone, which gives a box 4 columns wide.
    int content = 2;
    for (const MenuItem& item : items) {
        if (item.isRule()) continue;
        const int suffix = suffixWidth(item);
        // Tildes take no column: "~O~pen" with key text "F3" needs 1 + 4 + 3 + 2 + 1 = 11, so the
        // box is 13 wide.
        const int width = 1 + hotTextWidth(item.text) + (suffix > 0 ? suffixGap + suffix : 0) + 1;
        content = std::max(content, width);
    }
    return content + 2;
}

Rect menuBoxRect(const MenuList& items, Point anchor, Point limit) {
    const int width = menuBoxWidth(items);
    const int height = static_cast<int>(items.size()) + 2;
    int x = anchor.x;
    int y = anchor.y;
    if (x + width > limit.x) x = limit.x - width;
    if (y + height > limit.y) y = limit.y - height;
    // Clamping to 0 comes last, so a box larger than the limit starts at 0 and runs over the right
    // or bottom edge.
    x = std::max(x, 0);
    y = std::max(y, 0);
    return {x, y, x + width, y + height};
}

MenuBox::MenuBox(const Rect& bounds, const MenuList& items, int currentItem)
    : View(bounds), current(currentItem), items_(&items) {
    state |= sfShadow;
}

int MenuBox::itemAt(Point local) const {
    const int row = local.y - 1;
    if (local.x < 1 || local.x >= size().x - 1 || local.y >= size().y - 1) return -1;
    // In a box taller than its list, the rows below the last item give -1 too.
    return row >= 0 && static_cast<std::size_t>(row) < items_->size() ? row : -1;
}

void MenuBox::draw(Canvas& canvas) {
    const Attr normal = getColor(Role::MenuNormal);
    const Attr shortcut = getColor(Role::MenuShortcut);
    const Attr selected = getColor(Role::MenuSelected);
    const Attr selectedShortcut = getColor(Role::MenuSelectedShortcut);
    const Attr dimmed = getColor(Role::MenuDisabled);
    const Attr selectedDimmed = getColor(Role::MenuSelectedDisabled);
    const int w = size().x;
    const int h = size().y;

    auto line = [&](int y, std::uint8_t left, std::uint8_t right) {
        canvas.put(0, y, left, normal);
        for (int x = 1; x < w - 1; ++x)
            canvas.put(x, y, 0xC4, normal);
        canvas.put(w - 1, y, right, normal);
    };

    canvas.fill(getExtent(), ' ', normal);
    line(0, 0xDA, 0xBF);
    line(h - 1, 0xC0, 0xD9);
    for (std::size_t i = 0; i < items_->size(); ++i) {
        const int y = static_cast<int>(i) + 1;
        if (y >= h - 1) break;
        const MenuItem& item = (*items_)[i];
        if (item.isRule()) {
            line(y, 0xC3, 0xB4);
            continue;
        }
        const bool isCurrent = static_cast<int>(i) == current;
        Attr attr = isCurrent ? selected : normal;
        Attr hot = isCurrent ? selectedShortcut : shortcut;
        // Both attributes become the same, so a disabled item's hot letter does not stand out.
        if (item.disabled) attr = hot = isCurrent ? selectedDimmed : dimmed;
        canvas.put(0, y, 0xB3, normal);
        canvas.put(w - 1, y, 0xB3, normal);
        canvas.fill(Rect(1, y, w - 1, y + 1), ' ', attr);
        // hotText reads a negative width as unlimited, hence the floor of 0 for a box narrower
        // than 4 columns.
        canvas.hotText(2, y, item.text, attr, hot, std::max(0, w - 4));
        if (item.isSubmenu()) {
            canvas.put(w - 3, y, chSubmenuMark, attr);
        } else if (!item.keyText.empty()) {
            canvas.text(w - 2 - static_cast<int>(item.keyText.size()), y, item.keyText, attr);
        }
    }
}

} // namespace tv
