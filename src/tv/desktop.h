// The desktop: the shade pattern behind the windows.
#pragma once

#include "tv/group.h"

namespace tv {

class Desktop : public Group {
public:
    explicit Desktop(const Rect& bounds);
    std::uint8_t pattern = 0xB0;             // light shade
    void handleEvent(Event& event) override; // cmNext, cmPrev

protected:
    void drawBackground(Canvas& canvas) override;
};

} // namespace tv
