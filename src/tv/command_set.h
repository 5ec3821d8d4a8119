// Which commands can be issued right now. Every command is enabled until disabled; the
// application holds the one set and broadcasts cmCommandSetChanged when it changes.
#pragma once

#include "tv/commands.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

namespace tv {

class CommandSet {
public:
    // Command 0 (no command) is always enabled.
    bool enabled(std::uint16_t command) const { return command == 0 || !disabled_.test(command); }
    // Both return whether anything changed.
    bool enable(std::span<const std::uint16_t> commands);
    bool disable(std::span<const std::uint16_t> commands);

    friend bool operator==(const CommandSet&, const CommandSet&) = default;

private:
    std::bitset<65536> disabled_;
};

// The commands a selected window takes; disabled while no window is selected.
inline constexpr std::array<std::uint16_t, 5> windowCommands{cmZoom, cmClose, cmResize, cmNext,
                                                             cmPrev};

} // namespace tv
