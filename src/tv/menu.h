// The menu model: a tree of items written as data, with hot letters, shortcut keys, help
// contexts and their enabled state, and how one key moves through an open menu. The views that show
// it are in menu_bar.h and menu_box.h.
#pragma once

#include "tv/command_set.h"
#include "tv/keys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

struct MenuItem;
using MenuList = std::vector<MenuItem>;

// One entry of a menu: a command item, a submenu, or a rule (empty text).
// A bar title is an item too: its submenu is the drop-down box.
struct MenuItem {
    std::string text;    // CP437, hot letter between tildes ("~S~ave Results")
    std::string keyText; // shown at the right of the item ("F2"); empty for none
    KeyCode keyCode = kbNoKey;
    std::uint16_t command = 0;
    std::uint16_t helpCtx = 0;
    MenuList submenu;
    // A command item whose command is disabled: drawn dimmed, cannot be chosen.
    bool disabled = false;

    bool isRule() const { return text.empty(); }
    bool isSubmenu() const { return !submenu.empty(); }
    bool canChoose() const { return !isRule() && !isSubmenu() && !disabled; }
};

// Builders, so a menu tree reads like its table.
MenuItem menuItem(std::string text, std::string keyText, KeyCode key, std::uint16_t command,
                  std::uint16_t helpCtx);
MenuItem menuItem(std::string text, std::uint16_t command, std::uint16_t helpCtx);
MenuItem subMenu(std::string text, std::uint16_t helpCtx, MenuList items);
MenuItem menuRule();

// Marks each command item of the tree disabled when its command is; returns whether any
// item changed.
bool updateMenuCommands(MenuList& tree, const CommandSet& commands);

// ---- Navigation ----

// First item that is not a rule; -1 when there is none.
int firstMenuItem(const MenuList& items);
int lastMenuItem(const MenuList& items);
// The item step (+1 / -1) away from `from`, skipping rules and wrapping around.
int nextMenuItem(const MenuList& items, int from, int step);
// The item whose hot letter is `letter` (case ignored), disabled items left out; -1 for
// none.
int menuItemByHotLetter(const MenuList& items, char letter);
// The title opened by an Alt+letter key (Alt-Space: the title whose hot letter is the
// system menu's ≡); -1 for none.
int menuTitleByAltKey(const MenuList& titles, KeyCode key);
// The enabled item anywhere in the tree whose shortcut key is `key`; nullptr for none.
const MenuItem* findMenuShortcut(const MenuList& tree, KeyCode key);

// Where an open menu stands: the highlighted bar title and the highlighted item of each
// open box, outermost first (empty while only the title is highlighted).
struct MenuCursor {
    int title = -1; // -1: the menu is closed
    std::vector<int> path;

    bool isOpen() const { return title >= 0; }
    friend bool operator==(const MenuCursor&, const MenuCursor&) = default;
};

// Items of the box open at `level` (0 is the title's box); nullptr when none is open there.
const MenuList* menuBoxItems(const MenuList& bar, const MenuCursor& cursor, std::size_t level);
// The highlighted item of the innermost open box, or the highlighted title.
const MenuItem* highlightedMenuItem(const MenuList& bar, const MenuCursor& cursor);
// Help context while the menu is open: the highlighted item's, else that of the item or
// title it was opened from.
std::uint16_t menuHelpCtx(const MenuList& bar, const MenuCursor& cursor);

// Outcome of one key in an open menu.
struct MenuStep {
    enum Kind : std::uint8_t { Stay, Close, Choose };
    Kind kind = Stay;
    std::uint16_t command = 0; // for Choose
};

// Opens the menu on a title: with its box dropped down, or just highlighted.
MenuCursor openMenuCursor(const MenuList& bar, int title, bool dropDown);
// Applies one key to an open menu: Up/Down/Home/End move (skipping rules, wrapping),
// Left/Right go to the neighbouring title, Enter chooses or opens a submenu, Esc closes one
// level, Alt+letter opens that title, a plain hot letter chooses in the open box (opens a
// title on the bare bar), a shortcut key chooses its item, F10 closes. A disabled item can
// be highlighted but not chosen.
MenuStep menuKey(const MenuList& bar, MenuCursor& cursor, KeyCode key);

} // namespace tv
