/*
 * Turns the printed range texts of the norm tables into numeric bounds and finds the row a score
 * falls in, so a category rests on the same strings the results dialogs draw. For a normed test,
 * control runs from CategoryOf through NormTableFor and CategoryScaleFor to RowOf. Body fat uses
 * the same parser and row search on its classification rows, while BMI is compared with numeric
 * limits. Nothing is cached: the texts are parsed again on each call. Input that cannot be placed
 * gives an empty result instead of a default row.
 */
#include "assessments/fitness_categories.h"

#include "assessments/bodycomp/body_fat_results.h"
#include "assessments/endurance/step_test.h"
#include "assessments/endurance/walk_run.h"
#include "assessments/flexibility/sit_and_reach.h"
#include "assessments/strength/push_up.h"
#include "assessments/strength/sit_up.h"
#include "core/numbers.h"
#include "core/text_join.h"

#include <cmath>
#include <vector>

namespace kestrova {

namespace {

// A bound of a range text, read as the dialogs read numbers.
std::optional<double> ParseNumber(std::string_view text) {
    // A non-zero code rejects the whole text, so a half-read bound never reaches a range.
    const NumberReading reading = ReadNumber(text);
    if (reading.code != 0) return std::nullopt;
    return reading.value;
}

// The value lies before the range, on the worse side of the table.
bool Before(double value, const RangeBounds& range, bool ascending) {
    // An exclusive bound belongs to the worse side: in an ascending table 20 lies before ">20",
    // and in a descending one 79 lies before "<79". A range open on that side has nothing before
    // it.
    if (ascending)
        return range.low && (value < *range.low || (value == *range.low && !range.lowInclusive));
    return range.high && (value > *range.high || (value == *range.high && !range.highInclusive));
}

// The number a row starts from, for telling which way the table runs.
double Anchor(const RangeBounds& range) {
    // The range must not be blank, since one of the two bounds is dereferenced; RunsUpwards skips
    // blank rows for this reason. "<12" gives 12 and ">20" gives 20.
    return range.low ? *range.low : *range.high;
}

// Compares just the first and last rows that hold values, so overlaps in the middle do not matter:
// "<12" to ">20" compares 12 with 20 and runs upwards. One row, equal anchors or no rows at all
// count as upwards.
bool RunsUpwards(std::span<const RangeBounds> ranges) {
    const RangeBounds* first = nullptr;
    const RangeBounds* last = nullptr;
    for (const RangeBounds& r : ranges) {
        if (r.empty) continue;
        if (!first) first = &r;
        last = &r;
    }
    return !first || Anchor(*last) >= Anchor(*first);
}

// Works on the non-blank rows but returns an index into the full list, so blank rows do not shift
// the result. With "<12", "13-14", a value of 12.5 is in neither but lies before 13, so it takes
// row 0. With "17-18", "18-20", a value of 18 takes the earlier row.
std::size_t FirstListedRow(std::span<const RangeBounds> ranges, bool ascending, double value) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (!ranges[i].empty) rows.push_back(i);
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        const std::size_t row = rows[k];
        if (ranges[row].Contains(value) || Before(value, ranges[rows[k + 1]], ascending))
            return row;
    }
    // The last row needs no test: a value that got past the others belongs there. With no usable
    // row the answer is 0, so callers must rule that case out if 0 would mislead.
    return rows.empty() ? 0 : rows.back();
}

// A NaN age fails the comparison with 0; an infinite one passes it and needs the second test.
bool KnownSubject(std::uint16_t sexChoice, double age) {
    return (sexChoice == 0 || sexChoice == 1) && age > 0 && std::isfinite(age);
}

// Indexed by the row number RowOf returns, so the order must stay that of the ranges in the norm
// tables.
constexpr std::array<std::string_view, kCategoryCount> kCategoryPlainNames{
    "Novice", "Lacking", "Adequate", "Good", "Athlete", "SUPER",
};

} // namespace

const NormTable* NormTableFor(NormedTest test, std::uint8_t metric) {
    switch (test) {
    case NormedTest::PushUps:
        return &kPushUpNorms;
    case NormedTest::SitUps:
        return &kSitUpNorms;
    case NormedTest::StepTest:
        return &kStepTestNorms;
    case NormedTest::SitAndReach:
        // Tested before SitReachNorms is called, because that function answers a damaged flag with
        // a table without groups, not with null.
        if (metric > 1) return nullptr;
        return &SitReachNorms(metric);
    case NormedTest::WalkRun:
        if (metric > 1) return nullptr;
        return IsMetric(metric) ? &kWalkRunKilometersNorms : &kWalkRunMilesNorms;
    }
    return nullptr;
}

// A missing bound excludes nothing. NaN fails each comparison and would count as contained, which
// is why CategoryOf and BodyFatClassOf turn away non-finite values first.
bool RangeBounds::Contains(double value) const {
    if (empty) return false;
    if (low && (value < *low || (value == *low && !lowInclusive))) return false;
    if (high && (value > *high || (value == *high && !highInclusive))) return false;
    return true;
}

// Spaces and percent signs are dropped before parsing, so "16% - 20%" becomes "16-20", and a text
// of blanks becomes an empty range, which is a valid result and not a failure.
std::optional<RangeBounds> ParseRangeText(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '%') compact += c;
    RangeBounds range;
    if (compact.empty()) {
        range.empty = true;
        return range;
    }
    const std::string_view body = std::string_view(compact).substr(1);
    if (compact.front() == '<' || compact.front() == '>') {
        const std::optional<double> limit = ParseNumber(body);
        if (!limit) return std::nullopt;
        if (compact.front() == '<') {
            range.high = limit;
            range.highInclusive = false;
        } else {
            range.low = limit;
            range.lowInclusive = false;
        }
        return range;
    }
    // The search starts at the second character so that a leading minus sign is not taken for the
    // dash between two bounds.
    const std::size_t dash = compact.find('-', 1);
    if (dash == std::string::npos) {
        // A single number is a range of one value: " 0" gives low and high 0, both inclusive.
        range.low = range.high = ParseNumber(compact);
        if (!range.low) return std::nullopt;
        return range;
    }
    range.low = ParseNumber(std::string_view(compact).substr(0, dash));
    range.high = ParseNumber(std::string_view(compact).substr(dash + 1));
    if (!range.low || !range.high || *range.low > *range.high) return std::nullopt;
    return range;
}

// All or nothing: one unreadable text discards the scale. Blank rows stay in their places, so an
// index into the ranges remains a category number.
std::optional<CategoryScale> ParseCategoryScale(std::span<const std::string_view> texts) {
    if (texts.size() != kCategoryCount) return std::nullopt;
    CategoryScale scale;
    bool anyValue = false;
    for (std::size_t i = 0; i < kCategoryCount; ++i) {
        const std::optional<RangeBounds> range = ParseRangeText(texts[i]);
        if (!range) return std::nullopt;
        scale.ranges[i] = *range;
        anyValue = anyValue || !range->empty;
    }
    // Without this test a group of blank texts would place any score in row 0, Novice.
    if (!anyValue) return std::nullopt;
    scale.ascending = RunsUpwards(scale.ranges);
    return scale;
}

std::size_t RowOf(const CategoryScale& scale, double value) {
    return FirstListedRow(scale.ranges, scale.ascending, value);
}

std::optional<CategoryScale> CategoryScaleFor(const NormTable& table, std::uint16_t sexChoice,
                                              double age) {
    // Must come before the table lookup, because AgeBandIndex gives a band for any age, even 0 or
    // NaN.
    if (!KnownSubject(sexChoice, age)) return std::nullopt;
    const CategoryRanges* ranges = FindCategoryRanges(table, sexChoice, age);
    if (!ranges) return std::nullopt;
    return ParseCategoryScale(*ranges);
}

std::string_view CategoryName(FitnessCategory category) {
    return category < kCategoryCount ? kCategoryPlainNames[category] : std::string_view{};
}

// A score that is missing or not finite is refused here, since RowOf returns a row for whatever it
// is given.
std::optional<FitnessCategory> CategoryOf(const NormTable& table, std::uint16_t sexChoice,
                                          double age, std::optional<double> score) {
    if (!score || !std::isfinite(*score)) return std::nullopt;
    const std::optional<CategoryScale> scale = CategoryScaleFor(table, sexChoice, age);
    if (!scale) return std::nullopt;
    return RowOf(*scale, *score);
}

std::optional<FitnessCategory> CategoryOf(NormedTest test, std::uint8_t metric,
                                          std::uint16_t sexChoice, double age,
                                          std::optional<double> score) {
    const NormTable* table = NormTableFor(test, metric);
    if (!table) return std::nullopt;
    return CategoryOf(*table, sexChoice, age, score);
}

std::string NormGroupText(const NormTable& table, std::uint16_t sexChoice, double age) {
    // SexText calls any choice other than 0 "Female", so an unknown sex has to be stopped here.
    if (!KnownSubject(sexChoice, age)) return {};
    std::string text(SexText(sexChoice));
    text += ", age ";
    text += Trimmed(AgeBandLabel(table.bands, age));
    return text;
}

// Splits at the last percent sign, so both signs of " 8% - 15%" stay in the range part. A row
// without one is all name, and its empty range parses as blank. Both parts are views into the row
// and live no longer than its text.
ClassRowParts SplitClassRow(std::string_view row) {
    const std::size_t percent = row.rfind('%');
    if (percent == std::string_view::npos) return {{}, Trimmed(row)};
    return {row.substr(0, percent + 1), Trimmed(row.substr(percent + 1))};
}

std::optional<BodyFatClass> BodyFatClassOf(std::uint16_t sexChoice,
                                           std::optional<double> bodyFatPercent) {
    if (sexChoice > 1 || !bodyFatPercent || !std::isfinite(*bodyFatPercent)) return std::nullopt;
    const BodyFatClassRows& rows = BodyFatClassRowsFor(sexChoice);
    std::array<RangeBounds, std::tuple_size_v<BodyFatClassRows>> ranges;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<RangeBounds> range = ParseRangeText(SplitClassRow(rows[i]).range);
        if (!range) return std::nullopt;
        ranges[i] = *range;
    }
    // With "< 8%" followed by " 8% - 15%", exactly 8 goes to the second row, because the first
    // excludes its bound and the second includes it.
    const std::size_t row = FirstListedRow(ranges, RunsUpwards(ranges), *bodyFatPercent);
    return BodyFatClass{row, SplitClassRow(rows[row]).name};
}

std::optional<BmiClass> BmiClassOf(std::optional<double> bmi) {
    if (!bmi || !std::isfinite(*bmi) || *bmi <= 0) return std::nullopt;
    std::size_t index = 0;
    // Counts the limits the value has reached, so the limits must ascend and the enumerators must
    // keep the same order. 18.5 reaches one limit and is Healthy, 24.95 still reaches one, and 30
    // reaches three and is Obesity.
    while (index < kBmiClassLimits.size() && *bmi >= kBmiClassLimits[index])
        ++index;
    return static_cast<BmiClass>(index);
}

std::string_view BmiClassName(BmiClass bmiClass) {
    switch (bmiClass) {
    case BmiClass::Underweight:
        return "Underweight";
    case BmiClass::Healthy:
        return "Healthy weight";
    case BmiClass::Overweight:
        return "Overweight";
    case BmiClass::Obesity:
        return "Obesity";
    }
    return {};
}

} // namespace kestrova
