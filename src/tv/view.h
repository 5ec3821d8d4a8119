// The base of everything on screen.
#pragma once

#include "tv/commands.h"
#include "tv/event.h"
#include "tv/geometry.h"
#include "tv/palette.h"
#include "tv/screen.h"

#include <cstdint>

namespace tv {

class Group;
class Application;
class TextBase;

// State flags.
enum : std::uint16_t {
    sfVisible = 0x0001,
    sfCursorVis = 0x0002,
    sfCursorIns = 0x0004, // block cursor (overwrite mode)
    sfShadow = 0x0008,
    sfActive = 0x0010,
    sfSelected = 0x0020,
    sfFocused = 0x0040,
    sfDragging = 0x0080,
    sfDisabled = 0x0100,
    sfModal = 0x0200,
    sfDefault = 0x0400,
    sfExposed = 0x0800,
};

// Option flags.
enum : std::uint16_t {
    ofSelectable = 0x0001,
    ofTopSelect = 0x0002,  // selecting it brings it to the front of its owner
    ofFirstClick = 0x0004, // the click that selects it is also handled by it
    ofFramed = 0x0008,
    ofPreProcess = 0x0010,  // sees focused events before the current view
    ofPostProcess = 0x0020, // sees focused events after the current view
    ofBuffered = 0x0040,
    ofTileable = 0x0080,
    ofCenterX = 0x0100,
    ofCenterY = 0x0200,
    ofCentered = ofCenterX | ofCenterY,
    ofValidate = 0x0400,
};

// Grow mode: which edges follow the owner's bottom-right corner when it changes size.
enum : std::uint8_t {
    gfGrowLoX = 0x01,
    gfGrowLoY = 0x02,
    gfGrowHiX = 0x04,
    gfGrowHiY = 0x08,
    gfGrowAll = 0x0F,
    gfGrowRel = 0x10,
};

// Drag mode bits for dragView.
enum : std::uint8_t {
    dmDragMove = 0x01,
    dmDragGrow = 0x02,
    dmLimitLoX = 0x10,
    dmLimitLoY = 0x20,
    dmLimitHiX = 0x40,
    dmLimitHiY = 0x80,
    dmLimitAll = 0xF0,
};

// What a view contributes to its dialog's data block.
enum class DataKind : std::uint8_t { None, Text, Choice };

class View {
public:
    explicit View(const Rect& bounds);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry: origin and size are relative to the owner; they change through the calls below.
    Point origin() const { return origin_; }
    Point size() const { return size_; }
    Rect getBounds() const { return {origin_, origin_ + size_}; }
    Rect getExtent() const { return {0, 0, size_.x, size_.y}; }
    virtual void changeBounds(const Rect& bounds); // setBounds + redraw; groups re-lay children
    void locate(Rect bounds);                      // clamps to sizeLimits, then changeBounds
    void moveTo(int x, int y);
    void growTo(int x, int y);
    virtual void sizeLimits(Point& min, Point& max) const;
    void calcBounds(Rect& bounds, Point delta) const; // new bounds when the owner grew by delta
    Point makeGlobal(Point local) const;
    Point makeLocal(Point global) const;
    bool mouseInView(Point global) const;
    bool containsMouse(const Event& event) const { return mouseInView(event.mouse.where); }

    // State and options.
    std::uint16_t state = sfVisible;
    std::uint16_t options = 0;
    std::uint16_t eventMask = evMouseDown | evKeyDown | evCommand;
    std::uint8_t growMode = 0;
    std::uint8_t dragMode = dmLimitLoY;
    std::uint16_t helpCtx = 0;
    Group* owner() const { return owner_; } // set by the group that inserts it

    bool getState(std::uint16_t flags) const { return (state & flags) == flags; }
    virtual void setState(std::uint16_t flags, bool enable);
    void show() {
        if (!getState(sfVisible)) setState(sfVisible, true);
    }
    void hide() {
        if (getState(sfVisible)) setState(sfVisible, false);
    }
    void select(); // makes it its owner's current view
    bool focus();  // selects it and its owners up to the modal view
    bool isSelectable() const {
        return (options & ofSelectable) && !getState(sfDisabled) && getState(sfVisible);
    }

    // Drawing: draw() paints the whole view onto the canvas; drawView() asks for a new frame.
    virtual void draw(Canvas& canvas);
    void drawView();
    Attr getColor(Role role) const { return mapRole(role); }
    // A role resolves up the owner chain: the nearest window turns it into an index of its
    // palette kind (Gray outside any window), and the application maps the index.
    virtual Attr mapRole(Role role) const;
    virtual Attr mapColor(int index) const; // 1-based; 0x07 outside an application

    // Cursor (shown only in the focused view with sfCursorVis).
    Point cursor;
    void setCursor(int x, int y) { cursor = {x, y}; }
    void showCursor() { setState(sfCursorVis, true); }
    void hideCursor() { setState(sfCursorVis, false); }
    void normalCursor() { setState(sfCursorIns, false); }
    void blockCursor() { setState(sfCursorIns, true); }

    // Events.
    virtual void handleEvent(Event& event);
    static void clearEvent(Event& event) {
        event.what = evNothing;
        event.message.infoPtr = nullptr;
    }
    virtual void getEvent(Event& event); // from the application (so hooks there apply)
    virtual void putEvent(const Event& event);
    // Waits for the next mouse event of the mask during a drag; false once the button is up.
    bool mouseEvent(Event& event, std::uint16_t mask);
    // Moves or resizes the view with the mouse (event is the mouse-down) or the keyboard.
    void dragView(Event& event, std::uint8_t mode, const Rect& limits, Point minSize,
                  Point maxSize);

    // Modal execution and validation.
    virtual std::uint16_t execute(); // modal loop of this view; returns the ending command
    virtual void endModal(std::uint16_t command);
    virtual bool valid(std::uint16_t command);

    // Help.
    virtual std::uint16_t getHelpCtx() const;

    // Whether the application's command set has the command enabled (true outside one).
    bool commandEnabled(std::uint16_t command) const;

    // Data transfer: a view contributes at most one field to its dialog's data block.
    virtual DataKind dataKind() const { return DataKind::None; }
    virtual std::size_t dataTextLimit() const { return 0; } // max length of a text field
    virtual void setTextData(std::string_view) {}
    virtual std::string getTextData() const { return {}; }
    virtual void setChoiceData(std::uint16_t) {}
    virtual std::uint16_t getChoiceData() const { return 0; }

    // The application this view is inserted into (nullptr while not inserted).
    Application* application() const;
    // The top modal view above this one (the view whose modal loop is running).
    View* topView() const;

    // Ends a modal loop with this value (set by endModal).
    std::uint16_t endState = 0;

protected:
    void setBounds(const Rect& bounds); // without redrawing or re-laying children

private:
    friend class Group;
    Point origin_;
    Point size_;
    Group* owner_ = nullptr;
};

// Sends an event straight to receiver; returns the infoPtr the receiver left when it
// cleared the event (so a view can answer "I am here"), nullptr otherwise.
void* message(View* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr);

} // namespace tv
