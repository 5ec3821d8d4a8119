#include "assessments/bodycomp/female_tape.h"

#include "assessments/assessment_sequence.h"
#include "assessments/bodycomp/body_fat_results.h"
#include "assessments/norms.h"
#include "core/commands.h"
#include "core/program_state.h"
#include "core/subject_data.h"
#include "core/units.h"

#include <array>
#include <cmath>
#include <string_view>

namespace kestrova {

namespace {

// A girth's constant is slope * m + intercept for m in [low, high].
struct GirthLine {
    double low;
    double high;
    double slope;
    double intercept;
};

constexpr std::array<GirthLine, 3> kGirthLines{{
    {20, 40, 1.33685, 0.00006}, // abdomen
    {14, 34, 2.0801, 0.01221},  // right thigh
    {6, 20, 4.3105, -0.0008},   // right forearm
}};

constexpr std::array<std::string_view, 2> kActivityItems{"~N~ot Athletic", "~A~Thletic"};

struct FemaleLabels {
    ControlData thigh;
    ControlData forearm;
    ControlData activity;
    ControlData abdomen;
};

constexpr std::array<ControlData, 10> FemaleControls(const FemaleLabels& labels) {
    return {
        PlaceInputLine({10, 6, 18, 7}, 6, true), // thigh
        labels.thigh,
        PlaceInputLine({10, 9, 18, 10}, 6, true), // forearm
        labels.forearm,
        PlaceRadioButtons({33, 6, 51, 8}, kActivityItems, hcUserInformation),
        labels.activity,
        PlaceButton({15, 12, 25, 14}, "~O~K", ButtonAction::Ok, true),
        PlaceButton({28, 12, 38, 14}, "Cancel", ButtonAction::Cancel, false),
        PlaceInputLine({10, 3, 18, 4}, 6, true), // abdomen, holds the focus
        labels.abdomen,
    };
}

constexpr auto kEnglishControls = FemaleControls({
    PlaceLabel({2, 5, 37, 6}, "Right Thigh (in inches)"),
    PlaceLabel({2, 8, 37, 9}, "Right Forearm (in inches)"),
    PlaceLabel({33, 5, 48, 6}, "Activity Level"),
    PlaceLabel({2, 2, 39, 3}, "Abdomen (in inches)"),
});
constexpr auto kMetricControls = FemaleControls({
    PlaceLabel({2, 5, 32, 6}, "Right Thigh (in centimeters)"),
    PlaceLabel({2, 8, 33, 9}, "Right Forearm (in centimeters)"),
    PlaceLabel({33, 5, 51, 6}, "Activity Level"),
    PlaceLabel({2, 2, 33, 3}, "Abdomen (in centimeters)"),
});

constexpr std::string_view kTitle = "Female Measurements";
constexpr Bounds kBounds{20, 4, 75, 19};

} // namespace

constinit const DialogData kFemaleEnglishDialog{kTitle, kBounds, hcFemaleMeasurements,
                                                kEnglishControls};
constinit const DialogData kFemaleMetricDialog{kTitle, kBounds, hcFemaleMeasurements,
                                               kMetricControls};

constinit const AssessmentTexts kFemaleEnglishTexts{
    .checksUserInfo = false, // the tape-measure command checks before it picks
    .equipment = nullptr,
    .entry = kFemaleEnglishDialog,
    .normResults = nullptr,
};
constinit const AssessmentTexts kFemaleMetricTexts{
    .checksUserInfo = false,
    .equipment = nullptr,
    .entry = kFemaleMetricDialog,
    .normResults = nullptr,
};

const AssessmentTexts& FemaleTexts(std::uint8_t metric) {
    return IsMetric(metric) ? kFemaleMetricTexts : kFemaleEnglishTexts;
}

double FemaleConstant(double girthInches, FemaleGirth girth) {
    const GirthLine& line = kGirthLines[static_cast<std::size_t>(girth)];
    double m = std::ceil(4 * girthInches) / 4; // up to the next quarter inch
    if (!(m >= line.low)) m = line.low;
    if (m > line.high) m = line.high;
    return std::floor((line.slope * m + line.intercept) * 100 + 0.5) / 100;
}

double FemaleConstantD(std::uint16_t activityChoice, double age) {
    const bool older = age > 35;
    if (activityChoice == 1) return older ? 21.4 : 22.6;
    return older ? 18.4 : 19.6;
}

FemaleTapeResult EstimateFemaleBodyFat(double abdomen, double thigh, double forearm,
                                       std::uint16_t activityChoice, double age,
                                       double bodyWeight) {
    FemaleTapeResult r;
    r.constantA = FemaleConstant(abdomen, FemaleGirth::Abdomen);
    r.constantB = FemaleConstant(thigh, FemaleGirth::Thigh);
    r.constantC = FemaleConstant(forearm, FemaleGirth::Forearm);
    r.constantD = FemaleConstantD(activityChoice, age);
    r.bodyFatPercent = r.constantA + r.constantB - r.constantC - r.constantD;
    r.fatWeight = r.bodyFatPercent / 100 * bodyWeight;
    r.leanWeight = bodyWeight - r.fatWeight;
    return r;
}

void ApplyFemaleTapeEstimate(TSubjectData& s) {
    if (IsMetric(s.Metric)) {
        s.FemaleAbdomen *= kInchesPerCentimeter;
        s.FemaleThigh *= kInchesPerCentimeter;
        s.FemaleForearm *= kInchesPerCentimeter;
    }
    if (s.BodyWeight > 0) {
        const FemaleTapeResult r =
            EstimateFemaleBodyFat(s.FemaleAbdomen, s.FemaleThigh, s.FemaleForearm,
                                  s.FemaleActivityChoice, s.Age, s.BodyWeight);
        s.FemaleConstantA = r.constantA;
        s.FemaleConstantB = r.constantB;
        s.FemaleConstantC = r.constantC;
        s.FemaleConstantD = r.constantD;
        s.FemaleBodyFatPercent = r.bodyFatPercent;
        s.FemaleFatWeight = r.fatWeight;
        s.FemaleLeanWeight = r.leanWeight;
    }
    ComputeIdealBodyWeight(s, s.FemaleLeanWeight);
}

void FemaleTapeEstimate(Context& context) {
    TSubjectData& s = context.state.subject;
    RunAssessmentSequence(context, {.texts = FemaleTexts,
                                    .fields = {{&s.FemaleThighText, &s.FemaleThigh},
                                               {&s.FemaleForearmText, &s.FemaleForearm},
                                               {.choice = &s.FemaleActivityChoice},
                                               {&s.FemaleAbdomenText, &s.FemaleAbdomen}},
                                    .results =
                                        [](Context& c) {
                                            ShowBodyFatResults(c,
                                                               c.state.subject.FemaleBodyFatPercent,
                                                               c.state.subject.FemaleLeanWeight);
                                        },
                                    .convertCode = &s.BodyFatConvertCode,
                                    .convertOrder = {3, 0, 1}, // abdomen, thigh, forearm
                                    .acceptEntry =
                                        [](Context& c, bool cancelled) {
                                            TSubjectData& subject = c.state.subject;
                                            ApplyFemaleTapeEstimate(subject);
                                            if (subject.FemaleBodyFatPercent < 0)
                                                ShowInvalidBodyFat(c); // Cancel too
                                            if (cancelled) RestoreBodyFatTexts(subject);
                                            return cancelled || subject.FemaleBodyFatPercent >= 0;
                                        }});
}

} // namespace kestrova
