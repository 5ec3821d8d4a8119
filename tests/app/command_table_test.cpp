#include "app/command_units.h"
#include "core/command_table.h"
#include "core/commands.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(CommandNumbers, NamesAndNumbersAsAssigned) {
    ASSERT_EQ(std::size(kProgramCommands), 27u);
    // Unused numbers stay unused.
    for (const auto& entry : kProgramCommands) {
        EXPECT_GE(entry.command, 100);
        EXPECT_LE(entry.command, 131);
        for (int unused : {101, 105, 110, 113, 117})
            EXPECT_NE(entry.command, unused);
    }
    EXPECT_EQ(cmPushUpTest, 112);
    EXPECT_EQ(cmShoulderChoice, 115);
    EXPECT_EQ(cmOxygenConsumption, 129);
}

TEST(CommandTable, EveryProgramCommandHasAHandler) {
    const CommandTable table = BuildCommandTable();
    for (const auto& entry : kProgramCommands)
        EXPECT_TRUE(table.Contains(entry.command)) << entry.name;
    EXPECT_EQ(table.size(), std::size(kProgramCommands));
    for (std::uint16_t framework : {tv::cmQuit, tv::cmMenu, tv::cmClose, tv::cmHelp, tv::cmOK})
        EXPECT_FALSE(table.Contains(framework)) << framework;
}

TEST(CommandTable, RegisterReplacesTheHandler) {
    CommandTable table;
    EXPECT_FALSE(table.Contains(cmPushUpTest));
    RegisterCommand(table, cmPushUpTest, [](Context&) {});
    EXPECT_TRUE(table.Contains(cmPushUpTest));
    const std::size_t size = table.size();
    RegisterCommand(table, cmPushUpTest, [](Context&) {});
    EXPECT_EQ(table.size(), size);
}

} // namespace
} // namespace kestrova
