/*
 * Turns results files into CSV or JSON rows, in a tidy form or with every raw field. Run fixes the
 * column names first and gives them to a RowWriter, then loads each file, builds its row and
 * formats it in parallel, and writes the lines in the operands' order. Names and values are made
 * in separate places, TidyColumnNames and TidyRow or the two raw loops in Run, and must agree in
 * order and number. A file that cannot be loaded costs its own row and the exit code, not the
 * others' rows.
 */
#include "cli/export.h"

#include "cli/command_line.h"
#include "cli/parallel_batches.h"
#include "cli/row_writer.h"
#include "core/name_text.h"
#include "core/numbers.h"
#include "tv/cp437.h"

#include <array>
#include <charconv>
#include <ostream>

namespace kestrova::cli {

namespace {

constexpr std::array<std::string_view, 2> kFormats{"csv", "json"};
constexpr std::array<std::string_view, 2> kUnits{"metric", "english"};

constexpr std::array kOptions{
    OptionDefinition{'f', "format", "FORMAT", "csv (the default) or json", kFormats},
    OptionDefinition{'o', "output", "FILE", "write to FILE (- for standard output)"},
    OptionDefinition{'u', "units", "UNITS", "metric (the default) or english", kUnits},
    OptionDefinition{0, "raw", "", "every field of the record, as the file holds it"},
    OptionDefinition{0, "no-sanitize", "", "leave CSV cells that look like formulas as they are"},
    OptionDefinition{0, "files-from", "FILE",
                     "also the files named in FILE, one a line (- for standard input)"},
};

// Only 1 means metric; any other flag value is taken as English.
UnitSystem RecordUnits(const TSubjectData& subject) {
    return subject.Metric == 1 ? UnitSystem::Metric : UnitSystem::English;
}

// Ten significant digits: what a 6-byte real holds, without the binary noise a unit
// conversion or a sum leaves (142.60000000000002 is 142.6).
double Rounded(double value) {
    // The value goes to text and back: 70.86614173228347 becomes 70.86614173, and 12345678901
    // becomes 12345678900. The buffer has ample room for ten digits with sign, point and exponent.
    std::array<char, 32> text{};
    const char* end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 10)
            .ptr;
    // Starts as the value itself, which is what remains if the text cannot be read back.
    double rounded = value;
    std::from_chars(text.data(), end, rounded);
    return rounded;
}

ExportValue Maybe(const std::optional<double>& value) {
    return value ? ExportValue(Rounded(*value)) : ExportValue{};
}

// The name's bytes for JSON when the name is not UTF-8 (its text then has them escaped).
ExportValue FileBytes(const std::string& file) {
    // An empty value, not an empty text: the name in the file column is already exact.
    if (IsValidUtf8(file)) return {};
    return Base64(file);
}

// RunCommand has already expanded the operands and opened the output, so neither --files-from nor
// --output is looked at here. The operands can still be empty, as when an empty list was named.
int Run(const ParsedArgs& args, CommandStreams& streams) {
    // The parser has matched --format and --units to their choices.
    if (args.operands.empty()) {
        streams.err << CommandUsageErrorLine(ExportCommand(), "no results file named") << '\n';
        return kExitUsage;
    }
    const bool json = args.value("format", "csv") == "json";
    const bool raw = args.has("raw");
    const UnitSystem unitSystem =
        args.value("units", "metric") == "metric" ? UnitSystem::Metric : UnitSystem::English;

    std::vector<std::string> names;
    if (raw) {
        // Must match the raw loop in lineOf: file_bytes comes straight after file, and in JSON
        // alone.
        for (const ExportColumn& column : ExportColumns()) {
            names.push_back(column.name);
            if (json && column.name == "file") names.emplace_back("file_bytes");
        }
    } else {
        names = TidyColumnNames(unitSystem, json);
    }
    RowWriter writer(streams.out, json ? RowFormat::Json : RowFormat::Csv, names,
                     !args.has("no-sanitize"));

    // Files are read and turned into rows by a few threads, a batch at a time, and the rows
    // written in the operands' order: reading and decoding are most of the work, and a
    // batch bounds the memory whatever the number of files.
    const auto lineOf = [&](const std::string& file, std::string& line, std::string& reason) {
        line.clear();
        const ExportLoad load = LoadForExport(file);
        if (!load.record) {
            reason = load.reason;
            return;
        }
        const ExportRecord& record = *load.record;
        std::vector<ExportValue> row;
        if (raw) {
            for (const ExportColumn& column : ExportColumns()) {
                row.push_back(column.value(record));
                if (json && column.name == "file") row.push_back(FileBytes(file));
            }
        } else {
            TidyRow(record, unitSystem, json, row);
        }
        writer.FormatRow(row, line);
    };
    int code = kExitOk;
    ForEachInBatches<std::string>(
        args.operands, lineOf,
        [&](const std::string& file, const std::string& line, const std::string& reason) {
            if (!reason.empty()) {
                streams.err << "kestrova: " << EscapedName(file, true) << ": " << reason << '\n';
                code = kExitFailure;
                return;
            }
            writer.WriteFormatted(line);
        });
    // Finish comes before the flush, so that whatever it still writes is covered by the check on
    // the stream.
    writer.Finish();
    streams.out.flush();
    if (!streams.out) {
        streams.err << "kestrova: export: the output cannot be written\n";
        return kExitFailure;
    }
    return code;
}

} // namespace

std::vector<std::string> TidyColumnNames(UnitSystem units, bool json,
                                         std::span<const AssessmentRow> rows) {
    std::vector<std::string> names{"file"};
    if (json) names.emplace_back("file_bytes");
    // The order in which TidyRow adds its first values.
    for (std::string_view name : {"name", "sex", "age", "date", "date_text"})
        names.emplace_back(name);
    for (const TidyColumn& column : TidyResultColumnsOf(rows))
        names.emplace_back(column.Name(units));
    return names;
}

void TidyRow(const ExportRecord& record, UnitSystem units, bool json,
             std::vector<ExportValue>& row) {
    const TSubjectData& s = record.subject;
    row.clear();
    row.emplace_back(EscapedName(record.file));
    if (json) row.push_back(FileBytes(record.file));
    row.emplace_back(tv::toUtf8(s.UserName.view()));
    // Any choice but 1 gives male.
    row.emplace_back(std::string(s.SexChoice == 1 ? "female" : "male"));
    const NumberReading age = ReadNumber(s.AgeText.view());
    // Text that is no number and an age of 0 both become a missing value.
    row.push_back(age.code == 0 && age.value != 0 ? ExportValue(age.value) : ExportValue{});
    // A date that cannot be put in ISO form is missing here, but date_text still carries the
    // subject's own text.
    const std::string date = IsoDate(s.DateText.view());
    if (date.empty())
        row.emplace_back();
    else
        row.emplace_back(date);
    row.emplace_back(tv::toUtf8(s.DateText.view()));
    const UnitSystem from = RecordUnits(s);
    for (const TidyColumn& column : TidyResultColumns()) {
        if (column.IsText()) {
            const std::optional<std::string> text = column.Text(s, record.results);
            if (text)
                row.emplace_back(*text);
            else
                row.emplace_back();
            continue;
        }
        // Converted from the record's units first and rounded last, in Maybe, so that the noise of
        // the conversion goes too. A missing result skips the conversion and still takes its place
        // in the row.
        std::optional<double> value = column.Number(s, record.results);
        if (value) value = ConvertUnits(*value, column.quantity, from, units);
        row.push_back(Maybe(value));
    }
}

// The definition is static, so the reference and the pointer kept in the command table stay valid.
const CommandDefinition& ExportCommand() {
    static const CommandDefinition definition{
        "export",
        "[-f csv|json] [-o FILE] [-u metric|english] [--raw] [--no-sanitize] [--files-from FILE] "
        "[FILE.KV4|DIR]...",
        "results files as data: one CSV row or JSON object per session",
        kOptions,
        true,
        Run,
    };
    return definition;
}

} // namespace kestrova::cli
