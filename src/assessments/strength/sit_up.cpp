/*
 * Supplies the norm ranges, dialogs and texts of the one-minute sit-up test and starts it through
 * the shared score sequence. SitUpCommand passes one set of texts, which leads to the equipment
 * dialog, the entry dialog and the results layout; the layout in turn refers to the norm table
 * that selects ranges by sex and age.
 */
#include "assessments/strength/sit_up.h"

#include "assessments/assessment_sequence.h"
#include "core/program_state.h"

#include "core/commands.h"

#include <array>

namespace kestrova {

namespace {

// Male groups come first, then female, each with six age bands of six texts from Novice to SUPER.
// A woman of 45 falls in the fourth band, where 19 sit-ups lie in "18-21", Good. One-digit numbers
// that open a range carry a leading blank to line up with two-digit ones.
constexpr std::array<SexNorms, 2> kSitUpRanges{{
    // male
    {{
        CategoryRanges{"<30", "31-34", "35-38", "39-43", "44-49", ">49"}, // 13-19
        CategoryRanges{"<28", "29-30", "31-34", "35-39", "40-45", ">45"}, // 20-29
        CategoryRanges{"<22", "23-26", "27-29", "30-34", "35-41", ">41"}, // 30-39
        CategoryRanges{"<17", "18-21", "22-24", "25-28", "29-35", ">35"}, // 40-49
        CategoryRanges{"<12", "13-16", "17-20", "21-24", "25-31", ">31"}, // 50-59
        CategoryRanges{"<10", "11-14", "15-18", "19-21", "22-28", ">28"}, // 60+
    }},
    // female
    {{
        CategoryRanges{"<24", "24-28", "29-32", "33-36", "37-43", ">43"}, // 13-19
        CategoryRanges{"<20", "20-24", "25-28", "29-32", "33-39", ">39"}, // 20-29
        CategoryRanges{"<14", "15-18", "19-22", "23-26", "27-33", ">33"}, // 30-39
        CategoryRanges{"<9", "10-13", "14-17", "18-21", "22-27", ">27"},  // 40-49
        CategoryRanges{"<6", " 7-9", "10-12", "13-17", "18-24", ">24"},   // 50-59
        CategoryRanges{"<4", " 5-10", "11-13", "14-16", "17-23", ">23"},  // 60+
    }},
}};

constexpr std::array kEquipmentControls{
    kEquipmentHeading,
    PlaceStaticText({5, 4, 20, 5}, "1) Stopwatch"),
    PlaceStaticText({5, 5, 20, 6}, "2) Exercise mat"),
    PlaceStaticText({5, 6, 20, 7}, "3) This Program"),
    kEquipmentCancel,
    kEquipmentContinue,
};

// SitUpText is the only input, so the instruction lines can change without affecting the data
// block.
constexpr std::array kEntryControls{
    kInstructionsHeading,
    kWarmUpLine,
    PlaceStaticText({3, 3, 57, 4}, "2) Assume starting position"),
    PlaceStaticText({7, 4, 57, 5}, "a) Lie on back with knees bent"),
    PlaceStaticText({7, 5, 57, 6}, "b) Place heels about 18 inches from buttocks"),
    PlaceStaticText({7, 6, 44, 7}, "c) Place fingers next to ears"),
    PlaceStaticText({7, 7, 57, 8}, "d) DO NOT pull on neck"),
    PlaceStaticText({7, 8, 57, 9}, "e) Keep buttocks on the mat"),
    PlaceStaticText({7, 9, 57, 10}, "f) Keep feet in contact with floor"),
    PlaceStaticText({11, 10, 57, 11}, "(a partner may be used)"),
    PlaceStaticText({7, 11, 57, 12}, "g) Count number of sit-ups completed in one minute"),
    kEntryContinue,
    kEntryCancel,
    PlaceInputLine({7, 13, 16, 14}, 5, true),
    PlaceLabel({2, 12, 50, 13}, "3) Enter total number performed"),
};

} // namespace

constinit const NormTable kSitUpNorms{kAgeBands, kSitUpRanges};

constinit const DialogData kSitUpEquipmentDialog{
    "Sit-Up Test", {20, 6, 73, 22}, hcSitUpTest, kEquipmentControls};

// Has the same bounds as the results layout's default, so entry and results occupy the same area.
constinit const DialogData kSitUpEntryDialog{
    "Sit-Up Test", {10, 3, 73, 22}, hcSitUpTest, kEntryControls};

// The category and rule lines start at column 7 instead of the default 5, flush with the six
// category rows below them.
constinit const NormResultsLayout kSitUpResultsLayout{
    .title = "Sit-Up Test Results",
    .helpCtx = hcSitUpTest,
    .scoreLine = {3, 4, 60, 5},
    .scoreBefore = ", You did ",
    .scoreAfter = " sit-ups",
    .categoryLine = {7, 5, 50, 6},
    .ruleLine = {7, 6, 50, 7},
    .rowLabels = kRowLabels32,
    .norms = kSitUpNorms,
};

constinit const AssessmentTexts kSitUpTexts{
    .checksUserInfo = true,
    .equipment = &kSitUpEquipmentDialog,
    .entry = kSitUpEntryDialog,
    .normResults = &kSitUpResultsLayout,
};

// Passes both the entered text and its numeric field; the unit flag is ignored because repetitions
// are counted alike in both systems.
void SitUpCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    RunScoreAssessment(
        context, [](std::uint8_t) -> const AssessmentTexts& { return kSitUpTexts; }, s.SitUpText,
        s.SitUpCount);
}

} // namespace kestrova
