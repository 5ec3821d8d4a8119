/*
 * Checks the arithmetic behind clusters and scroll bars on plain numbers, without a terminal or a
 * view. The cluster tests turn item lists and row counts into column starts, then points and arrow
 * keys into item indexes, with -1 for a point that hits no item. The scroll bar test maps values
 * to thumb cells and back, holding both ends of the range.
 */
#include "tv/cluster.h"
#include "tv/scroll_bar.h"

#include <gtest/gtest.h>

namespace {

TEST(ClusterLayout, OneColumnWhenItemsFitTheRows) {
    const tv::ClusterLayout l({"~M~ale", "~F~emale"}, 3);
    ASSERT_EQ(l.columnX.size(), 1u);
    EXPECT_EQ(l.row(1), 1);
    EXPECT_EQ(l.itemAt({8, 1}, 2), 1);
    EXPECT_EQ(l.itemAt({0, 2}, 2), -1); // empty third row
    EXPECT_EQ(l.itemAt({0, -1}, 2), -1);
}

TEST(ClusterLayout, FurtherColumnsAreAsWideAsTheirWidestItem) {
    // Two rows: columns {Aa, Bbbb}, {C, D}, {E}; " ( ) " + widest + one blank.
    const tv::ClusterLayout l({"Aa", "B~b~bb", "C", "D", "E"}, 2);
    // The ~ marks take no width: 5 + 4 + 1 starts the second column at 10, and 5 + 1 + 1 more
    // starts the third at 17.
    EXPECT_EQ(l.columnX, (std::vector<int>{0, 10, 17}));
    EXPECT_EQ(l.column(3), 10);
    EXPECT_EQ(l.row(3), 1);
    EXPECT_EQ(l.itemAt({9, 1}, 5), 1);
    EXPECT_EQ(l.itemAt({10, 1}, 5), 3);
    EXPECT_EQ(l.itemAt({17, 0}, 5), 4);
    EXPECT_EQ(l.itemAt({17, 1}, 5), -1);
}

TEST(ClusterMove, ArrowsWrapAndCrossColumns) {
    struct Case {
        int from;
        tv::KeyCode key;
        int to;
    };
    // Five items over two rows: 0 2 4 / 1 3.
    for (const Case c : {Case{0, tv::kbDown, 1}, Case{4, tv::kbDown, 0}, Case{0, tv::kbUp, 4},
                         Case{0, tv::kbRight, 2}, Case{2, tv::kbRight, 4}, Case{4, tv::kbRight, 1},
                         Case{3, tv::kbRight, 0}, Case{2, tv::kbLeft, 0}, Case{0, tv::kbLeft, 3},
                         Case{1, tv::kbLeft, 4}}) {
        // Right from 4 runs off the end of the top row and lands on 1, the start of the next.
        EXPECT_EQ(tv::clusterMove(c.from, c.key, 5, 2), c.to) << c.from << " key " << c.key;
    }
    // A single column: Left and Right step through the items.
    EXPECT_EQ(tv::clusterMove(0, tv::kbRight, 2, 3), 1);
    EXPECT_EQ(tv::clusterMove(1, tv::kbRight, 2, 3), 0);
    EXPECT_EQ(tv::clusterMove(0, tv::kbLeft, 2, 3), 1);
}

TEST(ScrollBarThumb, PositionsCoverTheTrack) {
    // The mouse dialog's bar: 27 columns, values 1..20.
    EXPECT_EQ(tv::thumbPosition(1, 1, 20, 27), 1);
    EXPECT_EQ(tv::thumbPosition(20, 1, 20, 27), 25);
    // 7/19 of the 24 steps between cells 1 and 25 is 8.84, taken as 9, hence cell 10.
    EXPECT_EQ(tv::thumbPosition(8, 1, 20, 27), 10);
    EXPECT_EQ(tv::thumbPosition(5, 5, 5, 27), 1); // empty range
    for (int v = 1; v <= 20; ++v)
        EXPECT_EQ(tv::thumbPosition(tv::valueAtPosition(tv::thumbPosition(v, 1, 20, 27), 1, 20, 27),
                                    1, 20, 27),
                  tv::thumbPosition(v, 1, 20, 27));
    EXPECT_EQ(tv::valueAtPosition(0, 1, 20, 27), 1);
    EXPECT_EQ(tv::valueAtPosition(26, 1, 20, 27), 20);
    EXPECT_EQ(tv::valueAtPosition(3, 0, 100, 3), 0); // no track to move on
}

} // namespace
