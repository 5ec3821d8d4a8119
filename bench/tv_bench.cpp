// Cost of a frame: composing the view tree into the cell buffer and presenting it,
// and of one keystroke from event to presented frame.
#include "tv/application.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/menu_bar.h"
#include "tv/radio_buttons.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/terminal/headless_terminal.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace tv;

// A full screen: menu bar, status line, desktop and a dialog like the user information one.
struct Scene {
    // Declared before app, which is built on it: members are constructed in this order and
    // destroyed in reverse, so the terminal outlives the application.
    HeadlessTerminal term{80, 25};
    Application app{term};
    // Neither pointer owns its view. The dialog belongs to the desktop once inserted, so both are
    // good only while app lives.
    Dialog* dialog = nullptr;
    InputLine* name = nullptr;

    Scene() {
        app.setMenuBar(std::make_unique<MenuBar>(
            Rect(0, 0, 80, 1),
            MenuList{
                subMenu("~\xF0~", 0, {menuItem("~A~bout", 100, 0)}),
                subMenu("Kes~t~rova", 0, {menuItem("~U~ser Information", "Alt-U", kbAltU, 122, 0)}),
                subMenu("~R~esults", 0, {menuItem("~S~ave Results", "F2", kbF2, 116, 0)})}));
        app.setStatusLine(std::make_unique<StatusLine>(
            Rect(0, 24, 80, 25),
            std::vector<StatusDef>{statusDef(0, 0xFFFF,
                                             {statusKey("~F1~ Help", kbF1, cmHelp),
                                              statusKey("~F2~ Save Results", kbF2, 116),
                                              statusKey("~Alt-X~ Quit", kbAltX, cmQuit)})}));
        auto d = std::make_unique<Dialog>(Rect(0, 0, 60, 18), "User Information");
        d->options |= ofCentered;
        d->make<StaticText>(Rect(2, 1, 58, 3),
                            "Enter the subject's details. All numbers use the units chosen below.");
        // The input line is made before its label, because the label takes a pointer to it.
        name = d->make<InputLine>(Rect(15, 4, 45, 5), 25);
        d->make<Label>(Rect(2, 4, 14, 5), "~N~ame", name);
        auto* age = d->make<InputLine>(Rect(15, 6, 22, 7), 3);
        d->make<Label>(Rect(2, 6, 14, 7), "~A~ge", age);
        auto* units = d->make<RadioButtons>(Rect(15, 8, 35, 10),
                                            std::vector<std::string>{"~M~etric", "~E~nglish"});
        d->make<Label>(Rect(2, 8, 14, 9), "~U~nits", units);
        d->make<Button>(Rect(15, 14, 25, 16), "O~K~", cmOK, bfDefault);
        d->make<Button>(Rect(30, 14, 40, 16), "Cancel", cmCancel, bfNormal);
        name->select();
        // Ownership moves to the desktop and d is empty from here on. The dialog object itself
        // does not move, so name still points at its input line.
        dialog = app.desktop->insert(std::move(d));
        // The first frame is drawn here, outside the timed loops.
        app.redraw();
    }
};

void BM_ComposeAndPresentFullFrame(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        // Nothing changes between passes, so the screen is marked stale by hand; otherwise redraw
        // could find nothing to do.
        s.app.invalidate();
        s.app.redraw();
    }
    benchmark::DoNotOptimize(s.term.presentCount());
}
BENCHMARK(BM_ComposeAndPresentFullFrame);

// Half the passes insert and half delete, so the reported time is the mean of the two keystrokes.
void BM_KeystrokeIntoInputLine(benchmark::State& state) {
    Scene s;
    bool type = true;
    for (auto _ : state) {
        // A typed letter, then Backspace, so the text stays short.
        Event e = Event::key(type ? KeyCode{'a'} : kbBack);
        type = !type;
        // The event goes straight to the dialog, so the application's own event dispatch is not
        // part of the time.
        s.dialog->handleEvent(e);
        s.app.redraw();
    }
    benchmark::DoNotOptimize(s.name->text());
}
BENCHMARK(BM_KeystrokeIntoInputLine);

} // namespace
