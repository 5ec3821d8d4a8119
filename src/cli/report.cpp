/*
 * Turns one results file into a client report in a straight line: check the arguments, read and
 * check the file, decode it into a subject, build the report model, then render it as PDF or HTML.
 * Each stage returns early on failure, so nothing is written to the output until the model is
 * complete.
 */
#include "cli/report.h"

#include "cli/command_line.h"
#include "cli/paper_options.h"
#include "core/name_text.h"
#include "core/subject_data.h"
#include "files/results_check.h"
#include "files/results_record.h"
#include "render/render_module.h"
#include "reports/pdf_report.h"
#include "reports/report_model.h"
#include "reports/report_pages.h"

namespace kestrova::cli {
namespace {

constexpr std::string_view kFormats[] = {"html", "pdf"};
constexpr OptionDefinition kOptions[] = {
    {'f', "format", "FORMAT", "html (the default) or pdf (needs --output)", kFormats},
    {'o', "output", "FILE", "write to FILE (- for standard output, the default)"},
    {0, "paper", "PAPER", "a4 or letter (default: KESTROVA_PAPER, else a4)", kPaperChoices},
};

int RunReport(const ParsedArgs& args, CommandStreams& io) {
    const std::string format = args.value("format", "html");
    // Checked before the file is read, so a PDF with nowhere to go costs no work and gives a usage
    // error.
    if (RefusesPdfToTerminal(ReportCommand(), args, io.err)) return kExitUsage;
    if (args.operands.size() != 1) {
        io.err << CommandUsageErrorLine(ReportCommand(), args.operands.empty()
                                                             ? "no results file named"
                                                             : "one results file at a time")
               << '\n';
        return kExitUsage;
    }
    const std::string& file = args.operands.front();
    const CheckedResults read = ReadCheckedResultsFile(file);
    if (!read.record) {
        io.err << "kestrova: " << EscapedName(file, true) << ": " << read.reason << '\n';
        return kExitFailure;
    }
    TSubjectData record;
    // The record starts from its reset state, so that a field the decoding does not set holds no
    // indeterminate value.
    ResetSubject(record);
    DecodeResultsRecord(*read.record, record);
    const ClientReport report = BuildClientReport(record);

    if (format == "pdf") {
        // The PDF is rendered into memory first, so a rendering failure is known before any byte
        // reaches the output.
        std::string bytes;
        const render::RenderResult rendered =
            render::RenderPdfBytes(ClientReportDrawing(report, PaperOf(args)), bytes);
        if (WritePdfOutput(rendered.ok, rendered.reason, bytes, io) != kExitOk) return kExitFailure;
    } else {
        io.out << ClientReportHtml(report, PaperOf(args));
    }
    // Without the flush, a write error could still be waiting in the buffer and the command would
    // report success.
    io.out.flush();
    return io.out ? kExitOk : kExitFailure;
}

} // namespace

const CommandDefinition& ReportCommand() {
    // Built on the first call and shared by later ones. RunReport calls back here for its usage
    // lines, which is fine because it runs only after the definition exists.
    static const CommandDefinition definition{
        "report",
        "[-f html|pdf] [-o FILE] [--paper a4|letter] FILE.KV4",
        "one session's results for the client, as HTML or PDF",
        kOptions,
        true,
        RunReport};
    return definition;
}

} // namespace kestrova::cli
