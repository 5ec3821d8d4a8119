// The commands `kestrova COMMAND` runs, in the order help lists them.
#pragma once

#include "cli/command_line.h"

namespace kestrova::cli {

CommandList Commands();

} // namespace kestrova::cli
