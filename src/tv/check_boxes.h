// Check boxes: " [ ] Text", X when checked; the data is the bit mask of checked items.
#pragma once

#include "tv/cluster.h"

namespace tv {

class CheckBoxes : public Cluster {
public:
    CheckBoxes(const Rect& bounds, std::vector<std::string> tildeItems);

    bool mark(int item) const override;
    void press(int item) override; // toggles
    void draw(Canvas& canvas) override;
};

} // namespace tv
