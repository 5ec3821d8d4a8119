// What every terminal backend shares: the wake-up pipe the event loop watches.
#include "tv/terminal/terminal.h"

#include <cerrno>
#include <unistd.h>

namespace tv {

bool Terminal::drainWake() {
    if (wakeFd_ < 0) return false;
    // The descriptor is non-blocking: read until it is empty.
    bool woken = false;
    char buffer[64];
    for (;;) {
        const ssize_t n = ::read(wakeFd_, buffer, sizeof buffer);
        if (n > 0) {
            woken = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return woken;
    }
}

} // namespace tv
