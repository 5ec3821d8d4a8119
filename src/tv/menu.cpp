/*
 * Builds and searches the menu tree and works out what a key does to an open menu, without drawing
 * anything. A MenuCursor holds the position as a title index plus one item index per open box;
 * menuKey changes it and returns a MenuStep telling the caller to stay, close or choose a command.
 * Lookups resolve the cursor against the tree on each call, so the two must belong together, and
 * the pointers they return lead into that tree.
 */
#include "tv/menu.h"

#include "tv/commands.h"

#include <utility>

namespace tv {

namespace {

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The character after the first tilde (0 when there is none); not case-folded.
char tildeLetter(std::string_view text) {
    const auto pos = text.find('~');
    return (pos == std::string_view::npos || pos + 1 >= text.size()) ? '\0' : text[pos + 1];
}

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
    // kbNoKey keeps such an item out of findMenuShortcut, which refuses that key.
    return menuItem(std::move(text), {}, kbNoKey, command, helpCtx);
}

MenuItem subMenu(std::string text, std::uint16_t helpCtx, MenuList items) {
    MenuItem item;
    item.text = std::move(text);
    item.helpCtx = helpCtx;
    // A non-empty list is what makes the entry a submenu; with an empty one it would count as a
    // command item with command 0.
    item.submenu = std::move(items);
    return item;
}

MenuItem menuRule() {
    return MenuItem{};
}

bool updateMenuCommands(MenuList& tree, const CommandSet& commands) {
    bool changed = false;
    for (MenuItem& item : tree) {
        if (item.isSubmenu()) {
            // The recursive call stands first so that || cannot skip it once an earlier item has
            // changed.
            changed = updateMenuCommands(item.submenu, commands) || changed;
        } else if (!item.isRule()) {
            const bool disabled = !commands.enabled(item.command);
            changed = changed || disabled != item.disabled;
            item.disabled = disabled;
        }
    }
    return changed;
}

// ---- Navigation ----

int firstMenuItem(const MenuList& items) {
    return nextMenuItem(items, -1, +1);
}

int lastMenuItem(const MenuList& items) {
    return nextMenuItem(items, -1, -1);
}

int nextMenuItem(const MenuList& items, int from, int step) {
    const int count = static_cast<int>(items.size());
    if (count == 0 || step == 0) return -1;
    step = step > 0 ? 1 : -1;
    int i = from;
    // An out-of-range start is placed so that the first step lands on an end: with 4 items, +1
    // starts from 3 and reaches 0, while -1 starts from 0 and reaches 3.
    if (i < 0 || i >= count) i = step > 0 ? count - 1 : 0;
    for (int tries = 0; tries < count; ++tries) {
        // count is added because % keeps the sign of a negative left side. The last try tests a
        // valid start itself, so a lone item is its own neighbour, and a list of rules gives -1.
        i = (i + step + count) % count;
        if (!items[static_cast<std::size_t>(i)].isRule()) return i;
    }
    return -1;
}

int menuItemByHotLetter(const MenuList& items, char letter) {
    // Entries without a tilde yield 0 as their letter, so a 0 here would match them.
    if (letter == '\0') return -1;
    const char wanted = asciiUpper(letter);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A disabled item does not block a later one with the same letter.
        if (items[i].isRule() || items[i].disabled) continue;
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
    // Depth first, in tree order. A disabled item with this key is passed over and the search goes
    // on, so the first enabled match wins.
    for (const MenuItem& item : tree) {
        if (item.isSubmenu()) {
            if (const MenuItem* found = findMenuShortcut(item.submenu, key)) return found;
        } else if (item.canChoose() && item.keyCode == key) {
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

// Walks down from the title: with title 1 and path {2, 0}, level 1 is the submenu of item 2 in
// that title's box. The path entry at level itself is only the highlight and is not followed.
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
    // Innermost box first, so the most specific context wins. Comparing before the decrement lets
    // the unsigned counter stop after level 0.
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
        // A submenu holding nothing but rules stays shut, leaving just the title highlighted.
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
    // The default step is Stay, so Enter on a dimmed item keeps the menu open.
    if (item->disabled) return {};
    return {MenuStep::Choose, item->command};
}

} // namespace

MenuStep menuKey(const MenuList& bar, MenuCursor& cursor, KeyCode key) {
    if (!validIndex(bar, cursor.title)) return {MenuStep::Close, 0};
    const int titles = static_cast<int>(bar.size());
    // Null on the bare bar; testing for an empty path also keeps size() - 1 from wrapping.
    const MenuList* box =
        cursor.path.empty() ? nullptr : menuBoxItems(bar, cursor, cursor.path.size() - 1);

    switch (key) {
    case kbEsc:
        // Esc in a title's own box leaves the title highlighted; the next one closes the menu.
        if (cursor.path.empty()) return {MenuStep::Close, 0};
        cursor.path.pop_back();
        return {};
    case kbF10:
        return {MenuStep::Close, 0};
    case kbLeft:
    case kbRight: {
        // Left adds titles - 1 to keep the sum non-negative: of 3 titles, title 0 goes to (0 + 2)
        // % 3 = 2. The new title drops down if a box was open, however deep the path was.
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
        if (key == kbUp)
            cursor.path.back() = nextMenuItem(*box, cursor.path.back(), -1);
        else if (key == kbDown)
            cursor.path.back() = nextMenuItem(*box, cursor.path.back(), +1);
        else if (key == kbHome)
            cursor.path.back() = firstMenuItem(*box);
        else
            cursor.path.back() = lastMenuItem(*box);
        return {};
    case kbEnter:
        return activate(bar, cursor);
    default:
        break;
    }

    // Alt letters come first, then shortcuts, then plain letters. A shortcut is looked up in the
    // whole tree, so its item need not be in the open box.
    if (const int title = menuTitleByAltKey(bar, key); title >= 0) {
        cursor = openMenuCursor(bar, title, true);
        return {};
    }
    if (const MenuItem* item = findMenuShortcut(bar, key)) return {MenuStep::Choose, item->command};

    const auto ch = static_cast<std::uint8_t>(key & 0xFF);
    // The low byte is taken as the typed character; control codes and the space do nothing here.
    if (ch <= ' ') return {};
    const char letter = static_cast<char>(ch);
    if (box == nullptr) {
        if (const int title = menuItemByHotLetter(bar, letter); title >= 0)
            cursor = openMenuCursor(bar, title, true);
        return {};
    }
    if (const int i = menuItemByHotLetter(*box, letter); i >= 0) {
        // The highlight has to move first because activate works on the highlighted item; the
        // letter of a submenu thus opens it.
        cursor.path.back() = i;
        return activate(bar, cursor);
    }
    return {};
}

} // namespace tv
