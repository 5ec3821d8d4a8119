/*
 * Checks the arithmetic behind lists and scrolling views without drawing anything. Keys move the
 * focused item of a ListModel, and its top item follows only as far as is needed to keep the focus
 * visible. ScrollState instead takes a wanted offset and limits it to the content.
 */
#include "tv/list_viewer.h"
#include "tv/scroller.h"

#include <gtest/gtest.h>

using tv::ListModel;

TEST(ListModel, OneColumnScrollsAsLittleAsNeeded) {
    ListModel m{.range = 10, .rows = 4, .columns = 1};
    struct Step {
        tv::KeyCode key;
        int focused;
        int top;
    };
    // PgDn from 1 adds the 4 rows and gives 5. The top becomes 2, because items 2 to 5 then just
    // include it.
    const Step steps[] = {
        {tv::kbUp, 0, 0},   {tv::kbDown, 1, 0}, {tv::kbPgDn, 5, 2}, {tv::kbDown, 6, 3},
        {tv::kbEnd, 9, 6},  {tv::kbDown, 9, 6}, {tv::kbPgUp, 5, 5}, {tv::kbUp, 4, 4},
        {tv::kbHome, 0, 0}, {tv::kbPgUp, 0, 0},
    };
    // One model runs through the whole table, so each row starts where the last one ended. A key
    // counts as handled even when the focus cannot move.
    for (const Step& s : steps) {
        EXPECT_TRUE(m.moveByKey(s.key));
        EXPECT_EQ(m.focused, s.focused) << s.key;
        EXPECT_EQ(m.topItem, s.top) << s.key;
    }
    EXPECT_FALSE(m.moveByKey(tv::kbLeft)); // left to the owner (a horizontal bar, say)
    EXPECT_FALSE(m.moveByKey(tv::kbEnter));
}

TEST(ListModel, SeveralColumnsMoveAColumnAtATime) {
    // 2 columns of 3 rows: items 0-2 in the first column, 3-5 in the second.
    ListModel m{.range = 11, .rows = 3, .columns = 2};
    struct Step {
        tv::KeyCode key;
        int focused;
        int top;
    };
    // Right adds the 3 rows of a column, so 7 becomes 10. The top then moves by a whole column,
    // from 3 to 6.
    const Step steps[] = {
        {tv::kbRight, 3, 0},  {tv::kbRight, 6, 3}, {tv::kbDown, 7, 3}, {tv::kbRight, 10, 6},
        {tv::kbRight, 10, 6}, {tv::kbLeft, 7, 6},  {tv::kbLeft, 4, 3}, {tv::kbPgUp, 0, 0},
        {tv::kbPgDn, 6, 3},   {tv::kbEnd, 10, 6},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(m.moveByKey(s.key));
        EXPECT_EQ(m.focused, s.focused) << s.key;
        EXPECT_EQ(m.topItem, s.top) << s.key;
    }
    EXPECT_EQ(m.itemAt(0, 0), 6);
    // Column 1, row 1 is 6 + 1 * 3 + 1 = 10, the last of the 11 items.
    EXPECT_EQ(m.itemAt(1, 1), 10);
    EXPECT_EQ(m.itemAt(1, 2), -1); // past the last item
    EXPECT_EQ(m.itemAt(2, 0), -1);
}

TEST(ListModel, EmptyListKeepsFocusAtZero) {
    ListModel m{.range = 0, .rows = 5, .columns = 2};
    EXPECT_TRUE(m.moveByKey(tv::kbDown));
    EXPECT_EQ(m.focused, 0);
    EXPECT_EQ(m.itemAt(0, 0), -1);
}

TEST(ScrollState, OffsetsStayWithinTheLimits) {
    tv::ScrollState s;
    s.view = {10, 5};
    s.limit = {30, 12};
    struct Case {
        int x, y, dx, dy;
    };
    // The largest offsets are 30 - 10 = 20 and 12 - 5 = 7.
    const Case cases[] = {
        {0, 0, 0, 0}, {5, 3, 5, 3}, {25, 8, 20, 7}, {-4, -1, 0, 0}, {100, 100, 20, 7}};
    for (const Case& c : cases) {
        s.scrollTo(c.x, c.y);
        EXPECT_EQ(s.delta, (tv::Point{c.dx, c.dy})) << c.x << "," << c.y;
    }
    s.limit = {3, 2}; // content smaller than the view: nothing to scroll
    s.scrollTo(5, 5);
    EXPECT_EQ(s.delta, (tv::Point{0, 0}));
}
