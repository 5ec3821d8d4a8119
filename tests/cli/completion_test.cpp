// The completion scripts come from the option tables: every command and every option of
// every command is in each shell's script.
#include "cli/completion.h"

#include "cli/commands.h"

#include <gtest/gtest.h>

namespace kestrova::cli {
namespace {

TEST(Completion, EveryCommandAndOptionIsInEachShellsScript) {
    for (const std::string_view shell : CompletionShells()) {
        const std::optional<std::string> script = CompletionScript(shell, Commands());
        ASSERT_TRUE(script.has_value()) << shell;
        for (const CommandDefinition* command : Commands()) {
            EXPECT_NE(script->find(command->name), std::string::npos) << shell;
            for (const OptionDefinition& option : command->options) {
                // bash and zsh write --name; fish writes -l name.
                const std::string longForm = shell == "fish" ? "-l " + std::string(option.longName)
                                                             : "--" + std::string(option.longName);
                EXPECT_NE(script->find(longForm), std::string::npos)
                    << shell << ": " << command->name << " " << longForm;
                for (const std::string_view choice : option.choices)
                    EXPECT_NE(script->find(choice), std::string::npos) << shell << ": " << choice;
            }
        }
    }
    EXPECT_FALSE(CompletionScript("tcsh", Commands()).has_value());
}

} // namespace
} // namespace kestrova::cli
