#include "cli/commands.h"

#include "cli/history.h"
#include "cli/report.h"
#include "reports/export.h"

#include <array>
#include <string>
#include <vector>

namespace kestrova::cli {
namespace {

// TEMPORARY for the integrator: today's export behind the one parser, until the export
// command of its own branch (cli/export.h, ExportCommand()) replaces this spec.
constexpr std::string_view kExportFormats[] = {"csv", "json"};
constexpr OptionSpec kExportOptions[] = {
    {'f', "format", "FORMAT", "csv (the default) or json", kExportFormats},
    {'o', "output", "FILE", "write to FILE (- for standard output, the default)"},
    {0, "files-from", "FILE", "also the files named in FILE, one a line (- for standard input)"},
};

int RunTodaysExport(const ParsedArgs& args, CommandStreams& streams) {
    if (args.operands.empty()) {
        streams.err << "kestrova export: no results file named\n";
        return kExitUsage;
    }
    std::vector<std::string> forwarded{"--format", args.value("format", "csv"), "--"};
    forwarded.insert(forwarded.end(), args.operands.begin(), args.operands.end());
    return RunExportCommand(forwarded, streams.out, streams.err);
}

const CommandSpec& TodaysExportCommand() {
    static const CommandSpec spec{"export",
                                  "[-f csv|json] [-o FILE] [--files-from FILE] [FILE.KV4|DIR]...",
                                  "results files as CSV or JSON",
                                  kExportOptions,
                                  true,
                                  RunTodaysExport};
    return spec;
}

} // namespace

CommandList Commands() {
    static const std::array<const CommandSpec*, 3> commands{&TodaysExportCommand(),
                                                            &HistoryCommand(), &ReportCommand()};
    return commands;
}

} // namespace kestrova::cli
