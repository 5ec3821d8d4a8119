#include "cli/commands.h"

#include "cli/export.h"
#include "cli/history.h"
#include "cli/import.h"

#include <array>

namespace kestrova::cli {

CommandList Commands() {
    static const std::array<const CommandSpec*, 3> commands{&ExportCommand(), &ImportCommand(),
                                                            &HistoryCommand()};
    return commands;
}

} // namespace kestrova::cli
