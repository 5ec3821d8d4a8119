// Histories of the texts typed into input lines, per history number, and the button that
// drops one down (not the results history of the command line).
#include "tv/history.h"

#include "tv/application.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/list_viewer.h"
#include "tv/scroll_bar.h"

#include <algorithm>

namespace tv {

// The check for blanks also catches an empty text, and it comes before lists_[id] so that a blank
// entry does not create a list. Removing an equal text before appending moves a repeated entry to
// the newest place: a, b, c plus a becomes b, c, a. With the default limit of 20, a 21st text
// pushes out the one at the front.
void HistoryStore::add(std::uint8_t id, std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; })) return;
    auto& list = lists_[id];
    list.erase(std::remove(list.begin(), list.end(), text), list.end());
    list.emplace_back(text);
    if (list.size() > maxPerList_)
        list.erase(list.begin(), list.end() - static_cast<long>(maxPerList_));
}

// Looks the list up with find(), so asking for an unknown number creates nothing. The result is a
// reversed copy that later additions do not affect.
std::vector<std::string> HistoryStore::entries(std::uint8_t id) const {
    auto it = lists_.find(id);
    if (it == lists_.end()) return {};
    return {it->second.rbegin(), it->second.rend()};
}

std::size_t HistoryStore::count(std::uint8_t id) const {
    auto it = lists_.find(id);
    return it == lists_.end() ? 0 : it->second.size();
}

// Places the list directly under the line, then pushes it back inside the desktop. A line from
// (10, 20) to (30, 21) with 7 texts needs 9 rows and would end at row 30; on a desktop 23 rows
// high it moves up by 7 to rows 14..23, covering the line. If it is taller than the desktop, the
// top is cut off at 0 while the bottom stays at the desktop's edge.
Rect historyListBounds(const Rect& line, int entries, Point desktopSize) {
    // Frame around the list, one column wider than the line on each side.
    int height = std::clamp(entries, 1, 7) + 2;
    Rect r(line.a.x - 1, line.b.y, line.b.x + 3, line.b.y + height);
    if (r.b.y > desktopSize.y) r.move(0, -(r.b.y - desktopSize.y));
    if (r.a.y < 0) r.a.y = 0;
    if (r.b.x > desktopSize.x) r.move(desktopSize.x - r.b.x, 0);
    if (r.a.x < 0) r.move(-r.a.x, 0);
    return r;
}

namespace {

class HistoryList : public ListViewer {
public:
    HistoryList(const Rect& bounds, ScrollBar* bar, std::vector<std::string> texts)
        : ListViewer(bounds, 1, nullptr, bar), texts_(std::move(texts)) {
        setRange(static_cast<int>(texts_.size()));
    }
    std::string getText(int item, int width) const override {
        const std::string& t = texts_[static_cast<std::size_t>(item)];
        // A negative width would turn into a huge length in the cast, so it is raised to 0 first.
        return t.substr(0, static_cast<std::size_t>(std::max(width, 0)));
    }

private:
    std::vector<std::string> texts_;
};

class HistoryWindow : public Dialog {
public:
    HistoryWindow(const Rect& bounds, std::vector<std::string> texts) : Dialog(bounds, "") {
        flags = wfClose;
        auto* bar = make<ScrollBar>(Rect(size().x - 1, 1, size().x, size().y - 1));
        list = make<HistoryList>(Rect(1, 1, size().x - 1, size().y - 1), bar, std::move(texts));
    }
    HistoryList* list = nullptr;

    void handleEvent(Event& event) override {
        // A click outside the list closes it, as a menu would.
        if (event.what == evMouseDown && !containsMouse(event)) {
            endModal(cmCancel);
            clearEvent(event);
            return;
        }
        // Enter takes the highlighted name; on an empty list it just closes it.
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
            endModal(cmOK);
            clearEvent(event);
            return;
        }
        Dialog::handleEvent(event);
        // Checked after the base class has handled the event, whereas the outside click and Enter
        // above are taken before it sees them.
        if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
            endModal(cmOK);
            clearEvent(event);
        }
    }
};

} // namespace

// Post-processing lets the button see the Down key after the focused input line has left it
// unhandled. The broadcast bit is needed to receive cmRecordHistory.
HistoryButton::HistoryButton(const Rect& bounds, InputLine* linkLine, std::uint8_t id)
    : View(bounds), link(linkLine), historyId(id) {
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

HistoryStore* HistoryButton::store() const {
    Application* app = application();
    return app != nullptr ? &app->history : nullptr;
}

void HistoryButton::draw(Canvas& canvas) {
    Attr sides = getColor(Role::HistorySides);
    Attr arrow = getColor(Role::HistoryArrow);
    canvas.fill(getExtent(), ' ', sides);
    canvas.put(0, 0, 0xDE, sides);
    if (size().x > 1) canvas.put(1, 0, 0x19, arrow);
    if (size().x > 2) canvas.put(2, 0, 0xDD, sides);
}

// Runs the list as a modal view and copies the choice into the input line. It gives up, returning
// false, if there is no application, desktop or line, or if the line does not accept the focus.
bool HistoryButton::dropDown() {
    HistoryStore* histories = store();
    Application* app = application();
    if (histories == nullptr || app == nullptr || app->desktop == nullptr || link == nullptr)
        return false;
    std::vector<std::string> texts = histories->entries(historyId);
    if (link->focus() == false) return false;
    Desktop* desk = app->desktop;
    // Both corners go from the line's own coordinates through global ones to the desktop's,
    // because the line may sit inside a dialog placed anywhere.
    Rect line(desk->makeLocal(link->makeGlobal({0, 0})),
              desk->makeLocal(link->makeGlobal(link->size())));
    Rect bounds = historyListBounds(line, static_cast<int>(texts.size()), desk->size());
    auto window = std::make_unique<HistoryWindow>(bounds, texts);
    // The dialog's help context stays in force while the list is down.
    View* top = link->topView();
    window->helpCtx = top != nullptr ? top->getHelpCtx() : link->getHelpCtx();
    window->list->helpCtx = window->helpCtx;
    std::uint16_t result = desk->execView(window.get());
    // Enter ends the list with cmOK even when it is empty, so the texts must be checked before one
    // is indexed. The focused item indexes texts directly, as the window received a copy in the
    // same order.
    bool chosen = result == cmOK && !texts.empty();
    if (chosen) {
        link->setText(texts[static_cast<std::size_t>(window->list->focused())]);
        link->drawView();
    }
    // The window is owned by the unique_ptr here, so it must leave its owner's list before it is
    // destroyed at the end of the function.
    if (window->owner() != nullptr) window->owner()->remove(window.get());
    link->focus();
    return chosen;
}

void HistoryButton::handleEvent(Event& event) {
    View::handleEvent(event);
    const bool clicked = event.what == evMouseDown && containsMouse(event);
    const bool downInLink = event.what == evKeyDown && event.keyDown.keyCode == kbDown &&
                            link != nullptr && link->getState(sfFocused);
    if (clicked || downInLink) {
        dropDown();
        // The event is consumed whether or not a text was chosen. The broadcast below is left
        // uncleared, so that the history buttons of other lines can record theirs too.
        clearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmRecordHistory &&
               link != nullptr) {
        if (HistoryStore* histories = store()) histories->add(historyId, link->text());
    }
}

} // namespace tv
