#include "core/command_table.h"

namespace kestrova {

void CommandTable::Register(std::uint16_t command, CommandHandler handler) {
    handlers_[command] = std::move(handler);
}

bool CommandTable::Contains(std::uint16_t command) const {
    return handlers_.contains(command);
}

bool CommandTable::Run(std::uint16_t command, Context& context) const {
    const auto found = handlers_.find(command);
    if (found == handlers_.end()) return false;
    // A copy, so a handler that re-registers commands cannot pull itself from under us.
    const CommandHandler handler = found->second;
    if (handler) handler(context);
    return true;
}

} // namespace kestrova
