// The one place that wires each unit's command handlers into the command table.
// One line per command; a command not listed keeps its do-nothing handler.
#include "app/command_table.h"
#include "app/commands.h"

namespace kestrova {

void RegisterProgramCommands(CommandTable& table) {
    (void)table;
}

} // namespace kestrova
