/*
 * Runs the history command: the operands are loaded into one history per subject, narrowed to a
 * single subject if asked, and handed to the writer of the chosen format. A file that does not
 * load is reported on io.err and does not stop the others, so the command can write its output and
 * still end in failure. Having no history left to show ends the command before any writer runs.
 */
#include "cli/history.h"

#include "cli/command_line.h"
#include "cli/history_csv_json.h"
#include "cli/history_grouping.h"
#include "cli/history_html.h"
#include "cli/history_pdf.h"
#include "cli/history_table.h"
#include "cli/paper_options.h"
#include "core/name_text.h"
#include "tv/cp437.h"

namespace kestrova::cli {
namespace {

constexpr std::string_view kFormats[] = {"table", "csv", "json", "html", "pdf"};
constexpr OptionDefinition kOptions[] = {
    {'f', "format", "FORMAT", "table (the default), csv, json, html, or pdf (needs --output)",
     kFormats},
    {'o', "output", "FILE", "write to FILE (- for standard output, the default)"},
    {'s', "subject", "NAME", "only this subject's sessions (case and blanks do not matter)"},
    {0, "paper", "PAPER",
     "the paper of PDF and printed HTML: a4 or letter (default: KESTROVA_PAPER, else a4)",
     kPaperChoices},
    {0, "no-sanitize", "", "leave CSV cells that look like formulas as they are"},
    {0, "files-from", "FILE", "also the files named in FILE, one a line (- for standard input)"},
};

// The subjects' names for a message, the first few of many.
std::string SubjectList(const std::vector<SubjectHistory>& histories) {
    // With ten subjects the message names eight and ends in " and 2 more".
    constexpr std::size_t kNamed = 8;
    std::string list;
    for (std::size_t i = 0; i < histories.size() && i < kNamed; ++i) {
        if (i > 0) list += ", ";
        list += tv::toUtf8(histories[i].name);
    }
    if (histories.size() > kNamed)
        list += " and " + std::to_string(histories.size() - kNamed) + " more";
    return list;
}

int RunHistory(const ParsedArgs& args, CommandStreams& io) {
    const std::string format = args.value("format", "table");
    // Comes before loading, so a refused call reads no results file.
    if (RefusesPdfToTerminal(HistoryCommand(), args, io.err)) return kExitUsage;

    int code = kExitOk;
    HistoryLoad load = LoadHistories(args.operands);
    // A failure only sets the exit code here; the sessions that did load go on to the writer.
    for (const HistoryFailure& failure : load.failures) {
        io.err << "kestrova: " << EscapedName(failure.path, true) << ": " << failure.reason << '\n';
        code = kExitFailure;
    }
    std::vector<SubjectHistory> histories = std::move(load.histories);
    if (args.has("subject")) {
        const std::string subject = args.value("subject");
        // The argument goes from UTF-8 to the PC character set first, because the histories' keys
        // are made from names in that set.
        const std::string key = SubjectKey(tv::fromUtf8(subject));
        // Only matching histories are moved out of "all". When none matches, each one there is
        // still whole, and SubjectList can read the names from it.
        std::vector<SubjectHistory> all = std::move(histories);
        histories.clear();
        for (SubjectHistory& h : all)
            if (h.key == key) histories.push_back(std::move(h));
        if (histories.empty()) {
            io.err << "kestrova history: no sessions of " << EscapedName(subject, true);
            if (!all.empty()) io.err << "; the subjects are " << SubjectList(all);
            io.err << '\n';
            return kExitFailure;
        }
    }
    // An unmatched --subject has returned above, so this is the case where no operand gave a
    // session.
    if (histories.empty()) {
        io.err << "kestrova history: no results files found\n";
        return kExitFailure;
    }

    if (format == "pdf") {
        std::string bytes;
        // The PDF is built in memory as a whole and passed on with its result, while the other
        // formats write straight to io.out.
        const PdfResult rendered = RenderPdf(HistoryPdfDocument(histories), PaperOf(args), bytes);
        if (WritePdfOutput(rendered.ok, rendered.reason, bytes, io) != kExitOk) return kExitFailure;
    } else if (format == "html") {
        WriteHistoryHtml(histories, PaperOf(args), io.out);
    } else if (format == "csv") {
        WriteHistoryCsv(histories, io.out, !args.has("no-sanitize"));
    } else if (format == "json") {
        WriteHistoryJson(histories, io.out);
    } else {
        WriteHistoryTable(histories, io.out);
    }
    // Still kExitFailure if some file failed to load, although the output has been written.
    return code;
}

} // namespace

const CommandDefinition& HistoryCommand() {
    static const CommandDefinition definition{
        "history",
        "[-f table|csv|json|html|pdf] [-o FILE] [-s NAME] [--paper a4|letter] [--no-sanitize] "
        "[--files-from FILE] "
        "[DIR | FILE.KV4...]",
        "a subject's sessions and their changes",
        kOptions,
        true,
        RunHistory,
        "."};
    return definition;
}

} // namespace kestrova::cli
