// `kestrova report`: one session's results for the client, as HTML or PDF.
#pragma once

#include "cli/command_definition.h"

namespace kestrova::cli {

const CommandDefinition& ReportCommand();

} // namespace kestrova::cli
