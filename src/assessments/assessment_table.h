// One row per assessment: its command and handler, help context and hint, menu item, its
// lines on the results pages and in the printed results, its columns in the exports and
// its norm table. The menus, the command table, the status line hints, the pages, the
// printout and the exports are built from a span of these rows, so a new assessment is
// its own unit plus one row here (and a test can build them from rows of its own).
#pragma once

#include "forms/dialog_data.h"
#include "tv/keys.h"
#include "tv/text.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrova {

struct Context;
struct NormTable;
struct PreparedResults;
struct TSubjectData;

// The submenu of the Kestrova menu an assessment's item sits in; Kestrova: the menu
// itself, after the submenus.
enum class AssessmentMenu : std::uint8_t { Strength, Flexibility, Endurance, BodyFat, Kestrova };

// Where an assessment's lines sit on the results pages: under one of page 1's headings,
// or on page 2.
enum class PageSection : std::uint8_t { Strength, Cardiovascular, Flexibility, BodyFat, PageTwo };

// Where an assessment's lines sit in the printed results: under a heading, or (body fat,
// circumferences) in a block of their own.
enum class PrintSection : std::uint8_t { Strength, Endurance, Flexibility, BodyFat, Circumference };

// What the lines are built from: the record's entered texts and the prepared results
// (PrepareResults of the same record).
struct ResultsSource {
    const TSubjectData& subject;
    const PreparedResults& prepared;
    bool metric; // the record's units; an unknown flag reads as English
};

ResultsSource MakeResultsSource(const TSubjectData& subject, const PreparedResults& prepared);

using PageLinesFn = std::vector<PlacedLine> (*)(const ResultsSource&);
using PrintLinesFn = std::vector<std::string> (*)(const ResultsSource&);

// What a column's number measures, which says its unit in each unit system and how it
// converts between them. The record holds it in the units of its Metric flag.
enum class Quantity : std::uint8_t {
    Count,          // repetitions
    Pulse,          // beats per minute
    Length,         // cm | in
    Distance,       // km | mi
    ShortDistance,  // m | yd
    Weight,         // kg | lb
    Minutes,        // min
    Skinfold,       // mm
    Percent,        // %
    PowerIndex,     // kg-m/sec in both systems
    Vo2PerKilogram, // ml/kg-min
    Vo2Litres,      // L/min
    Text,           // a word or name (CP437), no unit
};

// The suffix a column name carries for a quantity ("cm", "in", ...); empty for counts
// and texts.
std::string_view UnitSuffix(Quantity quantity, bool metric);

// A column's value for one record: nothing (not measured: a zero, a text that is not a
// number, an assessment not done), a number in the record's units, or a text (CP437).
using ColumnValue = std::variant<std::monostate, double, std::string>;

// One tidy column of the exports and the history: its names in snake_case with the unit
// in the name ("sit_and_reach_cm" | "sit_and_reach_in"), what it measures, and its value.
// A derived column is computed from the others (import recomputes it, never reads it);
// an input names the record's text the user types it into.
struct ResultColumn {
    std::string_view metricName;
    std::string_view englishName;
    Quantity quantity;
    ColumnValue (*value)(const ResultsSource&);
    bool derived = false;
    tv::TextBase* (*entry)(TSubjectData&) = nullptr; // none: derived, or set by choices

    std::string_view Name(bool metric) const { return metric ? metricName : englishName; }
};

// An assessment's norm table in the record's units (Metric 1 metric, 0 English, anything
// else a table without groups), scoring its first column.
using NormTableFn = const NormTable& (*)(std::uint8_t metric);

struct AssessmentRow {
    std::uint16_t command;
    std::uint16_t helpCtx;
    AssessmentMenu menu;
    std::string_view menuText; // CP437, the hot letter between tildes
    std::string_view hint;     // the status line's hint for helpCtx
    void (*handler)(Context&);
    // A shortcut shown beside the item ("Alt-M"), or none.
    std::string_view keyText{};
    tv::KeyCode keyCode = 0;
    PageSection pageSection = PageSection::PageTwo;
    PageLinesFn pageLines = nullptr; // none: nothing on the pages
    PrintSection printSection = PrintSection::Strength;
    PrintLinesFn printLines = nullptr; // none: nothing in the printout
    std::span<const ResultColumn> columns{};
    NormTableFn norms = nullptr; // none: no categories
};

// The program's assessments, in menu order.
std::span<const AssessmentRow> AssessmentRows();

// The row of a command or a help context, or null.
const AssessmentRow* FindAssessmentRow(std::span<const AssessmentRow> rows, std::uint16_t command);
const AssessmentRow* FindAssessmentRowByContext(std::span<const AssessmentRow> rows,
                                                std::uint16_t helpCtx);

// Every result column of the rows, in row order.
std::vector<const ResultColumn*>
ResultColumns(std::span<const AssessmentRow> rows = AssessmentRows());

// The names of those columns in one unit system.
std::vector<std::string_view>
ResultColumnNames(bool metric, std::span<const AssessmentRow> rows = AssessmentRows());

} // namespace kestrova
