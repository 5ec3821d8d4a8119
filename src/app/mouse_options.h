// Mouse options (command 109): the double-click interval, tried out on a test line, and
// reversed buttons.
#pragma once

#include "core/context.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

#include <cstdint>

namespace tv {
class Application;
class ScrollBar;
} // namespace tv

namespace kestrova {

// A line of text that swaps between two colours on each double click.
class TDoubleClickArea : public tv::StaticText {
public:
    TDoubleClickArea(const tv::Rect& bounds, std::string text);
    bool Toggled() const { return toggled_; }
    void draw(tv::Canvas& canvas) override;
    void handleEvent(tv::Event& event) override;

private:
    bool toggled_ = false;
};

// Moving the scroll bar changes the application's double-click interval at once; Cancel
// puts back the interval the dialog started with.
class TMouseOptionsDialog : public tv::Dialog {
public:
    explicit TMouseOptionsDialog(tv::Application& app);

    tv::ScrollBar* DoubleClickBar() const { return bar_; }
    std::uint16_t SavedDoubleDelay() const { return savedDoubleDelay_; }
    TDoubleClickArea* TestArea() const { return area_; }

    void handleEvent(tv::Event& event) override;

private:
    tv::Application& app_;
    tv::ScrollBar* bar_ = nullptr;
    TDoubleClickArea* area_ = nullptr;
    std::uint16_t savedDoubleDelay_ = 0;
};

void MouseCommand(Context& context);

} // namespace kestrova
