// Label: a caption with a hot letter that focuses its linked control.
#pragma once

#include "tv/view.h"

#include <string>

namespace tv {

class Label : public View {
public:
    // tildeText is CP437 with the hot letter between tildes ("~N~ame").
    Label(const Rect& bounds, std::string tildeText, View* link);

    const std::string& text() const { return text_; }
    View* link() const { return link_; }
    // True while the linked control has the focus (drawn highlighted).
    bool highlighted() const;

    void draw(Canvas& canvas) override;
    // Click, Alt+hot letter, or the plain letter in the post-process phase: focus the link.
    void handleEvent(Event& event) override;

private:
    bool focusLink();
    std::string text_;
    View* link_;
};

} // namespace tv
