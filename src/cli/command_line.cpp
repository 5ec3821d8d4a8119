// Reading the command line: which command, or the program with its file; a command's own
// options from its table; the mistyped command and the command meant.
#include "cli/command_line.h"

#include "cli/completion.h"
#include "core/name_text.h"

#include <algorithm>
#include <sys/stat.h>

namespace kestrova::cli {

namespace {

constexpr std::string_view kProgram = "kestrova";

bool IsHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help";
}
bool IsVersion(std::string_view arg) {
    return arg == "-V" || arg == "--version";
}

char Lower(char c) {
    // Folds ASCII letters only, whatever the locale; other bytes compare as they are.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameInAnyCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from b
    // as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Quoted(std::string_view text) {
    return "'" + EscapedName(text, true) + "'";
}

const CommandDefinition* CommandNamed(CommandList commands, std::string_view name) {
    // The match is exact, case included. "EXPORT" does not run export, but NearestCommand ignores
    // case and can suggest it.
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const CommandDefinition* c) { return c->name == name; });
    return it == commands.end() ? nullptr : *it;
}

// The command a mistyped name most likely meant: one it begins, or one a couple of edits
// away; empty when none is near.
std::string NearestCommand(std::string_view typed, CommandList commands) {
    std::vector<std::string_view> names;
    for (const BuiltInCommand& b : kBuiltInCommands)
        names.push_back(b.name);
    for (const CommandDefinition* c : commands)
        names.push_back(c->name);
    std::string_view best;
    // The comparison below is strict, so at most two edits are accepted.
    std::size_t bestDistance = 3; // more edits than this is another word
    for (const std::string_view name : names) {
        // A beginning of three letters or more counts as one edit, however much is missing: "exp"
        // is three edits from "export" and would otherwise be too far away.
        const bool begins = typed.size() >= 3 && typed.size() < name.size() &&
                            SameInAnyCase(typed, name.substr(0, typed.size()));
        const std::size_t distance = begins ? 1 : EditDistance(typed, name);
        // Requiring fewer edits than the name has letters keeps a very short name from matching
        // text that shares nothing with it. On equal distances the earlier name stays, and the
        // built-in commands come first.
        if (distance < bestDistance && distance < name.size()) {
            best = name;
            bestDistance = distance;
        }
    }
    return std::string(best);
}

std::string NotACommand(std::string_view typed, CommandList commands) {
    std::string message = std::string(kProgram) + ": " + Quoted(typed) + " is not a command";
    if (const std::string near = NearestCommand(typed, commands); !near.empty())
        return message + "; did you mean " + Quoted(near) + "?";
    // With nothing near, the message lists the commands from the table; the built-in ones are not
    // among them.
    std::string names;
    for (const CommandDefinition* c : commands)
        names += (names.empty() ? "" : ", ") + std::string(c->name);
    return message + " (" + names + ")";
}

CommandLine Only(Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

CommandLine Mistake(std::string message) {
    CommandLine line = Only(Action::UsageError);
    line.error = std::move(message);
    return line;
}

// Finds an option by its long name, or by a beginning that only one long name has.
struct LongMatch {
    // When FindLong returns, exactly one of the three is set: an option, help, or an error text.
    // Callers must test error and help before they use option.
    const OptionDefinition* option = nullptr;
    bool help = false;
    std::string error;
};
LongMatch FindLong(const CommandDefinition& command, std::string_view name) {
    LongMatch match;
    std::vector<std::string_view> candidates;
    for (const OptionDefinition& option : command.options) {
        // An exact name wins at once, even when it is also the beginning of a longer one.
        if (option.longName == name) return {&option, false, {}};
        if (option.longName.starts_with(name)) {
            candidates.push_back(option.longName);
            // Holds the last option that the name begins. It means something only if it stays the
            // sole candidate, and is reset below otherwise.
            match.option = &option;
        }
    }
    if (name == "help") return {nullptr, true, {}};
    // Help competes like a table option: beside an option "header", "--he" is ambiguous, while
    // "--hel" is help.
    if (std::string_view("help").starts_with(name)) candidates.push_back("help");
    if (candidates.size() == 1) {
        match.help = candidates.front() == "help";
        if (match.help) match.option = nullptr;
        return match;
    }
    std::string list;
    for (const std::string_view c : candidates)
        list += (list.empty() ? "--" : ", --") + std::string(c);
    match.option = nullptr;
    match.error = candidates.empty() ? "unknown option " + Quoted("--" + std::string(name))
                                     : "option " + Quoted("--" + std::string(name)) +
                                           " is ambiguous (" + list + ")";
    return match;
}

// Stores an option's value, its choice in the table's spelling. Returns the problem, if any.
std::string Store(const OptionDefinition& option, std::string value, ParsedArgs& parsed) {
    const std::string name = "--" + std::string(option.longName);
    // An empty value, as in "--output=", is refused. An empty entry in values therefore stands for
    // a flag.
    if (value.empty()) return "option " + Quoted(name) + " needs a value";
    if (!option.choices.empty()) {
        const auto choice =
            std::find_if(option.choices.begin(), option.choices.end(),
                         [&](std::string_view c) { return SameInAnyCase(c, value); });
        if (choice == option.choices.end()) {
            std::string list;
            for (const std::string_view c : option.choices)
                list += (list.empty() ? "" : ", ") + std::string(c);
            return Quoted(value) + " is not a choice of " + name + " (" + list + ")";
        }
        // "JSON" is stored as "json", so a command can compare with the table's spelling alone.
        value = std::string(*choice);
    }
    // Reached only after the checks, so a refused value leaves an earlier one in place.
    parsed.values[std::string(option.longName)] = std::move(value);
    return {};
}

} // namespace

bool PathExistsOnDisk(const std::string& path) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link whose target is gone still counts as
    // existing. Any failure of the call, not just a missing file, reads as not existing.
    return ::lstat(path.c_str(), &st) == 0;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Levenshtein distance, ignoring ASCII case, with a single row kept. Before the first pass
    // row[j] is the cost of building the first j letters of b from nothing. Swapped neighbors cost
    // two edits, so "histroy" is 2 away from "history".
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] has to be saved before it is overwritten: it is the cost from above
            // for this cell and the diagonal for the next one.
            const std::size_t above = row[j];
            const std::size_t substitute = diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
            diagonal = above;
        }
    }
    return row[b.size()];
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, CommandList commands,
                             const PathExists& exists) {
    CommandLine line;
    if (!args.empty()) {
        const std::string& first = args[0];
        // Commands are looked for before files, so a results file named like a command must be
        // given as "./export" or after "--".
        if (const CommandDefinition* command = CommandNamed(commands, first)) {
            line.action = Action::RunCommand;
            line.command = command;
            // The arguments are passed on unread; ParseCommandArgs is what interprets them against
            // the command's table.
            line.commandArgs.assign(args.begin() + 1, args.end());
            return line;
        }
        if (first == kHelpCommand.name) {
            // No command is set here, which tells general help apart from the help for one command
            // below.
            if (args.size() == 1) return Only(Action::ShowHelp);
            if (args.size() > 2)
                return Mistake(
                    UsageErrorLine("help takes one command, not also " + args[2], commands));
            const CommandDefinition* command = CommandNamed(commands, args[1]);
            if (command == nullptr) return Mistake(NotACommand(args[1], commands));
            line.action = Action::ShowHelp;
            line.command = command;
            return line;
        }
        if (first == kCompletionCommand.name) {
            const std::span<const std::string_view> shells = CompletionShells();
            if (args.size() != 2 ||
                std::find(shells.begin(), shells.end(), args[1]) == shells.end())
                return Mistake(
                    UsageErrorLine("completion takes one shell: bash, zsh or fish", commands));
            line.action = Action::Completion;
            // The file field carries the shell's name for this action.
            line.file = args[1];
            return line;
        }
        // A bare word that names no file and is near a command is a command mistyped.
        const bool word =
            !first.empty() && first[0] != '-' && first.find_first_of("./") == std::string::npos;
        // A word that is near no command falls through and is taken as the file name, even if no
        // such file exists.
        if (word && !exists(first) && !NearestCommand(first, commands).empty())
            return Mistake(NotACommand(first, commands));
    }
    bool optionsEnded = false;
    bool haveFile = false;
    for (const std::string& arg : args) {
        // A lone "-" is too short to be an option and is taken as a file name, as is everything
        // after "--".
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (isOption && arg == "--") {
            optionsEnded = true;
        } else if (isOption && IsHelp(arg)) {
            // The arguments are read in order, so help wins over whatever follows it, but a
            // mistake before it is reported instead.
            return Only(Action::ShowHelp);
        } else if (isOption && IsVersion(arg)) {
            return Only(Action::ShowVersion);
        } else if (isOption) {
            return Mistake(UsageErrorLine("unknown option " + arg, commands));
        } else if (arg.empty()) {
            return Mistake(UsageErrorLine("empty file name", commands));
        } else if (haveFile) {
            return Mistake(UsageErrorLine("one results file at most, not also " + arg, commands));
        } else {
            line.file = arg;
            haveFile = true;
        }
    }
    // The action keeps its default, and an empty file means that none was given.
    return line;
}

CommandArgs ParseCommandArgs(const CommandDefinition& command,
                             const std::vector<std::string>& args) {
    CommandArgs result;
    ParsedArgs& parsed = result.parsed;
    bool optionsEnded = false;
    // Stops at the first mistake. Help does not stop the loop, so a later mistake can be reported
    // alongside it.
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string& arg = args[i];
        // Operands and options may be mixed in any order until "--". A lone "-" is an operand.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg.starts_with("--")) {
            // --name, --name=value or --name value
            const std::size_t equals = arg.find('=');
            // Without "=" the count is npos and takes the rest of the argument. In "--format=csv"
            // the sign is at 8, so 8 - 2 = 6 letters are the name.
            const std::string name =
                arg.substr(2, equals == std::string::npos ? equals : equals - 2);
            LongMatch match = FindLong(command, name);
            if (!match.error.empty()) {
                result.error = std::move(match.error);
            } else if (match.help || match.option->valueName.empty()) {
                const std::string shown =
                    "--" + std::string(match.help ? "help" : match.option->longName);
                if (equals != std::string::npos)
                    result.error = "option " + Quoted(shown) + " takes no value";
                else if (match.help)
                    result.help = true;
                else
                    parsed.values[std::string(match.option->longName)].clear();
            } else if (equals != std::string::npos) {
                // Only the first "=" separates, so "--output=a=b" gives the value "a=b".
                result.error = Store(*match.option, arg.substr(equals + 1), parsed);
            } else if (i + 1 == args.size()) {
                result.error = "option " + Quoted("--" + std::string(match.option->longName)) +
                               " needs a value";
            } else {
                // Takes the next argument whatever it looks like, even one starting with "-", and
                // moves i past it so that it is not read again.
                result.error = Store(*match.option, args[++i], parsed);
            }
        } else {
            // -x, -xVALUE, -x VALUE; flags may be bundled (-hx).
            for (std::size_t at = 1; at < arg.size() && result.error.empty(); ++at) {
                const char letter = arg[at];
                // Tested before the table, so an option that used 'h' as its short name would not
                // be reached.
                if (letter == 'h') {
                    result.help = true;
                    continue;
                }
                const auto option =
                    std::find_if(command.options.begin(), command.options.end(),
                                 [&](const OptionDefinition& o) { return o.shortName == letter; });
                if (option == command.options.end()) {
                    result.error = "unknown option " + Quoted(std::string("-") + letter);
                } else if (option->valueName.empty()) {
                    parsed.values[std::string(option->longName)].clear();
                } else if (at + 1 < arg.size()) {
                    // The rest of the argument is the value, so the letters after it are not
                    // options: "-hfcsv" asks for help and, if f takes a value, gives it "csv". An
                    // "=" is not stripped here; "-o=x" gives "=x".
                    result.error = Store(*option, arg.substr(at + 1), parsed);
                    break;
                } else if (i + 1 == args.size()) {
                    result.error = "option " + Quoted(std::string("-") + letter) + " needs a value";
                } else {
                    // This is the last letter of its argument. arg still refers to that argument
                    // after i has moved on, so the inner loop ends here.
                    result.error = Store(*option, args[++i], parsed);
                }
            }
        }
    }
    return result;
}

} // namespace kestrova::cli
