/*
 * Defines the raw export as a table of columns, each a name, a type and a function that reads its
 * value from an ExportRecord. LoadForExport reads and checks a file, and RecordForExport decodes
 * its bytes and prepares the results from them, so a column can draw on the stored fields or on
 * the prepared view. ExportColumns builds the table once and the writers walk it for names and
 * values alike, which keeps the two in step. CsvField and JsonValue then turn a value into its
 * form in the output, with a missing one as an empty cell or null.
 */
#include "cli/export_raw.h"

#include "assessments/norms.h"
#include "core/name_text.h"
#include "core/numbers.h"
#include "files/results_check.h"
#include "files/results_record.h"
#include "reports/csv.h"
#include "tv/cp437.h"

#include <cmath>
#include <ostream>

namespace kestrova {

namespace {

// JSON has no infinity or NaN, so a value that is not finite counts as missing from here on.
ExportValue Number(double value) {
    if (!std::isfinite(value)) return std::monostate{};
    return value;
}

ExportValue Number(const std::optional<double>& value) {
    return value ? Number(*value) : ExportValue{};
}

// The record's texts are CP437 and the output is UTF-8, so they are converted here, once; text
// that is already UTF-8 must go through PlainTextColumn instead.
ExportValue Text(std::string_view cp437) {
    return tv::toUtf8(cp437);
}

// The function returns a view, so it must point at something that outlives the call, such as a
// member of the record, and not at a string made inside it.
ExportColumn TextColumn(std::string name,
                        std::function<std::string_view(const ExportRecord&)> text) {
    return {std::move(name), ExportType::Text,
            [text = std::move(text)](const ExportRecord& r) { return Text(text(r)); }};
}

// A text that is not CP437: the file name as given, the unit words.
ExportColumn PlainTextColumn(std::string name,
                             std::function<std::string_view(const ExportRecord&)> word) {
    return {std::move(name), ExportType::Text, [word = std::move(word)](const ExportRecord& r) {
                return ExportValue(std::string(word(r)));
            }};
}

// Makes a column from the record's layout alone, so a field added there is exported without a
// change here. The closure keeps the index and looks the field up in each record it is given.
ExportColumn RecordColumn(std::size_t index) {
    const ResultsFieldLayout& field = ResultsRecordLayout()[index];
    // Any kind that is neither Text nor Real is exported as an integer.
    ExportType type = ExportType::Integer;
    if (field.kind == ResultsFieldKind::Text) type = ExportType::Text;
    if (field.kind == ResultsFieldKind::Real) type = ExportType::Number;
    return {SnakeCase(field.name), type, [index](const ExportRecord& r) {
                // The value's C++ type picks the conversion: a string_view is decoded, a double is
                // checked for being finite, and the rest are widened to 64 bits. This has to agree
                // with the type chosen from the field's kind above.
                return std::visit(
                    [](auto value) -> ExportValue {
                        using T = decltype(value);
                        if constexpr (std::is_same_v<T, std::string_view>)
                            return Text(value);
                        else if constexpr (std::is_same_v<T, double>)
                            return Number(value);
                        else
                            return static_cast<std::int64_t>(value);
                    },
                    ResultsFieldOf(r.subject, index));
            }};
}

bool Metric(const ExportRecord& r) {
    return IsMetric(r.subject.Metric);
}

// The order of the pushes is the order of the columns in the output: the file, the stored fields,
// the unit words, then the prepared results.
std::vector<ExportColumn> BuildColumns() {
    std::vector<ExportColumn> columns;
    // The export command finds this column by its name "file" to put file_bytes after it, so
    // renaming it here would drop that field from JSON.
    columns.push_back({"file", ExportType::Text,
                       [](const ExportRecord& r) { return ExportValue(EscapedName(r.file)); }});
    for (std::size_t i = 0; i < ResultsRecordLayout().size(); ++i)
        columns.push_back(RecordColumn(i));

    // The units the record's lengths, weights and distances are in (an unknown flag reads
    // as English, as the program does).
    columns.push_back(PlainTextColumn("units", [](const ExportRecord& r) -> std::string_view {
        return Metric(r) ? "metric" : "english";
    }));
    columns.push_back(PlainTextColumn("weight_unit", [](const ExportRecord& r) -> std::string_view {
        return Metric(r) ? "kilograms" : "pounds";
    }));
    columns.push_back(PlainTextColumn("length_unit", [](const ExportRecord& r) -> std::string_view {
        return Metric(r) ? "centimeters" : "inches";
    }));
    columns.push_back(
        PlainTextColumn("distance_unit", [](const ExportRecord& r) -> std::string_view {
            return Metric(r) ? "kilometers" : "miles";
        }));

    // What the results view shows.
    auto number = [&columns](std::string name,
                             std::function<ExportValue(const PreparedResults&)> f) {
        // These three helpers hold columns by reference and are used only inside this function.
        // The closures they store outlive it, so those own their function or member pointer.
        columns.push_back({std::move(name), ExportType::Number,
                           [f = std::move(f)](const ExportRecord& r) { return f(r.results); }});
    };
    auto text = [&columns](std::string name, auto member) {
        columns.push_back(TextColumn(std::move(name), [member](const ExportRecord& r) {
            return (r.results.*member).view();
        }));
    };
    // Like text, but one level deeper, for members of results.display.
    auto display = [&columns](std::string name, auto member) {
        columns.push_back(TextColumn(std::move(name), [member](const ExportRecord& r) {
            return (r.results.display.*member).view();
        }));
    };
    // The number counts only when calculated is set; otherwise the cell is missing, rather than
    // showing whatever value holds.
    number("view_bmi", [](const PreparedResults& p) {
        return p.bmi.calculated ? Number(p.bmi.value) : ExportValue{};
    });
    columns.push_back(TextColumn("view_bmi_text", [](const ExportRecord& r) -> std::string_view {
        return r.results.bmi.text;
    }));
    number("view_waist_hip_ratio", [](const PreparedResults& p) {
        return p.waistHipRatio.calculated ? Number(p.waistHipRatio.value) : ExportValue{};
    });
    columns.push_back(
        TextColumn("view_waist_hip_ratio_text", [](const ExportRecord& r) -> std::string_view {
            return r.results.waistHipRatio.text;
        }));
    number("view_training_heart_rate",
           [](const PreparedResults& p) { return Number(p.TrainingHeartRate); });
    text("view_exercise_heart_rate_text", &PreparedResults::ExerciseHeartRateText);
    text("view_step_test_result_text", &PreparedResults::StepTestResultText);
    text("view_shoulder_right_text", &PreparedResults::ShoulderRightText);
    text("view_shoulder_left_text", &PreparedResults::ShoulderLeftText);
    text("view_vo2_absolute_text", &PreparedResults::Vo2AbsoluteText);
    text("view_vo2_relative_text", &PreparedResults::Vo2RelativeText);
    text("view_vertical_jump_text", &PreparedResults::VerticalJumpText);
    text("view_power_index_text", &PreparedResults::PowerIndexText);
    text("view_one_rm_exercise_name", &PreparedResults::OneRmExerciseName);
    text("view_one_rm_result_text", &PreparedResults::OneRmResultText);
    display("view_step_test_display", &ResultDisplayStrings::StepTestDisplay);
    display("view_walk_run_display", &ResultDisplayStrings::WalkRunDisplay);
    display("view_push_up_display", &ResultDisplayStrings::PushUpDisplay);
    display("view_sit_up_display", &ResultDisplayStrings::SitUpDisplay);
    display("view_sit_reach_display", &ResultDisplayStrings::SitReachDisplay);
    display("view_shoulders_display", &ResultDisplayStrings::ShouldersDisplay);
    display("view_units_display", &ResultDisplayStrings::UnitsDisplay);
    return columns;
}

} // namespace

// UserName becomes user_name.
std::string SnakeCase(std::string_view name) {
    std::string snake;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool upper = c >= 'A' && c <= 'Z';
        if (upper && i > 0) {
            const char before = name[i - 1];
            // An underscore goes in only after a small letter or a digit, so a run of capitals
            // stays together: OneRM2Text becomes one_rm2_text, and BMIValue becomes bmivalue. Only
            // ASCII letters are changed.
            if ((before >= 'a' && before <= 'z') || (before >= '0' && before <= '9')) snake += '_';
        }
        snake += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return snake;
}

// The order is fixed: the subject is reset so that decoding starts from a known state, then
// decoded, and the results are prepared last because they are worked out from the decoded subject.
ExportRecord RecordForExport(std::string file, const ResultsRecordBytes& bytes) {
    ExportRecord record{std::move(file), {}, {}};
    ResetSubject(record.subject);
    DecodeResultsRecord(bytes, record.subject);
    record.results = PrepareResults(record.subject);
    return record;
}

// Gives either a record or the reason there is none; callers test the record first.
ExportLoad LoadForExport(const std::string& path) {
    const CheckedResults checked = ReadCheckedResultsFile(path);
    if (!checked.record) return {std::nullopt, checked.reason};
    return {RecordForExport(path, *checked.record), {}};
}

const std::vector<ExportColumn>& ExportColumns() {
    // Built on the first call. C++ makes that safe when several threads arrive together, and the
    // table is only read afterwards.
    static const std::vector<ExportColumn> columns = BuildColumns();
    return columns;
}

// sanitize reaches texts alone, so a negative number such as -5 is written unchanged although it
// starts with a minus sign. Missing values and doubles that are not finite both give an empty
// cell, which keeps the later cells in their columns.
std::string CsvField(const ExportValue& value, bool sanitize) {
    return std::visit(
        [sanitize](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, double>) {
                if (!std::isfinite(v)) return {};
                return ShortestText(v);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(v);
            } else {
                return CsvText(v, sanitize);
            }
        },
        value);
}

// A missing value becomes null rather than being left out, so all objects have the same keys.
nlohmann::ordered_json JsonValue(const ExportValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, double>) {
                if (!std::isfinite(v)) return nullptr;
                return v;
            } else
                return v;
        },
        value);
}

// Builds the whole text in memory: a header line, then a line for each record, ended by CR LF. No
// records give the header alone.
std::string ExportCsv(std::span<const ExportRecord> records) {
    const std::vector<ExportColumn>& columns = ExportColumns();
    std::string csv;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) csv += ',';
        // The names pass through CsvField like the data, so they are quoted by the same rules.
        csv += CsvField(columns[i].name);
    }
    csv += "\r\n";
    for (const ExportRecord& record : records) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) csv += ',';
            csv += CsvField(columns[i].value(record));
        }
        csv += "\r\n";
    }
    return csv;
}

// The ordered type keeps the keys in the table's order. No records give an empty array. file_bytes
// is not among these columns; the export command adds it itself.
nlohmann::ordered_json ExportJson(std::span<const ExportRecord> records) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const ExportRecord& record : records) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // Assigning by key means that two columns of one name would leave a single entry with the
        // later value, so the names must differ.
        for (const ExportColumn& column : ExportColumns())
            object[column.name] = JsonValue(column.value(record));
        all.push_back(std::move(object));
    }
    return all;
}

} // namespace kestrova
