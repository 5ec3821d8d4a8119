// Menus: a tree of items written as data, the menu bar on the top line and its
// drop-down boxes.
#pragma once

#include "tv/view.h"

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

    bool isRule() const { return text.empty(); }
    bool isSubmenu() const { return !submenu.empty(); }
};

// Builders, so a menu tree reads like its table.
MenuItem menuItem(std::string text, std::string keyText, KeyCode key, std::uint16_t command,
                  std::uint16_t helpCtx);
MenuItem menuItem(std::string text, std::uint16_t command, std::uint16_t helpCtx);
MenuItem subMenu(std::string text, std::uint16_t helpCtx, MenuList items);
MenuItem menuRule();

// ---- Layout (no screen needed) ----

// Column of each title's block on the bar (blank, title, blank), the first at column 1.
std::vector<int> menuTitleColumns(const MenuList& titles);
// Width of a title's block: the title and one blank each side.
int menuTitleWidth(const MenuItem& title);
// Index of the title whose block holds column x of the bar; -1 for none.
int menuTitleAt(const MenuList& titles, int x);
// Width of a drop-down box, frame included: each item is " text   keytext " (or ► for a
// submenu) between the frame's sides.
int menuBoxWidth(const MenuList& items);
// Bounds of a box whose top-left corner would be at anchor, moved left/up as needed so
// it fits inside (0, 0)..limit.
Rect menuBoxRect(const MenuList& items, Point anchor, Point limit);

// ---- Navigation (no screen needed) ----

// First item that is not a rule; -1 when there is none.
int firstMenuItem(const MenuList& items);
int lastMenuItem(const MenuList& items);
// The item step (+1 / -1) away from `from`, skipping rules and wrapping around.
int nextMenuItem(const MenuList& items, int from, int step);
// The item whose hot letter is `letter` (case ignored); -1 for none.
int menuItemByHotLetter(const MenuList& items, char letter);
// The title opened by an Alt+letter key; -1 for none.
int menuTitleByAltKey(const MenuList& titles, KeyCode key);
// The item anywhere in the tree whose shortcut key is `key`; nullptr for none.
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
// title on the bare bar), a shortcut key chooses its item, F10 closes.
MenuStep menuKey(const MenuList& bar, MenuCursor& cursor, KeyCode key);

// ---- Views ----

// A drop-down box; the menu bar opens, moves and closes them.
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

// The bar on the top line. It pre-processes the application's events: F10 or cmMenu opens
// it on the first title, Alt+hot letter drops that title's box down, a shortcut key puts
// its item's command. While open it runs as the modal view, and its help context is the
// highlighted item's. Choosing an item puts that item's command.
class MenuBar : public View {
public:
    MenuBar(const Rect& bounds, MenuList menus);
    ~MenuBar() override;

    const MenuList& menus() const { return menus_; }
    const MenuCursor& cursor() const { return cursor_; }
    // The boxes open right now, outermost first.
    const std::vector<MenuBox*>& openBoxes() const { return boxes_; }
    // Hides the open boxes while a view run from inside the menu is in front of it.
    void showBoxes(bool show);

    void draw(Canvas& canvas) override;
    void handleEvent(Event& event) override;
    std::uint16_t getHelpCtx() const override;

    // Opens the menu on a title and runs it modally; puts the chosen item's command and
    // returns it (0 when the menu was left without a choice).
    std::uint16_t openMenu(int title, bool dropDown);
    // The modal loop of the open menu; returns the chosen command or 0.
    std::uint16_t execute() override;

private:
    enum class Outcome : std::uint8_t { Stay, Close, Choose };
    Outcome trackMouse(const Event& event, std::uint16_t& command);
    void syncBoxes();
    void closeBoxes();

    MenuList menus_;
    MenuCursor cursor_;
    std::vector<MenuBox*> boxes_;
};

} // namespace tv
