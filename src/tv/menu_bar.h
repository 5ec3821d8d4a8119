// The menu bar on the top line; it opens the drop-down boxes of its titles.
#pragma once

#include "tv/menu.h"
#include "tv/menu_box.h"
#include "tv/view.h"

#include <vector>

namespace tv {

// Column of each title's block on the bar (blank, title, blank), the first at column 1.
std::vector<int> menuTitleColumns(const MenuList& titles);
// Width of a title's block: the title and one blank each side.
int menuTitleWidth(const MenuItem& title);
// Index of the title whose block holds column x of the bar; -1 for none.
int menuTitleAt(const MenuList& titles, int x);

// It pre-processes the application's events: F10 or cmMenu opens it on the first title,
// Alt+hot letter drops that title's box down, a shortcut key puts its item's command.
// While open it runs as the modal view, and its help context is the highlighted item's.
// Choosing an item puts that item's command.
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
