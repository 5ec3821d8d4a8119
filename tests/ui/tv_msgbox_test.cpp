// The message box: geometry, titles, buttons, answers.
#include "tv/commands.h"
#include "tv/msgbox.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// The title comes from the type flag alone: the button flags mixed in with it leave "Warning" and
// "Error" unchanged.
TEST(MessageBoxLayout, TitleByType) {
    EXPECT_EQ(messageBoxTitle(mfWarning | mfYesButton), "Warning");
    EXPECT_EQ(messageBoxTitle(mfError | mfOKButton), "Error");
    EXPECT_EQ(messageBoxTitle(mfInformation), "Information");
    EXPECT_EQ(messageBoxTitle(mfConfirmation), "Confirm");
}

TEST(MessageBoxLayout, ButtonsInOrderTwoColumnsApartCentred) {
    // All four flags at once fix the left-to-right order. The flags are ORed into one value, so
    // the order they are written in here cannot matter.
    const auto all = messageBoxButtons(mfYesButton | mfNoButton | mfOKButton | mfCancelButton);
    ASSERT_EQ(all.size(), 4u);
    // 4 x 10 + 3 x 2 = 46 columns do not fit in 40: centred all the same, from column -3.
    const std::vector<std::pair<std::string, std::uint16_t>> order = {
        {"~Y~es", cmYes}, {"~N~o", cmNo}, {"O~K~", cmOK}, {"Cancel", cmCancel}};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].title, order[i].first);
        EXPECT_EQ(all[i].command, order[i].second);
        // Each button starts 12 columns after the last, 10 wide plus a gap of 2. The right edge is
        // exclusive, so the fourth spans 33 to 43.
        EXPECT_EQ(all[i].bounds, Rect(-3 + 12 * static_cast<int>(i), 6, 7 + 12 * static_cast<int>(i), 8));
    }

    const auto ok = messageBoxButtons(0x0401);
    ASSERT_EQ(ok.size(), 1u);
    EXPECT_EQ(ok[0].bounds, Rect(15, 6, 25, 8));
    EXPECT_EQ(ok[0].command, cmOK);

    // Two buttons take 10 + 2 + 10 = 22 columns, so the left margin is (40 - 22) / 2 = 9.
    const auto yesNo = messageBoxButtons(0x0300);
    ASSERT_EQ(yesNo.size(), 2u);
    EXPECT_EQ(yesNo[0].bounds, Rect(9, 6, 19, 8));
    EXPECT_EQ(yesNo[1].bounds, Rect(21, 6, 31, 8));

    const auto okCancel = messageBoxButtons(mfOKButton | mfCancelButton);
    ASSERT_EQ(okCancel.size(), 2u);
    EXPECT_EQ(okCancel[0].title, "O~K~");
    EXPECT_EQ(okCancel[1].title, "Cancel");
}

TEST(MessageBoxLayout, CentredOnTheDesktop) {
    EXPECT_EQ(messageBoxBounds({80, 23}), Rect(20, 7, 60, 16));
    // The odd spare row goes below the box: (40 - 9) / 2 is 15.5, rounded down to 15.
    EXPECT_EQ(messageBoxBounds({100, 40}), Rect(30, 15, 70, 24));
    EXPECT_EQ(messageBoxTextBounds, Rect(3, 2, 38, 6));
}

} // namespace
} // namespace tv
