// The framework's demo program in a real terminal (tmux): keys, mouse, glyphs, resize,
// exit status and what it leaves on the console.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using kestrova::e2e::MouseAction;
using kestrova::e2e::mouseReport;
using kestrova::e2e::TmuxSession;
using namespace std::chrono_literals;

namespace {

const std::string demo = std::string(KESTROVA_BINARY_DIR) + "/tv_demo";

// Screen places of the demo: the Notes window at desktop (10, 3), 40 x 10; the Name
// dialog 44 x 9 centred on the 80 x 23 desktop.
constexpr int notesRow = 4, notesCol = 10;
// The desktop starts on screen row 1, under the menu bar, so its row 3 is screen row 4. The
// dialog's place is worked out the same way: row (23 - 9) / 2 + 1 = 8 and column (80 - 44) / 2 =
// 18.
constexpr int dialogRow = 8, dialogCol = 18;

// The demo, not the program: the session's skip and working directory, not its Start.
class TvDemo : public kestrova::e2e::ProgramSession {
protected:
    // Waits for the status line and the window, so that keys are not sent to a half-drawn program.
    // A failed ASSERT returns from this helper, not from the test.
    static void waitForDesktop(const TmuxSession& s) {
        ASSERT_TRUE(s.waitFor("Alt-X Exit")) << s.screen();
        ASSERT_TRUE(s.waitFor("Notes")) << s.screen();
    }

    // The blanks around the word match the title in the dialog's frame but not the menu item
    // "Name...", so an open menu is not taken for the dialog.
    static void openNameDialog(TmuxSession& s) {
        s.sendKey("M-n");
        ASSERT_TRUE(s.waitFor(" Name ")) << s.screen();
    }

    // Reads pairs of a word and a number, as /proc/<pid>/io has them, so the key includes its
    // colon: "wchar:". Gives -1 when the file cannot be read, the key is not there, or a pair
    // before it has no number.
    static long procField(pid_t pid, const std::string& file, const std::string& key) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
        std::string k;
        long v = 0;
        while (in >> k >> v)
            if (k == key) return v;
        return -1;
    }

    // User plus system CPU time of a process, in clock ticks.
    static long cpuTicks(pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The second field is the program's name in parentheses and may itself hold blanks or
        // parentheses, so counting starts after the last ")". From "42 (tv_demo) S 1 ..." this
        // leaves "S 1 ...".
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string f;
        long utime = 0, stime = 0;
        // The first word left is field 3, the process state, in the numbering of proc(5); 14 is
        // user time and 15 system time.
        for (int i = 3; fields >> f; ++i) {
            if (i == 14) utime = std::stol(f);
            if (i == 15) {
                stime = std::stol(f);
                break;
            }
        }
        return utime + stime;
    }
};

TEST_F(TvDemo, StartsWithMenuBarDesktopAndStatusLine) {
    TmuxSession s({demo});
    waitForDesktop(s);
    const auto rows = s.lines();
    ASSERT_EQ(rows.size(), 25u);
    // textAt takes the row, the column and a number of cells, counted from 0.
    EXPECT_EQ(s.textAt(0, 0, 14), "  File  Window");
    EXPECT_EQ(s.textAt(24, 0, 21), " Alt-X Exit  F10 Menu");
    EXPECT_EQ(s.textAt(1, 0, 3), "░░░");
    // The active window: double frame, close icon, title, number, zoom icon.
    EXPECT_EQ(s.textAt(notesRow, notesCol, 5), "╔═[■]");
    EXPECT_NE(rows[notesRow].find(" Notes "), std::string::npos);
    // The window is 40 cells wide, so its last five are 35 to 39; its tenth and last row is
    // notesRow + 9.
    EXPECT_EQ(s.textAt(notesRow, notesCol + 35, 5), "[↑]═╗");
    EXPECT_EQ(s.textAt(notesRow + 9, notesCol, 1), "╚");
}

TEST_F(TvDemo, MenusOpenWithAltLetterF10AndMouse) {
    TmuxSession s({demo});
    waitForDesktop(s);
    s.sendKey("M-f");
    ASSERT_TRUE(s.waitFor("Name...   Alt-N")) << s.screen();
    EXPECT_EQ(s.textAt(1, 0, 3), "┌──");
    s.sendKey("Right"); // the neighbouring title's box
    ASSERT_TRUE(s.waitFor("Zoom")) << s.screen();
    EXPECT_EQ(s.screen().find("Name..."), std::string::npos);
    s.sendKey("Escape"); // closes the box; the bar stays highlighted
    ASSERT_TRUE(s.waitForGone("Zoom")) << s.screen();
    // The second Escape takes the highlight off the bar, so that F10 starts afresh.
    s.sendKey("Escape");

    // F10 highlights the first title; Down drops its box.
    s.sendKeys({"F10", "Down"});
    ASSERT_TRUE(s.waitFor("Name...   Alt-N")) << s.screen();
    // One Escape for the box and one for the bar, as above.
    s.sendKey("Escape");
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Name...")) << s.screen();

    // A click on the title drops the box; a click on an item chooses it.
    s.sendBytes(mouseReport(MouseAction::Press, 3, 0) + mouseReport(MouseAction::Release, 3, 0));
    ASSERT_TRUE(s.waitFor("Name...   Alt-N")) << s.screen();
    // mouseReport takes the column first and then the row, the other way round from textAt. The
    // box's frame is on row 1, so row 2 is its first item.
    s.sendBytes(mouseReport(MouseAction::Press, 4, 2) + mouseReport(MouseAction::Release, 4, 2));
    ASSERT_TRUE(s.waitFor(" Name ")) << s.screen();
    // The shortcut text stands only in the menu box, so its absence shows that the box closed when
    // the dialog opened.
    ASSERT_TRUE(s.waitForGone("Alt-N")) << s.screen();
}

TEST_F(TvDemo, DialogTakesTypedTextAndTheProgramReportsItAtExit) {
    TmuxSession s({demo});
    waitForDesktop(s);
    openNameDialog(s);
    // Dialog frame in double lines; the window behind it turned passive (single lines).
    EXPECT_EQ(s.textAt(dialogRow, dialogCol, 5), "╔═[■]");
    EXPECT_EQ(s.textAt(dialogRow, dialogCol + 43, 1), "╗");
    EXPECT_EQ(s.textAt(dialogRow + 8, dialogCol, 1), "╚");
    EXPECT_EQ(s.textAt(dialogRow + 8, dialogCol + 43, 1), "╝");
    EXPECT_EQ(s.textAt(notesRow + 1, notesCol, 1), "│");

    s.sendText("Smith é");
    ASSERT_TRUE(s.waitFor("Smith é")) << s.screen();
    // The accented letter is two bytes in UTF-8 but one cell on the screen, so the text fills 7
    // cells.
    EXPECT_EQ(s.textAt(dialogRow + 3, dialogCol + 4, 7), "Smith é");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone(" Name ")) << s.screen();

    s.sendKey("M-x");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
    // The whole output is compared, so stray text left on the console fails too. The number in
    // brackets is 1 after OK; the tests that cancel the dialog or never open it expect 0.
    EXPECT_EQ(s.output(), "TV DEMO\nTV DEMO\nEntered: Smith é (1)\n");
}

// A report that reaches the program a byte at a time, slower than any key sequence, is
// still one report: the click works, and none of its bytes is typed.
TEST_F(TvDemo, AMouseReportSentByteByByteIsAClickNotKeys) {
    const auto slowly = [](TmuxSession& s, const std::string& bytes) {
        for (const char c : bytes) {
            s.sendBytes(std::string(1, c));
            std::this_thread::sleep_for(60ms); // more than the Esc delay
        }
    };
    TmuxSession s({demo});
    waitForDesktop(s);
    // With such pauses the Esc that begins a report arrives alone and its delay runs out, so the
    // program must still join the rest to it.
    slowly(s, mouseReport(MouseAction::Press, 3, 0) + mouseReport(MouseAction::Release, 3, 0));
    ASSERT_TRUE(s.waitFor("Name...   Alt-N")) << s.screen();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Name...")) << s.screen();

    openNameDialog(s);
    s.sendText("Smith");
    ASSERT_TRUE(s.waitFor("Smith")) << s.screen();
    // Column 70, row 21 is outside the dialog, which covers columns 18 to 61 and rows 8 to 16. The
    // name typed around the click would show any byte of the report that was taken as a key.
    slowly(s, mouseReport(MouseAction::Press, 70, 21) + mouseReport(MouseAction::Release, 70, 21));
    s.sendText(" Jr");
    ASSERT_TRUE(s.waitFor("Smith Jr")) << s.screen();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone(" Name ")) << s.screen();
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.output(), "TV DEMO\nTV DEMO\nEntered: Smith Jr (1)\n");
}

TEST_F(TvDemo, EscClosesTheDialogAtOnce) {
    TmuxSession s({demo});
    waitForDesktop(s);
    openNameDialog(s);
    s.sendText("Jones");
    ASSERT_TRUE(s.waitFor("Jones")) << s.screen();
    const auto sent = std::chrono::steady_clock::now();
    s.sendKey("Escape");
    // The time measured includes tmux and the polling of the screen, so the bound below is well
    // above the Esc delay itself.
    ASSERT_TRUE(s.waitForGone(" Name ", 2s)) << s.screen();
    const auto took = std::chrono::steady_clock::now() - sent;
    // The Esc delay is 25 ms; curses' default would take a second.
    EXPECT_LT(took, 400ms);
    std::printf("Esc to closed dialog on screen: %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));

    s.sendKey("M-x");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
    // Jones was typed but cancelled, so the name must come out empty.
    EXPECT_NE(s.output().find("Entered:  (0)"), std::string::npos) << s.output();
}

TEST_F(TvDemo, UsersEscDelayIsHonoured) {
    // ESCDELAY is the variable curses reads for this delay, in milliseconds.
    TmuxSession s({demo}, {.env = {{"ESCDELAY", "700"}}});
    waitForDesktop(s);
    openNameDialog(s);
    const auto sent = std::chrono::steady_clock::now();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone(" Name ", 3s)) << s.screen();
    // The bound is 100 ms below the 700 that were set, as a margin for the timing; the wait above
    // is longer than the delay so that it cannot end first.
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 600ms);
}

TEST_F(TvDemo, TooSmallTerminalShowsTheNoticeUntilItGrows) {
    TmuxSession s({demo}, {.width = 60, .height = 20});
    ASSERT_TRUE(s.waitFor("needs a terminal of at least 80 x 25")) << s.screen();
    EXPECT_EQ(s.screen().find("File"), std::string::npos);
    s.sendKey("M-n"); // nothing acts while the notice is shown
    s.resize(80, 25);
    ASSERT_TRUE(s.waitFor("Alt-X Exit")) << s.screen();
    EXPECT_EQ(s.textAt(0, 0, 14), "  File  Window");
    EXPECT_EQ(s.textAt(notesRow, notesCol, 1), "╔");
    EXPECT_EQ(s.screen().find("needs a terminal"), std::string::npos);
    // The Alt-N sent during the notice must be dropped, not kept and acted on once the terminal
    // has grown.
    EXPECT_EQ(s.screen().find(" Name "), std::string::npos);
}

TEST_F(TvDemo, WindowMovedWithCtrlF5ThenZoomed) {
    TmuxSession s({demo});
    waitForDesktop(s);
    s.sendKey("C-F5");
    ASSERT_TRUE(s.waitFor("DRAG MODE")) << s.screen();
    // Three columns right and two rows down take the corner from (4, 10) to (6, 13), and Enter
    // accepts the place.
    s.sendKeys({"Right", "Right", "Right", "Down", "Down", "Enter"});
    ASSERT_TRUE(s.waitForGone("DRAG MODE")) << s.screen();
    ASSERT_TRUE(s.waitUntil([&](const std::string&) {
        return s.textAt(notesRow + 2, notesCol + 3, 1) == "╔";
    })) << s.screen();
    // The old corner shows the desktop's pattern again, so the window was moved and not drawn
    // twice.
    EXPECT_EQ(s.textAt(notesRow, notesCol, 1), "░");
    // The height is unchanged: the new top row is notesRow + 2, and nine more rows make notesRow +
    // 11.
    EXPECT_EQ(s.textAt(notesRow + 11, notesCol + 3, 1), "╚");

    s.sendKey("F5");
    ASSERT_TRUE(s.waitFor("[↕]")) << s.screen();
    // Zoomed, the window fills the desktop, rows 1 to 23 and all 80 columns, and leaves the menu
    // bar and the status line free. The zoom icon changes to the one for going back.
    EXPECT_EQ(s.textAt(1, 0, 1), "╔");
    EXPECT_EQ(s.textAt(1, 75, 5), "[↕]═╗");
    EXPECT_EQ(s.textAt(23, 0, 1), "╚");
    EXPECT_EQ(s.textAt(24, 0, 11), " Alt-X Exit");

    // Zoomed back, it returns to where it was moved.
    s.sendKey("F5");
    ASSERT_TRUE(s.waitFor("[↑]")) << s.screen();
    EXPECT_EQ(s.textAt(notesRow + 2, notesCol + 3, 1), "╔");
}

TEST_F(TvDemo, AltDigitSelectsAWindowByItsNumberAndF6CyclesThem) {
    TmuxSession s({demo});
    waitForDesktop(s);
    // A second Notes window, number 2, opens 3 columns right and 2 rows below the first.
    s.sendKeys({"M-f", "o"});
    // A double corner marks the active window, a passive one has the single "┌". The check polls,
    // as the frames are redrawn some time after the key.
    auto activeAt = [&](int row, int col) {
        return s.waitUntil([&](const std::string&) { return s.textAt(row, col, 1) == "╔"; });
    };
    ASSERT_TRUE(activeAt(notesRow + 2, notesCol + 3)) << s.screen();
    EXPECT_EQ(s.textAt(notesRow, notesCol, 1), "┌") << "the first window is passive";
    EXPECT_EQ(s.textAt(notesRow + 2, notesCol + 3 + 33, 1), "2"); // the number beside the zoom icon
    s.sendKey("M-1");
    ASSERT_TRUE(activeAt(notesRow, notesCol)) << s.screen();
    EXPECT_EQ(s.textAt(notesRow, notesCol + 33, 1), "1");
    s.sendKey("M-2");
    ASSERT_TRUE(activeAt(notesRow + 2, notesCol + 3)) << s.screen();
    // With two windows, forward and backward both lead to the other one, so this shows that the
    // two keys work but not that they differ in direction.
    s.sendKey("F6");
    ASSERT_TRUE(activeAt(notesRow, notesCol)) << s.screen();
    s.sendKey("S-F6");
    ASSERT_TRUE(activeAt(notesRow + 2, notesCol + 3)) << s.screen();
}

TEST_F(TvDemo, WindowDraggedByItsTitleWithTheMouse) {
    TmuxSession s({demo});
    waitForDesktop(s);
    // Press on the title bar, move while held, release: all in one burst.
    s.sendBytes(mouseReport(MouseAction::Press, 30, notesRow) +
                mouseReport(MouseAction::Move, 33, notesRow + 1) +
                mouseReport(MouseAction::Move, 35, notesRow + 2) +
                mouseReport(MouseAction::Release, 35, notesRow + 2));
    // The window follows the mouse from the point where it was pressed: column 30 to 35 and two
    // rows down, so the corner moves by 5 and 2. The press is on the title row, clear of the icons
    // at columns 12 to 14 and 45 to 47.
    ASSERT_TRUE(s.waitUntil([&](const std::string&) {
        return s.textAt(notesRow + 2, notesCol + 5, 1) == "╔";
    })) << s.screen();
    EXPECT_EQ(s.textAt(notesRow, notesCol, 1), "░");
}

TEST_F(TvDemo, WithoutUtf8FramesUseLineDrawingCharacters) {
    // In the C locale the program cannot count on UTF-8, so it has to draw its frames with the
    // terminal's alternate character set.
    TmuxSession s({demo}, {.env = {{"LANG", "C"}}});
    waitForDesktop(s);
    // tmux's capture shows cells of the line-drawing set by their letters: checkerboard,
    // corners (single: the set has no double lines), lines; ASCII stays ASCII.
    EXPECT_EQ(s.textAt(1, 0, 3), "aaa");
    // In that set l is the upper left corner, q a horizontal line, x a vertical line and m the
    // lower left corner.
    EXPECT_EQ(s.textAt(notesRow, notesCol, 2), "lq");
    EXPECT_EQ(s.textAt(notesRow + 1, notesCol, 1), "x");
    EXPECT_EQ(s.textAt(notesRow + 9, notesCol, 1), "m");
    EXPECT_NE(s.lines()[notesRow].find(" Notes "), std::string::npos);
    EXPECT_EQ(s.textAt(24, 0, 11), " Alt-X Exit");
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
}

TEST_F(TvDemo, SixteenColours) {
    TmuxSession s({demo}); // tmux-256color
    waitForDesktop(s);
    const auto desktop = s.lookAt(1, 0);
    EXPECT_EQ(desktop.text, "░");
    EXPECT_EQ(desktop.fg, 4); // blue on light grey
    EXPECT_EQ(desktop.bg, 7);
    // lookAt takes the row and then the column; column 2 of the menu bar is the F of File.
    const auto hot = s.lookAt(0, 2);
    EXPECT_EQ(hot.text, "F");
    EXPECT_EQ(hot.fg, 1); // red hot letter
    EXPECT_EQ(hot.bg, 7);
    openNameDialog(s);
    s.sendText("ab");
    ASSERT_TRUE(s.waitFor(" ab ")) << s.screen();
    const auto input = s.lookAt(dialogRow + 3, dialogCol + 4);
    EXPECT_EQ(input.text, "a");
    // Bright white is colour 15, which is white (7) plus 8. With sixteen colours it is asked for
    // directly, so bold must stay off.
    EXPECT_EQ(input.fg, 15); // bright white on blue
    EXPECT_EQ(input.bg, 4);
    EXPECT_FALSE(input.bold);
}

TEST_F(TvDemo, EightColoursShowBrightForegroundsBold) {
    // This description has eight colours, so bright white cannot be asked for by number: it
    // becomes white (7) with bold.
    TmuxSession s({demo}, {.env = {{"TERM", "xterm"}}});
    waitForDesktop(s);
    openNameDialog(s);
    s.sendText("ab");
    ASSERT_TRUE(s.waitFor(" ab ")) << s.screen();
    const auto input = s.lookAt(dialogRow + 3, dialogCol + 4);
    EXPECT_EQ(input.text, "a");
    EXPECT_EQ(input.fg, 7);
    EXPECT_TRUE(input.bold);
    EXPECT_EQ(input.bg, 4);
}

TEST_F(TvDemo, MouseWorksUnderEachTerminalDescription) {
    // xterm's description names "ESC [ <" as its mouse key, tmux's "ESC [ M".
    for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color"}) {
        SCOPED_TRACE(term);
        TmuxSession s({demo}, {.env = {{"TERM", term}}});
        waitForDesktop(s);
        // Column 10 lies in the word Window, which takes up columns 8 to 13 of the menu bar.
        s.sendBytes(mouseReport(MouseAction::Press, 10, 0) +
                    mouseReport(MouseAction::Release, 10, 0));
        ASSERT_TRUE(s.waitFor("Zoom")) << s.screen();
        // A click on the empty desktop, away from the box and the Notes window, closes the menu.
        s.sendBytes(mouseReport(MouseAction::Press, 40, 20) +
                    mouseReport(MouseAction::Release, 40, 20));
        ASSERT_TRUE(s.waitForGone("Zoom")) << s.screen();
    }
}

TEST_F(TvDemo, KeysUnderEachTerminalDescription) {
    // screen-256color lacks the modified F-keys, xterm-256color sends Home and End as
    // ESC [1~ and ESC [4~ under tmux: the backend's fallbacks cover both.
    for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color"}) {
        SCOPED_TRACE(term);
        TmuxSession s({demo}, {.env = {{"TERM", term}}});
        waitForDesktop(s);
        s.sendKey("C-F5");
        ASSERT_TRUE(s.waitFor("DRAG MODE")) << s.screen();
        s.sendKey("Escape");
        ASSERT_TRUE(s.waitForGone("DRAG MODE")) << s.screen();
        openNameDialog(s);
        s.sendText("abc");
        // The steps give "Xabc", then "XabcY"; Left goes back before the Y and BSpace removes the
        // c, which leaves "XabY". A key that is not understood would leave some other text.
        s.sendKeys({"Home"});
        s.sendText("X");
        s.sendKeys({"End"});
        s.sendText("Y");
        s.sendKeys({"Left", "BSpace"});
        ASSERT_TRUE(s.waitFor(" XabY ")) << s.screen();
        // The cursor still stands before the Y, so going left twice takes in the b and the a.
        s.sendKeys({"S-Left", "S-Left"}); // selects "ab"; typing replaces it
        s.sendText("-");
        ASSERT_TRUE(s.waitFor(" X-Y ")) << s.screen();
        s.sendKeys({"C-y"}); // clears the line
        ASSERT_TRUE(s.waitForGone(" X-Y ")) << s.screen();
        s.sendText("XabY");
        ASSERT_TRUE(s.waitFor(" XabY ")) << s.screen();
        s.sendKeys({"Tab", "Tab", "BTab"}); // to Cancel, back to OK: Enter presses OK
        s.sendKey("Enter");
        ASSERT_TRUE(s.waitForGone(" Name ")) << s.screen();
        s.sendKey("M-F3"); // closes the Notes window
        ASSERT_TRUE(s.waitForGone("Notes")) << s.screen();
        s.sendKey("M-x");
        ASSERT_TRUE(s.waitForExit()) << s.screen();
        EXPECT_NE(s.output().find("Entered: XabY (1)"), std::string::npos) << s.output();
    }
}

TEST_F(TvDemo, MonochromeUsesReverseAndBold) {
    TmuxSession s({demo}, {.env = {{"TERM", "vt100"}}});
    waitForDesktop(s);
    // Column 3 is the i of File, an ordinary letter and not the red one. The colours of -1 are the
    // terminal's defaults, since this description has none to set.
    const auto menu = s.lookAt(0, 3);
    EXPECT_EQ(menu.text, "i");
    EXPECT_TRUE(menu.reverse);
    EXPECT_EQ(menu.fg, -1);
    EXPECT_EQ(menu.bg, -1);
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
}

TEST_F(TvDemo, CursorShownOnlyInTheFocusedInputLine) {
    TmuxSession s({demo});
    waitForDesktop(s);
    // Before the dialog opens nothing takes text, so the cursor must be hidden.
    EXPECT_FALSE(s.cursor().visible);
    openNameDialog(s);
    s.sendText("abc");
    ASSERT_TRUE(s.waitFor(" abc ")) << s.screen();
    ASSERT_TRUE(s.waitUntil([&](const std::string&) { return s.cursor().visible; })) << s.screen();
    // The text begins 4 columns inside the dialog, and after three letters the cursor is at 18 + 4
    // + 3 = 25.
    EXPECT_EQ(s.cursor().x, dialogCol + 4 + 3);
    EXPECT_EQ(s.cursor().y, dialogRow + 3);
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone(" Name ")) << s.screen();
    EXPECT_TRUE(s.waitUntil([&](const std::string&) { return !s.cursor().visible; }));
}

TEST_F(TvDemo, BellRings) {
    TmuxSession s({demo});
    waitForDesktop(s);
    // Checked first, so that the bell seen later must come from the menu item.
    EXPECT_FALSE(s.bellRang());
    s.sendKeys({"M-f", "b"});
    EXPECT_TRUE(s.waitUntil([&](const std::string&) { return s.bellRang(); })) << s.screen();
}

TEST_F(TvDemo, SuspendAndResumeGiveTheScreenAndTheMouseBack) {
    TmuxSession s({demo});
    waitForDesktop(s);
    EXPECT_EQ(s.format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}"), "1 1 1");
    s.sendKeys({"M-f", "s"});
    // The menu item holds this word and so does the message printed while suspended, so its
    // absence shows that the demo's own screen is back without the box.
    ASSERT_TRUE(s.waitForGone("Suspend")) << s.screen();
    ASSERT_TRUE(s.waitFor("Alt-X Exit")) << s.screen();
    EXPECT_EQ(s.textAt(notesRow, notesCol, 5), "╔═[■]");
    EXPECT_EQ(s.format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}"), "1 1 1");
    // The flags show what tmux was told; the click shows that the program also reads the mouse
    // again.
    s.sendBytes(mouseReport(MouseAction::Press, 10, 0) + mouseReport(MouseAction::Release, 10, 0));
    ASSERT_TRUE(s.waitFor("Zoom")) << s.screen();
    // Two Escapes, for the box and for the bar, before the key that quits.
    s.sendKeys({"Escape", "Escape", "M-x"});
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_EQ(s.output(), "TV DEMO\nSuspended.\nTV DEMO\nEntered:  (0)\n");
    EXPECT_EQ(s.format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}"), "0 0 0");
}

TEST_F(TvDemo, TerminationSignalLeavesTheTerminalClean) {
    TmuxSession s({demo});
    waitForDesktop(s);
    // The session runs the demo without a wrapper shell, so this pid is the demo's own.
    const pid_t pid = s.pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_NE(s.exitCode(), 0);
    // Polled, because tmux may still be working through the last output when the exit is noticed.
    EXPECT_TRUE(s.waitUntil([&](const std::string&) {
        return s.format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}") == "0 0 0";
    })) << s.format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}");
}

TEST_F(TvDemo, RefusesToRunWithoutATerminalForInput) {
    // The shell is there for the redirection alone: exec replaces it with the demo, given as $0,
    // so the exit status is the demo's. Output still goes to the terminal; input does not come
    // from one.
    TmuxSession s({"sh", "-c", "exec \"$0\" < /dev/null", demo});
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 1);
    EXPECT_NE(s.output().find("must be a terminal"), std::string::npos) << s.output();
}

TEST_F(TvDemo, IdleProgramUsesNoCpu) {
    TmuxSession s({demo});
    waitForDesktop(s);
    const pid_t pid = s.pid();
    ASSERT_GT(pid, 0);
    const long before = cpuTicks(pid);
    std::this_thread::sleep_for(1500ms); // the measurement interval, not a wait for the screen
    const long after = cpuTicks(pid);
    // One tick, commonly 10 ms, is allowed for over 1.5 seconds; a loop that polls without
    // sleeping would use far more.
    EXPECT_LE(after - before, 1) << "CPU ticks while idle";
    std::printf("idle CPU over 1.5 s: %ld ticks\n", after - before);
}

TEST_F(TvDemo, TypingOneCharacterWritesOnlyAFewBytes) {
    TmuxSession s({demo});
    waitForDesktop(s);
    openNameDialog(s);
    s.sendText("a");
    // The first letter has to be on the screen before the counter is read, or its bytes would
    // count towards the second.
    ASSERT_TRUE(s.waitUntil(
        [&](const std::string&) { return s.textAt(dialogRow + 3, dialogCol + 4, 1) == "a"; }));
    const pid_t pid = s.pid();
    // wchar counts all bytes the process has handed to write calls, so the difference of two
    // readings is what was written in between.
    const long before = procField(pid, "io", "wchar:");
    ASSERT_GE(before, 0);
    s.sendText("b");
    // Seeing both letters means that the bytes for the second have been written before the counter
    // is read again.
    ASSERT_TRUE(s.waitUntil(
        [&](const std::string&) { return s.textAt(dialogRow + 3, dialogCol + 4, 2) == "ab"; }));
    const long written = procField(pid, "io", "wchar:") - before;
    EXPECT_GT(written, 0);
    // A full repaint would take more than 80 x 25 = 2000 bytes, so a result under 100 shows that
    // just the change was sent.
    EXPECT_LT(written, 100);
    std::printf("bytes written for one typed character: %ld\n", written);
}

TEST_F(TvDemo, BackendWritesNothingForAnUnchangedFrame) {
    // With this option the demo prints its three byte counts and ends by itself, without any key.
    TmuxSession s({demo, "--measure"});
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
    long full = -1, unchanged = -1, oneCell = -1;
    const std::string out = s.output();
    // sscanf gives the number of values it filled, so anything but 3 means that the output has
    // another form; the numbers are not compared then.
    ASSERT_EQ(
        std::sscanf(out.c_str(), "full=%ld unchanged=%ld onecell=%ld", &full, &unchanged, &oneCell),
        3)
        << out;
    // A first frame has to draw all 2000 cells, at no less than one byte each.
    EXPECT_GT(full, 80 * 25);
    EXPECT_EQ(unchanged, 0);
    EXPECT_GT(oneCell, 0);
    // One changed cell needs a cursor move, perhaps a colour change, and the character; 64 bytes
    // leave room for that but not for redrawing a row of 80.
    EXPECT_LT(oneCell, 64);
    std::printf("backend costs per frame:\n%s", out.c_str());
}

} // namespace
