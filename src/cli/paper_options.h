// What the commands that write pages share: the paper of --paper (else KESTROVA_PAPER),
// and the refusal of a PDF without --output or onto a terminal.
#pragma once

#include "cli/command_definition.h"
#include "reports/pdf_report.h"

#include <ostream>

namespace kestrova::cli {

PdfPaper PaperOf(const ParsedArgs& args);

// True, after the usage line on err, when --format pdf has no --output or the output is
// standard output on a terminal.
bool RefusesPdfToTerminal(const CommandDefinition& command, const ParsedArgs& args,
                          std::ostream& err);

} // namespace kestrova::cli
