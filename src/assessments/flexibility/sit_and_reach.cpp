/*
 * Supplies the sit-and-reach test with its norm tables, dialog texts and results layouts, one set
 * for inches and one for centimeters. SitReachTexts picks the set from the units flag, and
 * SitReachCommand passes that function with the subject's score fields to the shared score
 * sequence. SitReachNorms reaches the table through the same choice, so the dialog and the
 * category lookup cannot use different norms. A third set, with English wording and an empty
 * table, covers a damaged flag.
 */
#include "assessments/flexibility/sit_and_reach.h"

#include "assessments/assessment_sequence.h"
#include "core/program_state.h"

#include "core/commands.h"

#include <array>
#include <span>

namespace kestrova {

namespace {

// Indexed by sex choice, then age band, then category from Novice to SUPER. The strings are drawn
// as they stand and also parsed by ParseRangeText, so an edit changes both the display and the
// rating. Neighbouring ranges may overlap or leave gaps, and the earlier row wins: for males
// 13-19, 18 fits "17-18" and "18-20" and rates Good, while 12 fits no row and rates Novice because
// it lies before 13.
constexpr std::array<SexNorms, 2> kEnglishRanges{{
    // male
    {{
        CategoryRanges{"<12", "13-14", "15-16", "17-18", "18-20", ">20"}, // 13-19
        CategoryRanges{"<12", "12-14", "15-16", "16-17", "18-19", ">20"}, // 20-29
        CategoryRanges{"<11", "11-13", "13-15", "15-17", "17-19", ">19"}, // 30-39
        CategoryRanges{"<9", "10-11", "12-13", "14-15", "16-17", ">19"},  // 40-49
        CategoryRanges{"<8", " 8-10", "10-12", "12-14", "14-17", ">17"},  // 50-59
        CategoryRanges{"<7", " 8-9", " 9-11", "11-13", "13-16", ">17"},   // 60+
    }},
    // female
    {{
        CategoryRanges{"<17", "17-18", "18-19", "20-21", "21-23", ">24"}, // 13-19
        CategoryRanges{"<16", "16-17", "18-19", "19-20", "20-22", ">23"}, // 20-29
        CategoryRanges{"<13", "14-15", "16-17", "17-19", "19-21", ">22"}, // 30-39
        CategoryRanges{"<13", "14-15", "15-16", "17-18", "18-20", ">21"}, // 40-49
        CategoryRanges{"<12", "13-14", "14-15", "16-17", "18-19", ">20"}, // 50-59
        CategoryRanges{"<11", "12-13", "14-15", "16-17", "18-19", ">20"}, // 60+
    }},
}};

// These rows are listed separately and not computed from the inch table, so a change to one table
// does not carry over to the other. Wider gaps follow the same rule: for males 20-29, 49 lies
// between "46-48" and ">51" and rates Athlete, as does 51 itself, because ">51" excludes its
// bound.
constexpr std::array<SexNorms, 2> kMetricRanges{{
    // male
    {{
        CategoryRanges{"<30", "33-36", "37-42", "43-46", "46-51", ">51"},   // 13-19
        CategoryRanges{"<30", "30-36", "37-40", "41-45", "46-48", ">51"},   // 20-29
        CategoryRanges{"<28", "28-33", "33-38", "38-43", "43-48", ">48"},   // 30-39
        CategoryRanges{"<23", "24-28", "29-35", "36-38", "39-45", ">45"},   // 40-49
        CategoryRanges{"<20", " 20-25", "25-30", "30-36", "36-43", ">43"},  // 50-59
        CategoryRanges{"<18", " 19-23", " 23-28", "28-33", "33-41", ">43"}, // 60+
    }},
    // female
    {{
        CategoryRanges{"<43", "43-46", "46-50", "51-53", "53-58", ">61"}, // 13-19
        CategoryRanges{"<41", "41-43", "46-48", "48-51", "51-56", ">58"}, // 20-29
        CategoryRanges{"<33", "34-38", "39-43", "43-48", "48-53", ">56"}, // 30-39
        CategoryRanges{"<33", "33-38", "38-41", "41-46", "46-52", ">53"}, // 40-49
        CategoryRanges{"<30", "30-36", "36-40", "41-43", "44-50", ">51"}, // 50-59
        CategoryRanges{"<28", "30-33", "34-38", "39-43", "44-49", ">50"}, // 60+
    }},
}};

constexpr ControlData kThisProgram = PlaceStaticText({5, 6, 50, 7}, "3) This program");

constexpr std::array kMetricEquipmentControls{
    kEquipmentHeading,
    PlaceStaticText({5, 4, 50, 5}, "1) Meterstick"),
    PlaceStaticText({5, 5, 50, 6}, "2) 31 centimeter piece of tape"),
    kThisProgram,
    kEquipmentCancel,
    kEquipmentContinue,
};

constexpr std::array kEnglishEquipmentControls{
    kEquipmentHeading,
    PlaceStaticText({5, 4, 50, 5}, "1) Yardstick"),
    PlaceStaticText({5, 5, 50, 6}, "2) 12 inch piece of tape"),
    kThisProgram,
    kEquipmentCancel,
    kEquipmentContinue,
};

constexpr std::array kEntryHead{kInstructionsHeading, kWarmUpLine};

// Fills rows 3 to 8, between the shared head and a tail that starts at row 9. The inch version
// must take up the same rows, or its text would run into the tail or leave a hole.
constexpr std::array kMetricEntryLines{
    PlaceStaticText({3, 3, 57, 4}, "2) Place meterstick on floor"),
    PlaceStaticText({3, 4, 57, 5}, "3) Place piece of tape at a right angle to"),
    PlaceStaticText({7, 5, 50, 6}, "yardstick at 38-centimeter mark"),
    PlaceStaticText({3, 6, 57, 7}, "4) Sit with stick between legs, zero mark toward body"),
    PlaceStaticText({3, 7, 57, 8}, "5) Feet should be about 31 centimeters apart"),
    PlaceStaticText({7, 8, 57, 9}, "heels even with tape at 38-centimeter mark"),
};

constexpr std::array kEnglishEntryLines{
    PlaceStaticText({3, 3, 57, 4}, "2) Place yardstick on floor"),
    PlaceStaticText({3, 4, 57, 5}, "3) Place piece of tape at a right angle to"),
    PlaceStaticText({7, 5, 50, 6}, "yardstick at 15-inch mark"),
    PlaceStaticText({3, 6, 57, 7}, "4) Sit with stick between legs, zero mark toward body"),
    PlaceStaticText({3, 7, 57, 8}, "5) Feet should be about 12 inches apart"),
    PlaceStaticText({7, 8, 57, 9}, "heels even with tape at 15-inch mark"),
};

// Holds the one input line of the dialog, so the score is entered through the same control in both
// unit systems.
constexpr std::array kEntryTail{
    PlaceStaticText({3, 9, 57, 10}, "6) Place one hand on top of the other"),
    PlaceStaticText({3, 10, 57, 11}, "7) Slowly lean forward as you exhale"),
    PlaceStaticText({3, 11, 59, 12}, "8) KEEP KNEES STRAIGHT, fingers in contact with stick"),
    kEntryContinue,
    kEntryCancel,
    PlaceInputLine({7, 13, 16, 14}, 5, true),
    PlaceLabel({2, 12, 57, 13}, "9) Enter longest point reached after three trials"),
};

// The head, unit lines and tail are joined at compile time, and the order of the arguments is the
// order of the controls.
constexpr auto kMetricEntryControls = JoinControls(kEntryHead, kMetricEntryLines, kEntryTail);
constexpr auto kEnglishEntryControls = JoinControls(kEntryHead, kEnglishEntryLines, kEntryTail);

constexpr std::string_view kTitle = "Sit-and-Reach Test";
constexpr Bounds kEquipmentBounds{20, 6, 73, 22};
constexpr Bounds kEntryBounds{10, 3, 70, 22};

constexpr DialogData kMetricEquipment{kTitle, kEquipmentBounds, hcSitAndReach,
                                      kMetricEquipmentControls};
constexpr DialogData kEnglishEquipment{kTitle, kEquipmentBounds, hcSitAndReach,
                                       kEnglishEquipmentControls};
constexpr DialogData kMetricEntry{kTitle, kEntryBounds, hcSitAndReach, kMetricEntryControls};
constexpr DialogData kEnglishEntry{kTitle, kEntryBounds, hcSitAndReach, kEnglishEntryControls};

// BuildNormResults sets the user name, scoreBefore, the score and scoreAfter end to end, so the
// unit word must bring its own leading blank: a score of 15 reads ", You reached 15 inches" after
// the name.
constexpr NormResultsLayout ResultsLayout(Bounds scoreLine, std::string_view unitWord,
                                          const NormTable& norms) {
    return {
        .title = "Sit-and-Reach Test Results",
        .helpCtx = hcSitAndReach,
        .scoreLine = scoreLine,
        .scoreBefore = ", You reached ",
        .scoreAfter = unitWord,
        .rowLabels = kRowLabels31,
        .norms = norms,
    };
}

} // namespace

constinit const NormTable kSitReachEnglishNorms{kAgeBands, kEnglishRanges};
constinit const NormTable kSitReachMetricNorms{kAgeBands, kMetricRanges};

namespace {

// A damaged units flag: no group applies.
constinit const NormTable kUnknownUnitsNorms{kAgeBands, {}};

constinit const NormResultsLayout kEnglishResults =
    ResultsLayout({2, 4, 60, 5}, " inches", kSitReachEnglishNorms);
// The score line ends at column 62 instead of 60, which leaves room for the longer unit word.
constinit const NormResultsLayout kMetricResults =
    ResultsLayout({2, 4, 62, 5}, " centimeters", kSitReachMetricNorms);
// The empty table has no entry for either sex, so the dialog shows no norm rows. The category line
// still appears, because the age bands are present.
constinit const NormResultsLayout kUnknownUnitsResults =
    ResultsLayout({2, 4, 60, 5}, " inches", kUnknownUnitsNorms);

// Differs from the English set in its results layout alone, so a damaged flag still gives a
// complete run of dialogs.
constinit const AssessmentTexts kUnknownUnitsTexts{
    .checksUserInfo = true,
    .equipment = &kEnglishEquipment,
    .entry = kEnglishEntry,
    .normResults = &kUnknownUnitsResults,
};

} // namespace

constinit const AssessmentTexts kSitReachEnglishTexts{
    .checksUserInfo = true,
    .equipment = &kEnglishEquipment,
    .entry = kEnglishEntry,
    .normResults = &kEnglishResults,
};

constinit const AssessmentTexts kSitReachMetricTexts{
    .checksUserInfo = true,
    .equipment = &kMetricEquipment,
    .entry = kMetricEntry,
    .normResults = &kMetricResults,
};

// Any flag other than 0 or 1 takes the default branch. The returned sets are constants with static
// lifetime, so callers may keep the reference.
const AssessmentTexts& SitReachTexts(std::uint8_t metric) {
    switch (metric) {
    case 0:
        return kSitReachEnglishTexts;
    case 1:
        return kSitReachMetricTexts;
    default:
        return kUnknownUnitsTexts;
    }
}

const NormTable& SitReachNorms(std::uint8_t metric) {
    // The pointer can be followed without a test because all three sets that SitReachTexts returns
    // have a results layout.
    return SitReachTexts(metric).normResults->norms;
}

void SitReachCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    // SitReachTexts is passed as a function and not called here, which leaves the choice of units
    // to the sequence while it runs.
    RunScoreAssessment(context, SitReachTexts, s.SitReachText, s.SitReachValue);
}

} // namespace kestrova
