// The program's command table: every program command wired to its unit's handler.
#pragma once

#include "core/command_table.h"

namespace kestrova {

CommandTable BuildCommandTable();

} // namespace kestrova
