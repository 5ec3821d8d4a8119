#include "cli/parallel_batches.h"

#include <gtest/gtest.h>

namespace kestrova::cli {
namespace {

// Over more than one batch and with several threads, every item is worked once and the
// results come back in the items' order, each with its own reason.
TEST(ParallelBatches, ResultsComeInTheItemsOrder) {
    std::vector<std::string> items;
    for (int i = 0; i < static_cast<int>(kBatchSize) * 2 + 7; ++i)
        items.push_back(std::to_string(i));
    for (const unsigned threads : {1U, 4U}) {
        std::vector<std::string> taken;
        int reasons = 0;
        ForEachInBatches<std::string>(
            items,
            [](const std::string& item, std::string& result, std::string& reason) {
                result = "row " + item;
                if (item.ends_with('3')) reason = "bad " + item;
            },
            [&](const std::string& item, const std::string& result, const std::string& reason) {
                if (!reason.empty()) {
                    EXPECT_EQ(reason, "bad " + item);
                    ++reasons;
                }
                EXPECT_EQ(result, "row " + item);
                taken.push_back(item);
            },
            threads);
        EXPECT_EQ(taken, items) << threads << " threads";
        EXPECT_EQ(reasons, 103) << threads << " threads"; // 3, 13, ..., 1023
    }
}

} // namespace
} // namespace kestrova::cli
