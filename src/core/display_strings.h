// The texts the results view prepares from the subject record, shared with the printed
// results. Rebuilt at every view.
#pragma once

#include "tv/text.h"

namespace kestrova {

struct ResultDisplayStrings {
    tv::Text<15> StepTestDisplay;
    tv::Text<15> WalkRunDisplay;
    tv::Text<15> PushUpDisplay;
    tv::Text<15> SitUpDisplay;
    tv::Text<15> SitReachDisplay;
    tv::Text<45> ShouldersDisplay;
    tv::Text<7> UnitsDisplay;
};

} // namespace kestrova
