#include "cli/paper_options.h"

#include "cli/command_line.h"

#include <unistd.h>

namespace kestrova::cli {

PdfPaper PaperOf(const ParsedArgs& args) {
    if (!args.has("paper")) return PaperFromEnvironment();
    return args.value("paper") == "letter" ? PdfPaper::Letter : PdfPaper::A4;
}

bool RefusesPdfToTerminal(const CommandDefinition& command, const ParsedArgs& args,
                          std::ostream& err) {
    if (args.value("format") != "pdf") return false;
    const bool toTerminal = args.value("output", "-") == "-" && ::isatty(STDOUT_FILENO);
    if (args.has("output") && !toTerminal) return false;
    err << CommandUsageErrorLine(command, "--format pdf needs --output FILE, not a terminal")
        << '\n';
    return true;
}

} // namespace kestrova::cli
