#include "cli/commands.h"

#include "cli/export.h"
#include "cli/history.h"

#include <array>

namespace kestrova::cli {

CommandList Commands() {
    static const std::array<const CommandSpec*, 2> commands{&ExportCommand(), &HistoryCommand()};
    return commands;
}

} // namespace kestrova::cli
