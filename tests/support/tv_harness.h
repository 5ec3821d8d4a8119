// Test support for the framework: a headless application, screen reading and snapshots.
#pragma once

#include "tv/application.h"
#include "tv/desktop.h"
#include "tv/terminal/headless_terminal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvtest {

// An application on a headless terminal. Write the script on `term`, then run the
// application (run()) or a dialog (exec()).
struct HeadlessApp {
    explicit HeadlessApp(int width = 80, int height = 25, tv::ColorMode mode = tv::ColorMode::Color)
        : term(width, height, mode), app(std::make_unique<tv::Application>(term)) {}

    tv::HeadlessTerminal term;
    std::unique_ptr<tv::Application> app;

    tv::Desktop& desktop() { return *app->desktop; }
    // Runs view modally on the desktop; returns the command that ended it.
    std::uint16_t exec(tv::View& view) { return app->desktop->execView(&view); }
    // Composes and presents a frame now, and returns it.
    const tv::ScreenBuffer& frame() {
        app->invalidate();
        app->redraw();
        return term.lastFrame();
    }
};

// Row y as UTF-8.
std::string rowText(const tv::ScreenBuffer& screen, int y);
// Where a UTF-8 text first appears (scanning rows top to bottom), in cells.
std::optional<tv::Point> findText(const tv::ScreenBuffer& screen, std::string_view utf8);
inline bool hasText(const tv::ScreenBuffer& screen, std::string_view utf8) {
    return findText(screen, utf8).has_value();
}
// The cells of r as UTF-8 lines joined with '\n'.
std::string snapshot(const tv::ScreenBuffer& screen, const tv::Rect& r);
// Compares the cells of r with a multi-line text (lines separated by '\n'; a leading
// newline is ignored so raw string literals can start on their own line).
::testing::AssertionResult snapshotIs(const tv::ScreenBuffer& screen, const tv::Rect& r,
                                      std::string_view expected);

// A view that logs the events it receives ("name:event") into a shared log.
class RecorderView : public tv::View {
public:
    RecorderView(const tv::Rect& bounds, std::string name, std::vector<std::string>* log,
                 bool selectable = true)
        : tv::View(bounds), name_(std::move(name)), log_(log) {
        if (selectable) options |= tv::ofSelectable;
        eventMask = 0xFFFF;
    }
    void handleEvent(tv::Event& event) override {
        tv::View::handleEvent(event);
        if (event.what == tv::evNothing) return;
        if (log_ != nullptr) log_->push_back(name_ + ":" + tv::describe(event));
        events.push_back(event);
        if (consume && (event.what & consumeMask)) clearEvent(event);
    }
    std::vector<tv::Event> events;
    bool consume = false;
    std::uint16_t consumeMask = 0xFFFF;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

inline tv::Attr attrAt(const tv::ScreenBuffer& screen, tv::Point p) {
    return screen.at(p.x, p.y).attr;
}
inline std::uint8_t charAt(const tv::ScreenBuffer& screen, tv::Point p) {
    return screen.at(p.x, p.y).ch;
}
inline tv::Attr attrAt(const tv::ScreenBuffer& screen, int x, int y) {
    return screen.at(x, y).attr;
}
inline std::uint8_t charAt(const tv::ScreenBuffer& screen, int x, int y) {
    return screen.at(x, y).ch;
}

} // namespace tvtest
