// Menu tree layout and navigation, then the menu bar driven through the headless terminal.
#include "support/tv_harness.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// The values are arbitrary but distinct, so the recorded commands show exactly which item was
// chosen.
constexpr std::uint16_t cmOpen = 200, cmSave = 201, cmExit = 202, cmA1 = 203, cmA2 = 204,
                        cmB1 = 205, cmZoomIt = 206, cmAbout = 207;

// A bar shaped like the program's: a one-character title, a box with submenus, rules and
// shortcuts, and two small boxes.
MenuList sampleBar() {
    // Rules count as items, so in the File box Open is 0, Group 1, Save 3 and Exit 5. Second has
    // help context 0 on purpose, to test the fallback to its submenu's context. The numbers in
    // these tests depend on this order.
    return {
        subMenu("~\xF0~", 10, {menuItem("~A~bout", cmAbout, 11)}),
        subMenu("~F~ile", 20,
                {
                    menuItem("~O~pen", "Alt-O", altCode('o'), cmOpen, 21),
                    subMenu("~G~roup", 22,
                            {
                                menuItem("~F~irst", cmA1, 23),
                                menuItem("~S~econd", cmA2, 0),
                            }),
                    menuRule(),
                    menuItem("~S~ave", "F2", kbF2, cmSave, 24),
                    menuRule(),
                    menuItem("E~x~it", "Alt-X", kbAltX, cmExit, 25),
                }),
        subMenu("~E~dit", 30, {menuItem("~B~ack", cmB1, 31)}),
        subMenu("~W~indow", 40, {menuItem("~Z~oom", "F5", kbF5, cmZoomIt, 41)}),
    };
}

TEST(MenuLayout, TitlesStartAtColumnOneWithABlankEachSide) {
    const MenuList bar = sampleBar();
    // Each title takes its text plus two blanks. The widths are 3, 6, 6 and 8, so the starts are
    // 1, 4, 10 and 16, and the bar's text ends before column 24.
    EXPECT_EQ(menuTitleColumns(bar), (std::vector<int>{1, 4, 10, 16}));
    // The pairs give a column and the expected title, and test both edges of the titles. The
    // blanks around a title belong to it, so there is no gap between neighbours.
    const std::vector<std::pair<int, int>> hits = {{0, -1}, {1, 0},  {3, 0},  {4, 1},  {9, 1},
                                                   {10, 2}, {15, 2}, {16, 3}, {23, 3}, {24, -1}};
    for (auto [x, title] : hits)
        EXPECT_EQ(menuTitleAt(bar, x), title) << "column " << x;
}

TEST(MenuLayout, BoxWidthFitsTextGapAndKeyText) {
    // " Exit   Alt-X " is the widest line: 1 + 4 + 3 + 5 + 1 = 14, plus the frame.
    EXPECT_EQ(menuBoxWidth(sampleBar()[1].submenu), 16);
    // A submenu item shows its mark: " Group   ► " = 11.
    EXPECT_EQ(menuBoxWidth({subMenu("~G~roup", 0, {menuItem("x", 1, 0)})}), 13);
    // Tildes take no room; no key text means no gap.
    EXPECT_EQ(menuBoxWidth({menuItem("~A~bout", 1, 0)}), 9);
}

TEST(MenuLayout, BoxIsMovedBackInsideTheLimit) {
    const MenuList items = sampleBar()[1].submenu; // 16 x 8
    // The far edges of a Rect are exclusive: 3 + 16 = 19 and 1 + 8 = 9. The height is six items
    // plus two frame rows.
    EXPECT_EQ(menuBoxRect(items, {3, 1}, {80, 25}), Rect(3, 1, 19, 9));
    // Unmoved, the box would reach column 86 and row 28, so it is shifted to 80 - 16 = 64 and 25 -
    // 8 = 17. Its size is never cut.
    EXPECT_EQ(menuBoxRect(items, {70, 20}, {80, 25}), Rect(64, 17, 80, 25));
    EXPECT_EQ(menuBoxRect(items, {-1, 1}, {80, 25}), Rect(0, 1, 16, 9));
}

TEST(MenuNavigation, StepsSkipRulesAndWrap) {
    const MenuList items = sampleBar()[1].submenu; // Open, Group, rule, Save, rule, Exit
    struct Case {
        int from, step, expected;
    };
    // A start of -1 means that nothing is highlighted yet: stepping forward gives the first item
    // and stepping back the last.
    for (const Case c :
         {Case{0, +1, 1}, Case{1, +1, 3}, Case{3, +1, 5}, Case{5, +1, 0}, Case{0, -1, 5},
          Case{5, -1, 3}, Case{3, -1, 1}, Case{-1, +1, 0}, Case{-1, -1, 5}}) {
        EXPECT_EQ(nextMenuItem(items, c.from, c.step), c.expected) << c.from << " step " << c.step;
    }
    EXPECT_EQ(firstMenuItem(items), 0);
    EXPECT_EQ(lastMenuItem(items), 5);
    // A list of rules has nothing to stop on, so the search must end with -1 instead of going
    // round forever.
    EXPECT_EQ(firstMenuItem({menuRule()}), -1);
    EXPECT_EQ(nextMenuItem({}, 0, 1), -1);
}

TEST(MenuNavigation, HotLettersAndShortcuts) {
    const MenuList bar = sampleBar();
    // A reference into bar, not a copy, so it is valid only as long as bar is.
    const MenuList& file = bar[1].submenu;
    // Case does not matter, and the hot letter is the one between the tildes, not the first: "X"
    // finds "E~x~it".
    EXPECT_EQ(menuItemByHotLetter(file, 's'), 3);
    EXPECT_EQ(menuItemByHotLetter(file, 'X'), 5);
    EXPECT_EQ(menuItemByHotLetter(file, 'q'), -1);
    EXPECT_EQ(menuTitleByAltKey(bar, altCode('e')), 2);
    EXPECT_EQ(menuTitleByAltKey(bar, altCode('q')), -1);
    // F2 is a shortcut inside a box but not an Alt letter, so it matches no title.
    EXPECT_EQ(menuTitleByAltKey(bar, kbF2), -1);
    // The title 0xF0 has no letter to press with Alt, so Alt-Space stands for it. A plain space
    // must not.
    EXPECT_EQ(menuTitleByAltKey(bar, kbAltSpace), 0) << "the one-character title \xF0";
    EXPECT_EQ(menuTitleByAltKey(bar, kbSpace), -1);

    // The search goes through the boxes below each title. The fatal check protects the dereference
    // on the next line.
    ASSERT_NE(findMenuShortcut(bar, kbF5), nullptr);
    EXPECT_EQ(findMenuShortcut(bar, kbF5)->command, cmZoomIt);
    ASSERT_NE(findMenuShortcut(bar, altCode('o')), nullptr);
    EXPECT_EQ(findMenuShortcut(bar, altCode('o'))->command, cmOpen);
    EXPECT_EQ(findMenuShortcut(bar, kbF3), nullptr);
    // Items such as About have no shortcut, and looking up "no key" must not find one of them.
    EXPECT_EQ(findMenuShortcut(bar, kbNoKey), nullptr);
}

// One row of a table for menuKey: the keys are fed in order from the start position, then the
// cursor and the last step are compared. Two tests below share it.
struct KeyCase {
    const char* name;
    // A title index followed by the highlighted item at each open level. {1, {1, 0}} is File,
    // Group, First, while {1, {}} highlights File with no box open.
    MenuCursor start;
    std::vector<KeyCode> keys;
    MenuCursor end;
    // Together with command, this describes the step returned for the last key only. The command
    // is 0 unless the kind is Choose.
    MenuStep::Kind kind;
    std::uint16_t command;
};

TEST(MenuNavigation, KeysMoveChooseAndClose) {
    const MenuList bar = sampleBar();
    const MenuCursor fileBox{1, {0}};
    // Close and Choose leave the cursor where it was, as the F10 row shows. menuKey only reports
    // the outcome, and taking the menu down is left to its caller.
    const std::vector<KeyCase> cases = {
        {"down skips the rule", {1, {1}}, {kbDown}, {1, {3}}, MenuStep::Stay, 0},
        {"down wraps", {1, {5}}, {kbDown}, {1, {0}}, MenuStep::Stay, 0},
        {"up wraps", fileBox, {kbUp}, {1, {5}}, MenuStep::Stay, 0},
        {"end and home", fileBox, {kbEnd, kbHome}, fileBox, MenuStep::Stay, 0},
        {"enter chooses", {1, {3}}, {kbEnter}, {1, {3}}, MenuStep::Choose, cmSave},
        {"enter opens a submenu", {1, {1}}, {kbEnter}, {1, {1, 0}}, MenuStep::Stay, 0},
        {"enter in a submenu", {1, {1, 0}}, {kbDown, kbEnter}, {1, {1, 1}}, MenuStep::Choose, cmA2},
        {"esc closes one level", {1, {1, 0}}, {kbEsc}, {1, {1}}, MenuStep::Stay, 0},
        {"esc leaves the title", fileBox, {kbEsc}, {1, {}}, MenuStep::Stay, 0},
        {"esc on the bare bar", {1, {}}, {kbEsc}, {1, {}}, MenuStep::Close, 0},
        {"right opens the next box", fileBox, {kbRight}, {2, {0}}, MenuStep::Stay, 0},
        {"left wraps to the last title", {0, {0}}, {kbLeft}, {3, {0}}, MenuStep::Stay, 0},
        {"right from a submenu", {1, {1, 1}}, {kbRight}, {2, {0}}, MenuStep::Stay, 0},
        {"right on the bare bar", {0, {}}, {kbRight}, {1, {}}, MenuStep::Stay, 0},
        {"down drops the box", {1, {}}, {kbDown}, fileBox, MenuStep::Stay, 0},
        {"enter drops the box", {2, {}}, {kbEnter}, {2, {0}}, MenuStep::Stay, 0},
        {"plain hot letter chooses", fileBox, {charKey('x')}, {1, {5}}, MenuStep::Choose, cmExit},
        {"hot letter opens a submenu", fileBox, {charKey('G')}, {1, {1, 0}}, MenuStep::Stay, 0},
        {"hot letter in a submenu",
         {1, {1, 0}},
         {charKey('s')},
         {1, {1, 1}},
         MenuStep::Choose,
         cmA2},
        {"unknown letter stays", fileBox, {charKey('q')}, fileBox, MenuStep::Stay, 0},
        {"plain letter on the bare bar", {0, {}}, {charKey('w')}, {3, {0}}, MenuStep::Stay, 0},
        {"alt letter opens its title", fileBox, {altCode('w')}, {3, {0}}, MenuStep::Stay, 0},
        {"alt-space opens the system title", fileBox, {kbAltSpace}, {0, {0}}, MenuStep::Stay, 0},
        {"shortcut while open", {2, {0}}, {kbF2}, {2, {0}}, MenuStep::Choose, cmSave},
        {"f10 closes", fileBox, {kbF10}, fileBox, MenuStep::Close, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // menuKey changes the cursor in place, so each case works on a copy of its start.
        MenuCursor cursor = c.start;
        MenuStep step;
        for (KeyCode key : c.keys)
            step = menuKey(bar, cursor, key);
        EXPECT_EQ(cursor, c.end);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.command, c.command);
    }
}

TEST(MenuNavigation, HelpContextFollowsTheHighlight) {
    const MenuList bar = sampleBar();
    // A default cursor is a closed menu.
    EXPECT_EQ(menuHelpCtx(bar, {}), hcNoContext);
    EXPECT_EQ(menuHelpCtx(bar, {1, {}}), 20);     // the title
    EXPECT_EQ(menuHelpCtx(bar, {1, {3}}), 24);    // Save
    EXPECT_EQ(menuHelpCtx(bar, {1, {1, 0}}), 23); // First
    EXPECT_EQ(menuHelpCtx(bar, {1, {1, 1}}), 22); // Second has none: its submenu's
    // With true the box drops down with its first item highlighted; with false only the title is
    // highlighted.
    EXPECT_EQ(openMenuCursor(bar, 1, true), (MenuCursor{1, {0}}));
    EXPECT_EQ(openMenuCursor(bar, 1, false), (MenuCursor{1, {}}));
    // There are only four titles, so index 9 gives a closed cursor instead of one that points
    // outside the bar.
    EXPECT_FALSE(openMenuCursor(bar, 9, true).isOpen());
    ASSERT_NE(highlightedMenuItem(bar, {1, {1, 1}}), nullptr);
    EXPECT_EQ(highlightedMenuItem(bar, {1, {1, 1}})->command, cmA2);
}

TEST(MenuNavigation, DisabledItemsFollowTheCommandSetAndCannotBeChosen) {
    MenuList bar = sampleBar();
    CommandSet commands;
    const std::vector<std::uint16_t> off{cmSave, cmZoomIt};
    commands.disable(off);
    // The result tells whether a disabled flag changed, which lets a caller skip needless
    // redrawing. Items inside the boxes are updated as well.
    EXPECT_TRUE(updateMenuCommands(bar, commands));
    EXPECT_FALSE(updateMenuCommands(bar, commands)) << "nothing changed the second time";
    const MenuList& file = bar[1].submenu;
    EXPECT_TRUE(file[3].disabled);           // Save
    EXPECT_TRUE(bar[3].submenu[0].disabled); // Zoom
    EXPECT_FALSE(file[0].disabled);          // Open
    EXPECT_FALSE(file[1].disabled) << "a submenu is never disabled";
    // Disabled items are left out of the shortcut and hot letter searches, so those lookups behave
    // as if the item did not exist.
    EXPECT_EQ(findMenuShortcut(bar, kbF2), nullptr);
    EXPECT_EQ(findMenuShortcut(bar, kbF5), nullptr);
    EXPECT_EQ(menuItemByHotLetter(file, 's'), -1);

    // Arrow keys may rest on a disabled item, so its hint can still be read, but choosing it gives
    // Stay with command 0 and leaves the box open.
    const std::vector<KeyCase> cases = {
        {"down moves onto a disabled item", {1, {1}}, {kbDown}, {1, {3}}, MenuStep::Stay, 0},
        {"enter on it stays", {1, {3}}, {kbEnter}, {1, {3}}, MenuStep::Stay, 0},
        {"its hot letter does nothing", {1, {0}}, {charKey('s')}, {1, {0}}, MenuStep::Stay, 0},
        {"its shortcut does nothing", {2, {0}}, {kbF2}, {2, {0}}, MenuStep::Stay, 0},
        {"the only item of a box", {3, {0}}, {charKey('z'), kbEnter}, {3, {0}}, MenuStep::Stay, 0},
        {"enabled neighbours still choose",
         {1, {3}},
         {kbDown, kbEnter},
         {1, {5}},
         MenuStep::Choose,
         cmExit},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuCursor cursor = c.start;
        MenuStep step;
        for (KeyCode key : c.keys)
            step = menuKey(bar, cursor, key);
        EXPECT_EQ(cursor, c.end);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.command, c.command);
    }

    commands.enable(off);
    // The items keep their own disabled flags, so enabling a command has no effect on the menu
    // until this call.
    EXPECT_TRUE(updateMenuCommands(bar, commands));
    MenuCursor cursor{1, {3}};
    EXPECT_EQ(menuKey(bar, cursor, kbEnter).command, cmSave);
}

// ---- The menu bar in a running application ----

constexpr std::uint16_t cmRunDialog = 300;
// This value falls in the second status definition of the fixture. There Alt-X, F9 and F10 are not
// bound, so inside the dialog F10 stays a plain key.
constexpr std::uint16_t dialogCtx = 1000;

// Shows the current help context as a number in the status line, so the tests can read from the
// screen which context is active.
class HintLine : public StatusLine {
public:
    using StatusLine::StatusLine;
    std::string hint(std::uint16_t ctx) override { return "ctx " + std::to_string(ctx); }
};

// Records the commands that reach the desktop; runs a modal dialog on cmRunDialog.
class CommandLog : public View {
public:
    // The view covers one cell near the lower right corner, away from the menus and the cells that
    // the tests examine. It keeps references to both vectors, which must therefore outlive it.
    CommandLog(std::vector<std::uint16_t>& log, std::vector<Event>& dialogEvents)
        : View(Rect(79, 22, 80, 23)), log_(log), dialogEvents_(dialogEvents) {
        // Selectable, so that it can hold the focus on the desktop and receive commands.
        options |= ofSelectable;
    }
    void handleEvent(Event& event) override {
        View::handleEvent(event);
        // cmQuit is passed over without being cleared, because the application still has to see it
        // to end.
        if (event.what != evCommand || event.message.command == cmQuit) return;
        if (event.message.command == cmRunDialog) {
            // The command is consumed before the dialog starts its own event loop.
            clearEvent(event);
            Dialog dialog(Rect(10, 3, 50, 13), "Modal");
            dialog.helpCtx = dialogCtx;
            auto* recorder =
                dialog.make<tvtest::RecorderView>(Rect(2, 2, 10, 3), "dialog", nullptr);
            // The inner view has the same context as the dialog, so the hint reads 1000 whichever
            // of the two supplies it.
            recorder->helpCtx = dialogCtx;
            owner()->execView(&dialog);
            // The recorder belongs to the dialog, which ends with this block, so its events are
            // copied out first.
            dialogEvents_ = recorder->events;
            return;
        }
        log_.push_back(event.message.command);
        clearEvent(event);
    }

private:
    std::vector<std::uint16_t>& log_;
    std::vector<Event>& dialogEvents_;
};

class MenuBarTest : public ::testing::Test {
protected:
    // Builds a full screen: menu bar on row 0, status line on row 24 and the command log on the
    // desktop between them. The two status definitions split the contexts at 1000, so the keys
    // bound outside a dialog are not bound inside it.
    MenuBarTest() {
        h.app->setMenuBar(std::make_unique<MenuBar>(Rect(0, 0, 80, 1), sampleBar()));
        h.app->setStatusLine(std::make_unique<HintLine>(
            Rect(0, 24, 80, 25),
            std::vector<StatusDef>{
                statusDef(0, 999,
                          {statusKey("~Alt-X~ Quit", kbAltX, cmQuit), hiddenKey(kbF10, cmMenu),
                           hiddenKey(kbF9, cmRunDialog)}),
                statusDef(1000, 0xFFFF, {statusKey("~F1~ Help", kbF1, cmHelp)})}));
        h.desktop().make<CommandLog>(commands, dialogEvents);
        bar = h.app->menuBar;
    }

    // Runs the application until Alt-X, which the script always ends with.
    void run() {
        // Alt-X is added here, so a test must finish its script before calling this. The checks
        // after the run also confirm that no menu was left open.
        h.term.key(kbAltX);
        h.app->run();
        EXPECT_TRUE(h.term.scriptDone());
        EXPECT_FALSE(bar->cursor().isOpen());
        EXPECT_TRUE(bar->openBoxes().empty());
    }

    // Turns a role into the attribute the application would draw, so the tests name roles instead
    // of fixed colours.
    Attr role(Role r) const { return h.app->mapColor(paletteIndex(r, WindowPalette::Gray)); }
    static Attr at(const ScreenBuffer& s, int x, int y) { return s.at(x, y).attr; }
    static std::uint8_t charAt(const ScreenBuffer& s, int x, int y) { return s.at(x, y).ch; }
    // 0xB0 is the shade character of the desktop background. Seeing it means that no box covers
    // the cell.
    bool desktopAt(const ScreenBuffer& s, int x, int y) const { return s.at(x, y).ch == 0xB0; }

    std::vector<std::uint16_t> commands; // outlive the views that write to them
    std::vector<Event> dialogEvents;
    tvtest::HeadlessApp h;
    // Points to the bar owned by the application and is set once the bar has been handed over.
    MenuBar* bar = nullptr;
};

TEST_F(MenuBarTest, F10HighlightsTheFirstTitleArrowsOpenAndEnterChooses) {
    h.term.key(kbF10)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_EQ(tvtest::snapshot(s, Rect(0, 0, 25, 1)), "  \u2261  File  Edit  Window  ");
            // The highlight covers the blanks beside the title too: columns 1 to 3, with the hot
            // letter in column 2.
            EXPECT_EQ(at(s, 1, 0), role(Role::MenuSelected));
            EXPECT_EQ(at(s, 2, 0), role(Role::MenuSelectedShortcut));
            EXPECT_EQ(at(s, 3, 0), role(Role::MenuSelected));
            EXPECT_EQ(at(s, 4, 0), role(Role::MenuNormal));
            EXPECT_TRUE(desktopAt(s, 3, 1)) << "no box drops down on F10";
            EXPECT_TRUE(tvtest::hasText(s, "\u2502 ctx 10"));
            EXPECT_EQ(h.app->currentHelpCtx(), 10);
        })
        .key(kbRight)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // File takes columns 4 to 9, so its "F" is in column 5.
            EXPECT_EQ(at(s, 4, 0), role(Role::MenuSelected));
            EXPECT_EQ(at(s, 6, 0), role(Role::MenuSelected));
            EXPECT_EQ(at(s, 5, 0), role(Role::MenuSelectedShortcut)); // the F
            EXPECT_EQ(at(s, 3, 0), role(Role::MenuNormal));
            EXPECT_TRUE(tvtest::hasText(s, "ctx 20"));
        })
        .key(kbDown)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // The box starts one column left of its title, at 4 - 1 = 3. With the frame and one
            // blank, the item text falls under the title's text, both in column 5.
            EXPECT_TRUE(tvtest::snapshotIs(s, Rect(3, 1, 19, 9), R"(
┌──────────────┐
│ Open   Alt-O │
│ Group      ► │
├──────────────┤
│ Save      F2 │
├──────────────┤
│ Exit   Alt-X │
└──────────────┘)"));
            // The highlight fills the row between the frame columns 3 and 18, including the gap
            // and the key text.
            for (int x = 4; x < 18; ++x)
                EXPECT_EQ(at(s, x, 2),
                          x == 5 ? role(Role::MenuSelectedShortcut) : role(Role::MenuSelected))
                    << x;
            EXPECT_EQ(at(s, 5, 3), role(Role::MenuShortcut));
            EXPECT_EQ(at(s, 19, 5), role(Role::Shadow)); // two columns right, one row down
            EXPECT_EQ(at(s, 20, 9), role(Role::Shadow));
            EXPECT_TRUE(tvtest::hasText(s, "ctx 21"));
        })
        .keys({kbDown, kbDown})
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // Item i is drawn on row 2 + i, so Save, item 3, is on row 5.
            EXPECT_EQ(at(s, 6, 5), role(Role::MenuSelected)); // Save: the rule was skipped
            EXPECT_TRUE(tvtest::hasText(s, "ctx 24"));
            EXPECT_EQ(h.app->currentHelpCtx(), 24);
        })
        .key(kbEnter)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_TRUE(desktopAt(s, 6, 5)) << "the box closed";
            EXPECT_EQ(at(s, 5, 0), role(Role::MenuShortcut));
            EXPECT_TRUE(tvtest::hasText(s, "ctx 0"));
        });
    run();
    // Choosing an item sends its command once, and it reaches the desktop after the box has gone.
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{cmSave}));
}

TEST_F(MenuBarTest, SubmenuOpensAtTheRightAndEscClosesOneLevel) {
    // Alt-F opens File on its first item, Down moves to Group and Enter opens the submenu.
    h.term.keys({altCode('f'), kbDown, kbEnter})
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // The submenu starts at column 19, just past the File box, and one row above Group.
            // Its first item is therefore on row 3, level with the item it came from.
            EXPECT_TRUE(tvtest::snapshotIs(s, Rect(19, 2, 29, 6), R"(
┌────────┐
│ First  │
│ Second │
└────────┘)"));
            EXPECT_EQ(at(s, 21, 3), role(Role::MenuSelectedShortcut));
            EXPECT_EQ(at(s, 6, 3), role(Role::MenuSelected))
                << "the item it came from stays highlighted";
            EXPECT_TRUE(tvtest::hasText(s, "ctx 23"));
        })
        .key(kbDown)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_TRUE(tvtest::hasText(s, "ctx 22")) << "Second has no context: its submenu's";
        })
        .key(kbEsc)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // This cell was inside the submenu, while the corner 0xDA checked next belongs to the
            // File box, which must remain.
            EXPECT_TRUE(desktopAt(s, 25, 3));
            EXPECT_EQ(charAt(s, 3, 1), 0xDA);
            // The same number as before Esc, but now it is Group's own context and not a fallback.
            EXPECT_TRUE(tvtest::hasText(s, "ctx 22"));
        })
        .key(kbEsc)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_TRUE(desktopAt(s, 3, 1));
            EXPECT_EQ(at(s, 5, 0), role(Role::MenuSelectedShortcut))
                << "the title stays highlighted";
        })
        .key(kbEsc)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_EQ(at(s, 5, 0), role(Role::MenuShortcut));
            EXPECT_FALSE(bar->cursor().isOpen());
        });
    run();
    EXPECT_TRUE(commands.empty());
}

TEST_F(MenuBarTest, HotLettersAndNeighbouringTitles) {
    // Each choice closes the menu, so the next group of keys starts from a closed bar.
    h.term
        .keys({altCode('f'), charKey('g'), charKey('s')}) // File > Group > Second
        .keys({altCode('e'), kbRight, kbRight})           // Edit, Window, wraps to the first
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // The first title starts in column 1, so its box starts in column 0. The width is 5
            // letters, two blanks and the frame: 9.
            EXPECT_EQ(tvtest::snapshot(s, Rect(0, 1, 9, 2)), "┌───────┐");
            EXPECT_TRUE(tvtest::hasText(s, "│ About │"));
        })
        .keys({kbLeft, kbLeft, charKey('B')})       // Window, Edit > Back
        .keys({kbF10, charKey('f'), charKey('x')}); // a plain letter on the bare bar opens
    run();
    // Two steps left from the first title wrap to Window and then reach Edit, which is why Back is
    // the second command.
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{cmA2, cmB1, cmExit}));
}

TEST_F(MenuBarTest, MouseOpensTitlesAndChoosesItems) {
    // Column 12 lies in Edit, which takes columns 10 to 15.
    h.term.click({12, 0})
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_EQ(charAt(s, 9, 1), 0xDA) << "the Edit box, its text under the title's";
            EXPECT_EQ(charAt(s, 11, 2), 'B');
        })
        .click({12, 2})  // Back
        .click({5, 0})   // File
        .click({60, 20}) // outside: closes
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_TRUE(desktopAt(s, 3, 1));
            EXPECT_FALSE(bar->cursor().isOpen());
        })
        .click({5, 0})
        .click({6, 3}) // Group opens its submenu
        .checkpoint(
            [&](const ScreenBuffer& s, const CursorState&) { EXPECT_EQ(charAt(s, 19, 2), 0xDA); })
        .click({6, 4})   // the rule does nothing
        .click({22, 4}); // Second
    run();
    // The click on the rule must leave the submenu open, or the last click, on Second, would find
    // nothing to choose.
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{cmB1, cmA2}));
}

TEST_F(MenuBarTest, ShortcutsFireOutsideDialogsOnly) {
    // F9 is the last key that goes to the desktop: it opens the dialog, and the next five keys are
    // read in there.
    h.term
        .keys({altCode('o'), kbF5, kbF9})
        // Inside the modal dialog: shortcuts, a title's Alt letter and F10 do nothing.
        .keys({altCode('o'), kbF5, kbF2, altCode('f'), kbF10})
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // Checked while the dialog is still running, since the menu must not have opened
            // behind it.
            EXPECT_FALSE(bar->cursor().isOpen());
            EXPECT_TRUE(tvtest::hasText(s, "ctx 1000"));
            EXPECT_TRUE(tvtest::hasText(s, "Modal"));
        })
        .key(kbEsc)
        .key(altCode('o'));
    run();
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{cmOpen, cmZoomIt, cmOpen}));
    std::vector<KeyCode> keysInDialog;
    // Esc is left out of the comparison because it only ends the dialog. The command it causes
    // there is checked separately.
    for (const Event& e : dialogEvents) {
        if (e.what == evKeyDown && e.keyDown.keyCode != kbEsc)
            keysInDialog.push_back(e.keyDown.keyCode);
        if (e.what == evCommand) {
            EXPECT_EQ(e.message.command, cmCancel) << "only Esc's answer";
        }
    }
    // The keys arrive unchanged and in order, so a dialog can use the same keys for its own
    // purposes.
    EXPECT_EQ(keysInDialog, (std::vector<KeyCode>{altCode('o'), kbF5, kbF2, altCode('f'), kbF10}));
}

TEST_F(MenuBarTest, ACommandWhileOpenClosesTheMenuAndIsHandledAfter) {
    // Alt-X inside the open menu: the status line makes it cmQuit, the menu closes and
    // the application ends; a shortcut of another box chooses its item.
    h.term.keys({altCode('e'), kbF5, altCode('f')});
    run();
    // Alt-X is also the shortcut of Exit, yet cmExit is not recorded because the status line turns
    // the key into cmQuit first.
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{cmZoomIt}));
}

TEST_F(MenuBarTest, DisabledItemsAreDimmedAndCannotBeChosenByKeyOrMouse) {
    const std::vector<std::uint16_t> off{cmZoomIt, cmSave};
    // The commands are disabled in the application, not in the menu, so the test also covers how
    // the change reaches the bar.
    h.app->disableCommands(off);
    h.term.key(altCode('w'))
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_TRUE(tvtest::snapshotIs(s, Rect(15, 1, 28, 4), R"(
┌───────────┐
│ Zoom   F5 │
└───────────┘)"));
            // Highlighted but disabled: the whole row, hot letter and key text alike.
            for (int x = 16; x < 27; ++x)
                EXPECT_EQ(at(s, x, 2), role(Role::MenuSelectedDisabled)) << x;
            EXPECT_TRUE(tvtest::hasText(s, "ctx 41")) << "its hint still shows";
        })
        .keys({kbEnter, charKey('z'), kbF5})
        .click({18, 2})
        .checkpoint([&](const ScreenBuffer&, const CursorState&) {
            // Enter, the hot letter, the shortcut and the click have all been tried by now, and
            // none has chosen the item or closed the box.
            EXPECT_EQ(bar->cursor(), (MenuCursor{3, {0}})) << "still open on Zoom";
        })
        .keys({altCode('f'), kbUp})
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // Up from Open wraps to Exit, so Save is seen here disabled but not highlighted, which
            // has a colour of its own.
            for (int x = 4; x < 18; ++x)
                EXPECT_EQ(at(s, x, 5), role(Role::MenuDisabled)) << "Save, column " << x;
            EXPECT_EQ(at(s, 5, 2), role(Role::MenuShortcut)) << "Open is enabled";
            EXPECT_EQ(at(s, 6, 7), role(Role::MenuSelectedShortcut)) << "Exit is highlighted";
        })
        .keys({kbEsc, kbEsc, kbF5, kbF2}) // the shortcuts outside the menu
        .checkpoint([&](const ScreenBuffer&, const CursorState&) {
            EXPECT_TRUE(commands.empty());
            // Enabled from within the script, so the keys before this point meet disabled commands
            // and the keys after it enabled ones.
            h.app->enableCommands(off);
        })
        .keys({kbF5, altCode('w')})
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_FALSE(bar->menus()[3].submenu[0].disabled) << "the change was broadcast";
            EXPECT_EQ(at(s, 17, 2), role(Role::MenuSelectedShortcut));
        })
        .key(kbEnter);
    run();
    // One comes from F5 with the menu closed and one from Enter in the Window box. The attempts
    // made while disabled left nothing behind.
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{cmZoomIt, cmZoomIt}));
}

TEST_F(MenuBarTest, AltSpaceDropsTheSystemMenuDown) {
    h.term.key(kbAltSpace)
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // Unlike F10, which only highlights the title, Alt-Space also drops the box and
            // highlights its first item.
            EXPECT_EQ(bar->cursor(), (MenuCursor{0, {0}}));
            EXPECT_TRUE(tvtest::snapshotIs(s, Rect(0, 1, 9, 4), R"(
┌───────┐
│ About │
└───────┘)"));
            EXPECT_EQ(at(s, 2, 0), role(Role::MenuSelectedShortcut))
                << "the title is its own hot letter";
            EXPECT_TRUE(tvtest::hasText(s, "ctx 11"));
        })
        .key(kbEnter)
        .keys({kbF10, kbRight, kbAltSpace}) // from another title of the open bar
        .checkpoint([&](const ScreenBuffer&, const CursorState&) {
            // Right had moved the highlight to File with no box open, so the key both changes the
            // title and opens its box.
            EXPECT_EQ(bar->cursor(), (MenuCursor{0, {0}}));
        })
        .key(charKey('a'));
    run();
    // The first comes from Enter and the second from the hot letter "a".
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{cmAbout, cmAbout}));
}

} // namespace
} // namespace tv
