// `kestrova history`: how subjects developed over their sessions, as a table, CSV, JSON or
// PDF, from the command line without a terminal.
#pragma once

#include "cli/command_definition.h"

namespace kestrova::cli {

const CommandDefinition& HistoryCommand();

} // namespace kestrova::cli
