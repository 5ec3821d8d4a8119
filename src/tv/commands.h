// Framework command numbers and help contexts.
#pragma once

#include <cstdint>

namespace tv {

// Zero doubles as "no command": CommandSet::enabled returns true for it before looking at its
// bits, so disabling it has no effect.
inline constexpr std::uint16_t cmValid = 0;
inline constexpr std::uint16_t cmQuit = 1;
inline constexpr std::uint16_t cmError = 2;
inline constexpr std::uint16_t cmMenu = 3;
// Each command number is a bit position in CommandSet, so two commands sharing a number would be
// enabled and disabled together. 4 to 8 are the windowCommands.
inline constexpr std::uint16_t cmClose = 4;
inline constexpr std::uint16_t cmZoom = 5;
inline constexpr std::uint16_t cmResize = 6;
inline constexpr std::uint16_t cmNext = 7;
inline constexpr std::uint16_t cmPrev = 8;
inline constexpr std::uint16_t cmHelp = 9;
inline constexpr std::uint16_t cmOK = 10;
inline constexpr std::uint16_t cmCancel = 11;
inline constexpr std::uint16_t cmYes = 12;
inline constexpr std::uint16_t cmNo = 13;
inline constexpr std::uint16_t cmDefault = 14;

// Broadcasts used inside the framework.
inline constexpr std::uint16_t cmReceivedFocus = 50;
inline constexpr std::uint16_t cmReleasedFocus = 51;
inline constexpr std::uint16_t cmCommandSetChanged = 52;
inline constexpr std::uint16_t cmScrollBarChanged = 53;
inline constexpr std::uint16_t cmScrollBarClicked = 54;
inline constexpr std::uint16_t cmSelectWindowNum = 55;
// Goes out before the pressed button's own command.
inline constexpr std::uint16_t cmRecordHistory = 60;
inline constexpr std::uint16_t cmGrabDefault = 61;
inline constexpr std::uint16_t cmReleaseDefault = 62;

// Help contexts that belong to the framework.
inline constexpr std::uint16_t hcNoContext = 0;
inline constexpr std::uint16_t hcDragging = 1;
// Top of the 16-bit range: adding 1, as a cluster does for its second item, would wrap to 0,
// hcNoContext.
inline constexpr std::uint16_t hcHelpWindow = 0xFFFF;

} // namespace tv
