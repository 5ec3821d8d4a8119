/*
 * Supplies the push-up test's norm ranges, dialogs and texts, and starts the test through the
 * shared score sequence. The constants build on each other: the range table goes into the norm
 * table, that into the results layout, and the layout with the two dialogs into the texts that
 * PushUpCommand hands over.
 */
#include "assessments/strength/push_up.h"

#include "assessments/assessment_sequence.h"
#include "core/program_state.h"

#include "core/commands.h"

#include <array>

namespace kestrova {

namespace {

// Indexed by sex, age band, then category. A man of 25 is above 19 but not above 29, so band 1
// applies, and 20 push-ups fall in "17-29", Adequate. A blank Novice text stands where Lacking
// already starts at 0.
constexpr std::array<SexNorms, 2> kPushUpRanges{{
    // male
    {{
        CategoryRanges{"<3", " 4-18", "19-34", "35-50", "51-65", ">65"}, // 13-19
        CategoryRanges{"<3", " 4-16", "17-29", "30-42", "43-55", ">55"}, // 20-29
        CategoryRanges{"<1", " 2-12", "13-24", "25-36", "37-48", ">48"}, // 30-39
        CategoryRanges{" 0", " 1-10", "11-20", "21-30", "31-40", ">40"}, // 40-49
        CategoryRanges{" ", " 0-8", " 9-17", "18-27", "28-37", ">37"},   // 50-59
        CategoryRanges{" ", " 0-5", " 6-16", "17-26", "27-36", ">36"},   // 60+
    }},
    // female
    {{
        CategoryRanges{" ", " 0-10", "11-20", "21-31", "32-42", ">42"},  // 13-19
        CategoryRanges{" 0", " 1-11", "12-22", "23-32", "33-42", ">42"}, // 20-29
        CategoryRanges{" ", " 0-9", "10-21", "22-33", "34-45", ">45"},   // 30-39
        CategoryRanges{" ", " 0-7", " 8-17", "18-27", "28-37", ">37"},   // 40-49
        CategoryRanges{" ", " 0-6", " 7-14", "15-22", "23-30", ">30"},   // 50-59
        CategoryRanges{" ", " 0-4", " 5-12", "13-20", "21-28", ">28"},   // 60+
    }},
}};

constexpr std::array kEquipmentControls{
    kEquipmentHeading,
    PlaceStaticText({5, 4, 50, 5}, "1) This Program"),
    kEquipmentCancel,
    kEquipmentContinue,
};

// The one input line is the whole data block, PushUpText, and takes up to five characters.
constexpr std::array kEntryControls{
    kInstructionsHeading,
    kWarmUpLine,
    PlaceStaticText({3, 3, 57, 4}, "2) Assume up-position"),
    PlaceStaticText({7, 4, 57, 5}, "a) Men = use standard push up position"),
    PlaceStaticText({11, 5, 50, 6}, "with only the hands and toes in contact"),
    PlaceStaticText({11, 6, 44, 7}, "with floor"),
    PlaceStaticText({7, 7, 57, 8}, "b) Women = use bent-knee position"),
    PlaceStaticText({7, 8, 57, 9}, "c) Keep body rigid and hands shoulder width apart"),
    PlaceStaticText({3, 9, 57, 10}, "3) Lower chest to within 3 inches of floor"),
    PlaceStaticText({3, 10, 57, 11}, "4) Repeat until exhausted"),
    kEntryContinue,
    kEntryCancel,
    PlaceInputLine({7, 12, 16, 13}, 5, true),
    PlaceLabel({2, 11, 50, 12}, "4) Enter total number performed"),
};

} // namespace

// Keeps a reference to the bands and a span over the ranges, so both must have static storage.
constinit const NormTable kPushUpNorms{kAgeBands, kPushUpRanges};

constinit const DialogData kPushUpEquipmentDialog{
    "Push Up Test", {20, 6, 73, 22}, hcPushUpTest, kEquipmentControls};

constinit const DialogData kPushUpEntryDialog{
    "Push-Up Test", {10, 3, 70, 22}, hcPushUpTest, kEntryControls};

// The score text goes between the two parts, after the user's name: "<name>, You did 20 push-ups".
// Members not set here keep the shared layout's defaults.
constinit const NormResultsLayout kPushUpResultsLayout{
    .title = "Push-Up Test Results",
    .helpCtx = hcPushUpTest,
    .scoreLine = {2, 4, 60, 5},
    .scoreBefore = ", You did ",
    .scoreAfter = " push-ups",
    .rowLabels = kRowLabels32,
    .norms = kPushUpNorms,
};

constinit const AssessmentTexts kPushUpTexts{
    .checksUserInfo = true,
    .equipment = &kPushUpEquipmentDialog,
    .entry = kPushUpEntryDialog,
    .normResults = &kPushUpResultsLayout,
};

// A count has no unit, so the texts ignore the unit flag. Without its explicit return type the
// lambda would return a copy instead of a reference to the constant.
void PushUpCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    RunScoreAssessment(
        context, [](std::uint8_t) -> const AssessmentTexts& { return kPushUpTexts; }, s.PushUpText,
        s.PushUpCount);
}

} // namespace kestrova
