// An assessment in the real program under tmux, as a coach would run it: the push-up
// test from the menus, through the user information it asks for, to its norm table.
#include "support/program_session.h"
#include "support/tmux_session.h"

#include <gtest/gtest.h>

#include <string>

using kestrova::e2e::TmuxSession;
using namespace std::chrono_literals;

namespace {

class FitnessE2E : public kestrova::e2e::ProgramSession {};

TEST_F(FitnessE2E, PushUpTestFromTheMenusToItsNormTable) {
    const auto session = Start();
    TmuxSession& s = *session;

    s.sendKeys({"M-t", "s", "p"});
    ASSERT_TRUE(s.waitFor("The User Information Box must be")) << s.screen();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("Your Name")) << s.screen();
    s.sendKeys({"Tab", "Tab"}); // from the sex buttons to the age
    s.sendText("25");
    s.sendKey("M-o");

    ASSERT_TRUE(s.waitFor("Equipment Needed:")) << s.screen();
    EXPECT_EQ(s.textAt(11, 25, 15), "1) This Program");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("How to Perform the Test")) << s.screen();
    s.sendText("30");
    s.sendKey("M-c");

    ASSERT_TRUE(s.waitFor("Push-Up Test Results")) << s.screen();
    // The results dialog at (10, 3) on the desktop, one row below the menu bar.
    EXPECT_EQ(s.textAt(8, 12, 29), "New User, You did 30 push-ups");
    EXPECT_EQ(s.textAt(9, 15, 26), "Category = Male, Age 20-29");
    EXPECT_EQ(s.textAt(10, 15, 37), std::string(37, '-'));
    EXPECT_EQ(s.textAt(11, 17, 34), "1. Novice                       <3");
    EXPECT_EQ(s.textAt(16, 17, 35), "6. SUPER                        >55");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone("Push-Up Test Results")) << s.screen();

    // Unsaved results: the exit question, Yes leaves.
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitFor("Current results will be lost")) << s.screen();
    s.sendKey("y");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
}

} // namespace
