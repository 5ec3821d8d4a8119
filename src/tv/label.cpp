/*
 * Draws a caption and answers a click or a hot letter by focusing one linked view. The event is
 * cleared only if that view is selectable; otherwise it stays available to other views.
 */
#include "tv/label.h"

#include "tv/group.h"
#include "tv/hot_key.h"
#include "tv/markers.h"

#include <utility>

namespace tv {

Label::Label(const Rect& bounds, std::string tildeText, View* link)
    : View(bounds), text_(std::move(tildeText)), link_(link) {
    options |= ofPostProcess;
}

bool Label::highlighted() const {
    return link_ != nullptr && link_->getState(sfFocused);
}

void Label::draw(Canvas& canvas) {
    const bool light = highlighted();
    const Attr attr = getColor(light ? Role::LabelHighlight : Role::LabelNormal);
    canvas.fill(getExtent(), ' ', attr);
    if (light && showMarkers(*this)) canvas.put(0, 0, markerFocusLeft, attr);
    canvas.hotText(1, 0, text_, attr, getColor(Role::LabelShortcut), size().x - 1);
}

bool Label::focusLink() {
    if (link_ == nullptr || !link_->isSelectable()) return false;
    link_->focus();
    return true;
}

void Label::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evMouseDown) {
        if (focusLink()) clearEvent(event);
    } else if (event.what == evKeyDown) {
        // Outside the post-process phase matchesHotKey is told not to accept the plain letter, so
        // a focused input line can still take it as text.
        const bool plain = owner() != nullptr && owner()->phase == Group::Phase::PostProcess;
        if (matchesHotKey(event.keyDown, hotLetter(text_), plain) && focusLink()) clearEvent(event);
    }
}

} // namespace tv
