/*
 * Settles the paper size, turns away PDF output that has no proper destination, and passes
 * finished PDF bytes to the command's output.
 */
#include "cli/paper_options.h"

#include "cli/command_line.h"

#include <unistd.h>

namespace kestrova::cli {

PdfPaper PaperOf(const ParsedArgs& args) {
    if (!args.has("paper")) return PaperFromEnvironment();
    // Any value other than "letter" gives A4.
    return args.value("paper") == "letter" ? PdfPaper::Letter : PdfPaper::A4;
}

bool RefusesPdfToTerminal(const CommandDefinition& command, const ParsedArgs& args,
                          std::ostream& err) {
    if (args.value("format") != "pdf") return false;
    const bool toTerminal = args.value("output", "-") == "-" && ::isatty(STDOUT_FILENO);
    // Leaving out --output is refused even when standard output is a pipe; an explicit "-o -"
    // passes there.
    if (args.has("output") && !toTerminal) return false;
    err << CommandUsageErrorLine(command, "--format pdf needs --output FILE, not a terminal")
        << '\n';
    return true;
}

int WritePdfOutput(bool made, std::string_view reason, std::string_view bytes, CommandStreams& io) {
    if (!made) {
        io.err << "kestrova: cannot render PDF: " << reason << '\n';
        // Set before returning, so that the failed run's output is dropped.
        io.discardOutput = true;
        return kExitFailure;
    }
    io.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return kExitOk;
}

} // namespace kestrova::cli
