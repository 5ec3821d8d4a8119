// A small program on the framework, driven by the end-to-end tests in a real terminal:
// a menu bar, a status line, a window on the desktop and a dialog with an input line.
// What was entered in the dialog is written to standard output at exit.
//
//   tv_demo            the program
//   tv_demo --measure  writes the bytes (and milliseconds) the terminal backend takes for a
//                      full frame, an unchanged frame and a one-cell change, then exits
#include "tv/application.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/cp437.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/menu_bar.h"
#include "tv/static_text.h"
#include "tv/status_line.h"
#include "tv/terminal/ncurses_terminal.h"
#include "tv/window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace tv;

// The program's own commands: menu items send them and DemoApp::handleEvent answers each one, so a
// new command needs a number of its own and a case there.
constexpr std::uint16_t cmName = 100;
constexpr std::uint16_t cmNotes = 101;
constexpr std::uint16_t cmBeep = 102;
constexpr std::uint16_t cmSuspend = 103;
// Set on both the Name menu item and the dialog it opens, so the status line gives the same hint
// for either.
constexpr std::uint16_t hcName = 1000;

// Holds the program's state as well as its views: main reads the public results once run has
// returned.
class DemoApp : public Application {
public:
    // Everything is placed from the screen size at the start. The right and bottom edges of a Rect
    // lie outside it: on 80 by 25 the menu bar is Rect(0, 0, 80, 1), the top row, and the status
    // line Rect(0, 24, 80, 25), the last one.
    explicit DemoApp(Terminal& terminal) : Application(terminal) {
        const int width = size().x; // never below the minimum size
        const int height = size().y;
        setMenuBar(std::make_unique<MenuBar>(
            Rect(0, 0, width, 1),
            MenuList{
                subMenu("~F~ile", 0,
                        {menuItem("~N~ame...", "Alt-N", kbAltN, cmName, hcName),
                         menuItem("N~o~tes", cmNotes, 0), menuItem("~B~eep", cmBeep, 0),
                         menuItem("~S~uspend", cmSuspend, 0), menuRule(),
                         menuItem("E~x~it", "Alt-X", kbAltX, cmQuit, 0)}),
                subMenu("~W~indow", 0,
                        {menuItem("~Z~oom", "F5", kbF5, cmZoom, 0),
                         menuItem("~N~ext", "F6", kbF6, cmNext, 0),
                         menuItem("~C~lose", "Alt-F3", kbAltF3, cmClose, 0)}),
            }));
        // The entry for hcDragging stands before the one for 0 to 0xFFFF, whose range contains it
        // too; a search from the front would otherwise stop at the general entry. The hidden keys
        // give their commands without taking room on the line.
        setStatusLine(std::make_unique<DemoStatus>(
            Rect(0, height - 1, width, height),
            std::vector<StatusDef>{
                statusDef(hcDragging, hcDragging,
                          {statusText("~\x18\x19\x1a\x1b~ Move"),
                           statusText("~Shift-\x18\x19\x1a\x1b~ Resize"),
                           statusText("~\x11\xd9~ Done"), statusText("~Esc~ Cancel")}),
                statusDef(0, 0xFFFF,
                          {statusKey("~Alt-X~ Exit", kbAltX, cmQuit),
                           statusKey("~F10~ Menu", kbF10, cmMenu), hiddenKey(kbF5, cmZoom),
                           hiddenKey(kbCtrlF5, cmResize), hiddenKey(kbF6, cmNext),
                           hiddenKey(kbShiftF6, cmPrev), hiddenKey(kbAltF3, cmClose)}),
            }));
        // One window is open from the start, so the Notes command begins with number 2.
        openNotes();
    }

    // The framework has the event first, and what it is afterwards decides whether there is
    // anything left to do here. Each command answered below is cleared, so that it is not handled
    // a second time.
    void handleEvent(Event& event) override {
        Application::handleEvent(event);
        if (event.what != evCommand) return;
        switch (event.message.command) {
        case cmName:
            askName();
            clearEvent(event);
            break;
        case cmNotes:
            openNotes();
            clearEvent(event);
            break;
        case cmBeep:
            bell();
            clearEvent(event);
            break;
        case cmSuspend:
            // The console for a moment, then the screen again.
            terminal().suspend();
            // The text has to be flushed before the terminal comes back; left in the buffer it
            // could come out later, in the middle of the drawn screen.
            std::puts("Suspended.");
            std::fflush(stdout);
            terminal().resume();
            // What was on the screen may have been overwritten in the meantime, so everything is
            // drawn again.
            invalidate();
            clearEvent(event);
            break;
        default:
            break;
        }
    }

    std::string entered; // CP437
    // Counts the dialogs left with OK; Cancel does not add to it.
    int dialogsAnswered = 0;

private:
    // Stops at 9, the last number that a single digit can select.
    int notesOpened_ = 0;

    class DemoStatus : public StatusLine {
    public:
        using StatusLine::StatusLine;
        // An empty text means no hint for this context.
        std::string hint(std::uint16_t ctx) override {
            if (ctx == hcName) return "Type a name";
            if (ctx == hcDragging) return "DRAG MODE";
            return {};
        }
    };

    // Each Notes window has the next number (Alt and the digit selects it) and opens
    // a little below and to the right of the one before.
    void openNotes() {
        // The ninth window gets 9; from the tenth on the count stays and the window has no number.
        const int number = notesOpened_ < 9 ? ++notesOpened_ : wnNoNumber;
        // The third window has step 2 and opens at Rect(16, 7, 56, 17). The max keeps the step
        // from falling below 0 for a window without a number.
        const int step = std::max(number - 1, 0);
        auto w = std::make_unique<Window>(
            Rect(10 + 3 * step, 3 + 2 * step, 50 + 3 * step, 13 + 2 * step), "Notes", number);
        w->make<StaticText>(Rect(2, 2, 38, 4),
                            std::string("Notes window: ") + "move me with Ctrl-F5.");
        // The desktop owns the window from here on, and w is empty.
        desktop->insert(std::move(w));
    }

    // Runs the dialog to its end before returning. The dialog belongs to this function, so input,
    // a plain pointer into it, is good until d goes at the closing brace; the text is read before
    // that.
    void askName() {
        auto d = std::make_unique<Dialog>(Rect(0, 0, 44, 9), "Name");
        // The Rect above gives just the size, 44 by 9; the position comes from centering.
        d->options |= ofCentered;
        d->helpCtx = hcName;
        auto* input = d->make<InputLine>(Rect(3, 3, 40, 4), 30);
        // The last accepted name is offered again.
        input->setText(entered);
        d->make<Label>(Rect(2, 2, 12, 3), "~N~ame", input);
        d->make<Button>(Rect(8, 5, 20, 7), "O~K~", cmOK, bfDefault);
        d->make<Button>(Rect(23, 5, 35, 7), "Cancel", cmCancel, bfNormal);
        input->focus();
        // Any other answer leaves both the name and the count as they were.
        if (desktop->execView(d.get()) == cmOK) {
            entered = input->text();
            ++dialogsAnswered;
        }
    }
};

// The total Linux keeps of the bytes this process has passed to write calls, whatever file they
// went to. It grows from the start of the process, so a cost is the difference of two readings.
// Gives -1 if the file or the entry is not there.
long bytesWritten() {
    std::ifstream in("/proc/self/io");
    std::string key;
    long value = 0;
    while (in >> key >> value)
        if (key == "wchar:") return value;
    return -1;
}

// Takes the costs in a block of its own, so that the terminal object is gone before the results
// are printed to the console.
int measure() {
    struct Cost {
        long bytes = 0;
        double ms = 0;
    };
    Cost full, unchanged, oneCell;
    double startMs = 0;
    {
        const auto begin = Clock::now();
        NcursesTerminal terminal;
        startMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        const Point s = terminal.size();
        ScreenBuffer frame(s.x, s.y);
        for (int y = 0; y < s.y; ++y)
            for (int x = 0; x < s.x; ++x)
                frame.at(x, y) = {0xB0, 0x71};
        // The counter is read outside the timed part, so reading /proc does not add to the
        // milliseconds. Where it cannot be read, both readings are -1 and the cost shows as 0.
        auto present = [&](Cost& cost) {
            const long before = bytesWritten();
            const auto start = Clock::now();
            terminal.present(frame, {});
            cost.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            cost.bytes = bytesWritten() - before;
        };
        // The order makes the three cases: the first call meets a new terminal, the second gets
        // the very same frame, and the third differs from it in one cell.
        present(full);
        present(unchanged);
        // The middle of the screen, (40, 12) on 80 by 25, with another character and another
        // attribute than its neighbours.
        frame.at(s.x / 2, s.y / 2) = {'X', 0x1F};
        present(oneCell);
    }
    std::printf("full=%ld unchanged=%ld onecell=%ld\n", full.bytes, unchanged.bytes, oneCell.bytes);
    std::printf("ms start=%.3f full=%.3f unchanged=%.3f onecell=%.3f\n", startMs, full.ms,
                unchanged.ms, oneCell.ms);
    // VmHWM is the most memory the process has had resident so far; where there is no such line,
    // nothing is printed.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) std::printf("peak memory %s\n", line.substr(6).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--measure") == 0) return measure();
    std::puts("TV DEMO");
    // Kept outside the try block, since the program and its terminal end with it and the results
    // are printed afterwards.
    std::string entered;
    int answered = 0;
    try {
        NcursesTerminal terminal;
        DemoApp app(terminal);
        app.run();
        entered = app.entered;
        answered = app.dialogsAnswered;
    } catch (const std::exception& e) {
        // Leaving the try block has already destroyed the terminal object, so the message is not
        // written over a screen in use.
        std::fprintf(stderr, "tv_demo: %s\n", e.what());
        return 1;
    }
    std::puts("TV DEMO");
    // The name is turned from CP437 into UTF-8 for the console. The count tells an empty name
    // accepted with OK, "(1)", from a dialog that was not answered, "(0)".
    std::printf("Entered: %s (%d)\n", toUtf8(entered).c_str(), answered);
    return 0;
}
