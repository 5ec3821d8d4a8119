#include "tv/menu.h"

#include "tv/commands.h"
#include "tv/group.h"

#include <algorithm>
#include <utility>

namespace tv {

namespace {

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The character after the first tilde (0 when there is none); not case-folded.
char tildeLetter(std::string_view text) {
    const auto pos = text.find('~');
    return (pos == std::string_view::npos || pos + 1 >= text.size()) ? '\0' : text[pos + 1];
}

// Columns of what an item shows at its right: the key text, or ► for a submenu.
int suffixWidth(const MenuItem& item) {
    if (item.isSubmenu()) return 1;
    return static_cast<int>(item.keyText.size());
}

constexpr std::uint8_t chSubmenuMark = 0x10; // ►
constexpr int suffixGap = 3;                 // blanks at least between text and key text

} // namespace

MenuItem menuItem(std::string text, std::string keyText, KeyCode key, std::uint16_t command,
                  std::uint16_t helpCtx) {
    MenuItem item;
    item.text = std::move(text);
    item.keyText = std::move(keyText);
    item.keyCode = key;
    item.command = command;
    item.helpCtx = helpCtx;
    return item;
}

MenuItem menuItem(std::string text, std::uint16_t command, std::uint16_t helpCtx) {
    return menuItem(std::move(text), {}, kbNoKey, command, helpCtx);
}

MenuItem subMenu(std::string text, std::uint16_t helpCtx, MenuList items) {
    MenuItem item;
    item.text = std::move(text);
    item.helpCtx = helpCtx;
    item.submenu = std::move(items);
    return item;
}

MenuItem menuRule() { return MenuItem{}; }

// ---- Layout ----

int menuTitleWidth(const MenuItem& title) { return hotTextWidth(title.text) + 2; }

std::vector<int> menuTitleColumns(const MenuList& titles) {
    std::vector<int> columns;
    columns.reserve(titles.size());
    int x = 1;
    for (const MenuItem& title : titles) {
        columns.push_back(x);
        x += menuTitleWidth(title);
    }
    return columns;
}

int menuTitleAt(const MenuList& titles, int x) {
    const std::vector<int> columns = menuTitleColumns(titles);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (x >= columns[i] && x < columns[i] + menuTitleWidth(titles[i])) return static_cast<int>(i);
    }
    return -1;
}

int menuBoxWidth(const MenuList& items) {
    int content = 2;
    for (const MenuItem& item : items) {
        if (item.isRule()) continue;
        const int suffix = suffixWidth(item);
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
    x = std::max(x, 0);
    y = std::max(y, 0);
    return {x, y, x + width, y + height};
}

// ---- Navigation ----

int firstMenuItem(const MenuList& items) { return nextMenuItem(items, -1, +1); }

int lastMenuItem(const MenuList& items) { return nextMenuItem(items, -1, -1); }

int nextMenuItem(const MenuList& items, int from, int step) {
    const int count = static_cast<int>(items.size());
    if (count == 0 || step == 0) return -1;
    step = step > 0 ? 1 : -1;
    int i = from;
    if (i < 0 || i >= count) i = step > 0 ? count - 1 : 0;
    for (int tries = 0; tries < count; ++tries) {
        i = (i + step + count) % count;
        if (!items[static_cast<std::size_t>(i)].isRule()) return i;
    }
    return -1;
}

int menuItemByHotLetter(const MenuList& items, char letter) {
    if (letter == '\0') return -1;
    const char wanted = asciiUpper(letter);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].isRule()) continue;
        if (asciiUpper(tildeLetter(items[i].text)) == wanted) return static_cast<int>(i);
    }
    return -1;
}

int menuTitleByAltKey(const MenuList& titles, KeyCode key) {
    const char letter = altChar(key);
    return letter == '\0' ? -1 : menuItemByHotLetter(titles, letter);
}

const MenuItem* findMenuShortcut(const MenuList& tree, KeyCode key) {
    if (key == kbNoKey) return nullptr;
    for (const MenuItem& item : tree) {
        if (item.isSubmenu()) {
            if (const MenuItem* found = findMenuShortcut(item.submenu, key)) return found;
        } else if (!item.isRule() && item.keyCode == key) {
            return &item;
        }
    }
    return nullptr;
}

namespace {

bool validIndex(const MenuList& items, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < items.size();
}

} // namespace

const MenuList* menuBoxItems(const MenuList& bar, const MenuCursor& cursor, std::size_t level) {
    if (!validIndex(bar, cursor.title) || level >= cursor.path.size()) return nullptr;
    const MenuList* items = &bar[static_cast<std::size_t>(cursor.title)].submenu;
    for (std::size_t l = 0; l < level; ++l) {
        const int i = cursor.path[l];
        if (!validIndex(*items, i)) return nullptr;
        items = &(*items)[static_cast<std::size_t>(i)].submenu;
    }
    return items->empty() ? nullptr : items;
}

const MenuItem* highlightedMenuItem(const MenuList& bar, const MenuCursor& cursor) {
    if (!validIndex(bar, cursor.title)) return nullptr;
    if (cursor.path.empty()) return &bar[static_cast<std::size_t>(cursor.title)];
    const MenuList* items = menuBoxItems(bar, cursor, cursor.path.size() - 1);
    if (items == nullptr || !validIndex(*items, cursor.path.back())) return nullptr;
    return &(*items)[static_cast<std::size_t>(cursor.path.back())];
}

std::uint16_t menuHelpCtx(const MenuList& bar, const MenuCursor& cursor) {
    if (!validIndex(bar, cursor.title)) return hcNoContext;
    for (std::size_t level = cursor.path.size(); level-- > 0;) {
        const MenuList* items = menuBoxItems(bar, cursor, level);
        if (items == nullptr || !validIndex(*items, cursor.path[level])) continue;
        const MenuItem& item = (*items)[static_cast<std::size_t>(cursor.path[level])];
        if (item.helpCtx != hcNoContext) return item.helpCtx;
    }
    return bar[static_cast<std::size_t>(cursor.title)].helpCtx;
}

MenuCursor openMenuCursor(const MenuList& bar, int title, bool dropDown) {
    MenuCursor cursor;
    if (!validIndex(bar, title)) return cursor;
    cursor.title = title;
    const MenuItem& item = bar[static_cast<std::size_t>(title)];
    if (dropDown && item.isSubmenu()) {
        const int first = firstMenuItem(item.submenu);
        if (first >= 0) cursor.path.push_back(first);
    }
    return cursor;
}

namespace {

// Enter on the highlighted entry: a submenu opens, a command item is chosen.
MenuStep activate(const MenuList& bar, MenuCursor& cursor) {
    const MenuItem* item = highlightedMenuItem(bar, cursor);
    if (item == nullptr) return {MenuStep::Close, 0};
    if (item->isSubmenu()) {
        const int first = firstMenuItem(item->submenu);
        if (first >= 0) cursor.path.push_back(first);
        return {};
    }
    return {MenuStep::Choose, item->command};
}

} // namespace

MenuStep menuKey(const MenuList& bar, MenuCursor& cursor, KeyCode key) {
    if (!validIndex(bar, cursor.title)) return {MenuStep::Close, 0};
    const int titles = static_cast<int>(bar.size());
    const MenuList* box = cursor.path.empty() ? nullptr : menuBoxItems(bar, cursor, cursor.path.size() - 1);

    switch (key) {
    case kbEsc:
        if (cursor.path.empty()) return {MenuStep::Close, 0};
        cursor.path.pop_back();
        return {};
    case kbF10:
        return {MenuStep::Close, 0};
    case kbLeft:
    case kbRight: {
        const int title = (cursor.title + (key == kbRight ? 1 : titles - 1)) % titles;
        cursor = openMenuCursor(bar, title, !cursor.path.empty());
        return {};
    }
    case kbUp:
    case kbDown:
    case kbHome:
    case kbEnd:
        if (box == nullptr) {
            if (key == kbDown) cursor = openMenuCursor(bar, cursor.title, true);
            return {};
        }
        if (key == kbUp) cursor.path.back() = nextMenuItem(*box, cursor.path.back(), -1);
        else if (key == kbDown) cursor.path.back() = nextMenuItem(*box, cursor.path.back(), +1);
        else if (key == kbHome) cursor.path.back() = firstMenuItem(*box);
        else cursor.path.back() = lastMenuItem(*box);
        return {};
    case kbEnter:
        return activate(bar, cursor);
    default:
        break;
    }

    if (const int title = menuTitleByAltKey(bar, key); title >= 0) {
        cursor = openMenuCursor(bar, title, true);
        return {};
    }
    if (const MenuItem* item = findMenuShortcut(bar, key)) return {MenuStep::Choose, item->command};

    const auto ch = static_cast<std::uint8_t>(key & 0xFF);
    if (ch <= ' ') return {};
    const char letter = static_cast<char>(ch);
    if (box == nullptr) {
        if (const int title = menuItemByHotLetter(bar, letter); title >= 0)
            cursor = openMenuCursor(bar, title, true);
        return {};
    }
    if (const int i = menuItemByHotLetter(*box, letter); i >= 0) {
        cursor.path.back() = i;
        return activate(bar, cursor);
    }
    return {};
}

// ---- MenuBox ----

MenuBox::MenuBox(const Rect& bounds, const MenuList& items, int current_)
    : View(bounds), current(current_), items_(&items) {
    state |= sfShadow;
}

int MenuBox::itemAt(Point local) const {
    const int row = local.y - 1;
    if (local.x < 1 || local.x >= size.x - 1 || local.y >= size.y - 1) return -1;
    return validIndex(*items_, row) ? row : -1;
}

void MenuBox::draw(Canvas& canvas) {
    const Attr normal = getColor(Role::MenuNormal);
    const Attr shortcut = getColor(Role::MenuShortcut);
    const Attr selected = getColor(Role::MenuSelected);
    const Attr selectedShortcut = getColor(Role::MenuSelectedShortcut);
    const int w = size.x;
    const int h = size.y;

    auto line = [&](int y, std::uint8_t left, std::uint8_t right) {
        canvas.put(0, y, left, normal);
        for (int x = 1; x < w - 1; ++x) canvas.put(x, y, 0xC4, normal);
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
        const Attr attr = isCurrent ? selected : normal;
        canvas.put(0, y, 0xB3, normal);
        canvas.put(w - 1, y, 0xB3, normal);
        canvas.fill(Rect(1, y, w - 1, y + 1), ' ', attr);
        canvas.hotText(2, y, item.text, attr, isCurrent ? selectedShortcut : shortcut, std::max(0, w - 4));
        if (item.isSubmenu()) {
            canvas.put(w - 3, y, chSubmenuMark, attr);
        } else if (!item.keyText.empty()) {
            canvas.text(w - 2 - static_cast<int>(item.keyText.size()), y, item.keyText, attr);
        }
    }
}

// ---- MenuBar ----

MenuBar::MenuBar(const Rect& bounds, MenuList menus) : View(bounds), menus_(std::move(menus)) {
    options |= ofPreProcess;
    growMode = gfGrowHiX;
}

MenuBar::~MenuBar() = default;

void MenuBar::draw(Canvas& canvas) {
    const Attr normal = getColor(Role::MenuNormal);
    const Attr shortcut = getColor(Role::MenuShortcut);
    const Attr selected = getColor(Role::MenuSelected);
    const Attr selectedShortcut = getColor(Role::MenuSelectedShortcut);

    canvas.fill(getExtent(), ' ', normal);
    const std::vector<int> columns = menuTitleColumns(menus_);
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        const bool isCurrent = cursor_.isOpen() && static_cast<int>(i) == cursor_.title;
        const Attr attr = isCurrent ? selected : normal;
        const int x = columns[i];
        canvas.fill(Rect(x, 0, x + menuTitleWidth(menus_[i]), 1), ' ', attr);
        canvas.hotText(x + 1, 0, menus_[i].text, attr, isCurrent ? selectedShortcut : shortcut);
    }
}

std::uint16_t MenuBar::getHelpCtx() const {
    return cursor_.isOpen() ? menuHelpCtx(menus_, cursor_) : View::getHelpCtx();
}

void MenuBar::handleEvent(Event& event) {
    View::handleEvent(event);
    switch (event.what) {
    case evMouseDown:
        if (mouseInView(event.mouse.where)) {
            const int title = menuTitleAt(menus_, makeLocal(event.mouse.where).x);
            clearEvent(event);
            if (title >= 0) openMenu(title, true);
        }
        break;
    case evKeyDown: {
        const KeyCode key = event.keyDown.keyCode;
        if (key == kbF10) {
            clearEvent(event);
            openMenu(0, false);
        } else if (const int title = menuTitleByAltKey(menus_, key); title >= 0) {
            clearEvent(event);
            openMenu(title, true);
        } else if (const MenuItem* item = findMenuShortcut(menus_, key)) {
            const std::uint16_t command = item->command;
            clearEvent(event);
            if (command != 0) putEvent(Event::command(command));
        }
        break;
    }
    case evCommand:
        if (event.message.command == cmMenu) {
            clearEvent(event);
            openMenu(0, false);
        }
        break;
    default:
        break;
    }
}

std::uint16_t MenuBar::openMenu(int title, bool dropDown) {
    if (owner == nullptr || cursor_.isOpen()) return 0;
    cursor_ = openMenuCursor(menus_, title, dropDown);
    if (!cursor_.isOpen()) return 0;
    const std::uint16_t command = owner->execView(this);
    cursor_ = {};
    closeBoxes();
    drawView();
    if (command != 0) putEvent(Event::command(command));
    return command;
}

std::uint16_t MenuBar::execute() {
    std::uint16_t command = 0;
    bool done = !cursor_.isOpen();
    syncBoxes();
    drawView();
    while (!done) {
        Event event;
        getEvent(event);
        Outcome outcome = Outcome::Stay;
        switch (event.what) {
        case evKeyDown: {
            const MenuStep step = menuKey(menus_, cursor_, event.keyDown.keyCode);
            if (step.kind == MenuStep::Close) outcome = Outcome::Close;
            if (step.kind == MenuStep::Choose) {
                outcome = Outcome::Choose;
                command = step.command;
            }
            break;
        }
        case evMouseDown:
        case evMouseUp:
        case evMouseMove:
        case evMouseAuto:
            outcome = trackMouse(event, command);
            break;
        case evCommand:
            // F10 again closes the menu; an unanswered help request is dropped; any
            // other command (Alt-X, F5 ...) closes the menu and is handled after it.
            if (event.message.command == cmMenu) {
                outcome = Outcome::Close;
            } else if (event.message.command != cmHelp) {
                putEvent(event);
                outcome = Outcome::Close;
            }
            break;
        case evBroadcast:
            putEvent(event);
            outcome = Outcome::Close;
            break;
        default:
            break;
        }
        if (outcome == Outcome::Stay) {
            syncBoxes();
            drawView();
        } else {
            done = true;
        }
    }
    closeBoxes();
    cursor_ = {};
    drawView();
    return command;
}

MenuBar::Outcome MenuBar::trackMouse(const Event& event, std::uint16_t& command) {
    const Point where = event.mouse.where;
    const bool pressing = event.what == evMouseDown || ((event.what == evMouseMove || event.what == evMouseAuto) &&
                                                        event.mouse.buttons != 0);
    const bool releasing = event.what == evMouseUp;

    for (std::size_t level = boxes_.size(); level-- > 0;) {
        MenuBox* box = boxes_[level];
        if (!box->mouseInView(where)) continue;
        const int i = box->itemAt(box->makeLocal(where));
        if (i < 0 || box->items()[static_cast<std::size_t>(i)].isRule()) return Outcome::Stay;
        const MenuItem& item = box->items()[static_cast<std::size_t>(i)];
        if (pressing) {
            cursor_.path.resize(level + 1);
            cursor_.path[level] = i;
            if (item.isSubmenu()) {
                const int first = firstMenuItem(item.submenu);
                if (first >= 0) cursor_.path.push_back(first);
            }
        } else if (releasing && !item.isSubmenu()) {
            command = item.command;
            return Outcome::Choose;
        }
        return Outcome::Stay;
    }

    if (mouseInView(where)) {
        const int title = menuTitleAt(menus_, makeLocal(where).x);
        if (title < 0) return Outcome::Stay;
        if (pressing && (title != cursor_.title || cursor_.path.empty())) {
            cursor_ = openMenuCursor(menus_, title, true);
        } else if (releasing && title == cursor_.title && !menus_[static_cast<std::size_t>(title)].isSubmenu()) {
            command = menus_[static_cast<std::size_t>(title)].command;
            return Outcome::Choose;
        }
        return Outcome::Stay;
    }

    return event.what == evMouseDown ? Outcome::Close : Outcome::Stay;
}

void MenuBar::syncBoxes() {
    if (owner == nullptr) return;
    // Keep the boxes that still show the right list; close the rest.
    std::size_t keep = 0;
    while (keep < boxes_.size() && &boxes_[keep]->items() == menuBoxItems(menus_, cursor_, keep)) ++keep;
    while (boxes_.size() > keep) {
        owner->destroy(boxes_.back());
        boxes_.pop_back();
    }
    for (std::size_t level = 0; level < boxes_.size(); ++level) {
        if (boxes_[level]->current != cursor_.path[level]) {
            boxes_[level]->current = cursor_.path[level];
            boxes_[level]->drawView();
        }
    }
    const std::vector<int> columns = menuTitleColumns(menus_);
    for (std::size_t level = boxes_.size(); level < cursor_.path.size(); ++level) {
        const MenuList* items = menuBoxItems(menus_, cursor_, level);
        if (items == nullptr) break;
        Point anchor;
        if (level == 0) {
            // The items' text lines up under the title's text.
            anchor = {origin.x + columns[static_cast<std::size_t>(cursor_.title)] - 1, origin.y + size.y};
        } else {
            // A submenu opens at the right of its item, its first item on the item's row.
            const MenuBox* parent = boxes_[level - 1];
            anchor = {parent->origin.x + parent->size.x, parent->origin.y + cursor_.path[level - 1]};
        }
        auto* box = new MenuBox(menuBoxRect(*items, anchor, owner->size), *items, cursor_.path[level]);
        owner->insert(box);
        boxes_.push_back(box);
    }
}

void MenuBar::showBoxes(bool show) {
    for (MenuBox* box : boxes_) box->setState(sfVisible, show);
}

void MenuBar::closeBoxes() {
    while (!boxes_.empty()) {
        if (owner != nullptr) owner->destroy(boxes_.back());
        boxes_.pop_back();
    }
}

} // namespace tv
