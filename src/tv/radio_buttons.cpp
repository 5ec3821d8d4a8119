#include "tv/radio_buttons.h"

namespace tv {

RadioButtons::RadioButtons(const Rect& bounds, std::vector<std::string> tildeItems)
    : Cluster(bounds, std::move(tildeItems)) {}

void RadioButtons::press(int item) {
    value = static_cast<std::uint16_t>(item);
    drawView();
}

void RadioButtons::setChoiceData(std::uint16_t v) {
    Cluster::setChoiceData(v);
    // A value outside the items marks none; the current item stays where it was.
    if (v < itemCount()) setCurrent(v);
}

void RadioButtons::draw(Canvas& canvas) {
    drawBox(canvas, " ( ) ", radioMark);
}

} // namespace tv
