#include "cli/export.h"

#include "cli/export_command_line.h"
#include "cli/row_writer.h"
#include "core/name_text.h"
#include "core/numbers.h"
#include "files/file_status.h"
#include "files/results_check.h"
#include "files/results_file.h"
#include "tv/cp437.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <ostream>
#include <sstream>

namespace kestrova::cli {

namespace {

constexpr std::array<std::string_view, 2> kFormats{"csv", "json"};
constexpr std::array<std::string_view, 2> kUnits{"metric", "english"};

constexpr std::array kOptions{
    OptionSpec{'f', "format", "FORMAT", "csv (the default) or json", kFormats},
    OptionSpec{'o', "output", "FILE", "write to FILE (- for standard output)"},
    OptionSpec{'u', "units", "UNITS", "metric (the default) or english", kUnits},
    OptionSpec{0, "raw", "", "every field of the record, as the file holds it"},
    OptionSpec{0, "no-sanitize", "", "leave CSV cells that look like formulas as they are"},
};

UnitSystem RecordUnits(const TSubjectData& subject) {
    return subject.Metric == 1 ? UnitSystem::Metric : UnitSystem::English;
}

// Ten significant digits: what a 6-byte real holds, without the binary noise a unit
// conversion or a sum leaves (142.60000000000002 is 142.6).
double Rounded(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.10g", value);
    return std::strtod(text.data(), nullptr);
}

ExportValue Maybe(const std::optional<double>& value) {
    return value ? ExportValue(Rounded(*value)) : ExportValue{};
}

// The name's bytes for JSON when the name is not UTF-8 (its text then has them escaped).
ExportValue FileBytes(const std::string& file) {
    if (IsValidUtf8(file)) return {};
    return Base64(file);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int Run(const ParsedArgs& args, CommandStreams& streams) {
    const std::string format = Lower(args.value("format", "csv"));
    const std::string units = Lower(args.value("units", "metric"));
    if (format != "csv" && format != "json") {
        streams.err << "kestrova: export: unknown format '" << EscapedName(format, true)
                    << "' (csv or json)\n";
        return kExitUsage;
    }
    if (units != "metric" && units != "english") {
        streams.err << "kestrova: export: unknown units '" << EscapedName(units, true)
                    << "' (metric or english)\n";
        return kExitUsage;
    }
    if (args.operands.empty()) {
        streams.err << "kestrova: export: no results file named\n";
        return kExitUsage;
    }
    const bool json = format == "json";
    const bool raw = args.has("raw");
    const UnitSystem unitSystem = units == "metric" ? UnitSystem::Metric : UnitSystem::English;

    std::vector<std::string> names;
    if (raw) {
        for (const ExportColumn& column : ExportColumns()) {
            names.push_back(column.name);
            if (json && column.name == "file") names.emplace_back("file_bytes");
        }
    } else {
        names = TidyColumnNames(unitSystem, json);
    }
    RowWriter writer(streams.out, json ? RowFormat::Json : RowFormat::Csv, names,
                     !args.has("no-sanitize"));

    int code = kExitOk;
    std::vector<ExportValue> row;
    for (const std::string& file : args.operands) {
        const CheckedResults checked = ReadCheckedResultsFile(file);
        if (!checked.record) {
            streams.err << "kestrova: " << EscapedName(file, true) << ": " << checked.reason
                        << '\n';
            code = kExitFailure;
            continue;
        }
        const ExportRecord record = RecordForExport(file, *checked.record);
        if (raw) {
            row.clear();
            for (const ExportColumn& column : ExportColumns()) {
                row.push_back(column.value(record));
                if (json && column.name == "file") row.push_back(FileBytes(file));
            }
        } else {
            TidyRow(record, unitSystem, json, row);
        }
        writer.row(row);
    }
    writer.finish();
    streams.out.flush();
    if (!streams.out) {
        streams.err << "kestrova: export: the output cannot be written\n";
        return kExitFailure;
    }
    return code;
}

} // namespace

std::vector<std::string> TidyColumnNames(UnitSystem units, bool json) {
    std::vector<std::string> names{"file"};
    if (json) names.emplace_back("file_bytes");
    for (std::string_view name : {"name", "sex", "age", "date", "date_text"})
        names.emplace_back(name);
    for (const TidyColumn& column : TidyResultColumns())
        names.emplace_back(column.name(units));
    return names;
}

void TidyRow(const ExportRecord& record, UnitSystem units, bool json,
             std::vector<ExportValue>& row) {
    const TSubjectData& s = record.subject;
    row.clear();
    row.emplace_back(EscapedName(record.file));
    if (json) row.push_back(FileBytes(record.file));
    row.emplace_back(tv::toUtf8(s.UserName.view()));
    row.emplace_back(std::string(s.SexChoice == 1 ? "female" : "male"));
    const NumberReading age = ReadNumber(s.AgeText.view());
    row.push_back(age.code == 0 && age.value != 0 ? ExportValue(age.value) : ExportValue{});
    const std::string date = IsoDate(s.DateText.view());
    if (date.empty())
        row.emplace_back();
    else
        row.emplace_back(date);
    row.emplace_back(tv::toUtf8(s.DateText.view()));
    const UnitSystem from = RecordUnits(s);
    for (const TidyColumn& column : TidyResultColumns()) {
        if (column.isText()) {
            const std::optional<std::string> text = column.text(s, record.results);
            if (text)
                row.emplace_back(*text);
            else
                row.emplace_back();
            continue;
        }
        std::optional<double> value = column.number(s, record.results);
        if (value) value = ConvertUnits(*value, column.quantity, from, units);
        row.push_back(Maybe(value));
    }
}

const CommandSpec& ExportCommand() {
    static const CommandSpec spec{
        "export",
        "[-f csv|json] [-o FILE] [-u metric|english] [--raw] [--no-sanitize] [FILE.KV4|DIR]...",
        "results files as data: one CSV row or JSON object per session",
        kOptions,
        true,
        Run,
    };
    return spec;
}

} // namespace kestrova::cli

namespace kestrova {

int RunExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    cli::ParsedArgs parsed;
    const auto usage = [&err](const std::string& what) {
        err << "kestrova: export: " << what << "; usage: kestrova export "
            << cli::ExportCommand().synopsis << '\n';
        return cli::kExitUsage;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            parsed.operands.insert(parsed.operands.end(), args.begin() + static_cast<long>(i) + 1,
                                   args.end());
            break;
        }
        if (arg == "-h" || arg == "--help") {
            out << "usage: kestrova export " << cli::ExportCommand().synopsis << "\n\n"
                << cli::ExportCommand().summary << "\n\n";
            for (const cli::OptionSpec& option : cli::ExportCommand().options)
                out << "  " << (option.shortName ? std::string{'-', option.shortName, ','} : "   ")
                    << " --" << option.longName << ' ' << option.valueName << "  " << option.help
                    << '\n';
            return out ? 0 : 1;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (arg.starts_with("--") && arg.find('=') != std::string::npos) {
            name = arg.substr(0, arg.find('='));
            value = arg.substr(arg.find('=') + 1);
        }
        const cli::OptionSpec* option = nullptr;
        for (const cli::OptionSpec& candidate : cli::ExportCommand().options)
            if (name == "--" + std::string(candidate.longName) ||
                (candidate.shortName && name == std::string{'-', candidate.shortName}))
                option = &candidate;
        if (option == nullptr) {
            if (arg.size() > 1 && arg[0] == '-') return usage("unknown option '" + arg + "'");
            parsed.operands.push_back(arg);
            continue;
        }
        if (!option->valueName.empty() && !value) {
            if (i + 1 == args.size()) return usage(name + " needs a value");
            value = args[++i];
        }
        parsed.values[std::string(option->longName)] = value.value_or("");
    }
    if (parsed.has("output") && parsed.value("output").empty())
        return usage("--output needs a file name");
    const std::string output = parsed.value("output", "-");
    if (output == "-") {
        cli::CommandStreams streams{std::cin, out, err};
        return cli::ExportCommand().run(parsed, streams);
    }
    // Into a regular file, replaced whole once the export has run.
    std::ostringstream text;
    cli::CommandStreams streams{std::cin, text, err};
    const int code = cli::ExportCommand().run(parsed, streams);
    if (code >= cli::kExitUsage) return code;
    const std::string bytes = text.str();
    const IoStatus status = WriteResultsFile(
        output, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (status != ioOk) {
        err << "kestrova: " << EscapedName(output, true) << ": cannot be written ("
            << SaveStatusMessage(status) << ")\n";
        return cli::kExitFailure;
    }
    return code;
}

} // namespace kestrova
