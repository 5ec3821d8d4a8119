// Menu tree layout and navigation, then the menu bar driven through the headless terminal.
#include "tv/commands.h"
#include "tv/menu.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

constexpr std::uint16_t cmOpen = 200, cmSave = 201, cmExit = 202, cmA1 = 203, cmA2 = 204, cmB1 = 205,
                        cmZoomIt = 206, cmAbout = 207;

// A bar shaped like the program's: a one-character title, a box with submenus, rules and
// shortcuts, and two small boxes.
MenuList sampleBar() {
    // The number that ends an item's arguments is its help context, 0 for none; a submenu has its
    // own after the title. Tests address entries by position, rules included, so File is title 1
    // and its Save is item 3. Adding or moving an entry shifts these numbers.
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
    // A title takes its letters plus two blanks: 1 + 3 = 4, 4 + 6 = 10, 10 + 6 = 16. Window ends
    // before column 24.
    EXPECT_EQ(menuTitleColumns(bar), (std::vector<int>{1, 4, 10, 16}));
    // The first and last column of every title, and the columns just outside the bar's titles.
    const std::vector<std::pair<int, int>> hits = {{0, -1}, {1, 0}, {3, 0},  {4, 1},  {9, 1},
                                                   {10, 2}, {15, 2}, {16, 3}, {23, 3}, {24, -1}};
    for (auto [x, title] : hits) EXPECT_EQ(menuTitleAt(bar, x), title) << "column " << x;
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
    // The height of 8 is the six entries, rules included, plus the frame.
    const MenuList items = sampleBar()[1].submenu; // 16 x 8
    EXPECT_EQ(menuBoxRect(items, {3, 1}, {80, 25}), Rect(3, 1, 19, 9));
    // At (70, 20) the box would reach (86, 28). It moves left by 6 and up by 3 and keeps its size.
    EXPECT_EQ(menuBoxRect(items, {70, 20}, {80, 25}), Rect(64, 17, 80, 25));
    EXPECT_EQ(menuBoxRect(items, {-1, 1}, {80, 25}), Rect(0, 1, 16, 9));
}

TEST(MenuNavigation, StepsSkipRulesAndWrap) {
    const MenuList items = sampleBar()[1].submenu; // Open, Group, rule, Save, rule, Exit
    struct Case { int from, step, expected; };
    // From -1, where nothing is highlighted, a step down gives the first item and a step up the
    // last.
    for (const Case c : {Case{0, +1, 1}, Case{1, +1, 3}, Case{3, +1, 5}, Case{5, +1, 0}, Case{0, -1, 5},
                         Case{5, -1, 3}, Case{3, -1, 1}, Case{-1, +1, 0}, Case{-1, -1, 5}}) {
        EXPECT_EQ(nextMenuItem(items, c.from, c.step), c.expected) << c.from << " step " << c.step;
    }
    EXPECT_EQ(firstMenuItem(items), 0);
    EXPECT_EQ(lastMenuItem(items), 5);
    // With nothing to highlight the search must give up after one round and return -1, not go on
    // for ever.
    EXPECT_EQ(firstMenuItem({menuRule()}), -1);
    EXPECT_EQ(nextMenuItem({}, 0, 1), -1);
}

TEST(MenuNavigation, HotLettersAndShortcuts) {
    const MenuList bar = sampleBar();
    const MenuList& file = bar[1].submenu;
    // Letters match in either case and the result counts rules, so Save is 3 and Exit is 5.
    EXPECT_EQ(menuItemByHotLetter(file, 's'), 3);
    EXPECT_EQ(menuItemByHotLetter(file, 'X'), 5);
    EXPECT_EQ(menuItemByHotLetter(file, 'q'), -1);
    EXPECT_EQ(menuTitleByAltKey(bar, altCode('e')), 2);
    EXPECT_EQ(menuTitleByAltKey(bar, altCode('q')), -1);
    EXPECT_EQ(menuTitleByAltKey(bar, kbF2), -1);

    ASSERT_NE(findMenuShortcut(bar, kbF5), nullptr);
    EXPECT_EQ(findMenuShortcut(bar, kbF5)->command, cmZoomIt);
    // Open lies inside the File box, so the search has to go down from the bar into the boxes.
    ASSERT_NE(findMenuShortcut(bar, altCode('o')), nullptr);
    EXPECT_EQ(findMenuShortcut(bar, altCode('o'))->command, cmOpen);
    EXPECT_EQ(findMenuShortcut(bar, kbF3), nullptr);
    // Items without a shortcut must not match "no key", or it would choose the first of them.
    EXPECT_EQ(findMenuShortcut(bar, kbNoKey), nullptr);
}

struct KeyCase {
    const char* name;
    // A cursor is a title and the path of items below it: {1, {1, 0}} is File, Group, First. An
    // empty path highlights the title with no box open.
    MenuCursor start;
    std::vector<KeyCode> keys;
    MenuCursor end;
    MenuStep::Kind kind;
    // Zero unless the last key chose an item.
    std::uint16_t command;
};

TEST(MenuNavigation, KeysMoveChooseAndClose) {
    const MenuList bar = sampleBar();
    // File with its box open and the first item, Open, highlighted.
    const MenuCursor fileBox{1, {0}};
    // Right from a submenu leaves both levels and opens the next title's box. A shortcut works
    // from any box: F2 belongs to Save in File, yet it chooses Save while Edit is open and leaves
    // the cursor where it was.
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
        {"hot letter in a submenu", {1, {1, 0}}, {charKey('s')}, {1, {1, 1}}, MenuStep::Choose, cmA2},
        {"unknown letter stays", fileBox, {charKey('q')}, fileBox, MenuStep::Stay, 0},
        {"plain letter on the bare bar", {0, {}}, {charKey('w')}, {3, {0}}, MenuStep::Stay, 0},
        {"alt letter opens its title", fileBox, {altCode('w')}, {3, {0}}, MenuStep::Stay, 0},
        {"shortcut while open", {2, {0}}, {kbF2}, {2, {0}}, MenuStep::Choose, cmSave},
        {"f10 closes", fileBox, {kbF10}, fileBox, MenuStep::Close, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // menuKey() moves the cursor in place, so each case works on a copy and its keys build on
        // one another.
        MenuCursor cursor = c.start;
        MenuStep step;
        // The step of the last key is the one compared; earlier keys show through the cursor.
        for (KeyCode key : c.keys) step = menuKey(bar, cursor, key);
        EXPECT_EQ(cursor, c.end);
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.command, c.command);
    }
}

TEST(MenuNavigation, HelpContextFollowsTheHighlight) {
    const MenuList bar = sampleBar();
    EXPECT_EQ(menuHelpCtx(bar, {}), hcNoContext);
    EXPECT_EQ(menuHelpCtx(bar, {1, {}}), 20);     // the title
    EXPECT_EQ(menuHelpCtx(bar, {1, {3}}), 24);    // Save
    EXPECT_EQ(menuHelpCtx(bar, {1, {1, 0}}), 23); // First
    EXPECT_EQ(menuHelpCtx(bar, {1, {1, 1}}), 22); // Second has none: its submenu's
    // The last argument decides whether the box opens with its first item highlighted or the title
    // alone is.
    EXPECT_EQ(openMenuCursor(bar, 1, true), (MenuCursor{1, {0}}));
    EXPECT_EQ(openMenuCursor(bar, 1, false), (MenuCursor{1, {}}));
    // The bar has four titles, so index 9 must give a closed cursor rather than reach past the
    // end.
    EXPECT_FALSE(openMenuCursor(bar, 9, true).isOpen());
    ASSERT_NE(highlightedMenuItem(bar, {1, {1, 1}}), nullptr);
    EXPECT_EQ(highlightedMenuItem(bar, {1, {1, 1}})->command, cmA2);
}

} // namespace
} // namespace tv
