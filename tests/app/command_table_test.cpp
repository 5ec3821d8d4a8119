/*
 * Checks that the command numbers are free of clashes and that the table built from them has a
 * handler for each program command and for nothing else. The numbers come from two lists,
 * kProgramCommands and the assessment rows, which ProgramCommands merges into one set for
 * comparison with the table. Numbers of the framework must stay out of both lists and out of the
 * table.
 */
#include "app/command_units.h"
#include "core/command_table.h"
#include "core/commands.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrova {
namespace {

// The program's commands: the named ones, and each assessment row's (a new assessment's
// number is declared in its own unit).
std::set<std::uint16_t> ProgramCommands() {
    // A set, so a command that stands in both lists counts once, as it takes one place in the
    // table.
    std::set<std::uint16_t> commands;
    for (const auto& entry : kProgramCommands)
        commands.insert(entry.command);
    for (const AssessmentRow& row : AssessmentRows())
        commands.insert(row.command);
    return commands;
}

TEST(CommandNumbers, NoTwoCommandsShareANumber) {
    const std::set<std::uint16_t> framework{tv::cmQuit,   tv::cmMenu,  tv::cmClose, tv::cmHelp,
                                            tv::cmOK,     tv::cmZoom,  tv::cmNext,  tv::cmPrev,
                                            tv::cmCancel, tv::cmResize};
    std::set<std::uint16_t> named;
    for (const auto& entry : kProgramCommands) {
        EXPECT_FALSE(framework.contains(entry.command)) << entry.name;
        EXPECT_GE(entry.command, cmFirstProgramCommand) << entry.name;
        // insert reports false for a number already present, which is how a duplicate is found.
        EXPECT_TRUE(named.insert(entry.command).second) << entry.name;
    }
    // Kept apart from the named numbers, so a row whose command is also in kProgramCommands is not
    // taken for a duplicate.
    std::set<std::uint16_t> rowCommands;
    std::set<std::uint16_t> rowContexts;
    for (const AssessmentRow& row : AssessmentRows()) {
        SCOPED_TRACE(row.menuText);
        EXPECT_FALSE(framework.contains(row.command));
        EXPECT_GE(row.command, cmFirstProgramCommand);
        EXPECT_TRUE(rowCommands.insert(row.command).second);
        EXPECT_TRUE(rowContexts.insert(row.helpCtx).second);
        EXPECT_GE(row.helpCtx, hcProgramFirst);
        EXPECT_LE(row.helpCtx, hcProgramLast);
        EXPECT_NE(row.handler, nullptr);
    }
    // Numbers the program's commands are known by.
    EXPECT_EQ(cmPushUpTest, 112);
    EXPECT_EQ(cmShoulderChoice, 115);
    EXPECT_EQ(cmOxygenConsumption, 129);
}

TEST(CommandTable, EveryProgramCommandHasAHandler) {
    const CommandTable table = BuildCommandTable();
    const std::set<std::uint16_t> commands = ProgramCommands();
    for (std::uint16_t command : commands)
        EXPECT_TRUE(table.Contains(command)) << command;
    // With every expected command found above, an equal size proves that the table holds no
    // further ones.
    EXPECT_EQ(table.size(), commands.size());
    for (std::uint16_t framework : {tv::cmQuit, tv::cmMenu, tv::cmClose, tv::cmHelp, tv::cmOK})
        EXPECT_FALSE(table.Contains(framework)) << framework;
}

TEST(CommandTable, RegisterReplacesTheHandler) {
    CommandTable table;
    EXPECT_FALSE(table.Contains(cmPushUpTest));
    RegisterCommand(table, cmPushUpTest, [](Context&) {});
    EXPECT_TRUE(table.Contains(cmPushUpTest));
    const std::size_t size = table.size();
    // The second registration must reuse the entry of the first; an unchanged size shows that none
    // was added.
    RegisterCommand(table, cmPushUpTest, [](Context&) {});
    EXPECT_EQ(table.size(), size);
}

} // namespace
} // namespace kestrova
