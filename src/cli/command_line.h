// The command line: `kestrova [FILE.KV4]` runs the program (retrieving the file at
// start-up); -h/--help and -V/--version print and leave; `kestrova COMMAND ARGS...` runs
// COMMAND, its options read by the one parser from its CommandDefinition table; `kestrova help
// [COMMAND]` and `kestrova completion bash|zsh|fish` print. Nothing here touches the screen.
#pragma once

#include "cli/command_definition.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

using CommandList = std::span<const CommandDefinition* const>;

// The commands the command line carries out itself; help and the completions list them
// after the others.
struct BuiltInCommand {
    std::string_view name;
    std::string_view summary;
};
inline constexpr BuiltInCommand kHelpCommand{"help", "a command's options"};
inline constexpr BuiltInCommand kCompletionCommand{"completion",
                                                   "a completion script for bash, zsh or fish"};
inline constexpr BuiltInCommand kBuiltInCommands[] = {kHelpCommand, kCompletionCommand};

enum class Action : std::uint8_t {
    RunProgram,
    ShowHelp, // the program's help, or a command's when `command` is set
    ShowVersion,
    RunCommand,
    Completion, // the script for the shell named in `file`
    UsageError,
};

struct CommandLine {
    Action action = Action::RunProgram;
    std::string file;                           // RunProgram: results file to retrieve, or empty
    const CommandDefinition* command = nullptr; // RunCommand, or ShowHelp of one command
    std::vector<std::string> commandArgs;       // RunCommand: the arguments after its name
    std::string error;                          // UsageError: the whole message, one line
};

// Whether a path names something on disk: a first argument that does is always a file
// for the program, never a mistyped command.
using PathExists = std::function<bool(const std::string&)>;
bool PathExistsOnDisk(const std::string& path);

// args are the arguments after the program's name. A command is chosen only by the first
// argument; otherwise options and at most one file are taken in order, and the first of
// --help, --version or a mistake decides. "--" ends the options, so `kestrova -- -odd.KV4`
// or `kestrova -- export` names a file. A first argument that is no file and no command
// but near one ("expor") is a mistake that names the command meant.
CommandLine ParseCommandLine(const std::vector<std::string>& args, CommandList commands,
                             const PathExists& exists = PathExistsOnDisk);

// A command's own arguments read by its option table. -h/--help is every command's.
struct CommandArgs {
    ParsedArgs parsed;
    bool help = false;
    std::string error; // what was wrong; empty when the arguments are good
};
CommandArgs ParseCommandArgs(const CommandDefinition& command,
                             const std::vector<std::string>& args);

// The smallest number of single-character edits from a to b, letters compared in any case.
std::size_t EditDistance(std::string_view a, std::string_view b);

// "kestrova 4.0.1"
std::string VersionText();
// The full help for standard output, the commands included.
std::string HelpText(CommandList commands);
// `kestrova help COMMAND`: its synopsis, summary and options.
std::string CommandHelpText(const CommandDefinition& command);
// One line for standard error: the mistake, then the usage.
std::string UsageErrorLine(const std::string& error, CommandList commands);
// The same for a command's own mistake: "kestrova export: ...; usage: kestrova export ..."
std::string CommandUsageErrorLine(const CommandDefinition& command, const std::string& error);

// Runs a command: parses its arguments, expands its results-file operands, opens its
// --output (refusing one that is an input), runs it and puts the output in place. `outFd`
// is the descriptor behind `out` (-1 when it is none), so that standard output redirected
// onto an input is refused too. Returns the exit code.
int RunCommand(const CommandDefinition& command, const std::vector<std::string>& args,
               std::istream& in, std::ostream& out, std::ostream& err, int outFd = -1);

// Carries out what needs no screen: help, version, a usage error, completions or a
// command. Returns the exit code, or nullopt when the program is to run on the screen.
std::optional<int> RunWithoutScreen(const CommandLine& line, CommandList commands, std::istream& in,
                                    std::ostream& out, std::ostream& err, int outFd = -1);

} // namespace kestrova::cli
