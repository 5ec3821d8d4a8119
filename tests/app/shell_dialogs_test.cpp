// The About box and the mouse options.
#include "support/program_fixture.h"

#include "app/about.h"
#include "app/mouse_options.h"
#include "tv/check_boxes.h"
#include "tv/scroll_bar.h"

namespace kestrova::uitest {
namespace {

// The script is queued before run(), which plays it and returns on Alt-X. The first checkpoint
// keeps the screen with the box open, the second the screen after Enter has closed it. Size and
// help context are read from a box built separately, so they don't depend on the script.
TEST_F(ProgramTest, AboutBoxFromTheSystemMenuClosesWithEnter) {
    Seen seen;
    StartApp();
    term.key(tv::kbF10)
        .key(tv::kbEnter) // opens "≡", its only item highlighted
        .key(tv::kbEnter)
        .checkpoint(seen.Record())
        .key(tv::kbEnter)
        .checkpoint(seen.Record())
        .key(tv::kbAltX);
    app->run();
    // Asserted because the checks below index screens 0 and 1.
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "About"));
    EXPECT_TRUE(seen.Shows(0, "Kestrova v4.0.1"));
    EXPECT_TRUE(seen.Shows(0, "Copyright information"));
    EXPECT_FALSE(seen.Shows(1, "Kestrova v4.0.1"));
    const auto about = BuildAboutBox();
    EXPECT_EQ(about->size(), (tv::Point{40, 11}));
    EXPECT_EQ(about->helpCtx, 1005);
}

// The dialog is constructed but never executed, so the checks see what the constructor alone sets
// up: the bar at the program's present interval of 8, and the same 8 kept as the saved value.
TEST_F(ProgramTest, MouseDialogStartsFromTheCurrentSettings) {
    StartApp();
    TMouseOptionsDialog dialog(*app);
    EXPECT_EQ(dialog.DoubleClickBar()->value, 8);
    EXPECT_EQ(dialog.DoubleClickBar()->minValue, 1);
    EXPECT_EQ(dialog.DoubleClickBar()->maxValue, 20);
    EXPECT_EQ(dialog.SavedDoubleDelay(), 8);
    EXPECT_EQ(app->doubleDelay, 8) << "building the dialog changes nothing";
    EXPECT_EQ(dialog.current, dialog.DoubleClickBar()) << "the scroll bar has the focus";
}

TEST_F(ProgramTest, MovingTheBarChangesTheIntervalAtOnceCancelPutsItBack) {
    StartApp();
    // 0 lies outside the bar's range of 1 to 20, so a checkpoint that never ran would show up as a
    // failure.
    std::uint16_t whileOpen = 0;
    // Each Left takes one step, 8 to 5. The steps are queued first because MouseCommand returns
    // once the dialog has been closed.
    term.keys({tv::kbLeft, tv::kbLeft, tv::kbLeft})
        .checkpoint(
            [&](const tv::ScreenBuffer&, const tv::CursorState&) { whileOpen = app->doubleDelay; })
        .key(tv::kbEsc);
    MouseCommand(context());
    EXPECT_EQ(whileOpen, 5);
    EXPECT_EQ(app->doubleDelay, 8);

    // Home jumps to the bar's minimum, 1, and OK keeps it, where Esc above brought back 8.
    term.keys({tv::kbHome}).key(tv::kbEnter); // OK is the default button
    MouseCommand(context());
    EXPECT_EQ(app->doubleDelay, 1);
}

TEST_F(ProgramTest, ReverseButtonsOnlyWithOK) {
    StartApp();
    term.key(Alt('r')).key(tv::kbEsc);
    MouseCommand(context());
    EXPECT_FALSE(app->mouseReverse);
    term.key(Alt('r')).key(tv::kbEnter);
    MouseCommand(context());
    EXPECT_TRUE(app->mouseReverse);
    // No toggle this time: OK writes back the state the box opened with, so a box that opened
    // unchecked would turn the setting off here.
    term.key(tv::kbEnter);
    MouseCommand(context());
    EXPECT_TRUE(app->mouseReverse) << "the dialog opens with the box checked";
}

TEST_F(ProgramTest, DoubleClickTogglesTheTestLine) {
    StartApp();
    bool afterDouble = false, afterSingles = true;
    TMouseOptionsDialog* shown = nullptr;
    // The dialog is centred on the 80 x 23 desktop: (23, 5); the test line is its row 3.
    const tv::Point onLine{23 + 5, 1 + 5 + 3};
    // The clicks land at (28, 9): 23 + 5 across, and 1 + 5 + 3 down, the 1 being the row above the
    // desktop. The dialog exists only inside MouseCommand, so its pointer is picked up while it is
    // open; after the call it is compared with nullptr but not dereferenced.
    term.checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            shown = dynamic_cast<TMouseOptionsDialog*>(app->desktop->current);
        })
        .click(onLine)
        .click(onLine)
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            afterDouble = shown != nullptr && shown->TestArea()->Toggled();
        })
        .wait(2000)
        .click(onLine)
        .wait(2000)
        .click(onLine)
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            afterSingles = shown != nullptr && shown->TestArea()->Toggled();
        })
        .key(tv::kbEsc);
    MouseCommand(context());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(afterDouble);
    // The double click has left the line toggled. Had the two slow clicks counted as another, they
    // would have toggled it back to false.
    EXPECT_TRUE(afterSingles) << "slow clicks are no double click";
}

} // namespace
} // namespace kestrova::uitest

namespace kestrova::uitest {
namespace {

TEST_F(ProgramTest, PaletteCarriesTheHelpWindowColours) {
    StartApp();
    struct Case {
        tv::ColorMode mode;
        std::vector<tv::Attr> help;
    };
    const Case cases[] = {
        {tv::ColorMode::Color, {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E}},
        {tv::ColorMode::BlackWhite, {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70}},
        {tv::ColorMode::Monochrome, {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70}},
    };
    for (const auto& c : cases) {
        app->setColorMode(c.mode);
        const tv::AppPalette palette = app->getPalette();
        // Checked before the iterator arithmetic below, which needs at least 63 entries. The help
        // window has the last 71 - 63 = 8, the length of each list above.
        ASSERT_EQ(palette.size(), 71u);
        EXPECT_EQ(std::vector<tv::Attr>(palette.begin() + 63, palette.end()), c.help);
    }
}

} // namespace
} // namespace kestrova::uitest
