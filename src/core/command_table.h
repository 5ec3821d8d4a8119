// The mapping from program command numbers to their handlers.
//
// Each unit offers a handler `void XxxCommand(Context&)`; src/app/command_units.cpp
// is the one place that wires them, one line per command, and the assessments' from
// their rows (src/assessments/assessment_table.cpp):
//     RegisterCommand(table, cmAbout, AboutCommand);
#pragma once

#include "core/context.h"

#include <cstdint>
#include <functional>
#include <map>

namespace kestrova {

using CommandHandler = std::function<void(Context&)>;

class CommandTable {
public:
    // Replaces any handler registered for command before.
    void Register(std::uint16_t command, CommandHandler handler);
    bool Contains(std::uint16_t command) const;
    // Runs the handler of command to completion; false when none is registered.
    bool Run(std::uint16_t command, Context& context) const;
    std::size_t size() const { return handlers_.size(); }

private:
    std::map<std::uint16_t, CommandHandler> handlers_;
};

inline void RegisterCommand(CommandTable& table, std::uint16_t command, CommandHandler handler) {
    table.Register(command, std::move(handler));
}

} // namespace kestrova
