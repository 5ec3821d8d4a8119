#include "reports/results_view.h"

#include "assessments/bodycomp/circumference.h"
#include "assessments/flexibility/shoulder_flexibility.h"
#include "assessments/norms.h"
#include "core/commands.h"
#include "core/context.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "forms/dialog_builder.h"
#include "reports/text_join.h"

#include <array>
#include <string>

namespace kestrova {

namespace {

constexpr std::string_view kNotANumberText = "N/A";

constexpr Bounds kFullScreen{0, 0, 80, 23};

constexpr std::array<ControlData, 1> kPage1Buttons{
    PlaceButton({28, 20, 42, 22}, "~C~ontinue", ButtonAction::Ok, false),
};

constexpr std::array<ControlData, 2> kPage2Buttons{
    PlaceButton({37, 18, 50, 20}, "~N~ext Page", ButtonAction::Ok, false),
    PlaceButton({51, 18, 63, 20}, "~C~ancel", ButtonAction::Cancel, false),
};

// A text that is not a number reads "N/A"; true when it was replaced.
bool ReplaceIfNotNumber(tv::TextBase& text) {
    if (ReadNumber(text.view()).code == 0) return false;
    text.assign(kNotANumberText);
    return true;
}

} // namespace

void ComputeTrainingHeartRate(TSubjectData& s) {
    if (!(s.Age > 0)) return;
    s.TrainingHeartRate = (220 - s.Age - s.HeartRate) * 0.65 + s.HeartRate;
    s.ExerciseHeartRateText = FormatNumber(s.TrainingHeartRate, 4, 2, 6);
}

void PrepareResultDisplayStrings(TSubjectData& s, ResultDisplayStrings& d) {
    if (s.StepTestDone == 1) s.StepTestResultText = FormatNumber(s.StepTestPulse, 15, 2, 5);

    d.StepTestDisplay = s.StepTestResultText.view();
    d.WalkRunDisplay = s.WalkRunText.view();
    d.PushUpDisplay = s.PushUpText.view();
    d.SitUpDisplay = s.SitUpText.view();
    d.SitReachDisplay = s.SitReachText.view();

    // A choice outside 0..2 (a damaged file) leaves its word as it was.
    if (s.ShoulderTestDone == 1) ApplyShoulderRatings(s);
    d.ShouldersDisplay = Joined({"Right Shoulder: ", s.ShoulderRightText.view(),
                                 ", Left Shoulder: ", s.ShoulderLeftText.view()});

    ComputeTrainingHeartRate(s);

    d.UnitsDisplay = IsMetric(s.Metric) ? "Metric" : "English";

    ReplaceIfNotNumber(s.Vo2AbsoluteText);
    ReplaceIfNotNumber(s.Vo2RelativeText);
    if (ReplaceIfNotNumber(s.OneRmResultText)) s.OneRmExerciseName = kNotANumberText;
    ReplaceIfNotNumber(s.VerticalJumpText);
    ReplaceIfNotNumber(s.PowerIndexText);
}

void BuildResultDisplayStrings(Context& context) {
    ComputeBmi(context);
    ComputeWaistHipRatio(context);
    PrepareResultDisplayStrings(context.state.subject, context.state.ResultsDisplay);
}

DialogContent BuildResultsPage1(const TSubjectData& s, const ResultDisplayStrings& d) {
    const bool metric = IsMetric(s.Metric);
    DialogContent page{{"Fitness Test Results", kFullScreen, hcViewResults, kPage1Buttons}, {}};
    auto line = [&page](Bounds bounds, std::string text) {
        page.lines.push_back({bounds, std::move(text)});
    };
    line({2, 2, 60, 3},
         Joined({s.UserName.view(), ", Fitness Test Results from ", s.DateText.view()}));
    line({8, 4, 28, 5}, Joined({"Bodyweight: ", s.BodyWeightText.view()}));
    line({30, 4, 49, 5}, Joined({"Resting Pulse: ", s.HeartRateText.view()}));
    line({51, 4, 78, 5}, Joined({"Training Heart Rate: ", s.ExerciseHeartRateText.view()}));
    line({8, 5, 23, 6}, Joined({"BMI: ", s.BmiText.view()}));
    line({25, 5, 49, 6}, Joined({"Waist/Hip Ratio: ", s.WaistHipRatioText.view()}));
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

DialogContent BuildResultsPage2(const TSubjectData& s) {
    const bool metric = IsMetric(s.Metric);
    DialogContent page{{"Kestrova Results", kFullScreen, hcViewResults, kPage2Buttons}, {}};
    auto line = [&page](Bounds bounds, std::string text) {
        page.lines.push_back({bounds, std::move(text)});
    };
    line({21, 1, 42, 2}, s.UserName.str());
    line({21, 2, 42, 3}, Joined({s.DateText.view(), " Page 2"}));
    line({1, 4, 29, 5}, "Oxygen Consumption:");
    line({5, 5, 26, 6}, "Absolute (ml/kg-min):");
    line({27, 5, 33, 6}, s.Vo2AbsoluteText.str());
    line({5, 6, 25, 7}, "Relative (L/min):");
    line({27, 6, 33, 7}, s.Vo2RelativeText.str());
    if (metric)
        line({1, 8, 32, 9}, "Vertical Jump (centimeters):");
    else
        line({1, 8, 26, 9}, "Vertical Jump (inches):");
    line({34, 8, 40, 9}, s.VerticalJumpText.str());
    line({1, 10, 25, 11}, "Power Index (kg-m/sec):");
    line({27, 10, 33, 11}, s.PowerIndexText.str());
    line({1, 12, 29, 13}, "One Repition Max Estimate:");
    line({5, 13, 15, 14}, "Exercise:");
    line({27, 13, 53, 14}, s.OneRmExerciseName.str());
    line({5, 14, 25, 15}, metric ? "Result (kilograms):" : "Result (pounds):");
    line({27, 14, 33, 15}, s.OneRmResultText.str());
    return page;
}

std::uint16_t ShowResultsPage1(Context& context) {
    return ShowDialog(context,
                          BuildResultsPage1(context.state.subject, context.state.ResultsDisplay));
}

std::uint16_t ShowResultsPage2(Context& context) {
    return ShowDialog(context, BuildResultsPage2(context.state.subject));
}

void ViewResultsCommand(Context& context) {
    BuildResultDisplayStrings(context);
    do {
        ShowResultsPage1(context); // however page 1 closes, page 2 follows
    } while (ShowResultsPage2(context) != tv::cmCancel);
}

} // namespace kestrova
