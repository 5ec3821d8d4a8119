// The columns of the tidy export, one row per session, and what import reads back from
// them. One list for both: each result in metric units with its unit in its name, or the
// English names and units; derived results marked, for import recomputes them. The
// assessments' columns are their rows'; the subject's and the categories' are the export's.
#pragma once

#include "assessments/assessment_table.h"
#include "assessments/prepare_results.h"
#include "core/subject_data.h"
#include "tv/text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

enum class UnitSystem : std::uint8_t { Metric, English };

// What a column's number measures, which says how it converts between the unit systems.
enum class Quantity : std::uint8_t {
    Plain,    // counts, years, pulses, millimetres, ratios: the same in both systems
    Length,   // cm or in
    Weight,   // kg or lb
    Distance, // km or mi
    Course,   // m or yd (the oxygen-consumption run)
};

// The number in `to` units of a value in `from` units.
double ConvertUnits(double value, Quantity quantity, UnitSystem from, UnitSystem to);

// The session's date as ISO 8601 (YYYY-MM-DD) when the text is a date typed as
// MM-DD-YYYY, M/D/YYYY or YYYY-MM-DD; empty otherwise.
std::string IsoDate(std::string_view dateText);

struct TidyColumn {
    std::string_view metricName;
    std::string_view englishName; // the same as metricName when the quantity is Plain
    Quantity quantity = Quantity::Plain;
    // The value in the record's own units; nothing when not measured (a zero, a text that
    // is not a number, a test not done). Number columns have `number`, text ones `text`.
    std::optional<double> (*number)(const TSubjectData&, const PreparedResults&) = nullptr;
    std::optional<std::string> (*text)(const TSubjectData&, const PreparedResults&) = nullptr;
    // The record's text an input is typed into; nullptr for a derived column (a result
    // computed from others, a fitness category), which import recomputes, and for the
    // shoulder ratings, whose choices import sets itself.
    tv::TextBase* (*entry)(TSubjectData&) = nullptr;
    // An assessment row's column, whose value stands for `number` and `text`.
    const ResultColumn* result = nullptr;

    bool IsText() const;
    std::optional<double> Number(const TSubjectData& subject,
                                 const PreparedResults& prepared) const;
    std::optional<std::string> Text(const TSubjectData& subject,
                                    const PreparedResults& prepared) const;
    std::string_view Name(UnitSystem units) const {
        return units == UnitSystem::Metric ? metricName : englishName;
    }
};

// The result columns in order, after file, name, sex, age, date and date_text: the
// subject's, then each row's with its category, then the ones computed from the subject.
std::vector<TidyColumn> TidyResultColumnsOf(std::span<const AssessmentRow> rows);

// Those of the program's rows.
const std::vector<TidyColumn>& TidyResultColumns();

} // namespace kestrova::cli
