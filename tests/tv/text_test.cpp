/*
 * Checks that a fixed-capacity text cuts longer input to its capacity, down to a capacity of zero.
 */
#include "tv/text.h"

#include <gtest/gtest.h>

TEST(Text, KeepsAtMostItsCapacity) {
    tv::Text<5> t = "1234567";
    EXPECT_EQ(t.str(), "12345");
    t = "ab";
    EXPECT_EQ(t.str(), "ab");
    tv::Text<3> shorter;
    shorter.assign(t.view());
    EXPECT_EQ(shorter.str(), "ab");
    tv::Text<0> none = "x";
    EXPECT_TRUE(none.empty());
}
