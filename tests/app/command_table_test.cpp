#include "app/command_units.h"
#include "core/command_table.h"
#include "core/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kestrova {
namespace {

TEST(CommandNumbers, NoTwoCommandsShareANumber) {
    std::set<std::uint16_t> numbers{tv::cmQuit, tv::cmMenu,   tv::cmClose, tv::cmHelp,
                                    tv::cmOK,   tv::cmCancel, tv::cmZoom,  tv::cmNext,
                                    tv::cmPrev, tv::cmResize};
    for (const auto& entry : kProgramCommands) {
        EXPECT_GE(entry.command, cmFirstProgramCommand) << entry.name;
        EXPECT_LE(entry.command, cmLastProgramCommand) << entry.name;
        EXPECT_TRUE(numbers.insert(entry.command).second) << entry.name;
    }
    // Numbers the program's commands are known by.
    EXPECT_EQ(cmPushUpTest, 112);
    EXPECT_EQ(cmShoulderChoice, 115);
    EXPECT_EQ(cmOxygenConsumption, 129);
}

TEST(CommandNumbers, EveryAssessmentRowIsANamedCommandOfItsOwn) {
    std::set<std::uint16_t> commands;
    std::set<std::uint16_t> contexts;
    for (const AssessmentRow& row : AssessmentRows()) {
        SCOPED_TRACE(row.menuText);
        EXPECT_TRUE(commands.insert(row.command).second);
        EXPECT_TRUE(contexts.insert(row.helpCtx).second);
        EXPECT_TRUE(std::ranges::any_of(kProgramCommands, [&row](const CommandName& entry) {
            return entry.command == row.command;
        }));
        EXPECT_NE(row.handler, nullptr);
    }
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
