// The message box: geometry, titles, buttons, answers.
#include "support/tv_harness.h"
#include "tv/commands.h"
#include "tv/msgbox.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// The type bits alone choose the title. Button flags in the same word, as in mfWarning |
// mfYesButton, leave it unchanged.
TEST(MessageBoxLayout, TitleByType) {
    EXPECT_EQ(messageBoxTitle(mfWarning | mfYesButton), "Warning");
    EXPECT_EQ(messageBoxTitle(mfError | mfOKButton), "Error");
    EXPECT_EQ(messageBoxTitle(mfInformation), "Information");
    EXPECT_EQ(messageBoxTitle(mfConfirmation), "Confirm");
}

TEST(MessageBoxLayout, ButtonsInOrderTwoColumnsApartCentred) {
    // The result follows a fixed order, Yes, No, OK, Cancel, whichever flags are set. The
    // on-screen tests rely on it, because the first button is the one Enter presses.
    const auto all = messageBoxButtons(mfYesButton | mfNoButton | mfOKButton | mfCancelButton);
    ASSERT_EQ(all.size(), 4u);
    // 4 x 10 + 3 x 2 = 46 columns do not fit in 40: centred all the same, from column -3.
    const std::vector<std::pair<std::string, std::uint16_t>> order = {
        {"~Y~es", cmYes}, {"~N~o", cmNo}, {"O~K~", cmOK}, {"Cancel", cmCancel}};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].title, order[i].first);
        EXPECT_EQ(all[i].command, order[i].second);
        // Rect's right and bottom edges are exclusive, so each button is 10 columns by 2 rows and
        // starts 12 columns after the one before. The fourth runs from 33 to 43, past the box's 40
        // columns.
        EXPECT_EQ(all[i].bounds,
                  Rect(-3 + 12 * static_cast<int>(i), 6, 7 + 12 * static_cast<int>(i), 8));
    }

    // This word sets the OK button, and the on-screen test below shows that it also gives the
    // Error title. A single button starts at (40 - 10) / 2 = 15.
    const auto ok = messageBoxButtons(0x0401);
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].bounds, Rect(15, 6, 25, 8));
    EXPECT_EQ(ok[0].command, cmOK);

    // Two buttons and their gap take 22 columns, so the first starts at (40 - 22) / 2 = 9 and the
    // second at 9 + 12 = 21.
    const auto yesNo = messageBoxButtons(0x0300);
    ASSERT_EQ(yesNo.size(), 2u);
    EXPECT_EQ(yesNo[0].bounds, Rect(9, 6, 19, 8));
    EXPECT_EQ(yesNo[1].bounds, Rect(21, 6, 31, 8));

    const auto okCancel = messageBoxButtons(mfOKButton | mfCancelButton);
    ASSERT_EQ(okCancel.size(), 2u);
    EXPECT_EQ(okCancel[0].title, "O~K~");
    EXPECT_EQ(okCancel[1].title, "Cancel");
}

// The box is always 40 x 9 here and odd space rounds down: (23 - 9) / 2 = 7, and (40 - 9) / 2
// gives 15. The text bounds are relative to the box and end at row 6, where the buttons begin.
TEST(MessageBoxLayout, CentredOnTheDesktop) {
    EXPECT_EQ(messageBoxBounds({80, 23}), Rect(20, 7, 60, 16));
    EXPECT_EQ(messageBoxBounds({100, 40}), Rect(30, 15, 70, 24));
    EXPECT_EQ(messageBoxTextBounds, Rect(3, 2, 38, 6));
}

// ---- The box on screen ----

TEST(MessageBox, ErrorBoxGeometryAndOK) {
    // The checkpoint and the key are queued before messageBox is called, because that call returns
    // only once the box has been answered.
    tvtest::HeadlessApp h;
    h.term.checkpoint([](const ScreenBuffer& s, const CursorState&) {
        // Desktop rows 1..23: the box at desktop (20, 7), screen (20, 8)..(59, 16).
        EXPECT_EQ(s.at(20, 8).ch, 0xC9);  // ╔
        EXPECT_EQ(s.at(59, 16).ch, 0xBC); // ╝
        EXPECT_EQ(s.at(60, 9).ch, 0xB0) << "only the shadow's colour beside it";
        const auto title = tvtest::findText(s, " Error ");
        ASSERT_TRUE(title.has_value());
        EXPECT_EQ(title->y, 8);
        // The title is measured with its surrounding blanks, 7 cells, so it starts at 20 + 16 =
        // 36.
        EXPECT_EQ(title->x, 20 + (40 - 7) / 2);
        const auto text = tvtest::findText(s, "Could not open help file.");
        ASSERT_TRUE(text.has_value());
        // The box's screen corner (20, 8) plus the text's offset (3, 2).
        EXPECT_EQ(*text, (Point{23, 10}));
        // OK at box columns 15..24, rows 6..7.
        EXPECT_EQ(tvtest::snapshot(s, Rect(35, 14, 45, 16)),
                  "   OK    \u2584\n \u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580\u2580");
    });
    h.term.key(kbEnter);
    EXPECT_EQ(messageBox(*h.app, "Could not open help file.", 0x0401), cmOK);
    // The checks inside the checkpoint count only if it ran, so the script must have been used up.
    EXPECT_TRUE(h.term.scriptDone());
    EXPECT_FALSE(tvtest::hasText(h.frame(), "Could not open")) << "the box is gone";
}

TEST(MessageBox, TitleByTypeAndEscCancels) {
    const std::vector<std::pair<std::uint16_t, const char*>> cases = {
        {mfWarning, " Warning "},
        {mfError, " Error "},
        {mfInformation, " Information "},
        {mfConfirmation, " Confirm "}};
    for (const auto& [type, title] : cases) {
        SCOPED_TRACE(title);
        tvtest::HeadlessApp h;
        // A structured binding cannot be captured by name before C++20, so title is copied into
        // the lambda's own variable.
        h.term.checkpoint([title = title](const ScreenBuffer& s, const CursorState&) {
            const auto at = tvtest::findText(s, title);
            ASSERT_TRUE(at.has_value());
            EXPECT_EQ(at->y, 8);
        });
        h.term.key(kbEsc);
        // The box has only an OK button, yet Esc still answers cmCancel.
        EXPECT_EQ(messageBox(*h.app, "Message", type | mfOKButton), cmCancel);
    }
}

TEST(MessageBox, YesNoInOrderFirstFocused) {
    const std::string exitQuestion = "Current results will be lost. (Yes will exit without saving)";
    struct Case {
        std::vector<KeyCode> keys;
        std::uint16_t answer;
    };
    // Enter alone presses the first button, Tab moves on to No, and the hot key n answers without
    // Enter. Esc gives cmCancel although the box has no such button.
    for (const Case& c : {Case{{kbEnter}, cmYes}, Case{{kbTab, kbEnter}, cmNo},
                          Case{{kbEsc}, cmCancel}, Case{{charKey('n')}, cmNo}}) {
        SCOPED_TRACE(c.answer);
        tvtest::HeadlessApp h;
        h.term.checkpoint([](const ScreenBuffer& s, const CursorState&) {
            EXPECT_TRUE(tvtest::hasText(s, " Warning "));
            // Yes at box columns 9..18, No at 21..30, both on box row 6 (screen row 14).
            EXPECT_EQ(tvtest::snapshot(s, Rect(29, 14, 39, 15)), "   Yes   \u2584");
            EXPECT_EQ(tvtest::snapshot(s, Rect(41, 14, 51, 15)), "   No    \u2584");
            // The two columns between the buttons, 39 and 40, stay blank.
            EXPECT_EQ(tvtest::snapshot(s, Rect(39, 14, 41, 15)), "  ");
            // The message wraps inside (3, 2, 38, 6).
            const auto first = tvtest::findText(s, "Current results");
            ASSERT_TRUE(first.has_value());
            EXPECT_EQ(*first, (Point{23, 10}));
            // The 60-character message needs a second row at 35 columns. That row must start at
            // column 23 like the first, so column 22 is blank and 23 is not.
            EXPECT_EQ(s.at(22, 11).ch, ' ');
            EXPECT_NE(s.at(23, 11).ch, ' ');
        });
        // These keys are queued after the checkpoint, so the picture is checked before any of them
        // can move the focus or close the box.
        for (KeyCode key : c.keys)
            h.term.key(key);
        EXPECT_EQ(messageBox(*h.app, exitQuestion, 0x0300), c.answer);
    }
}

TEST(MessageBox, CentredOnALargerDesktopAndTheBell) {
    // The menu and status rows leave a desktop 38 rows high: (38 - 9) / 2 gives 14, and the
    // desktop's own offset of one row makes it screen row 15.
    tvtest::HeadlessApp h(100, 40);
    h.term.checkpoint([](const ScreenBuffer& s, const CursorState&) {
        EXPECT_EQ(s.at(30, 15).ch, 0xC9); // desktop 100 x 38: (30, 14), screen row 15
        EXPECT_TRUE(tvtest::hasText(s, " Information "));
    });
    h.term.key(kbEnter);
    EXPECT_EQ(messageBoxWithBell(*h.app, "Saved.", mfInformation | mfOKButton | mfCancelButton),
              cmOK);
    EXPECT_EQ(h.term.bellCount(), 1);
}

} // namespace
} // namespace tv
