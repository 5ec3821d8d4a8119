// Giving the terminal back from inside a crash signal handler, with only write and
// tcsetattr.
#include "tv/terminal/terminal_restore.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace tv {

namespace {

// A signal handler can only use what was stored before it ran.
constexpr std::size_t capacity = 512;
char sequence_[capacity];
std::size_t length_ = 0;
int fd_ = -1;
termios modes_{};
volatile sig_atomic_t armed_ = 0;

} // namespace

void armTerminalRestore(int fd, std::string_view sequence, const termios& shellModes) {
    armed_ = 0;
    length_ = std::min(sequence.size(), capacity);
    std::memcpy(sequence_, sequence.data(), length_);
    fd_ = fd;
    modes_ = shellModes;
    armed_ = 1;
}

void disarmTerminalRestore() {
    armed_ = 0;
}

bool terminalRestoreArmed() {
    return armed_ != 0;
}

void restoreTerminalNow() noexcept {
    if (!armed_) return;
    armed_ = 0;
    std::size_t done = 0;
    while (done < length_) {
        const ssize_t n = ::write(fd_, sequence_ + done, length_ - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::tcsetattr(fd_, TCSANOW, &modes_);
}

} // namespace tv
