// What a command-line command is: its name, options and handler. The one parser
// (command_line.h) reads every command's options from these tables, and the shell
// completions are generated from the same tables.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // some input failed; the rest was processed
inline constexpr int kExitUsage = 2;   // the arguments, or an output that would overwrite an input

struct OptionDefinition {
    char shortName = 0;         // 'o' for -o; 0 when the option has no short form
    std::string_view longName;  // "output" for --output
    std::string_view valueName; // "FILE"; empty for a flag
    std::string_view help;      // one line for `kestrova help COMMAND`
    std::span<const std::string_view> choices = {}; // accepted values, matched in any case
};

// What the parser hands a command. Options are keyed by their long name; a flag's value is
// empty; a value with choices is given in the table's spelling; the last one given wins.
struct ParsedArgs {
    std::map<std::string, std::string, std::less<>> values;
    // The operands. For a command that reads results files (CommandDefinition::readsResultsFiles)
    // these are the files themselves, in order: directories expanded to their *.KV4 files,
    // the names of --files-from appended.
    std::vector<std::string> operands;

    // NOLINTNEXTLINE(readability-identifier-naming): the name every command calls
    bool has(std::string_view name) const { return values.find(name) != values.end(); }
    // NOLINTNEXTLINE(readability-identifier-naming): the name every command calls
    std::string value(std::string_view name, std::string_view fallback = {}) const {
        auto it = values.find(name);
        return it == values.end() ? std::string(fallback) : it->second;
    }
};

// The command's streams. `out` is already the --output destination when the command has
// that option (a regular file is replaced atomically once the command returns below 2; a
// device is written directly; "-" is standard output), and an output that is one of the
// inputs has been refused before the command runs.
struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Set by a command that failed before it wrote anything worth keeping (a PDF that could
    // not be made): a regular --output file is then left as it was, not replaced by nothing.
    bool discardOutput = false;
};

struct CommandDefinition {
    std::string_view name;     // "export"
    std::string_view synopsis; // "[-f csv|json] [-o FILE] [FILE.KV4|DIR]..."
    std::string_view summary;  // one line for --help
    std::span<const OptionDefinition> options;
    bool readsResultsFiles = false; // operands are results files or folders of them
    int (*run)(const ParsedArgs& args, CommandStreams& streams) = nullptr;
    // What no operand means for a command that reads results files ("." for the current
    // folder); empty when the command needs them named.
    std::string_view defaultOperand = {};
};

} // namespace kestrova::cli
