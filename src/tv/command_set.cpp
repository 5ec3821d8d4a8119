/*
 * Flips bits in disabled_ and reports a change only when at least one bit really flips, so
 * repeating a call returns false.
 */
#include "tv/command_set.h"

namespace tv {

bool CommandSet::enable(std::span<const std::uint16_t> commands) {
    bool changed = false;
    for (const std::uint16_t command : commands) {
        if (!disabled_.test(command)) continue;
        disabled_.reset(command);
        changed = true;
    }
    return changed;
}

bool CommandSet::disable(std::span<const std::uint16_t> commands) {
    bool changed = false;
    for (const std::uint16_t command : commands) {
        // Command 0 is skipped, so it never counts as a change.
        if (command == 0 || disabled_.test(command)) continue;
        disabled_.set(command);
        changed = true;
    }
    return changed;
}

} // namespace tv
