#include "reports/print_results.h"

#include "assessments/norms.h"
#include "assessments/prepare_results.h"
#include "core/context.h"
#include "core/program_state.h"
#include "forms/error_box.h"
#include "reports/printer.h"
#include "reports/results_view.h"
#include "reports/text_join.h"

namespace kestrova {

std::vector<std::string> BuildResultsReport(const TSubjectData& s, const PreparedResults& p) {
    const ResultDisplayStrings& d = p.display;
    const bool metric = IsMetric(s.Metric);
    std::vector<std::string> lines;
    lines.reserve(58);
    auto add = [&lines](std::initializer_list<std::string_view> parts) {
        lines.push_back(Joined(parts));
    };
    add({});
    add({"                      KESTROVA v4.0.1 RESULTS"});
    add({});
    add({});
    add({s.UserName.view(), ", Kestrova v4.0.1 results from ", s.DateText.view()});
    add({"Bodyweight: ", s.BodyWeightText.view(), "  Resting Pulse: ", s.HeartRateText.view()});
    add({});
    add({"BMI: ", p.bmi.text, "    Waist/Hip Ratio: ", p.waistHipRatio.text,
         "    Measurements in: ", d.UnitsDisplay.view()});
    add({});
    add({"Strength Tests: "});
    add({"  Push-Up Test: ", d.PushUpDisplay.view()});
    add({"  Sit-Up Test: ", d.SitUpDisplay.view()});
    add({metric ? "  Vertical Jump (centimeters): " : "  Vertical Jump (inches): ",
         p.VerticalJumpText.view()});
    add({"  Power Index (kg-m/sec): ", p.PowerIndexText.view()});
    add({"  One Repition Maximum Estimate:"});
    add({"    Exercise: ", p.OneRmExerciseName.view()});
    add({"     ", p.OneRmResultText.view(), metric ? " Kilograms" : " Pounds"});
    add({});
    add({"Endurance: "});
    add({"  Step Test: ", d.StepTestDisplay.view()});
    add({"  Walk/Run: ", d.WalkRunDisplay.view(), metric ? " kilometers" : " miles"});
    add({"  Oxygen Consumption:"});
    add({"     Absolute: ", p.Vo2AbsoluteText.view(), " ml/kg-min"});
    add({"     Relative: ", p.Vo2RelativeText.view(), " L/min"});
    add({});
    add({"Flexibility: "});
    add({"  Sit and Reach: ", d.SitReachDisplay.view(), metric ? " centimeters" : " inches"});
    add({"  Shoulders: ", d.ShouldersDisplay.view()});
    add({});
    add({"Body Fat Estimation: ", s.BodyFatPercentText.view(), "%"});
    add({"Lean Body Weight: ", s.LeanBodyWeightText.view(),
         metric ? " kilograms,  Exercise heart rate: " : " pounds,  Exercise heart rate: ",
         p.ExerciseHeartRateText.view()});
    add({});
    add({metric ? "Circumference Measurements: (centimeters)"
                : "Circumference Measurements: (inches)"});
    add({"  Neck:            ", s.CircNeckText.view()});
    add({"  Right Upper Arm: ", s.CircRightUpperArmText.view()});
    add({"  Left Upper Arm:  ", s.CircLeftUpperArmText.view()});
    add({"  Right Forearm:   ", s.CircRightForearmText.view()});
    add({"  Left Forearm:    ", s.CircLeftForearmText.view()});
    add({"  Chest:           ", s.CircChestText.view()});
    add({"  Waist:           ", s.CircWaistText.view()});
    add({"  Hips:            ", s.CircHipsText.view()});
    add({"  Right Thigh:     ", s.CircRightThighText.view()});
    add({"  Left Thigh:      ", s.CircLeftThighText.view()});
    add({"  Right Calf:      ", s.CircRightCalfText.view()});
    add({"  Left Calf:       ", s.CircLeftCalfText.view()});
    add({});
    add({" "});
    add({" "});
    add({"           Kestrova v4.0.1"});
    add({" "});
    add({" "});
    add({" "});
    for (int i = 0; i < 6; ++i)
        add({});
    return lines;
}

void PrintResultsCommand(Context& context) {
    const PreparedResults prepared = BuildResultDisplayStrings(context);
    ShowResultsPages(context, prepared);
    const TSubjectData& s = context.state.subject;
    if (s.HaveResults != 1) {
        ShowErrorBox(context, kNoResultsToPrint);
        return;
    }
    ShowResultsMessages(context, prepared);
    PrintReport(context, BuildResultsReport(s, prepared));
}

} // namespace kestrova
