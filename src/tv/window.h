// Framed windows on the desktop.
#pragma once

#include "tv/group.h"

#include <string>

namespace tv {

// Window flags.
enum : std::uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

inline constexpr int wnNoNumber = 0;

class Window;

// Frame: double lines when its window is active, single when passive; centred title,
// close icon, zoom icon, window number, resize corner.
class Frame : public View {
public:
    explicit Frame(const Rect& bounds);
    void draw(Canvas& canvas) override;
    void handleEvent(Event& event) override; // close icon, zoom icon, title drag, corner drag
    void setState(std::uint16_t flags, bool enable) override;
};

class Window : public Group {
public:
    Window(const Rect& bounds, std::string title, int number);
    ~Window() override; // leaves its owner as a window, so its commands are disabled

    std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    std::string title; // CP437
    int number;
    Rect zoomRect; // bounds before zooming
    WindowPalette paletteKind = WindowPalette::Blue;
    Frame* frame = nullptr;

    Attr mapRole(Role role) const override { return mapColor(paletteIndex(role, paletteKind)); }
    virtual void close(); // asks valid(cmClose), then its owner deletes it
    virtual void zoom();  // own size <-> the whole owner
    bool isZoomed() const;
    // Keyboard move/resize (Ctrl-F5): arrows move, Shift-arrows resize, Enter keeps,
    // Esc restores; help context 1 while it lasts.
    void dragWithKeyboard();

    void handleEvent(Event& event) override; // cmClose, cmZoom, cmResize, cmSelectWindowNum
    // Selected, it enables the window commands its flags allow (next and previous always);
    // deselected, it disables them all.
    void setState(std::uint16_t flags, bool enable) override;
    void sizeLimits(Point& min, Point& max) const override;
    std::uint16_t getHelpCtx() const override;

    // Standard scroll bars along the frame (inserted into the window).
    class ScrollBar* standardScrollBar(bool vertical, bool handleKeyboard);
};

} // namespace tv
