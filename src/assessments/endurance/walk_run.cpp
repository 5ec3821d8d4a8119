/*
 * Sets up a 12-minute distance test whose result is shown beside tables of norms, in miles or
 * kilometers. WalkRunTexts picks a set of texts by the units flag, and that set carries the entry
 * dialog, the score wording and the norm table together, so the three agree on the unit.
 * WalkRunCommand gives this chooser and the record's fields to RunAssessmentSequence and has no
 * results code of its own. A flag that is neither 0 nor 1 gets a third set, with miles wording and
 * an empty table.
 */
#include "assessments/endurance/walk_run.h"

#include "assessments/assessment_sequence.h"
#include "core/commands.h"
#include "core/program_state.h"

#include <array>

namespace kestrova {

namespace {

// Distance in 12 minutes; Novice (shortest) first. Gaps and overlaps are as published.
constexpr std::array<SexNorms, 2> kMilesRanges{{
    // male
    {{
        CategoryRanges{"< 1.30", "1.30 - 1.37", "1.38 - 1.56", "1.57 - 1.72", "1.73 - 1.86",
                       "> 1.87"}, // 13-19
        CategoryRanges{"< 1.22", "1.22 - 1.31", "1.32 - 1.49", "1.50 - 1.64", "1.65 - 1.76",
                       "> 1.77"}, // 20-29
        CategoryRanges{"< 1.18", "1.18 - 1.30", "1.31 - 1.45", "1.46 - 1.56", "1.57 - 1.69",
                       "> 1.70"}, // 30-39
        CategoryRanges{"< 1.14", "1.14 - 1.24", "1.25 - 1.39", "1.40 - 1.53", "1.54 - 1.65",
                       "> 1.66"}, // 40-49
        CategoryRanges{"< 1.03", "1.03 - 1.16", "1.17 - 1.30", "1.31 - 1.44", "1.45 - 1.58",
                       "> 1.59"}, // 50-59
        CategoryRanges{"< .86", ".87 - 1.02", "1.03 - 1.20", "1.21 - 1.32", "1.33 - 1.55",
                       "> 1.56"}, // 60 +
    }},
    // female
    {{
        CategoryRanges{"< 1.0", "1.00 - 1.18", "1.19 - 1.29", "1.30 - 1.43", "1.44 - 1.51",
                       "> 1.52"}, // 13-19
        CategoryRanges{"< .96", ".96 - 1.11", "1.12 - 1.22", "1.23 - 1.34", "1.35 - 1.45",
                       "> 1.46"}, // 20-29
        CategoryRanges{"< .94", ".95 - 1.05", "1.06 - 1.18", "1.19 - 1.29", "1.30 - 1.39",
                       "> 1.40"}, // 30-39
        CategoryRanges{"< .88", ".89 - .98", ".99 - 1.11", "1.12 - 1.24", "1.25 - 1.34",
                       "> 1.35"}, // 40-49
        CategoryRanges{"< .84", ".85 - .93", ".94 - 1.05", "1.06 - 1.18", "1.19 - 1.30",
                       "> 1.31"}, // 50-59
        CategoryRanges{"< .78", ".78 - .86", ".87 - .98", ".99 - 1.09", "1.10 - 1.18",
                       "> 1.19"}, // 60 +
    }},
}};

// Kept as texts of its own and not computed from the miles, so a change to one table must be
// carried to the other by hand. Both have the same shape: sex, then six age bands, then six
// categories. A woman of 35 who covers 2.00 km belongs beside "1.91 - 2.10", the fourth entry of
// the third female row.
constexpr std::array<SexNorms, 2> kKilometersRanges{{
    // male
    {{
        CategoryRanges{"< 2.10", "2.11 - 2.20", "2.21 - 2.51", "2.52 - 2.77", "2.78 - 2.99",
                       "> 3.00"}, // 13-19
        CategoryRanges{"< 1.97", "1.98 - 2.11", "2.12 - 2.40", "2.41 - 2.64", "2.65 - 2.83",
                       "> 2.83"}, // 20-29
        CategoryRanges{"< 1.90", "1.91 - 2.10", "2.11 - 2.33", "2.34 - 2.51", "2.52 - 2.72",
                       "> 2.72"}, // 30-39
        CategoryRanges{"< 1.83", "1.84 - 2.00", "2.01 - 2.24", "2.25 - 2.46", "2.47 - 2.66",
                       "> 2.66"}, // 40-49
        CategoryRanges{"< 1.66", "1.67 - 1.87", "1.88 - 2.10", "2.11 - 2.32", "2.33 - 2.54",
                       "> 2.54"}, // 50-59
        CategoryRanges{"< 1.39", "1.40 - 1.64", "1.65 - 1.93", "1.94 - 2.12", "2.14 - 2.50",
                       "> 2.50"}, // 60 +
    }},
    // female
    {{
        CategoryRanges{"< 1.61", "1.62 - 1.90", "1.91 - 2.08", "2.08 - 2.30", "2.31 - 2.43",
                       "> 2.44"}, // 13-19
        CategoryRanges{"< 1.54", "1.55 - 1.79", "1.80 - 1.96", "1.97 - 2.16", "2.16 - 2.33",
                       "> 2.33"}, // 20-29
        CategoryRanges{"< 1.51", "1.52 - 1.69", "1.70 - 1.90", "1.91 - 2.10", "2.11 - 2.24",
                       "> 2.24"}, // 30-39
        CategoryRanges{"< 1.42", "1.43 - 1.58", "1.59 - 1.79", "1.80 - 2.00", "2.01 - 2.16",
                       "> 2.16"}, // 40-49
        CategoryRanges{"< 1.35", "1.36 - 1.50", "1.51 - 1.69", "1.70 - 1.90", "1.91 - 2.09",
                       "> 2.09"}, // 50-59
        CategoryRanges{"< 1.26", "1.27 - 1.38", "1.39 - 1.58", "1.59 - 1.75", "1.76 - 1.90",
                       "> 1.90"}, // 60 +
    }},
}};

// Novice and SUPER padded to 29, the others to 26.
constexpr CategoryRowLabels kRowLabels29{
    "1. Novice                    ", "2. Lacking                ", "3. Adequate               ",
    "4. Good                   ",    "5. Athlete                ", "6. SUPER                     ",
};

// Two rows of the women's miles table have one blank fewer.
constexpr std::array<RowLabelOverride, 2> kMilesRowOverrides{{
    {.sex = 1, .band = 4, .category = 0, .label = "1. Novice                   "},
    {.sex = 1, .band = 5, .category = 4, .label = "5. Athlete               "},
}};

constexpr std::string_view kTitle = "Running/Walking Test";

constexpr std::array kEquipmentControls{
    PlaceStaticText({1, 3, 21, 4}, "Equipment Needed:"),
    PlaceStaticText({3, 4, 52, 5}, "1) Watch (i.e. stopwatch)"),
    PlaceStaticText({3, 5, 62, 6}, "2) A track (preferably) or other measured distance"),
    PlaceStaticText({3, 6, 28, 7}, "3) This Program"),
    kEquipmentCancel,
    kEquipmentContinue,
};

// The input line is the last shared control and the unit's label follows it, so either entry
// dialog has its one field in the same place and the single entry of .fields fits both.
constexpr std::array kEntryHead{
    PlaceStaticText({1, 3, 25, 4}, "How to Perform the Test"),
    PlaceStaticText({3, 4, 51, 5}, "DO NOT TAKE THIS TEST IF YOU ARE UNCONDITIONED"),
    PlaceStaticText({3, 5, 22, 6}, "(see manual)"),
    PlaceStaticText({3, 6, 44, 7}, "1) Warm up properly"),
    PlaceStaticText({3, 7, 50, 8}, "2) Start test"),
    PlaceStaticText({7, 8, 61, 9}, "a) Cover as much distance as possible in 12 minutes"),
    PlaceStaticText({7, 9, 61, 10}, "b) DO NOT CONTINUE TEST if any unusual symptoms occur"),
    PlaceStaticText({3, 10, 57, 11}, "3) Cool down properly"),
    PlaceButton({15, 15, 27, 17}, "~C~ontinue", ButtonAction::Ok, false),
    PlaceButton({30, 15, 40, 17}, "Cancel", ButtonAction::Cancel, false),
    PlaceInputLine({7, 12, 14, 13}, 5, true),
};
constexpr std::array kKilometersLabel{
    PlaceLabel({2, 11, 55, 12}, "4) Record distance travelled (in kilometers)"),
};
constexpr std::array kMilesLabel{
    PlaceLabel({2, 11, 50, 12}, "4) Record distance travelled (in miles)"),
};

constexpr auto kKilometersEntryControls = JoinControls(kEntryHead, kKilometersLabel);
constexpr auto kMilesEntryControls = JoinControls(kEntryHead, kMilesLabel);

// Names no unit of length, so all the sets of texts below share it.
constexpr DialogData kEquipment{kTitle, {10, 6, 73, 22}, hcWalkRunTest, kEquipmentControls};
constexpr Bounds kEntryBounds{10, 3, 73, 22};
constexpr DialogData kKilometersEntry{kTitle, kEntryBounds, hcWalkRunTest,
                                      kKilometersEntryControls};
constexpr DialogData kMilesEntry{kTitle, kEntryBounds, hcWalkRunTest, kMilesEntryControls};

} // namespace

// Both tables use kAgeBands, so a subject falls in the same band whichever unit is set.
constinit const NormTable kWalkRunMilesNorms{kAgeBands, kMilesRanges};
constinit const NormTable kWalkRunKilometersNorms{kAgeBands, kKilometersRanges};

// Fixed texts, not built from kAgeBands: the outer index is the sex (0 male, 1 female), the inner
// one the age band, so [1][3] is the line for women of 40-49. A change to the bands needs a
// matching change here and in both range tables.
constinit const std::array<BandTexts, 2> kWalkRunGroupLines{{
    {"Category = Male age 13-19", "Category = Male age 20-29", "Category = Male age 30-39",
     "Category = Male age 40-49", "Category = Male age 50-59", "Category = Male age 60 +"},
    {"Category = Female age 13-19", "Category = Female age 20-29", "Category = Female age 30-39",
     "Category = Female age 40-49", "Category = Female age 50-59", "Category = Female age 60 +"},
}};

namespace {

// A damaged units flag: no group applies.
constinit const NormTable kUnknownUnitsNorms{kAgeBands, {}};

// Takes just what differs between the layouts below, so title, labels and group lines stay the
// same in all of them. A span does not own its elements: overrides must refer to an array that
// lives as long as the layout, as kMilesRowOverrides does, or be {} for none.
constexpr NormResultsLayout ResultsLayout(Bounds scoreLine, std::string_view unitWord,
                                          const NormTable& norms,
                                          std::span<const RowLabelOverride> overrides) {
    return {
        .title = "Running/Walking Test Results",
        .helpCtx = hcWalkRunTest,
        .scoreLine = scoreLine,
        .scoreBefore = ", You covered ",
        .scoreAfter = unitWord,
        .rowLabels = kRowLabels29,
        .norms = norms,
        .groupLines = kWalkRunGroupLines,
        .rowLabelOverrides = overrides,
    };
}

// The overrides name a row by its indexes: sex 1, band 4, category 0 is Novice for women of 50-59,
// and sex 1, band 5, category 4 is Athlete for women of 60 and over.
constinit const NormResultsLayout kMilesResults =
    ResultsLayout({2, 2, 50, 3}, " miles", kWalkRunMilesNorms, kMilesRowOverrides);
// The right edge is 55 and not 50, which makes room for the five characters that " kilometers" has
// over " miles".
constinit const NormResultsLayout kKilometersResults =
    ResultsLayout({2, 2, 55, 3}, " kilometers", kWalkRunKilometersNorms, {});
// Worded like the miles layout, but with empty ranges, so no norm is claimed for a distance whose
// unit is unknown.
constinit const NormResultsLayout kUnknownUnitsResults =
    ResultsLayout({2, 2, 50, 3}, " miles", kUnknownUnitsNorms, {});

constinit const AssessmentTexts kUnknownUnitsTexts{
    .checksUserInfo = true,
    .equipment = &kEquipment,
    .entry = kMilesEntry,
    .normResults = &kUnknownUnitsResults,
};

} // namespace

// The entry dialog and the results layout must name the same unit, since nothing here converts a
// distance from one to the other.
constinit const AssessmentTexts kWalkRunMilesTexts{
    .checksUserInfo = true,
    .equipment = &kEquipment,
    .entry = kMilesEntry,
    .normResults = &kMilesResults,
};
constinit const AssessmentTexts kWalkRunKilometersTexts{
    .checksUserInfo = true,
    .equipment = &kEquipment,
    .entry = kKilometersEntry,
    .normResults = &kKilometersResults,
};

const AssessmentTexts& WalkRunTexts(std::uint8_t metric) {
    switch (metric) {
    case 0:
        return kWalkRunMilesTexts;
    case 1:
        return kWalkRunKilometersTexts;
    // Keeps a damaged flag apart from 0, where StepTestTexts and Vo2Texts rely on IsMetric and
    // read it as English. A flag of 7, for instance, asks for miles but gets the layout without
    // ranges.
    default:
        return kUnknownUnitsTexts;
    }
}

void WalkRunCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    // The score is WalkRunText itself, the same text the field converts, whereas the step test
    // formats its number anew. No results callback is given; the layout comes from normResults in
    // the chosen texts.
    RunAssessmentSequence(context, {.texts = WalkRunTexts,
                                    .fields = {{&s.WalkRunText, &s.WalkRunDistance}},
                                    .scoreText = &s.WalkRunText,
                                    .convertCode = &s.EnduranceConvertCode});
}

} // namespace kestrova
