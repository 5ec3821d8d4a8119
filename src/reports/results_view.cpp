#include "reports/results_view.h"

#include "assessments/norms.h"
#include "core/commands.h"
#include "core/context.h"
#include "core/program_state.h"
#include "forms/dialog_builder.h"
#include "reports/text_join.h"
#include "tv/msgbox.h"

#include <array>
#include <string>

namespace kestrova {

namespace {

constexpr Bounds kFullScreen{0, 0, 80, 23};

constexpr std::array<ControlData, 1> kPage1Buttons{
    PlaceButton({28, 20, 42, 22}, "~C~ontinue", ButtonAction::Ok, false),
};

constexpr std::array<ControlData, 2> kPage2Buttons{
    PlaceButton({37, 18, 50, 20}, "~N~ext Page", ButtonAction::Ok, false),
    PlaceButton({51, 18, 63, 20}, "~C~ancel", ButtonAction::Cancel, false),
};

} // namespace

PreparedResults BuildResultDisplayStrings(Context& context) {
    TSubjectData& s = context.state.subject;
    PreparedResults prepared = PrepareResults(s);
    ShowResultsMessages(context, prepared);
    StorePreparedResults(prepared, s);
    context.state.ResultsDisplay = prepared.display;
    return prepared;
}

void ShowResultsMessages(Context& context, const PreparedResults& prepared) {
    for (std::string_view message : prepared.messages)
        tv::messageBoxWithBell(context.app, message, tv::mfError | tv::mfOKButton);
}

DialogContent BuildResultsPage1(const TSubjectData& s, const PreparedResults& p) {
    const ResultDisplayStrings& d = p.display;
    const bool metric = IsMetric(s.Metric);
    DialogContent page{{"Fitness Test Results", kFullScreen, hcViewResults, kPage1Buttons}, {}};
    auto line = [&page](Bounds bounds, std::string text) {
        page.lines.push_back({bounds, std::move(text)});
    };
    line({2, 2, 60, 3},
         Joined({s.UserName.view(), ", Fitness Test Results from ", s.DateText.view()}));
    line({8, 4, 28, 5}, Joined({"Bodyweight: ", s.BodyWeightText.view()}));
    line({30, 4, 49, 5}, Joined({"Resting Pulse: ", s.HeartRateText.view()}));
    line({51, 4, 78, 5}, Joined({"Training Heart Rate: ", p.ExerciseHeartRateText.view()}));
    line({8, 5, 23, 6}, Joined({"BMI: ", p.bmi.text}));
    line({25, 5, 49, 6}, Joined({"Waist/Hip Ratio: ", p.waistHipRatio.text}));
    line({51, 5, 78, 6}, Joined({"Measurements in: ", d.UnitsDisplay.view()}));
    line({26, 6, 41, 7}, "Strength Tests:");
    line({8, 7, 28, 8}, Joined({"Push-Up Test: ", d.PushUpDisplay.view()}));
    line({48, 7, 68, 8}, Joined({"Sit-Up Test: ", d.SitUpDisplay.view()}));
    line({26, 9, 47, 10}, "Cardiovascular Tests:");
    line({8, 10, 40, 11}, Joined({"Step Test Result: ", d.StepTestDisplay.view()}));
    line({48, 10, 75, 11}, Joined({metric ? "Walk/Run (in kilometers): " : "Walk/Run (in miles): ",
                                   d.WalkRunDisplay.view()}));
    line({26, 12, 44, 13}, "Flexibility Tests:");
    if (metric)
        line({8, 13, 50, 14},
             Joined({"Sit and Reach (in centimeters): ", d.SitReachDisplay.view()}));
    else
        line({8, 13, 40, 14}, Joined({"Sit and Reach (in inches): ", d.SitReachDisplay.view()}));
    line({8, 14, 70, 15}, Joined({"Shoulders: ", d.ShouldersDisplay.view()}));
    line({26, 16, 46, 17}, "Body Fat Estimation:");
    line({41, 17, 65, 18}, Joined({"Lean Body Weight: ", s.LeanBodyWeightText.view()}));
    line({8, 17, 40, 18}, Joined({"Body Fat % = ", s.BodyFatPercentText.view()}));
    line({20, 18, 55, 19}, Joined({"Ideal Bodyweight (at ", s.IdealBodyFatText.view(),
                                   "%): ", s.IdealBodyWeightText.view()}));
    return page;
}

DialogContent BuildResultsPage2(const TSubjectData& s, const PreparedResults& p) {
    const bool metric = IsMetric(s.Metric);
    DialogContent page{{"Kestrova Results", kFullScreen, hcViewResults, kPage2Buttons}, {}};
    auto line = [&page](Bounds bounds, std::string text) {
        page.lines.push_back({bounds, std::move(text)});
    };
    line({21, 1, 42, 2}, s.UserName.str());
    line({21, 2, 42, 3}, Joined({s.DateText.view(), " Page 2"}));
    line({1, 4, 29, 5}, "Oxygen Consumption:");
    line({5, 5, 26, 6}, "Absolute (ml/kg-min):");
    line({27, 5, 33, 6}, p.Vo2AbsoluteText.str());
    line({5, 6, 25, 7}, "Relative (L/min):");
    line({27, 6, 33, 7}, p.Vo2RelativeText.str());
    if (metric)
        line({1, 8, 32, 9}, "Vertical Jump (centimeters):");
    else
        line({1, 8, 26, 9}, "Vertical Jump (inches):");
    line({34, 8, 40, 9}, p.VerticalJumpText.str());
    line({1, 10, 25, 11}, "Power Index (kg-m/sec):");
    line({27, 10, 33, 11}, p.PowerIndexText.str());
    line({1, 12, 29, 13}, "One Repition Max Estimate:");
    line({5, 13, 15, 14}, "Exercise:");
    line({27, 13, 53, 14}, p.OneRmExerciseName.str());
    line({5, 14, 25, 15}, metric ? "Result (kilograms):" : "Result (pounds):");
    line({27, 14, 33, 15}, p.OneRmResultText.str());
    return page;
}

std::uint16_t ShowResultsPage1(Context& context, const PreparedResults& prepared) {
    return ShowDialog(context, BuildResultsPage1(context.state.subject, prepared));
}

std::uint16_t ShowResultsPage2(Context& context, const PreparedResults& prepared) {
    return ShowDialog(context, BuildResultsPage2(context.state.subject, prepared));
}

void ShowResultsPages(Context& context, const PreparedResults& prepared) {
    do {
        ShowResultsPage1(context, prepared); // however page 1 closes, page 2 follows
    } while (ShowResultsPage2(context, prepared) != tv::cmCancel);
}

void ViewResultsCommand(Context& context) {
    ShowResultsPages(context, BuildResultDisplayStrings(context));
}

} // namespace kestrova
