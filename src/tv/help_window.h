// The help window: one topic of a help file, scrollable, with cross-references to follow.
#pragma once

#include "tv/help_file.h"
#include "tv/scroller.h"
#include "tv/window.h"

namespace tv {

// Shows a laid-out topic; only the visible rows are drawn.
class HelpViewer : public Scroller {
public:
    HelpViewer(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
               const HelpFile& file, std::uint16_t context);

    std::uint16_t context() const { return context_; }
    const HelpLayout& layout() const { return layout_; }
    // The highlighted cross-reference, -1 when the topic has none.
    int selectedRef() const { return selected_; }

    // Shows the topic of another context (the no-help text when it has none).
    void showContext(std::uint16_t context);
    // Tab / Shift-Tab: the next / previous cross-reference, scrolled into view.
    void selectNextRef(bool forwards);
    // Follows the highlighted cross-reference; false when there is none.
    bool followSelected();

    void draw(Canvas& canvas) override;
    // Tab, Shift-Tab, Enter; a click highlights a cross-reference, a double click follows it.
    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;

private:
    void relayout();
    void scrollToRef(int ref);
    int refAt(Point local) const;

    const HelpFile& file_;
    std::uint16_t context_;
    HelpLayout layout_;
    int selected_ = -1;
};

class HelpWindow : public Window {
public:
    // Cyan, titled "Help", zoomable and resizable; help context hcHelpWindow. The default
    // bounds fill most of an 80x23 desktop and are centred on it.
    HelpWindow(HelpFile file, std::uint16_t context);
    HelpWindow(HelpFile file, std::uint16_t context, const Rect& bounds);

    HelpViewer* viewer() const { return viewer_; }
    const HelpFile& file() const { return file_; }

    // Esc, the close icon and cmClose end the window's modal loop (cmCancel); outside a
    // modal loop it closes as any window does.
    void handleEvent(Event& event) override;

private:
    HelpFile file_;
    HelpViewer* viewer_ = nullptr;
};

} // namespace tv
