// The command line: `kestrova [FILE.KV4]` runs the program (retrieving the file at
// start-up); -h/--help and -V/--version print and leave; `kestrova NAME ARGS...` hands
// ARGS to the subcommand NAME. Nothing here touches the screen.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kestrova::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A tool that needs no terminal: takes the arguments after its name, writes to out and
// err, and returns the exit code.
using SubcommandHandler =
    std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)>;

struct Subcommand {
    std::string name;     // the first argument that selects it
    std::string synopsis; // its arguments, as --help shows them
    std::string summary;  // one line for --help
    SubcommandHandler run;
};

enum class Action : std::uint8_t { RunProgram, ShowHelp, ShowVersion, RunSubcommand, UsageError };

struct CommandLine {
    Action action = Action::RunProgram;
    std::string file;                       // RunProgram: results file to retrieve, or empty
    const Subcommand* subcommand = nullptr; // RunSubcommand
    std::vector<std::string> subcommandArgs;
    std::string error; // UsageError: what was wrong, for the usage line
};

// args are the arguments after the program's name. A subcommand is chosen only by the
// first argument; otherwise options and at most one file are taken in order, and the
// first of --help, --version or a mistake decides. "--" ends the options, so
// `kestrova -- -odd.KV4` or `kestrova -- export` names a file.
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             std::span<const Subcommand> subcommands);

// "kestrova 4.0.1"
std::string VersionText();
// The full help for standard output, subcommands included.
std::string HelpText(std::span<const Subcommand> subcommands);
// One line for standard error: the mistake, then the usage.
std::string UsageErrorLine(const std::string& error, std::span<const Subcommand> subcommands);

// Carries out what needs no screen: help, version, a usage error or a subcommand.
// Returns the exit code, or nullopt when the program is to run on the screen.
std::optional<int> RunWithoutScreen(const CommandLine& line,
                                    std::span<const Subcommand> subcommands, std::ostream& out,
                                    std::ostream& err);

} // namespace kestrova::cli
