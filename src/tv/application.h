// The application: owns the terminal, the desktop, the menu bar and the status line,
// and runs the event loop.
#pragma once

#include "tv/command_set.h"
#include "tv/group.h"
#include "tv/history.h"
#include "tv/palette.h"
#include "tv/terminal/terminal.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

class Desktop;
class MenuBar;
class StatusLine;

class Application : public Group {
public:
    explicit Application(Terminal& terminal);
    ~Application() override;

    Terminal& terminal() { return terminal_; }

    // The program's name, as the framework's messages show it.
    std::string name = "This program";

    Desktop* desktop = nullptr;
    MenuBar* menuBar = nullptr;
    StatusLine* statusLine = nullptr;
    // Replace the menu bar / status line (the program builds its own).
    void setMenuBar(std::unique_ptr<MenuBar> bar);
    void setStatusLine(std::unique_ptr<StatusLine> line);

    // Runs the event loop until cmQuit; may be called again afterwards.
    std::uint16_t run();

    // Every modal loop takes its events from here, so an override sees them all.
    // It redraws what changed, updates the status line for the current help context,
    // waits for input, applies the mouse settings, and lets the status line turn its
    // keys into commands before the event is dispatched.
    void getEvent(Event& event) override;
    void putEvent(const Event& event) override;
    void handleEvent(Event& event) override;

    // The terminal's wake descriptor fired (a signal arrived); nothing by default.
    virtual void wakeUp() {}
    // Alt-X while the terminal is too small; by default a cmQuit comes next.
    virtual void quitFromNotice();

    // Colours.
    ColorMode colorMode() const { return colorMode_; }
    void setColorMode(ColorMode mode);
    virtual AppPalette getPalette() const;          // standard palette of the current mode
    Attr mapColor(int paletteIndex) const override; // 1-based

    // Drawing: views call drawView(), which marks the screen for a new frame.
    void invalidate() { dirty_ = true; }
    void redraw(); // composes and presents the frame when needed
    // What the event loop shows before it waits: the status line for the current help
    // context, then redraw().
    void presentFrame();
    const ScreenBuffer& screen() const { return screen_; }

    // The current help context: of the modal view on top (a menu's highlighted item,
    // a dialog's focused control, else the dialog's), 0 when only the desktop is there.
    std::uint16_t currentHelpCtx() const;
    View* modalView() const { return modal_; }
    // A view run from inside an open menu (help on F1) comes in front of it: the menu's
    // boxes step aside until the menu is the modal view again.
    void setModalView(View* view);

    void bell() { terminal_.bell(); }

    // The commands that can be issued now. The window commands start disabled; a selected
    // window enables those it takes. A change is broadcast (cmCommandSetChanged) to every
    // view before the next frame and the next event, so menus and the status line redraw.
    const CommandSet& commandSet() const { return commands_; }
    bool commandEnabled(std::uint16_t command) const { return commands_.enabled(command); }
    void enableCommands(std::span<const std::uint16_t> commands);
    void disableCommands(std::span<const std::uint16_t> commands);

    // Texts entered before, per history number (input lines with a history button).
    HistoryStore history;

    // Mouse settings: double-click interval in ticks of 1/18.2 s, reversed buttons.
    std::uint16_t doubleDelay = 8;
    bool mouseReverse = false;

    // Screen too small (below 80x25): a plain notice is shown instead of the desktop.
    static constexpr int minWidth = 80;
    static constexpr int minHeight = 25;

    Application* asApplication() { return this; }

protected:
    // Layout of the three parts for the given screen size.
    virtual Rect desktopBounds(Point screenSize) const;
    void resizeScreen(Point size);

private:
    Terminal& terminal_;
    ScreenBuffer screen_;
    ColorMode colorMode_;
    mutable AppPalette palette_; // filled on first use, so an overridden getPalette() applies
    bool dirty_ = true;
    View* modal_ = nullptr;
    std::deque<Event> pending_;
    CommandSet commands_;
    CommandSet announced_; // the set as last broadcast
    // Double-click detection.
    Clock::time_point lastClickTime_{};
    Point lastClickWhere_{-1, -1};
    std::uint8_t lastButtons_ = 0;
    bool lastClickValid_ = false;
    // Buttons held now and where the mouse was last seen (for evMouseAuto while held).
    std::uint8_t heldButtons_ = 0;
    Point lastMouseWhere_{0, 0};

    bool tooSmall() const;
    void cookMouse(Event& event);
    void drawTooSmallNotice();
    CursorState focusedCursor() const;
    void broadcastCommandSetChange();
};

// Milliseconds between evMouseAuto events while a mouse button is held down.
inline constexpr int mouseAutoRepeatMs = 50;

// The notice shown on a terminal smaller than the application needs.
std::string tooSmallNotice(std::string_view appName, Point size);

} // namespace tv
