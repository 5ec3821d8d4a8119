// The assessments' precondition reaches the user information dialog through the command
// table, whatever handler it holds.
#include "support/program_fixture.h"

#include "core/commands.h"
#include "forms/user_info_required.h"

namespace kestrova::uitest {
namespace {

TEST_F(ProgramTest, RequireUserInfoRunsTheCommandOfTheUserInformation) {
    CommandTable table;
    int runs = 0;
    table.Register(cmUserInformation, [&runs](Context& c) {
        ++runs;
        c.state.subject.UserInfoComplete = 1;
    });
    ResetSubject(state.subject);
    TMainApp tableApp(term, state, table, TestOptions());
    Seen seen;
    term.checkpoint(seen.Record()).key(tv::kbEnter);

    EXPECT_EQ(RequireUserInfo(tableApp.context()), UserInfoCheck::JustCompleted);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "The User Information Box must be")); // wrapped in the box

    EXPECT_EQ(RequireUserInfo(tableApp.context()), UserInfoCheck::AlreadyComplete);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(term.scriptDone());
}

} // namespace
} // namespace kestrova::uitest
