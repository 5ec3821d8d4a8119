/*
 * Gathers the fitness tests into one constant table, from which other code can take commands, page
 * lines, printed lines, export columns and norm tables. A row holds plain function pointers and
 * spans over column arrays, so nothing is built until a caller passes a ResultsSource made from a
 * record and its prepared results. The page and print builders then join labels with texts from
 * either source, while the column readers turn those texts into a number, a word or nothing. The
 * lookups and column lists at the end take the rows as an argument and hand back pointers into
 * them. Row order and column order therefore fix the order of the lists made from them.
 */
#include "assessments/assessment_table.h"

#include "assessments/bodycomp/circumference.h"
#include "assessments/bodycomp/male_tape.h"
#include "assessments/bodycomp/skinfold.h"
#include "assessments/endurance/oxygen_consumption.h"
#include "assessments/endurance/step_test.h"
#include "assessments/endurance/walk_run.h"
#include "assessments/flexibility/shoulder_flexibility.h"
#include "assessments/flexibility/sit_and_reach.h"
#include "assessments/norms.h"
#include "assessments/prepare_results.h"
#include "assessments/strength/one_rep_max.h"
#include "assessments/strength/push_up.h"
#include "assessments/strength/sit_up.h"
#include "assessments/strength/vertical_jump.h"
#include "core/commands.h"
#include "core/numbers.h"
#include "core/subject_data.h"
#include "core/text_join.h"

#include <algorithm>
#include <array>

namespace kestrova {

// The result holds references, not copies, so the record and the prepared results must both
// outlive it. The units flag is decided once here, and the builders below test only r.metric and
// not the raw byte.
ResultsSource MakeResultsSource(const TSubjectData& subject, const PreparedResults& prepared) {
    return {subject, prepared, IsMetric(subject.Metric)};
}

// Only lengths, both kinds of distance and weights depend on the unit system: Weight gives "kg" or
// "lb", while Skinfold gives "mm" either way. The views point at string literals and stay valid
// for the whole run.
std::string_view UnitSuffix(Quantity quantity, bool metric) {
    switch (quantity) {
    case Quantity::Count:
    case Quantity::Text:
        return {};
    case Quantity::Pulse:
        return "bpm";
    case Quantity::Length:
        return metric ? "cm" : "in";
    case Quantity::Distance:
        return metric ? "km" : "mi";
    case Quantity::ShortDistance:
        return metric ? "m" : "yd";
    case Quantity::Weight:
        return metric ? "kg" : "lb";
    case Quantity::Minutes:
        return "min";
    case Quantity::Skinfold:
        return "mm";
    case Quantity::Percent:
        return "percent";
    case Quantity::PowerIndex:
        return "kg_m_s";
    case Quantity::Vo2PerKilogram:
        return "ml_kg_min";
    case Quantity::Vo2Litres:
        return "l_min";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so a
    // compiler can warn when a new quantity is added without a suffix.
    return {};
}

namespace {

using Lines = std::vector<std::string>;
using Placed = std::vector<PlacedLine>;

// A text as a column value: its measured number, or nothing.
ColumnValue NumberOf(std::string_view text) {
    // MeasuredNumber decides what counts as measured; its empty result becomes the monostate
    // alternative, which keeps "no value" distinct from a number in the exports.
    if (const std::optional<double> value = MeasuredNumber(text)) return *value;
    return std::monostate{};
}

// The columns read a text of the record or of the prepared results.
template <auto Field> ColumnValue SubjectNumber(const ResultsSource& r) {
    // The field is a template argument, so each field gets a plain function of its own whose
    // address fits ResultColumn::value; a capturing lambda would not convert to that pointer.
    return NumberOf((r.subject.*Field).view());
}
template <auto Field> ColumnValue PreparedNumber(const ResultsSource& r) {
    // Reads what was computed rather than what was typed, so the value is right only if the
    // prepared results were made from the same record.
    return NumberOf((r.prepared.*Field).view());
}

template <auto Field> tv::TextBase* EntryOf(TSubjectData& subject) {
    // Hands out a pointer into the caller's record, so a write through it changes the record
    // itself, and the pointer lasts no longer than the record does.
    return &(subject.*Field);
}

// A column the user types into the record's text Field.
template <auto Field>
constexpr ResultColumn Input(std::string_view metric, std::string_view english, Quantity quantity) {
    // The same Field instantiates both the reader and the entry function, so a column made here
    // cannot read one text and write another.
    return {metric, english, quantity, SubjectNumber<Field>, false, EntryOf<Field>};
}
// A column computed from the inputs, as the record or the prepared results hold it.
template <auto Field>
constexpr ResultColumn Derived(std::string_view metric, std::string_view english,
                               Quantity quantity) {
    // Leaves the entry pointer null: a computed text has no place for the user to type it. The
    // value still comes from the record, unlike the columns made by Shown.
    return {metric, english, quantity, SubjectNumber<Field>, true};
}
template <auto Field>
constexpr ResultColumn Shown(std::string_view metric, std::string_view english, Quantity quantity) {
    // Like Derived, but for results that are read from PreparedResults.
    return {metric, english, quantity, PreparedNumber<Field>, true};
}

// --- Strength -------------------------------------------------------------------------

Placed PushUpPage(const ResultsSource& r) {
    // The outer braces are the vector, the next pair one placed line: its rectangle, then its
    // text. The rectangle is 20 columns wide and the label takes 14 of them, which leaves 6 for
    // the value.
    return {{{8, 7, 28, 8}, Joined({"Push-Up Test: ", r.prepared.display.PushUpDisplay.view()})}};
}
Lines PushUpPrint(const ResultsSource& r) {
    // The two leading spaces indent the line below the heading of its print section. The value is
    // the same display text the page uses, so the two cannot disagree.
    return {Joined({"  Push-Up Test: ", r.prepared.display.PushUpDisplay.view()})};
}
// A count has no unit, so both unit systems share one column name.
constexpr ResultColumn kPushUpColumns[] = {
    Input<&TSubjectData::PushUpText>("push_ups", "push_ups", Quantity::Count),
};

// Sits on row 7 like the push-up line but starts at column 48, past that line's right edge at 28.
// Widening either one has to respect the other.
Placed SitUpPage(const ResultsSource& r) {
    return {{{48, 7, 68, 8}, Joined({"Sit-Up Test: ", r.prepared.display.SitUpDisplay.view()})}};
}
Lines SitUpPrint(const ResultsSource& r) {
    return {Joined({"  Sit-Up Test: ", r.prepared.display.SitUpDisplay.view()})};
}
constexpr ResultColumn kSitUpColumns[] = {
    Input<&TSubjectData::SitUpText>("sit_ups", "sit_ups", Quantity::Count),
};

Placed VerticalJumpPage(const ResultsSource& r) {
    // Labels and values are separate placed lines here. The jump value starts at column 34 in both
    // unit systems, clear of the longer metric label, whose box ends at 32.
    const PreparedResults& p = r.prepared;
    Placed lines;
    if (r.metric)
        lines.push_back({{1, 8, 32, 9}, "Vertical Jump (centimeters):"});
    else
        lines.push_back({{1, 8, 26, 9}, "Vertical Jump (inches):"});
    lines.push_back({{34, 8, 40, 9}, p.VerticalJumpText.str()});
    lines.push_back({{1, 10, 25, 11}, "Power Index (kg-m/sec):"});
    lines.push_back({{27, 10, 33, 11}, p.PowerIndexText.str()});
    return lines;
}
Lines VerticalJumpPrint(const ResultsSource& r) {
    const PreparedResults& p = r.prepared;
    return {Joined({r.metric ? "  Vertical Jump (centimeters): " : "  Vertical Jump (inches): ",
                    p.VerticalJumpText.view()}),
            Joined({"  Power Index (kg-m/sec): ", p.PowerIndexText.view()})};
}
// Mixes two typed heights with two computed results. Only the first two carry an entry function;
// the jump and the power index come from the prepared results.
constexpr ResultColumn kVerticalJumpColumns[] = {
    Input<&TSubjectData::JumpHighestText>("jump_highest_cm", "jump_highest_in", Quantity::Length),
    Input<&TSubjectData::JumpBaseHeightText>("jump_base_height_cm", "jump_base_height_in",
                                             Quantity::Length),
    Shown<&PreparedResults::VerticalJumpText>("vertical_jump_cm", "vertical_jump_in",
                                              Quantity::Length),
    Shown<&PreparedResults::PowerIndexText>("power_index_kg_m_s", "power_index_kg_m_s",
                                            Quantity::PowerIndex),
};

Placed OneRmPage(const ResultsSource& r) {
    const PreparedResults& p = r.prepared;
    return {{{1, 12, 29, 13}, "One Repition Max Estimate:"},
            {{5, 13, 15, 14}, "Exercise:"},
            {{27, 13, 53, 14}, p.OneRmExerciseName.str()},
            {{5, 14, 25, 15}, r.metric ? "Result (kilograms):" : "Result (pounds):"},
            {{27, 14, 33, 15}, p.OneRmResultText.str()}};
}
Lines OneRmPrint(const ResultsSource& r) {
    const PreparedResults& p = r.prepared;
    return {
        "  One Repition Maximum Estimate:", Joined({"    Exercise: ", p.OneRmExerciseName.view()}),
        Joined({"     ", p.OneRmResultText.view(), r.metric ? " Kilograms" : " Pounds"})};
}
// The exercise and the numbers it was estimated from count only with an estimate.
bool OneRmEstimated(const ResultsSource& r) {
    // A conversion code of 0 means the prepared result reads as a number. Only the code is tested,
    // not the value, so this is a different check from the one NumberOf makes.
    return ReadNumber(r.prepared.OneRmResultText.view()).code == 0;
}
ColumnValue OneRmExercise(const ResultsSource& r) {
    // A name alone would look like a completed test in the exports, so it is withheld until there
    // is an estimate to go with it.
    if (!OneRmEstimated(r)) return std::monostate{};
    return r.prepared.OneRmExerciseName.str();
}
template <auto Field> ColumnValue OneRmInputNumber(const ResultsSource& r) {
    // Two conditions apply: there must be an estimate, and the input text must itself pass
    // NumberOf. Failing either one leaves the column empty.
    return OneRmEstimated(r) ? SubjectNumber<Field>(r) : std::monostate{};
}
template <auto Field>
constexpr ResultColumn OneRmInput(std::string_view metric, std::string_view english,
                                  Quantity quantity) {
    // Only reading is tied to the estimate. The entry function is the plain one, so the inputs can
    // be filled in while no estimate exists yet.
    return {metric, english, quantity, OneRmInputNumber<Field>, false, EntryOf<Field>};
}
// The exercise column is written out by hand because it reads the prepared name but is entered
// into the record's own text, a pairing none of the helpers makes.
constexpr ResultColumn kOneRmColumns[] = {
    {"one_rm_exercise", "one_rm_exercise", Quantity::Text, OneRmExercise, false,
     EntryOf<&TSubjectData::OneRmExerciseName>},
    OneRmInput<&TSubjectData::OneRmRepsText>("one_rm_reps", "one_rm_reps", Quantity::Count),
    OneRmInput<&TSubjectData::OneRmWeightText>("one_rm_weight_kg", "one_rm_weight_lb",
                                               Quantity::Weight),
    Shown<&PreparedResults::OneRmResultText>("one_rm_kg", "one_rm_lb", Quantity::Weight),
};

// --- Flexibility ----------------------------------------------------------------------

Placed SitReachPage(const ResultsSource& r) {
    // A view into the prepared results, not a copy; it is used up before the function returns. The
    // metric label is five characters longer than the English one and gets a wider box.
    const std::string_view shown = r.prepared.display.SitReachDisplay.view();
    if (r.metric) return {{{8, 13, 50, 14}, Joined({"Sit and Reach (in centimeters): ", shown})}};
    return {{{8, 13, 40, 14}, Joined({"Sit and Reach (in inches): ", shown})}};
}
Lines SitReachPrint(const ResultsSource& r) {
    // The unit follows the value here, whereas on the page it is part of the label. Both must be
    // chosen by the same flag as the value's units.
    return {Joined({"  Sit and Reach: ", r.prepared.display.SitReachDisplay.view(),
                    r.metric ? " centimeters" : " inches"})};
}
constexpr ResultColumn kSitReachColumns[] = {
    Input<&TSubjectData::SitReachText>("sit_and_reach_cm", "sit_and_reach_in", Quantity::Length),
};

Placed ShoulderPage(const ResultsSource& r) {
    // Both shoulders share one line on the page and in the printout, while the exports keep a
    // column for each side.
    return {{{8, 14, 70, 15}, Joined({"Shoulders: ", r.prepared.display.ShouldersDisplay.view()})}};
}
Lines ShoulderPrint(const ResultsSource& r) {
    return {Joined({"  Shoulders: ", r.prepared.display.ShouldersDisplay.view()})};
}
template <auto Field> ColumnValue ShoulderRating(const ResultsSource& r) {
    // A rating is a word, so no number check could tell that it is absent; the done flag decides
    // instead. Any flag value other than 1 counts as not done.
    if (r.subject.ShoulderTestDone != 1) return std::monostate{};
    return (r.prepared.*Field).str();
}
// These columns are not marked derived and yet have no entry function. Code that walks the columns
// must therefore test the entry pointer itself before calling it, and not rely on the derived
// flag.
constexpr ResultColumn kShoulderColumns[] = {
    {"shoulder_right", "shoulder_right", Quantity::Text,
     ShoulderRating<&PreparedResults::ShoulderRightText>},
    {"shoulder_left", "shoulder_left", Quantity::Text,
     ShoulderRating<&PreparedResults::ShoulderLeftText>},
};

// --- Endurance ------------------------------------------------------------------------

Placed StepTestPage(const ResultsSource& r) {
    return {{{8, 10, 40, 11},
             Joined({"Step Test Result: ", r.prepared.display.StepTestDisplay.view()})}};
}
Lines StepTestPrint(const ResultsSource& r) {
    return {Joined({"  Step Test: ", r.prepared.display.StepTestDisplay.view()})};
}
// The recovery pulse, once the step test is done.
ColumnValue StepTestPulse(const ResultsSource& r) {
    // The flag is tested before the text, so a pulse left in the record without a completed test
    // is not reported. With the text "96", a flag of 0 gives nothing and a flag of 1 gives 96.
    if (r.subject.StepTestDone != 1) return std::monostate{};
    return NumberOf(r.subject.StepTestPulseText.view());
}
// The entry function reaches only the pulse text. Filling that in does not set StepTestDone, so
// the column stays empty until the flag is 1 as well.
constexpr ResultColumn kStepTestColumns[] = {
    {"step_test_pulse_bpm", "step_test_pulse_bpm", Quantity::Pulse, StepTestPulse, false,
     EntryOf<&TSubjectData::StepTestPulseText>},
};

Placed WalkRunPage(const ResultsSource& r) {
    // Shares row 10 with the step test line, which ends at column 40; this one begins at 48.
    return {{{48, 10, 75, 11},
             Joined({r.metric ? "Walk/Run (in kilometers): " : "Walk/Run (in miles): ",
                     r.prepared.display.WalkRunDisplay.view()})}};
}
Lines WalkRunPrint(const ResultsSource& r) {
    return {Joined({"  Walk/Run: ", r.prepared.display.WalkRunDisplay.view(),
                    r.metric ? " kilometers" : " miles"})};
}
constexpr ResultColumn kWalkRunColumns[] = {
    Input<&TSubjectData::WalkRunText>("walk_run_km", "walk_run_mi", Quantity::Distance),
};

Placed Vo2Page(const ResultsSource& r) {
    // Vo2AbsoluteText is shown in ml/kg-min and Vo2RelativeText in L/min. The page, the printout
    // and the columns keep this same pairing, so a change to one has to be made in the others too.
    const PreparedResults& p = r.prepared;
    return {{{1, 4, 29, 5}, "Oxygen Consumption:"},
            {{5, 5, 26, 6}, "Absolute (ml/kg-min):"},
            {{27, 5, 33, 6}, p.Vo2AbsoluteText.str()},
            {{5, 6, 25, 7}, "Relative (L/min):"},
            {{27, 6, 33, 7}, p.Vo2RelativeText.str()}};
}
Lines Vo2Print(const ResultsSource& r) {
    const PreparedResults& p = r.prepared;
    return {"  Oxygen Consumption:",
            Joined({"     Absolute: ", p.Vo2AbsoluteText.view(), " ml/kg-min"}),
            Joined({"     Relative: ", p.Vo2RelativeText.view(), " L/min"})};
}
// The column names carry the unit instead of the words absolute and relative. The distance is a
// short one, so it is in metres or yards, not kilometres or miles.
constexpr ResultColumn kVo2Columns[] = {
    Input<&TSubjectData::Vo2TimeText>("vo2_time_min", "vo2_time_min", Quantity::Minutes),
    Input<&TSubjectData::Vo2DistanceText>("vo2_distance_m", "vo2_distance_yd",
                                          Quantity::ShortDistance),
    Shown<&PreparedResults::Vo2AbsoluteText>("vo2_ml_kg_min", "vo2_ml_kg_min",
                                             Quantity::Vo2PerKilogram),
    Shown<&PreparedResults::Vo2RelativeText>("vo2_l_min", "vo2_l_min", Quantity::Vo2Litres),
};

// --- Body composition -----------------------------------------------------------------

// The body-fat estimate's lines, whichever of the two methods gave it; they sit in the
// tape measure's row, the skin calipers' row has none of its own.
Placed BodyFatPage(const ResultsSource& r) {
    // These texts come straight from the record, not from the prepared results. The order of the
    // lines does not matter, since each has its own rectangle: body fat takes columns 8 to 40 of
    // row 17 and lean weight starts at 41.
    const TSubjectData& s = r.subject;
    return {{{41, 17, 65, 18}, Joined({"Lean Body Weight: ", s.LeanBodyWeightText.view()})},
            {{8, 17, 40, 18}, Joined({"Body Fat % = ", s.BodyFatPercentText.view()})},
            {{20, 18, 55, 19},
             Joined({"Ideal Bodyweight (at ", s.IdealBodyFatText.view(),
                     "%): ", s.IdealBodyWeightText.view()})}};
}
Lines BodyFatPrint(const ResultsSource& r) {
    // The exercise heart rate shares the lean weight line and is the one text here taken from the
    // prepared results. The lines are not indented, as this block has no heading above it.
    const TSubjectData& s = r.subject;
    return {
        Joined({"Body Fat Estimation: ", s.BodyFatPercentText.view(), "%"}),
        Joined({"Lean Body Weight: ", s.LeanBodyWeightText.view(),
                r.metric ? " kilograms,  Exercise heart rate: " : " pounds,  Exercise heart rate: ",
                r.prepared.ExerciseHeartRateText.view()})};
}
// The columns are not filtered by sex: a site is reported when its text holds a measured number.
// The "tape_" prefix keeps these names apart from the circumference columns, which have a waist of
// their own in another record field.
constexpr ResultColumn kTapeColumns[] = {
    Input<&TSubjectData::MaleWaistText>("tape_waist_cm", "tape_waist_in", Quantity::Length),
    Input<&TSubjectData::FemaleThighText>("tape_thigh_cm", "tape_thigh_in", Quantity::Length),
    Input<&TSubjectData::FemaleForearmText>("tape_forearm_cm", "tape_forearm_in", Quantity::Length),
    Input<&TSubjectData::FemaleAbdomenText>("tape_abdomen_cm", "tape_abdomen_in", Quantity::Length),
    // The estimate of either method.
    Derived<&TSubjectData::BodyFatPercentText>("body_fat_percent", "body_fat_percent",
                                               Quantity::Percent),
    Derived<&TSubjectData::LeanBodyWeightText>("lean_body_weight_kg", "lean_body_weight_lb",
                                               Quantity::Weight),
    Derived<&TSubjectData::IdealBodyWeightText>("ideal_body_weight_kg", "ideal_body_weight_lb",
                                                Quantity::Weight),
};
// Skinfolds are in millimetres in both unit systems, so the two names match. The estimate itself
// is not repeated here, because a second set would put duplicate column names into the exports.
constexpr ResultColumn kSkinfoldColumns[] = {
    Input<&TSubjectData::SkinfoldAbdomenText>("skinfold_abdomen_mm", "skinfold_abdomen_mm",
                                              Quantity::Skinfold),
    Input<&TSubjectData::SkinfoldTricepsText>("skinfold_triceps_mm", "skinfold_triceps_mm",
                                              Quantity::Skinfold),
    Input<&TSubjectData::SkinfoldSuprailiacText>("skinfold_suprailiac_mm", "skinfold_suprailiac_mm",
                                                 Quantity::Skinfold),
    Input<&TSubjectData::SkinfoldThighText>("skinfold_thigh_mm", "skinfold_thigh_mm",
                                            Quantity::Skinfold),
};

// The first line is the block's own heading. Each label is padded to 19 characters, the length of
// the longest one with its trailing space, so the values line up in a fixed-width font; a new
// label needs the same padding.
Lines CircumferencePrint(const ResultsSource& r) {
    const TSubjectData& s = r.subject;
    return {r.metric ? "Circumference Measurements: (centimeters)"
                     : "Circumference Measurements: (inches)",
            Joined({"  Neck:            ", s.CircNeckText.view()}),
            Joined({"  Right Upper Arm: ", s.CircRightUpperArmText.view()}),
            Joined({"  Left Upper Arm:  ", s.CircLeftUpperArmText.view()}),
            Joined({"  Right Forearm:   ", s.CircRightForearmText.view()}),
            Joined({"  Left Forearm:    ", s.CircLeftForearmText.view()}),
            Joined({"  Chest:           ", s.CircChestText.view()}),
            Joined({"  Waist:           ", s.CircWaistText.view()}),
            Joined({"  Hips:            ", s.CircHipsText.view()}),
            Joined({"  Right Thigh:     ", s.CircRightThighText.view()}),
            Joined({"  Left Thigh:      ", s.CircLeftThighText.view()}),
            Joined({"  Right Calf:      ", s.CircRightCalfText.view()}),
            Joined({"  Left Calf:       ", s.CircLeftCalfText.view()})};
}
template <auto Field>
constexpr ResultColumn Circ(std::string_view metric, std::string_view english) {
    // Fixes the quantity to Length, so the names passed in must end in the centimetre and inch
    // suffixes.
    return Input<Field>(metric, english, Quantity::Length);
}
// This order, trunk first and then limbs, is the order of the exported columns. It differs from
// the printed order, and changing one does not change the other.
constexpr ResultColumn kCircumferenceColumns[] = {
    Circ<&TSubjectData::CircNeckText>("neck_cm", "neck_in"),
    Circ<&TSubjectData::CircChestText>("chest_cm", "chest_in"),
    Circ<&TSubjectData::CircWaistText>("waist_cm", "waist_in"),
    Circ<&TSubjectData::CircHipsText>("hips_cm", "hips_in"),
    Circ<&TSubjectData::CircRightUpperArmText>("right_upper_arm_cm", "right_upper_arm_in"),
    Circ<&TSubjectData::CircLeftUpperArmText>("left_upper_arm_cm", "left_upper_arm_in"),
    Circ<&TSubjectData::CircRightForearmText>("right_forearm_cm", "right_forearm_in"),
    Circ<&TSubjectData::CircLeftForearmText>("left_forearm_cm", "left_forearm_in"),
    Circ<&TSubjectData::CircRightThighText>("right_thigh_cm", "right_thigh_in"),
    Circ<&TSubjectData::CircLeftThighText>("left_thigh_cm", "left_thigh_in"),
    Circ<&TSubjectData::CircRightCalfText>("right_calf_cm", "right_calf_in"),
    Circ<&TSubjectData::CircLeftCalfText>("left_calf_cm", "left_calf_in"),
};

// --- Norm tables ----------------------------------------------------------------------

const NormTable& PushUpNorms(std::uint8_t) {
    // The parameter is unnamed because the table is the same in both unit systems; it is there to
    // match the NormTableFn signature.
    return kPushUpNorms;
}
const NormTable& SitUpNorms(std::uint8_t) {
    return kSitUpNorms;
}
const NormTable& StepTestNorms(std::uint8_t) {
    return kStepTestNorms;
}
const NormTable& WalkRunNorms(std::uint8_t metric) {
    // Walk/run distances have norms per unit system, reached through the texts of the test's
    // dialogs. The layout pointer is followed without a check, although AssessmentTexts allows
    // null for other tests, so the walk/run texts must supply one for whatever flag value is
    // passed.
    return WalkRunTexts(metric).normResults->norms;
}

// clang-format off
constexpr AssessmentRow kRows[] = {
    {.command = cmPushUpTest, .helpCtx = hcPushUpTest, .menu = AssessmentMenu::Strength,
     .menuText = "~P~ush-Up Test", .hint = "Upper body strength test", .handler = PushUpCommand,
     .pageSection = PageSection::Strength, .pageLines = PushUpPage,
     .printSection = PrintSection::Strength, .printLines = PushUpPrint,
     .columns = kPushUpColumns, .norms = PushUpNorms},
    {.command = cmSitUpTest, .helpCtx = hcSitUpTest, .menu = AssessmentMenu::Strength,
     .menuText = "~S~it-Up Test", .hint = "Strength endurance test", .handler = SitUpCommand,
     .pageSection = PageSection::Strength, .pageLines = SitUpPage,
     .printSection = PrintSection::Strength, .printLines = SitUpPrint,
     .columns = kSitUpColumns, .norms = SitUpNorms},
    {.command = cmVerticalJump, .helpCtx = hcVerticalJump, .menu = AssessmentMenu::Strength,
     .menuText = "~V~ertical Jump", .hint = "Vertical Jump/Lewis Formula",
     .handler = VerticalJumpCommand,
     .pageSection = PageSection::PageTwo, .pageLines = VerticalJumpPage,
     .printSection = PrintSection::Strength, .printLines = VerticalJumpPrint,
     .columns = kVerticalJumpColumns},
    {.command = cmEstimateOneRm, .helpCtx = hcEstimateOneRm, .menu = AssessmentMenu::Strength,
     .menuText = "~E~stimate 1RM", .hint = "Estimate one repition max", .handler = OneRmCommand,
     .pageSection = PageSection::PageTwo, .pageLines = OneRmPage,
     .printSection = PrintSection::Strength, .printLines = OneRmPrint,
     .columns = kOneRmColumns},
    {.command = cmSitAndReach, .helpCtx = hcSitAndReach, .menu = AssessmentMenu::Flexibility,
     .menuText = "~S~it and Reach", .hint = "Measure lower body flexibility",
     .handler = SitReachCommand,
     .pageSection = PageSection::Flexibility, .pageLines = SitReachPage,
     .printSection = PrintSection::Flexibility, .printLines = SitReachPrint,
     .columns = kSitReachColumns, .norms = SitReachNorms},
    {.command = cmShoulderFlexibility, .helpCtx = hcShoulderFlexibility,
     .menu = AssessmentMenu::Flexibility, .menuText = "~S~houlder Flexibility",
     .hint = "Measure Upper Body Flexibility", .handler = ShoulderCommand,
     .pageSection = PageSection::Flexibility, .pageLines = ShoulderPage,
     .printSection = PrintSection::Flexibility, .printLines = ShoulderPrint,
     .columns = kShoulderColumns},
    {.command = cmStepTest, .helpCtx = hcStepTest, .menu = AssessmentMenu::Endurance,
     .menuText = "~S~tep test", .hint = "Measure recovery ability", .handler = StepTestCommand,
     .pageSection = PageSection::Cardiovascular, .pageLines = StepTestPage,
     .printSection = PrintSection::Endurance, .printLines = StepTestPrint,
     .columns = kStepTestColumns, .norms = StepTestNorms},
    {.command = cmWalkRunTest, .helpCtx = hcWalkRunTest, .menu = AssessmentMenu::Endurance,
     .menuText = "~W~alk/Run test", .hint = "Measure aerobic capacity", .handler = WalkRunCommand,
     .pageSection = PageSection::Cardiovascular, .pageLines = WalkRunPage,
     .printSection = PrintSection::Endurance, .printLines = WalkRunPrint,
     .columns = kWalkRunColumns, .norms = WalkRunNorms},
    {.command = cmOxygenConsumption, .helpCtx = hcOxygenConsumption,
     .menu = AssessmentMenu::Endurance, .menuText = "~O~xygen Consumption",
     .hint = "Calculate maximum oxygen consumption", .handler = OxygenConsumptionCommand,
     .pageSection = PageSection::PageTwo, .pageLines = Vo2Page,
     .printSection = PrintSection::Endurance, .printLines = Vo2Print,
     .columns = kVo2Columns},
    {.command = cmTapeMeasure, .helpCtx = hcTapeMeasure, .menu = AssessmentMenu::BodyFat,
     .menuText = "~T~ape Measure", .hint = "Quick and easy method, accurate to +- 4%",
     .handler = TapeMeasureCommand,
     .pageSection = PageSection::BodyFat, .pageLines = BodyFatPage,
     .printSection = PrintSection::BodyFat, .printLines = BodyFatPrint,
     .columns = kTapeColumns},
    {.command = cmSkinCalipers, .helpCtx = hcSkinCalipers, .menu = AssessmentMenu::BodyFat,
     .menuText = "~S~kin Calipers", .hint = "More accurate, requires skin calipers",
     .handler = SkinCalipersCommand, .columns = kSkinfoldColumns},
    {.command = cmCircumference, .helpCtx = hcCircumference, .menu = AssessmentMenu::Kestrova,
     .menuText = "Circumference ~M~easurements", .hint = "Record body measurements",
     .handler = CircumferenceCommand, .keyText = "Alt-M", .keyCode = tv::kbAltM,
     .printSection = PrintSection::Circumference, .printLines = CircumferencePrint,
     .columns = kCircumferenceColumns},
};
// clang-format on

} // namespace

// The table is a constant with static storage, so the span and pointers into it stay valid for the
// whole run. Members a row leaves out take their defaults: the skin calipers row has no page or
// print function, so the body fat lines appear once, through the tape measure row. In a row with
// norms, the scored column must come first.
std::span<const AssessmentRow> AssessmentRows() {
    return kRows;
}

// Searches from the front, so with duplicate commands the first row wins. The pointer refers into
// the caller's rows and is good only while they exist.
const AssessmentRow* FindAssessmentRow(std::span<const AssessmentRow> rows, std::uint16_t command) {
    const auto row = std::ranges::find(rows, command, &AssessmentRow::command);
    // The end test must come first, since the end iterator may not be dereferenced; &* then turns
    // the iterator into a plain pointer.
    return row == rows.end() ? nullptr : &*row;
}

const AssessmentRow* FindAssessmentRowByContext(std::span<const AssessmentRow> rows,
                                                std::uint16_t helpCtx) {
    // Differs from the command lookup only in the member compared. Commands and help contexts have
    // the same integer type, so the compiler will not notice if one is passed for the other.
    const auto row = std::ranges::find(rows, helpCtx, &AssessmentRow::helpCtx);
    return row == rows.end() ? nullptr : &*row;
}

std::vector<const ResultColumn*> ResultColumns(std::span<const AssessmentRow> rows) {
    // Collects the addresses of the column entries themselves, so the arrays behind the rows must
    // outlive the result. A row without columns adds nothing. For the built-in rows, push-ups and
    // sit-ups take positions 0 and 1, the vertical jump 2 to 5, and the one-rep estimate starts at
    // 6.
    std::vector<const ResultColumn*> columns;
    for (const AssessmentRow& row : rows)
        for (const ResultColumn& column : row.columns)
            columns.push_back(&column);
    return columns;
}

std::vector<std::string_view> ResultColumnNames(bool metric, std::span<const AssessmentRow> rows) {
    // Built by walking ResultColumns, so the name at a position belongs to the column at that same
    // position; position 2 of the built-in rows is "jump_highest_cm" or "jump_highest_in". The
    // names are views and do not own their characters.
    std::vector<std::string_view> names;
    for (const ResultColumn* column : ResultColumns(rows))
        names.push_back(column->Name(metric));
    return names;
}

} // namespace kestrova
