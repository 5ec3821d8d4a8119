// Step test: the recovery pulse, shown beside the step-test norms.
#include "assessments/endurance/step_test.h"

#include "assessments/assessment_sequence.h"
#include "core/commands.h"
#include "core/numbers.h"
#include "core/program_state.h"

#include <array>

namespace kestrova {

namespace {

// Pulse after the test, beats per minute; Novice (highest) first.
constexpr std::array<SexNorms, 2> kStepTestRanges{{
    // male
    {{
        CategoryRanges{">128", "106-128", "100-105", " 90-99", " 79-89", " <79"},  // 13-25
        CategoryRanges{">128", "108-128", "100-107", " 90-99", " 81-89", " <81"},  // 26-35
        CategoryRanges{">130", "113-130", "104-112", " 97-103", " 83-96", " <83"}, // 36-45
        CategoryRanges{">132", "117-132", "106-116", " 98-105", " 87-97", " <87"}, // 46-55
        CategoryRanges{">129", "113-129", "104-112", " 98-103", " 86-97", " <86"}, // 56-65
        CategoryRanges{">130", "114-130", "104-113", " 97-103", " 88-96", " <88"}, // 65+
    }},
    // female
    {{
        CategoryRanges{">140", "118-140", "109-117", " 99-108", " 85-98", " <85"},  // 13-25
        CategoryRanges{">138", "120-138", "112-119", "100-111", " 88-99", " <88"},  // 26-35
        CategoryRanges{">140", "119-140", "111-118", "103-110", " 90-102", " <90"}, // 36-45
        CategoryRanges{">135", "121-135", "116-120", "105-115", " 94-104", " <94"}, // 46-55
        CategoryRanges{">139", "119-139", "113-118", "105-112", " 95-104", " <95"}, // 56-65
        CategoryRanges{">134", "123-134", "116-122", "103-115", " 90-102", " <90"}, // 65+
    }},
}};

constexpr std::string_view kTitle = "Step Test";

// Both equipment lists share these three lines, so only the step height is written twice and a
// change to the rest reaches both units.
constexpr ControlData kHeading = PlaceStaticText({1, 3, 21, 4}, "Equipment Needed:");
constexpr ControlData kWatch =
    PlaceStaticText({3, 4, 52, 5}, "1) 1-watch with a second hand to take your pulse");
constexpr ControlData kThisProgram = PlaceStaticText({3, 6, 28, 7}, "3) This Program");

constexpr std::array kEnglishEquipmentControls{
    kHeading,
    kWatch,
    PlaceStaticText({3, 5, 59, 6}, "2) 1-16 or 17 inch step (i.e. chair, stair, etc.)"),
    kThisProgram,
    kEquipmentCancel,
    kEquipmentContinue,
};
constexpr std::array kMetricEquipmentControls{
    kHeading,
    kWatch,
    PlaceStaticText({3, 5, 59, 6}, "2) 1-42 or 43 centimeter step (i.e. chair, stair, etc.)"),
    kThisProgram,
    kEquipmentCancel,
    kEquipmentContinue,
};

// The pulse is the single input line, in step with the one entry of .fields in StepTestCommand.
// The instructions give no length, which lets both unit systems use this dialog.
constexpr std::array kEntryControls{
    kInstructionsHeading,
    kWarmUpLine,
    PlaceStaticText({3, 3, 22, 4}, "2) Begin Step Test"),
    PlaceStaticText({7, 4, 44, 5}, "a) Step onto chair with either foot"),
    PlaceStaticText({7, 5, 50, 6}, "b) Bring other foot up next to lead foot"),
    PlaceStaticText({7, 6, 44, 7}, "c) Place lead foot back on floor"),
    PlaceStaticText({7, 7, 38, 8}, "d) Return other foot to floor"),
    PlaceStaticText({3, 8, 59, 9}, "3) Repeat step 2) 24 times per minute for three minutes"),
    PlaceButton({15, 13, 27, 15}, "~C~ontinue", ButtonAction::Ok, false),
    PlaceButton({30, 13, 40, 15}, "Cancel", ButtonAction::Cancel, false),
    PlaceInputLine({7, 10, 16, 11}, 5, true),
    PlaceLabel({2, 9, 50, 10}, "4) Count pulse one full minute, enter result"),
};

constexpr Bounds kEquipmentBounds{18, 6, 78, 22};

constexpr DialogData kEnglishEquipment{kTitle, kEquipmentBounds, hcStepTest,
                                       kEnglishEquipmentControls};
constexpr DialogData kMetricEquipment{kTitle, kEquipmentBounds, hcStepTest,
                                      kMetricEquipmentControls};
constexpr DialogData kEntry{kTitle, {10, 3, 70, 22}, hcStepTest, kEntryControls};

} // namespace

// The ranges are ordered by sex, then age band, then category, and must keep the order of
// kStepTestAgeBands. They are display texts: a man of 30 with a pulse of 95 belongs beside "
// 90-99", the fourth entry of the 26-35 row.
constinit const NormTable kStepTestNorms{kStepTestAgeBands, kStepTestRanges};

// A pulse reads the same in both unit systems, so one layout serves both sets of texts.
constinit const NormResultsLayout kStepTestResultsLayout{
    .title = "Step Test Results",
    .helpCtx = hcStepTest,
    .scoreLine = {2, 3, 53, 4},
    .scoreBefore = " Your pulse was ",
    .rowLabels = kRowLabels30,
    .norms = kStepTestNorms,
};

constinit const AssessmentTexts kStepTestEnglishTexts{
    .checksUserInfo = true,
    .equipment = &kEnglishEquipment,
    .entry = kEntry,
    .normResults = &kStepTestResultsLayout,
};
constinit const AssessmentTexts kStepTestMetricTexts{
    .checksUserInfo = true,
    .equipment = &kMetricEquipment,
    .entry = kEntry,
    .normResults = &kStepTestResultsLayout,
};

// Both sets have static storage, so the returned reference stays valid for the whole run.
const AssessmentTexts& StepTestTexts(std::uint8_t metric) {
    return IsMetric(metric) ? kStepTestMetricTexts : kStepTestEnglishTexts;
}

// The results text is made from the number and not taken from what the user typed, so an entry of
// 85 is shown with its two decimals.
std::string FormatStepTestPulse(double pulse) {
    return FormatNumber(pulse, 7, 2, 5);
}

void StepTestResultsDialog(Context& context, double pulse) {
    TSubjectData& s = context.state.subject;
    s.ResultsSaved = 0;
    // Must come before ShowNormResults, which is given the text held in the record.
    s.StepTestResultText = FormatStepTestPulse(pulse);
    ShowNormResults(context, kStepTestResultsLayout, s.StepTestResultText.view());
    // Set only once ShowNormResults has returned, so the test does not count as done before its
    // results have been handled.
    s.StepTestDone = 1;
    // Leaves the flag at 0 even if something set it while ShowNormResults ran.
    s.ResultsSaved = 0;
}

void StepTestCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    // The results lambda reads the pulse when it is called and not when the command starts, so it
    // sees the converted number. One field needs no convertOrder, and without acceptEntry this
    // command adds no check of its own after the conversion. EnduranceConvertCode is shared with
    // the walking and oxygen commands, so a later one of them can overwrite it.
    RunAssessmentSequence(
        context,
        {.texts = StepTestTexts,
         .fields = {{&s.StepTestPulseText, &s.StepTestPulse}},
         .results = [](Context& c) { StepTestResultsDialog(c, c.state.subject.StepTestPulse); },
         .convertCode = &s.EnduranceConvertCode});
}

} // namespace kestrova
