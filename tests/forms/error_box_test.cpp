// The program's ERROR box.
#include "support/program_fixture.h"

#include "forms/error_box.h"
#include "tv/dialog.h"

namespace kestrova::uitest {
namespace {

// Only OK sets ConfirmFlag. Nothing resets it between cases, so Alt-C straight after Alt-O also
// shows that Cancel writes 0 rather than leaving the flag alone.
TEST_F(ProgramTest, ErrorBoxAnswers) {
    StartApp();
    struct Case {
        tv::KeyCode key;
        std::uint8_t confirm;
    };
    // Cancel holds the focus (inserted last), so Enter presses it.
    const Case cases[] = {{Alt('o'), 1}, {Alt('c'), 0}, {tv::kbEsc, 0}, {tv::kbEnter, 0}};
    for (const auto& c : cases) {
        Seen seen;
        term.checkpoint(seen.Record()).key(c.key);
        ShowErrorBox(context(), "Printer Error");
        EXPECT_EQ(subject().ConfirmFlag, c.confirm) << c.key;
        ASSERT_EQ(seen.screens.size(), 1u);
        EXPECT_TRUE(seen.Shows(0, "ERROR"));
        EXPECT_TRUE(seen.Shows(0, "Printer Error"));
    }
    // Built without being shown, to check its place: 35 columns by 10 rows.
    const auto box = BuildErrorBox("x");
    EXPECT_EQ(box->getBounds(), tv::Rect(20, 9, 55, 19));
    EXPECT_EQ(box->helpCtx, 1031);
}

} // namespace
} // namespace kestrova::uitest
