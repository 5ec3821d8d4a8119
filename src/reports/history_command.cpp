/*
 * Turns the arguments after "history" into a report of subjects' sessions in one of four formats.
 * Parsing ends before a file is loaded, so a bad argument costs no work. The sessions then move
 * from the loader into BuildHistories, are narrowed to one subject if asked, and are rendered. PDF
 * leaves early because WritePdfFile both renders and writes; the other formats become one string
 * first, which goes to the stream or to the output file. Load failures do not stop the run: they
 * only set the code that a successful report returns.
 */
#include "reports/history_command.h"

#include "files/file_status.h"
#include "files/results_file.h"
#include "reports/history.h"
#include "reports/pdf_report.h"
#include "tv/cp437.h"

#include <optional>
#include <span>
#include <utility>

namespace kestrova {
namespace {

// Printed after kHistoryUsage. The option and format names here are plain text, so they have to be
// kept in step with ParseOptions and FormatNamed by hand.
constexpr std::string_view kHelp =
    R"(Shows how subjects developed over their sessions: every results file (*.KV4, in
any case) of the directory, or the files named, grouped by subject name (case and
blanks do not matter), in the order of the recorded dates, one session a row,
with each main result's change since the previous session and since the first.

Dates are read as MM-DD-YYYY or MM-DD-YY (years 00-69 are 2000-2069, 70-99 are
1970-1999; "/" or "." may separate them); a session without a readable date
comes last. A result that is 0 or not a number counts as not recorded. Lengths,
weights and distances are compared only between sessions in the same units.

Options:
  --format table   a table for an 80-column terminal, one block a subject (default)
  --format csv     one row a session, a header row first (RFC 4180)
  --format json    the subjects with their sessions
  --format pdf     each result's table beside a trend chart; needs --output
  --output FILE    write to FILE instead of standard output
  --subject NAME   only this subject's sessions
  -h, --help       this text

A file that does not load is named on standard error and skipped; the exit code
is then 1. KESTROVA_PAPER=letter prints the PDF on Letter paper instead of A4.
)";

// A new value needs a name in FormatNamed and a case in the switch of RunHistoryCommand, unless it
// returns before the switch as Pdf does.
enum class Format { Table, Csv, Json, Pdf };

// `output` and `subject` are optional so that "not given" differs from "empty": an empty --subject
// still filters, while an empty --output is refused during parsing.
struct Options {
    Format format = Format::Table;
    std::optional<std::string> output;
    std::optional<std::string> subject;
    // Holds at least one entry once ParseOptions succeeds, since "." stands in when no path was
    // given.
    std::vector<std::string> paths;
    bool help = false;
};

// The match is exact: "csv" is found, but "CSV" gives nullopt, which the parser reports as an
// unknown format.
std::optional<Format> FormatNamed(std::string_view name) {
    if (name == "table") return Format::Table;
    if (name == "csv") return Format::Csv;
    if (name == "json") return Format::Json;
    if (name == "pdf") return Format::Pdf;
    return std::nullopt;
}

// The options, or the problem with them.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& problem) {
    // A repeated option overwrites the earlier value, so the last one wins, while paths add up in
    // the order given. `problem` is set before each return of nullopt.
    Options options;
    bool onlyPaths = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" count as paths, and so does whatever follows "--": a
        // file called -x.KV4 can be given as "-- -x.KV4".
        if (onlyPaths || arg.empty() || arg[0] != '-' || arg == "-") {
            options.paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPaths = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            // Parsing goes on, so an unknown option after --help is still an error; help only
            // waives the PDF check after the loop.
            options.help = true;
            continue;
        }
        // --name VALUE or --name=VALUE
        std::string name = arg;
        std::optional<std::string> value;
        // Only the first "=" splits: "--output=a=b.csv" gives the name "--output" and the value
        // "a=b.csv".
        if (const auto equals = arg.find('=');
            equals != std::string::npos && arg.starts_with("--")) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        // Tested before a value is fetched, so an unknown option at the end is reported as unknown
        // and not as lacking a value.
        if (name != "--format" && name != "--output" && name != "--subject") {
            problem = "unknown option " + arg;
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 == args.size()) {
                problem = name + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like, even with a leading dash.
            // Advancing i keeps the loop from reading it again as an argument of its own.
            value = args[++i];
        }
        if (name == "--format") {
            const std::optional<Format> format = FormatNamed(*value);
            if (!format) {
                problem = "unknown format " + *value;
                return std::nullopt;
            }
            options.format = *format;
        } else if (name == "--output") {
            if (value->empty()) {
                problem = "--output needs a file name";
                return std::nullopt;
            }
            options.output = *value;
        } else {
            options.subject = *value;
        }
    }
    // Has to wait until the loop is done, because --output may come after --format.
    if (!options.help && options.format == Format::Pdf && !options.output) {
        problem = "--format pdf needs --output FILE";
        return std::nullopt;
    }
    if (options.paths.empty()) options.paths.push_back(".");
    return options;
}

std::string Joined(const std::vector<std::string>& cp437Lines) {
    std::string text;
    for (const std::string& line : cp437Lines) {
        text += tv::toUtf8(line);
        text += '\n';
    }
    return text;
}

// The subjects' names for a message, the first few of many.
std::string SubjectList(const std::vector<SubjectHistory>& histories) {
    constexpr std::size_t kNamed = 8;
    std::string list;
    // With 10 histories the first 8 are named and " and 2 more" follows; with exactly 8 nothing is
    // added.
    for (std::size_t i = 0; i < histories.size() && i < kNamed; ++i) {
        if (i > 0) list += ", ";
        list += tv::toUtf8(histories[i].name);
    }
    if (histories.size() > kNamed)
        list += " and " + std::to_string(histories.size() - kNamed) + " more";
    return list;
}

} // namespace

int RunHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string problem;
    const std::optional<Options> options = ParseOptions(args, problem);
    if (!options) {
        err << "kestrova history: " << problem << "; " << kHistoryUsage << '\n';
        return 2;
    }
    if (options->help) {
        out << kHistoryUsage << "\n\n" << kHelp;
        return 0;
    }

    int code = 0;
    HistoryLoad load = LoadHistorySessions(options->paths);
    for (const HistoryFailure& failure : load.failures) {
        err << "kestrova history: " << failure.path << ": " << failure.reason << '\n';
        code = 1;
    }
    std::vector<SubjectHistory> histories = BuildHistories(std::move(load.sessions));
    if (options->subject) {
        // The name goes through the same key function that ignores case and blanks, because it is
        // compared with h.key and not with the name as written.
        const std::string key = SubjectKey(tv::fromUtf8(*options->subject));
        std::vector<SubjectHistory> all = std::move(histories);
        histories.clear();
        // Only matching entries are moved out. When none matches, `all` is still whole, which is
        // why the message below can list its names.
        for (SubjectHistory& h : all)
            if (h.key == key) histories.push_back(std::move(h));
        if (histories.empty()) {
            err << "kestrova history: no sessions of " << *options->subject;
            if (!all.empty()) err << "; the subjects are " << SubjectList(all);
            err << '\n';
            return 1;
        }
    }
    if (histories.empty()) {
        err << "kestrova history: no results files found\n";
        return 1;
    }

    if (options->format == Format::Pdf) {
        // Dereferencing `output` relies on ParseOptions having refused pdf without --output.
        const PdfResult written =
            WritePdfFile(*options->output, HistoryPdfDocument(histories), PaperFromEnvironment());
        if (!written.ok) {
            err << "kestrova history: cannot write " << *options->output << ": " << written.reason
                << '\n';
            return 1;
        }
        return code;
    }

    std::string text;
    switch (options->format) {
    case Format::Table:
        text = Joined(HistoryTableLines(histories));
        break;
    case Format::Csv:
        text = HistoryCsv(histories);
        break;
    case Format::Json:
        text = HistoryJson(histories);
        break;
    // Not reached, since PDF has returned above; the case keeps the switch complete for the enum.
    case Format::Pdf:
        break;
    }
    if (!options->output) {
        out << text;
        // Flushing before the test brings out an error that buffered output would otherwise hide
        // until later, such as a full disk.
        out.flush();
        if (!out) {
            err << "kestrova history: cannot write the output\n";
            return 1;
        }
        return code;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const IoStatus status = WriteResultsFile(*options->output, std::span(bytes, text.size()));
    if (status != ioOk) {
        err << "kestrova history: cannot write " << *options->output << ": "
            << WriteFailureReason(status) << '\n';
        return 1;
    }
    return code;
}

} // namespace kestrova
