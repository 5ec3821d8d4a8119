// Norm tables: age bands, fitness categories, sex texts and the lines of a
// norm-referenced results dialog.
#pragma once

#include "assessments/assessment_sequence_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

inline constexpr std::size_t kBandCount = 6;
inline constexpr std::size_t kCategoryCount = 6;

// Age bands: the first band whose upper limit holds the age wins; above the last limit
// is the sixth band. No lower bound is tested.
struct AgeBands {
    std::array<double, kBandCount - 1> upperLimits;
    std::array<std::string_view, kBandCount> labels; // as shown after "Age"
};

inline constexpr AgeBands kAgeBands{
    {19, 29, 39, 49, 59},
    {" 13-19", " 20-29", " 30-39", " 40-49", " 50-59", " 60+"},
};

inline constexpr AgeBands kStepTestAgeBands{
    {25, 35, 45, 55, 65},
    {" 13-25", " 26-35", " 36-45", " 46-55", " 56-65", " 65+"},
};

// Index 0..5 of the band holding the age.
std::size_t AgeBandIndex(const AgeBands& bands, double age);
std::string_view AgeBandLabel(const AgeBands& bands, double age);

// "Male" for 0; anything else reads "Female".
std::string_view SexText(std::uint16_t sexChoice);

// Units flag of the subject record: 1 metric, 0 English. A value from a damaged file is
// taken as English.
constexpr bool IsMetric(std::uint8_t metric) {
    return metric == 1;
}

// The BMI and vertical jump formulas take metric units for every flag value but 0; their
// labels still follow IsMetric.
constexpr bool UsesMetricFormulas(std::uint8_t metric) {
    return metric != 0;
}

inline constexpr std::array<std::string_view, kCategoryCount> kCategoryNames{
    "1. Novice", "2. Lacking", "3. Adequate", "4. Good", "5. Athlete", "6. SUPER",
};

// The six row labels of a results dialog, padded to the width at which the range
// texts start.
using CategoryRowLabels = std::array<std::string_view, kCategoryCount>;

// Push-up and sit-up: Novice and SUPER padded to 32, the others to 30.
inline constexpr CategoryRowLabels kRowLabels32{
    "1. Novice                       ", "2. Lacking                    ",
    "3. Adequate                   ",   "4. Good                       ",
    "5. Athlete                    ",   "6. SUPER                        ",
};
// Sit-and-reach: 31 and 29.
inline constexpr CategoryRowLabels kRowLabels31{
    "1. Novice                      ", "2. Lacking                   ",
    "3. Adequate                  ",   "4. Good                      ",
    "5. Athlete                   ",   "6. SUPER                       ",
};
// Step test: 30 and 28.
inline constexpr CategoryRowLabels kRowLabels30{
    "1. Novice                     ", "2. Lacking                  ",
    "3. Adequate                 ",   "4. Good                     ",
    "5. Athlete                  ",   "6. SUPER                      ",
};

// The six range texts of one group, Novice first, shown exactly as written.
using CategoryRanges = std::array<std::string_view, kCategoryCount>;
using SexNorms = std::array<CategoryRanges, kBandCount>; // by age band

// A norm table: the range texts of each sex (0 male, 1 female) and band. A table for
// an unknown unit system has no sexes at all.
struct NormTable {
    const AgeBands& bands;
    std::span<const SexNorms> bySex;
};

// The group's ranges, or null when no table applies (unknown sex or unit system).
const CategoryRanges* FindCategoryRanges(const NormTable& table, std::uint16_t sexChoice,
                                         double age);

inline constexpr std::string_view kCategoryRule = "-------------------------------------";

struct NormResultsLines {
    std::string category;          // "Category = Male, Age 20-29"
    std::string rule;              // 37 hyphens
    std::vector<std::string> rows; // six rows; none when no table applies
};

// One row of one group whose label is padded to another width than the dialog's row
// labels (sex 0 male, 1 female; band and category 0..5).
struct RowLabelOverride {
    std::uint16_t sex = 0;
    std::size_t band = 0;
    std::size_t category = 0;
    std::string_view label{};
};

NormResultsLines BuildNormResultsLines(std::uint16_t sexChoice, double age, const NormTable& table,
                                       const CategoryRowLabels& rowLabels,
                                       std::span<const RowLabelOverride> overrides = {});

// The category line of each band, for a dialog that names its groups in its own words
// ("Category = Male age 13-19").
using BandTexts = std::array<std::string_view, kBandCount>;

// The six row bounds shared by every norm-referenced results dialog.
inline constexpr std::array<Bounds, kCategoryCount> kNormRowLines{{
    {7, 7, 50, 8},
    {7, 8, 50, 9},
    {7, 9, 50, 10},
    {7, 10, 50, 11},
    {7, 11, 50, 12},
    {7, 12, 50, 13},
}};

inline constexpr std::array<ControlData, 1> kNormResultsButtons{
    PlaceButton({15, 15, 27, 17}, "~C~ontinue", ButtonAction::Ok, true),
};

// Layout of a norm-referenced results dialog. The score line reads
// UserName + scoreBefore + score text + scoreAfter.
// Bounds, rows and button default to what every such dialog shares.
struct NormResultsLayout {
    std::string_view title{};
    Bounds bounds{10, 3, 73, 22};
    std::uint16_t helpCtx = 0;
    Bounds scoreLine{};
    std::string_view scoreBefore{};
    std::string_view scoreAfter{};
    Bounds categoryLine{5, 5, 50, 6};
    Bounds ruleLine{5, 6, 50, 7};
    std::array<Bounds, kCategoryCount> rowLines = kNormRowLines;
    const CategoryRowLabels& rowLabels;
    const NormTable& norms;
    std::span<const ControlData> controls = kNormResultsButtons; // the Continue button
    // By sex (0 male, any other value the female line); empty: the category line reads
    // "Category = " + sex text + ", Age" + band label.
    std::span<const BandTexts> groupLines{};
    std::span<const RowLabelOverride> rowLabelOverrides{};
};

// Score line, category line, rule and (when a table applies) the six rows.
DialogContent BuildNormResults(const NormResultsLayout& layout, std::string_view userName,
                               std::string_view scoreText, std::uint16_t sexChoice, double age);

} // namespace kestrova
