// The status line: key sets chosen by the current help context, and a hint at the right.
#pragma once

#include "tv/commands.h"
#include "tv/view.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// One key of a set: shown (a tilde text) or hidden (no text). A display-only item has
// key 0 and command 0.
struct StatusItem {
    std::string text; // CP437, hot part between tildes ("~F1~ Help"); empty: hidden
    KeyCode keyCode = kbNoKey;
    std::uint16_t command = 0;

    bool isShown() const { return !text.empty(); }
};

// The key set shown while the current help context lies in min..max.
struct StatusDef {
    std::uint16_t min = 0;
    std::uint16_t max = 0;
    std::vector<StatusItem> items;
};

// Builders, so the key sets read like their tables.
StatusItem statusKey(std::string text, KeyCode key, std::uint16_t command);
StatusItem hiddenKey(KeyCode key, std::uint16_t command);
StatusItem statusText(std::string text); // display only
StatusDef statusDef(std::uint16_t min, std::uint16_t max, std::vector<StatusItem> items);

// ---- Logic (no screen needed) ----

// The first set whose range holds ctx; nullptr for none.
const StatusDef* findStatusDef(const std::vector<StatusDef>& defs, std::uint16_t ctx);
// The item of the set bound to key (shown or hidden, with a command); nullptr for none.
const StatusItem* findStatusKey(const StatusDef& def, KeyCode key);

// Where a shown item sits on the line: its block (blank, text, blank) starts at x.
struct StatusSpan {
    std::size_t item = 0; // index into the set's items
    int x = 0;
    int width = 0;
};
// Blocks of the shown items from column 0, in order.
std::vector<StatusSpan> statusLayout(const StatusDef& def);
// Column where "│ " and the hint begin: just after the last shown item.
int statusHintColumn(const StatusDef& def);
// The shown item whose block holds column x; nullptr for none.
const StatusItem* statusItemAt(const StatusDef& def, int x);

// ---- View ----

class StatusLine : public View {
public:
    StatusLine(const Rect& bounds, std::vector<StatusDef> defs);

    // The text shown at the right for a help context (none by default).
    virtual std::string hint(std::uint16_t ctx);

    // Re-picks the key set from the application's current help context and redraws
    // when the context changed.
    void update();

    // A key of the current set becomes its command event in place; a click on a shown
    // item becomes that item's command. Items with command 0 do nothing.
    void handleEvent(Event& event) override;
    void draw(Canvas& canvas) override;

    // A text shown in place of the hint while work goes on ("Printing..."); empty: none.
    void setNotice(std::string text);
    const std::string& notice() const { return notice_; }

    const std::vector<StatusDef>& defs() const { return defs_; }
    const StatusDef* currentDef() const { return current_; }
    std::uint16_t shownHelpCtx() const { return ctx_; }

private:
    std::vector<StatusDef> defs_;
    const StatusDef* current_ = nullptr;
    std::uint16_t ctx_ = hcNoContext;
    std::string notice_;
};

} // namespace tv
