/*
 * Picks a key set by help context, lays its shown items out from the left, and turns a matching
 * key or click into a command event. Drawing and click lookup share statusLayout, so both agree on
 * where an item sits. The current set is a pointer into the view's own list of sets, so changing
 * that list would require picking the set again. The context is read only in update, which has to
 * be called for the line to follow it.
 */
#include "tv/status_line.h"

#include "tv/application.h"

#include <utility>

namespace tv {

namespace {
// Two CP437 bytes, so its size is also its width in columns, as draw assumes.
constexpr std::string_view hintSeparator = "\xB3 "; // │ and a blank
}

StatusItem statusKey(std::string text, KeyCode key, std::uint16_t command) {
    return StatusItem{std::move(text), key, command};
}

StatusItem hiddenKey(KeyCode key, std::uint16_t command) {
    return StatusItem{{}, key, command};
}

StatusItem statusText(std::string text) {
    return StatusItem{std::move(text), kbNoKey, 0};
}

StatusDef statusDef(std::uint16_t min, std::uint16_t max, std::vector<StatusItem> items) {
    return StatusDef{min, max, std::move(items)};
}

// Both ends of a range are inclusive. With overlapping ranges the earlier set wins, so a narrow
// range must stand before a wide one.
const StatusDef* findStatusDef(const std::vector<StatusDef>& defs, std::uint16_t ctx) {
    for (const StatusDef& def : defs) {
        if (ctx >= def.min && ctx <= def.max) return &def;
    }
    return nullptr;
}

const StatusItem* findStatusKey(const StatusDef& def, KeyCode key) {
    // Without this, an event with no key could match an item that has a command but no key.
    if (key == kbNoKey) return nullptr;
    for (const StatusItem& item : def.items) {
        if (item.keyCode == key && item.command != 0) return &item;
    }
    return nullptr;
}

// "~F1~ Help" is 7 columns wide and takes 9 from column 0; "~F10~ Menu" then takes 10 from column
// 9, and the hint starts at 19. Hidden items take no room, but the stored index still counts them.
std::vector<StatusSpan> statusLayout(const StatusDef& def) {
    std::vector<StatusSpan> spans;
    int x = 0;
    for (std::size_t i = 0; i < def.items.size(); ++i) {
        if (!def.items[i].isShown()) continue;
        const int width = hotTextWidth(def.items[i].text) + 2;
        spans.push_back({i, x, width});
        x += width;
    }
    return spans;
}

int statusHintColumn(const StatusDef& def) {
    const std::vector<StatusSpan> spans = statusLayout(def);
    return spans.empty() ? 0 : spans.back().x + spans.back().width;
}

const StatusItem* statusItemAt(const StatusDef& def, int x) {
    for (const StatusSpan& span : statusLayout(def)) {
        // The block includes the blanks on both sides of the text, so a click on those also hits
        // the item.
        if (x >= span.x && x < span.x + span.width) return &def.items[span.item];
    }
    return nullptr;
}

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> defs)
    : View(bounds), defs_(std::move(defs)) {
    // Searches the member, as the parameter has already been moved from.
    current_ = findStatusDef(defs_, ctx_);
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
}

std::string StatusLine::hint(std::uint16_t) {
    return {};
}

void StatusLine::update() {
    const Application* app = application();
    if (app == nullptr) return;
    const std::uint16_t ctx = app->currentHelpCtx();
    if (ctx == ctx_) return;
    ctx_ = ctx;
    current_ = findStatusDef(defs_, ctx_);
    drawView();
}

void StatusLine::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evBroadcast) {
        // Enabling or disabling commands changes which items are dimmed.
        if (event.message.command == cmCommandSetChanged) drawView();
        return;
    }
    if (current_ == nullptr) {
        // Even with no set to show, a click on the line is used up here.
        if (event.what == evMouseDown && mouseInView(event.mouse.where)) clearEvent(event);
        return;
    }
    const StatusItem* item = nullptr;
    if (event.what == evKeyDown) {
        // A key bound to a disabled command stays a key.
        item = findStatusKey(*current_, event.keyDown.keyCode);
        if (item != nullptr && !commandEnabled(item->command)) item = nullptr;
    } else if (event.what == evMouseDown && mouseInView(event.mouse.where)) {
        item = statusItemAt(*current_, makeLocal(event.mouse.where).x);
        if (item == nullptr || item->command == 0 || !commandEnabled(item->command)) {
            clearEvent(event); // the line's own click, nothing to send
            return;
        }
    }
    if (item != nullptr && item->command != 0) {
        const std::uint16_t command = item->command;
        // Replaced rather than cleared, so the event carries on as the command.
        event = Event::command(command);
    }
}

void StatusLine::setNotice(std::string text) {
    if (text == notice_) return;
    notice_ = std::move(text);
    drawView();
}

void StatusLine::draw(Canvas& canvas) {
    const Attr normal = getColor(Role::MenuNormal);
    const Attr shortcut = getColor(Role::MenuShortcut);
    const Attr dimmed = getColor(Role::MenuDisabled);
    canvas.fill(getExtent(), ' ', normal);
    int hintX = 0;
    if (current_ != nullptr) {
        for (const StatusSpan& span : statusLayout(*current_)) {
            const StatusItem& item = current_->items[span.item];
            if (commandEnabled(item.command))
                canvas.hotText(span.x + 1, 0, item.text, normal, shortcut);
            else
                canvas.hotText(span.x + 1, 0, item.text, dimmed, dimmed);
        }
        hintX = statusHintColumn(*current_);
    }
    // A notice hides the hint without losing it: once the notice is emptied, the hint for the
    // current context is drawn again.
    const std::string text = notice_.empty() ? hint(ctx_) : notice_;
    // When the items fill the whole width, the separator and the text are left out.
    if (!text.empty() && hintX < size().x) {
        canvas.text(hintX, 0, hintSeparator, normal);
        canvas.text(hintX + static_cast<int>(hintSeparator.size()), 0, text, normal);
    }
}

} // namespace tv
