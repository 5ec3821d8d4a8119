// The wake descriptor of the terminal seam and the restore a crash handler runs.
#include "tv/terminal/headless_terminal.h"
#include "tv/terminal/terminal_restore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace tv {
namespace {

// Both ends are non-blocking, so a test can read an empty pipe without hanging. The pipe owns the
// two descriptors and closes them when the test ends.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
        read = fds[0];
        write = fds[1];
    }
    ~Pipe() {
        ::close(read);
        ::close(write);
    }
    std::string Drain() const {
        std::string out;
        char buffer[256];
        // The write end stays open, so read() does not report end of file here. On an empty pipe
        // it returns -1, and that ends the loop.
        for (ssize_t n; (n = ::read(read, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        return out;
    }
};

TEST(TerminalWake, AReadableWakeDescriptorComesBeforeTheScriptAndIsReadAway) {
    Pipe wake;
    HeadlessTerminal term;
    term.setWakeFd(wake.read);
    term.key(kbEnter);
    ASSERT_EQ(::write(wake.write, "abc", 3), 3); // three signals, one wake-up
    Event e;
    ASSERT_TRUE(term.waitInput(e, -1));
    EXPECT_EQ(e.what, evBroadcast);
    EXPECT_EQ(e.message.command, cmTerminalWake);
    ASSERT_TRUE(term.waitInput(e, -1));
    EXPECT_EQ(e.what, evKeyDown);
    EXPECT_EQ(e.keyDown.keyCode, kbEnter);
    // Had the first wait read a single byte, the other two would still be in the pipe and could
    // wake the terminal again.
    EXPECT_EQ(wake.Drain(), "");
}

TEST(TerminalWake, ScriptedWakeStep) {
    HeadlessTerminal term;
    term.wake();
    Event e;
    ASSERT_TRUE(term.waitInput(e, -1));
    EXPECT_EQ(e.message.command, cmTerminalWake);
    EXPECT_TRUE(term.scriptDone());
}

TEST(EmergencyRestore, WritesTheStoredSequenceOnceAndOnlyWhenArmed) {
    Pipe out;
    // The descriptor is a pipe, not a terminal, so zeroed modes will do: the test looks at the
    // bytes written.
    termios modes{};
    restoreTerminalNow(); // not armed: nothing
    armTerminalRestore(out.write, "\033[?1002l\033[?25h\033[?1049l", modes);
    EXPECT_TRUE(terminalRestoreArmed());
    restoreTerminalNow();
    // Drain() also empties the pipe, so the next check sees later output alone.
    EXPECT_EQ(out.Drain(), "\033[?1002l\033[?25h\033[?1049l");
    EXPECT_FALSE(terminalRestoreArmed());
    restoreTerminalNow();
    EXPECT_EQ(out.Drain(), "") << "a second crash writes nothing more";

    // The restore above had disarmed itself, so this arms it afresh, and the disarm then has
    // something to cancel.
    armTerminalRestore(out.write, "x", modes);
    disarmTerminalRestore();
    restoreTerminalNow();
    EXPECT_EQ(out.Drain(), "");
}

} // namespace
} // namespace tv
