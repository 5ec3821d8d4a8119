// The seam between the framework and a real or simulated terminal.
#pragma once

#include "tv/event.h"
#include "tv/palette.h"
#include "tv/screen.h"

#include <chrono>
#include <stdexcept>

namespace tv {

using Clock = std::chrono::steady_clock;

class Terminal {
public:
    virtual ~Terminal() = default;

    // Columns and rows available now.
    virtual Point size() const = 0;
    virtual ColorMode colorMode() const = 0;

    // Shows the frame; a real backend writes only the cells that changed since the last one.
    virtual void present(const ScreenBuffer& frame, const CursorState& cursor) = 0;

    // Waits for the next input. timeoutMs < 0 blocks. Returns false on timeout.
    // Key events carry the 16-bit codes of keys.h; mouse events screen positions and
    // raw buttons (the framework applies reversed buttons and recognises double clicks).
    // A terminal resize arrives as a broadcast event with command cmScreenResized.
    virtual bool waitInput(Event& event, int timeoutMs) = 0;

    virtual void bell() = 0;
    virtual Clock::time_point now() const { return Clock::now(); }

    // Gives the terminal back to the shell for a while, and takes it again.
    virtual void suspend() {}
    virtual void resume() {}

    // A descriptor that, once readable, ends the wait for input with a cmTerminalWake
    // broadcast (a signal handler writes to it); what is there is read away. -1: none.
    void setWakeFd(int fd) { wakeFd_ = fd; }
    int wakeFd() const { return wakeFd_; }

protected:
    // Reads away what the wake descriptor holds; true when there was something.
    bool drainWake();

private:
    int wakeFd_ = -1;
};

// Thrown by a backend whose terminal went away (the input hung up).
class TerminalClosed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Broadcast sent by a backend when the terminal's size changed.
inline constexpr std::uint16_t cmScreenResized = 56;
// Broadcast sent by a backend when its wake descriptor became readable.
inline constexpr std::uint16_t cmTerminalWake = 57;

} // namespace tv
