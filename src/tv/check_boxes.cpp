/*
 * Each item owns one bit of the shared cluster value, so items from index 16 up can be neither
 * checked nor toggled.
 */
#include "tv/check_boxes.h"

namespace tv {

CheckBoxes::CheckBoxes(const Rect& bounds, std::vector<std::string> tildeItems)
    : Cluster(bounds, std::move(tildeItems)) {}

bool CheckBoxes::mark(int item) const {
    return item >= 0 && item < 16 && (value & (1u << item)) != 0;
}

void CheckBoxes::press(int item) {
    if (item < 0 || item >= 16) return;
    value = static_cast<std::uint16_t>(value ^ (1u << item));
    drawView();
}

void CheckBoxes::draw(Canvas& canvas) {
    drawBox(canvas, " [ ] ", 'X');
}

} // namespace tv
