// The change texts of a comparison of two results files.
#pragma once

#include "tv/text.h"

namespace kestrova {

// The 28 change texts of a comparison, in the order they are computed.
struct TCompareChanges {
    tv::Text<6> BodyWeightChange;
    tv::Text<6> RestingPulseChange;
    tv::Text<6> PushUpChange;
    tv::Text<6> SitUpChange;
    tv::Text<6> StepTestChange; // file 1 - file 2: a lower pulse is a gain
    tv::Text<6> WalkRunChange;
    tv::Text<6> SitReachChange;
    tv::Text<6> BodyFatChange;
    tv::Text<6> LeanBodyWeightChange;
    tv::Text<6> NeckChange;
    tv::Text<6> RightUpperArmChange;
    tv::Text<6> LeftUpperArmChange;
    tv::Text<6> RightForearmChange;
    tv::Text<6> LeftForearmChange;
    tv::Text<6> ChestChange;
    tv::Text<6> WaistChange;
    tv::Text<6> HipsChange;
    tv::Text<6> RightThighChange;
    tv::Text<6> LeftThighChange;
    tv::Text<6> RightCalfChange;
    tv::Text<6> LeftCalfChange;
    tv::Text<6> BmiChange;
    tv::Text<6> WaistHipRatioChange;
    tv::Text<6> Vo2AbsoluteChange;
    tv::Text<6> Vo2RelativeChange;
    tv::Text<6> OneRmChange;
    tv::Text<6> VerticalJumpChange;
    tv::Text<6> PowerIndexChange;
};

} // namespace kestrova
