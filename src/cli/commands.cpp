/*
 * Holds the fixed table of commands; it is static because the returned span only points into it.
 */
#include "cli/commands.h"

#include "cli/export.h"
#include "cli/history.h"
#include "cli/import.h"
#include "cli/report.h"

#include <array>

namespace kestrova::cli {

CommandList Commands() {
    static const std::array<const CommandDefinition*, 4> commands{
        &ExportCommand(), &ImportCommand(), &HistoryCommand(), &ReportCommand()};
    return commands;
}

} // namespace kestrova::cli
