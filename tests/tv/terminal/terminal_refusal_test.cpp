// Which terminal types the real backend refuses before it takes the screen.
#include "tv/terminal/ncurses_terminal.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalRefusal, FullScreenTerminalsAreTakenAndTheRestRefusedWithTheirReason) {
    struct Case {
        const char* term;
        const char* reason; // part of the message; nullptr: usable
    };
    const Case cases[] = {
        {"tmux-256color", nullptr},
        {"xterm-256color", nullptr},
        {"linux", nullptr},
        {"xterm-mono", nullptr},
        {"vt100", nullptr},
        {"dumb", "\"dumb\" (TERM) cannot place the cursor"},
        {"no-such-terminal", "\"no-such-terminal\" (TERM) is unknown"},
        {"", "TERM is not set"},
        {nullptr, "TERM is not set"},
    };
    for (const Case& c : cases) {
        // A null pointer must not be streamed as a C string, so the unset case gets a label of its
        // own.
        SCOPED_TRACE(c.term != nullptr ? c.term : "(unset)");
        const std::string refusal = tv::terminalRefusal(c.term);
        if (c.reason == nullptr) {
            EXPECT_EQ(refusal, "");
        } else {
            // Only the reason is looked for here; the whole wording is checked in the next test.
            EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
        }
    }
    // Asking twice gives the same answers: nothing is left behind in between.
    EXPECT_EQ(tv::terminalRefusal("linux"), "");
    // The answers repeat those from the loop although an unknown and an unset type were asked for
    // in between, so a failed query must not affect later ones.
    EXPECT_NE(tv::terminalRefusal("dumb"), "");
}

TEST(TerminalRefusal, TheMessageNamesTheProgramItIsGiven) {
    // A null type means that TERM is unset. The program's name appears only after the semicolon,
    // whatever the reason is.
    EXPECT_EQ(tv::terminalRefusal(nullptr, "notes"),
              "TERM is not set; notes needs a full-screen terminal");
    EXPECT_EQ(tv::terminalRefusal("dumb", "notes"),
              "the terminal type \"dumb\" (TERM) cannot place the cursor; notes needs a "
              "full-screen terminal");
    // Called without a name, the message says this program instead, and an empty type reads the
    // same as an unset one.
    EXPECT_EQ(tv::terminalRefusal(""),
              "TERM is not set; this program needs a full-screen terminal");
}

} // namespace
