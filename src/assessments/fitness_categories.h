// Fitness categories: a score placed in the six rows of the norm table the results dialog
// shows, read from the same range texts; the body-fat classification rows; the adult BMI
// classes; the norm group's name.
#pragma once

#include "assessments/norms.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestrova {

// The norm-referenced tests. Sit-and-reach and walk/run have one table per unit system;
// the step test's pulse has one table in both.
enum class NormedTest : std::uint8_t { PushUps, SitUps, SitAndReach, StepTest, WalkRun };

// The table the results dialog draws for the units flag; null for a damaged flag where
// the table depends on the units.
const NormTable* NormTableFor(NormedTest test, std::uint8_t metric);

// One range text as numbers. A missing bound is open ("<3" has no lower bound); a blank
// text holds no value at all.
struct RangeBounds {
    std::optional<double> low;
    std::optional<double> high;
    bool lowInclusive = true;
    bool highInclusive = true;
    bool empty = false;

    bool Contains(double value) const;
};

// "<3", " 4-18", " 0", " ", "< 1.30", "1.30 - 1.37", "> 1.87", ".87 - 1.02", " <79",
// "< 8%", "16% - 20%". Nothing for any other text.
std::optional<RangeBounds> ParseRangeText(std::string_view text);

// The ranges of one group, Novice first, and which way is better: ascending when the
// later rows hold the higher values (push-ups), not when they hold the lower (the pulse).
struct CategoryScale {
    std::array<RangeBounds, kCategoryCount> ranges;
    bool ascending = true;
};

// Nothing when a text does not parse or every range is blank.
std::optional<CategoryScale> ParseCategoryScale(std::span<const std::string_view> texts);

// The row (0 Novice .. 5 SUPER) of the value: the first row whose range holds it; a value
// between two rows takes the first of them, one before the first row takes that row, one
// beyond the last the last. Blank rows hold nothing.
std::size_t RowOf(const CategoryScale& scale, double value);

// The scale of the subject's group; nothing when the sex is neither 0 nor 1, the age is not
// above 0, or no table applies.
std::optional<CategoryScale> CategoryScaleFor(const NormTable& table, std::uint16_t sexChoice,
                                              double age);

// 0 Novice .. 5 SUPER.
using FitnessCategory = std::size_t;

// "Novice", "Lacking", "Adequate", "Good", "Athlete", "SUPER".
std::string_view CategoryName(FitnessCategory category);

// The category of a recorded score (nothing when it was not recorded or no group applies).
std::optional<FitnessCategory> CategoryOf(const NormTable& table, std::uint16_t sexChoice,
                                          double age, std::optional<double> score);
std::optional<FitnessCategory> CategoryOf(NormedTest test, std::uint8_t metric,
                                          std::uint16_t sexChoice, double age,
                                          std::optional<double> score);

// "Male, age 20-29", "Female, age 65+"; empty when the sex is neither 0 nor 1 or the age is
// not above 0.
std::string NormGroupText(const NormTable& table, std::uint16_t sexChoice, double age);

// Body fat: the row (0 Lean .. 4 Obese) of the classification rows the body-fat results
// dialog shows for the sex, by the rule of RowOf, and that row's name.
struct BodyFatClass {
    std::size_t row = 0;
    std::string_view name; // "Lean" ... "Obese (overfat)"
};
std::optional<BodyFatClass> BodyFatClassOf(std::uint16_t sexChoice,
                                           std::optional<double> bodyFatPercent);

// The range part of a classification row ("< 8%", " 8% - 15%") and its name.
struct ClassRowParts {
    std::string_view range;
    std::string_view name;
};
ClassRowParts SplitClassRow(std::string_view row);

// The adult BMI classes of the WHO (Obesity: preventing and managing the global epidemic,
// WHO Technical Report Series 894, 2000), as the CDC's "Adult BMI Categories" also publish
// them: under 18.5, 18.5-24.9, 25-29.9, 30 and over. A value between two (24.95) takes the
// lower class.
enum class BmiClass : std::uint8_t { Underweight, Healthy, Overweight, Obesity };
inline constexpr std::array<double, 3> kBmiClassLimits{18.5, 25.0, 30.0};
std::optional<BmiClass> BmiClassOf(std::optional<double> bmi);
// "Underweight", "Healthy weight", "Overweight", "Obesity".
std::string_view BmiClassName(BmiClass bmiClass);

} // namespace kestrova
