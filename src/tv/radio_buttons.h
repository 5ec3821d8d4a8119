// Radio buttons: " ( ) Text", the chosen item marked with a dot; the data is its index.
#pragma once

#include "tv/cluster.h"

namespace tv {

inline constexpr std::uint8_t radioMark = 0x07; // •

class RadioButtons : public Cluster {
public:
    RadioButtons(const Rect& bounds, std::vector<std::string> tildeItems);

    bool mark(int item) const override { return item == value; }
    void press(int item) override;
    bool pressOnMove() const override { return true; }
    void setChoiceData(std::uint16_t v) override;
    void draw(Canvas& canvas) override;
};

} // namespace tv
