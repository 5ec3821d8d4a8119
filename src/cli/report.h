// `kestrova report`: one session's results for the client, as HTML or PDF.
#pragma once

#include "cli/command_spec.h"

namespace kestrova::cli {

const CommandSpec& ReportCommand();

} // namespace kestrova::cli
