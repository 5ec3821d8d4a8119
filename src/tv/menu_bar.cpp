/*
 * Shows the titles in a row and runs the open menu as a modal loop. handleEvent turns a click, key
 * or command into openMenu, which sets cursor_ and has the owner run the bar; in execute, menuKey
 * and trackMouse change the cursor, and syncBoxes makes the boxes on screen match it. A chosen
 * command is posted after the boxes are gone. An open cursor_ also marks the menu as running, so
 * it must be reset before the bar can open again.
 */
#include "tv/menu_bar.h"

#include "tv/application.h"
#include "tv/commands.h"

#include <utility>

namespace tv {

int menuTitleWidth(const MenuItem& title) {
    // One blank on each side of the text, which draw puts at x + 1.
    return hotTextWidth(title.text) + 2;
}

std::vector<int> menuTitleColumns(const MenuList& titles) {
    std::vector<int> columns;
    columns.reserve(titles.size());
    // Titles touch each other from column 1 on: text widths of 4 and 6 give columns 1 and 7, and a
    // third title would start at 15.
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
        // The right edge is excluded, so a cell belongs to one title at most.
        if (x >= columns[i] && x < columns[i] + menuTitleWidth(titles[i]))
            return static_cast<int>(i);
    }
    return -1;
}

MenuBar::MenuBar(const Rect& bounds, MenuList menus) : View(bounds), menus_(std::move(menus)) {
    options |= ofPreProcess;
    // Needed to receive cmCommandSetChanged, which refreshes the disabled flags of the items.
    eventMask |= evBroadcast;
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
            // The position is read before the event is cleared, and the menu opens last because
            // openMenu returns only when the menu has closed.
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
            // The shortcut posts its command without opening the menu; 0 stands for no command.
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
    case evBroadcast:
        // Left for the other views: the status line redraws too.
        if (event.message.command == cmCommandSetChanged) {
            if (const Application* app = application();
                app != nullptr && updateMenuCommands(menus_, app->commandSet()))
                drawView();
        }
        break;
    default:
        break;
    }
}

std::uint16_t MenuBar::openMenu(int title, bool dropDown) {
    // An open cursor means execute is already running, so a second start is refused.
    if (owner() == nullptr || cursor_.isOpen()) return 0;
    // The cursor must be open before execView, since execute ends at once on a closed one. A title
    // index outside the bar leaves it closed and nothing runs.
    cursor_ = openMenuCursor(menus_, title, dropDown);
    if (!cursor_.isOpen()) return 0;
    const std::uint16_t command = owner()->execView(this);
    cursor_ = {};
    closeBoxes();
    drawView();
    // Posted rather than handled here, so the command is taken up after the modal loop has ended.
    if (command != 0) putEvent(Event::command(command));
    return command;
}

std::uint16_t MenuBar::execute() {
    std::uint16_t command = 0;
    bool done = !cursor_.isOpen();
    // Puts up the first box before any input is awaited; a cursor with an empty path needs none.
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
            // Not handled inside the loop: the broadcast is put back and the menu ends, so that
            // the views, this bar included, can receive it.
            putEvent(event);
            outcome = Outcome::Close;
            break;
        default:
            break;
        }
        if (outcome == Outcome::Stay) {
            // menuKey and trackMouse leave the boxes alone, so the screen follows the cursor only
            // through this call.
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
    // A move counts as pressing only while a button is held, so a hovering pointer does not shift
    // the highlight.
    const bool pressing =
        event.what == evMouseDown ||
        ((event.what == evMouseMove || event.what == evMouseAuto) && event.mouse.buttons != 0);
    const bool releasing = event.what == evMouseUp;

    // Innermost first, so where a submenu's box overlaps its parent the submenu gets the mouse.
    for (std::size_t level = boxes_.size(); level-- > 0;) {
        MenuBox* box = boxes_[level];
        if (!box->mouseInView(where)) continue;
        const int i = box->itemAt(box->makeLocal(where));
        if (i < 0 || box->items()[static_cast<std::size_t>(i)].isRule()) return Outcome::Stay;
        const MenuItem& item = box->items()[static_cast<std::size_t>(i)];
        if (pressing) {
            // Cutting the path here makes syncBoxes close the deeper boxes. A submenu item then
            // adds its own first item, which opens its box while the button is still down.
            cursor_.path.resize(level + 1);
            cursor_.path[level] = i;
            if (item.isSubmenu()) {
                const int first = firstMenuItem(item.submenu);
                if (first >= 0) cursor_.path.push_back(first);
            }
        } else if (releasing && item.canChoose()) {
            // A release on a submenu or a disabled item does not get here and ends in Stay, so the
            // menu remains for the next click.
            command = item.command;
            return Outcome::Choose;
        }
        return Outcome::Stay;
    }

    if (mouseInView(where)) {
        const int title = menuTitleAt(menus_, makeLocal(where).x);
        if (title < 0) return Outcome::Stay;
        // Pressing on the title whose box is already open changes nothing; otherwise the repeated
        // events of a held button would keep resetting the highlight to the first item.
        if (pressing && (title != cursor_.title || cursor_.path.empty())) {
            cursor_ = openMenuCursor(menus_, title, true);
        } else if (releasing && title == cursor_.title &&
                   menus_[static_cast<std::size_t>(title)].canChoose()) {
            command = menus_[static_cast<std::size_t>(title)].command;
            return Outcome::Choose;
        }
        return Outcome::Stay;
    }

    // Only a new press outside closes the menu; dragging or releasing out there leaves it up.
    return event.what == evMouseDown ? Outcome::Close : Outcome::Stay;
}

void MenuBar::syncBoxes() {
    if (owner() == nullptr) return;
    // Keep the boxes that still show the right list; close the rest.
    std::size_t keep = 0;
    // Boxes are matched by the address of their list in menus_, so that tree must stay in place
    // while a box is up. Past the end of the path menuBoxItems returns nullptr, which ends the
    // kept run.
    while (keep < boxes_.size() && &boxes_[keep]->items() == menuBoxItems(menus_, cursor_, keep))
        ++keep;
    // Innermost first, so a parent box outlives the boxes opened from it.
    while (boxes_.size() > keep) {
        owner()->destroy(boxes_.back());
        boxes_.pop_back();
    }
    for (std::size_t level = 0; level < boxes_.size(); ++level) {
        // Each kept box matched a level of the path, so path[level] exists; a redraw is needed
        // only where the highlight moved.
        if (boxes_[level]->current != cursor_.path[level]) {
            boxes_[level]->current = cursor_.path[level];
            boxes_[level]->drawView();
        }
    }
    const std::vector<int> columns = menuTitleColumns(menus_);
    // Missing boxes are made outermost first, because a submenu takes its anchor from the box
    // before it.
    for (std::size_t level = boxes_.size(); level < cursor_.path.size(); ++level) {
        const MenuList* items = menuBoxItems(menus_, cursor_, level);
        if (items == nullptr) break;
        Point anchor;
        if (level == 0) {
            // The items' text lines up under the title's text.
            anchor = {origin().x + columns[static_cast<std::size_t>(cursor_.title)] - 1,
                      origin().y + size().y};
        } else {
            // A submenu opens at the right of its item, its first item on the item's row.
            const MenuBox* parent = boxes_[level - 1];
            anchor = {parent->origin().x + parent->size().x,
                      parent->origin().y + cursor_.path[level - 1]};
        }
        auto* box = owner()->make<MenuBox>(menuBoxRect(*items, anchor, owner()->size()), *items,
                                           cursor_.path[level]);
        boxes_.push_back(box);
    }
}

// boxes_ and the cursor stay as they are, so showing the boxes again brings back the same menu
// position.
void MenuBar::showBoxes(bool show) {
    for (MenuBox* box : boxes_)
        box->setState(sfVisible, show);
}

void MenuBar::closeBoxes() {
    // The owner makes and destroys the boxes; boxes_ only points to them. Calling this again, as
    // openMenu does after execute, finds the list empty and does nothing.
    while (!boxes_.empty()) {
        if (owner() != nullptr) owner()->destroy(boxes_.back());
        boxes_.pop_back();
    }
}

} // namespace tv
