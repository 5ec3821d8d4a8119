// A subject with every result recorded, for the tests of the results pages and report.
#pragma once

#include "core/subject_data.h"

#include <cstdint>

namespace kestrova::reporttest {

// Fills a subject with fixed, mutually consistent results. ResetSubject runs first, so a field not
// set here keeps its reset value. Only BodyWeight, Height and Metric depend on the argument: 1
// selects kilograms and centimeters, while another value selects pounds and inches and is still
// stored in Metric.
inline TSubjectData FilledSubject(std::uint8_t metric = 0) {
    TSubjectData s;
    ResetSubject(s);
    s.UserName = "Dana Whitfield";
    s.DateText = "03/07/2026";
    s.BodyWeightText = "150";
    // 150 pounds and 69 inches, or the same in kilograms and centimeters: BMI 22.15.
    s.BodyWeight = metric == 1 ? 68.04 : 150;
    s.Height = metric == 1 ? 175.26 : 69;
    s.HeartRateText = "60";
    s.HeartRate = 60;
    s.Age = 30;
    s.Metric = metric;
    s.BmiText = "22.15";
    // Waist 32 over hips 40, both set below, gives 0.80; the leading space belongs to the text.
    s.WaistHipRatioText = " 0.80";
    s.PushUpText = "35";
    s.SitUpText = "40";
    s.StepTestDone = 1;
    s.StepTestPulse = 95;
    s.WalkRunText = "1.75";
    s.SitReachText = "17";
    s.ShoulderTestDone = 1;
    s.ShoulderRightChoice = 1;
    s.ShoulderLeftChoice = 2;
    s.BodyFatPercentText = "18.20";
    // 150 * (1 - 0.182) = 122.70, and at 15 percent fat 122.70 / 0.85 = 144.35.
    s.LeanBodyWeightText = "122.70";
    s.IdealBodyFatText = "15";
    s.IdealBodyWeightText = "144.35";
    s.Vo2AbsoluteText = "45.12";
    s.Vo2RelativeText = "3.07";
    s.VerticalJumpText = "20.00";
    s.PowerIndexText = "98.76";
    s.OneRmExerciseName = "Bench Press";
    s.OneRmResultText = "185.0";
    s.CircNeckText = "15";
    // Left and right differ by 0.1, so swapped sides show.
    s.CircRightUpperArmText = "13.1";
    s.CircLeftUpperArmText = "13.2";
    s.CircRightForearmText = "11.1";
    s.CircLeftForearmText = "11.2";
    s.CircChestText = "40";
    s.CircWaistText = "32";
    s.CircHipsText = "40";
    s.CircRightThighText = "22.1";
    s.CircLeftThighText = "22.2";
    s.CircRightCalfText = "15.1";
    s.CircLeftCalfText = "15.2";
    return s;
}

} // namespace kestrova::reporttest
