// Giving the terminal back from inside a crash signal handler. While the screen is taken
// the backend arms the restore with the escape strings that undo its modes and the
// terminal modes the shell had; the restore itself uses only write and tcsetattr, which
// are safe in a signal handler.
#pragma once

#include <string_view>
#include <termios.h>

namespace tv {

// Stores what the restore writes to fd (cut to a few hundred bytes) and the modes it puts
// back on that terminal.
void armTerminalRestore(int fd, std::string_view sequence, const termios& shellModes);
void disarmTerminalRestore();
bool terminalRestoreArmed();

// Async-signal-safe: writes the stored sequence, puts the shell's modes back and disarms.
// Does nothing when not armed.
void restoreTerminalNow() noexcept;

} // namespace tv
