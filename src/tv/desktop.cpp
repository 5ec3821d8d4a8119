#include "tv/desktop.h"

namespace tv {

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void Desktop::drawBackground(Canvas& canvas) {
    canvas.fill(getExtent(), pattern, getColor(Role::Background));
}

void Desktop::handleEvent(Event& event) {
    Group::handleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmNext: {
        // The window at the back comes to the front, so repeated F6 visits every window.
        for (View* v : children())
            if (v != current && v->isSelectable()) {
                if (current == nullptr || !(current->options & ofValidate) ||
                    current->valid(cmReleasedFocus))
                    v->select();
                break;
            }
        clearEvent(event);
        break;
    }
    case cmPrev: {
        // The front window goes to the back; the one behind it becomes current.
        View* front = current;
        if (front != nullptr) {
            const auto& kids = children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                View* v = *it;
                if (v != front && v->isSelectable()) {
                    putInBack(front);
                    v->select();
                    break;
                }
            }
        }
        clearEvent(event);
        break;
    }
    default:
        break;
    }
}

} // namespace tv
