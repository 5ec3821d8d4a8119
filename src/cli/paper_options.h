// What the commands that write pages share: the paper of --paper (else KESTROVA_PAPER),
// the refusal of a PDF without --output or onto a terminal, and the PDF put on the output.
#pragma once

#include "cli/command_definition.h"
#include "reports/pdf_report.h"

#include <ostream>
#include <string_view>

namespace kestrova::cli {

// The choices of --paper, which PaperOf reads.
inline constexpr std::string_view kPaperChoices[] = {"a4", "letter"};

PdfPaper PaperOf(const ParsedArgs& args);

// True, after the usage line on err, when --format pdf has no --output or the output is
// standard output on a terminal.
bool RefusesPdfToTerminal(const CommandDefinition& command, const ParsedArgs& args,
                          std::ostream& err);

// The PDF's bytes on the output when it was made; otherwise the reason on err, and an
// existing --output file is left as it was. Returns kExitOk or kExitFailure.
int WritePdfOutput(bool made, std::string_view reason, std::string_view bytes, CommandStreams& io);

} // namespace kestrova::cli
