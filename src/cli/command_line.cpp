#include "cli/command_line.h"

#include "cli/operands.h"
#include "cli/output_file.h"
#include "core/name_text.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

#ifndef KESTROVA_VERSION
#define KESTROVA_VERSION "4.0.1"
#endif

namespace kestrova::cli {

namespace {

constexpr std::string_view kProgram = "kestrova";
constexpr std::string_view kHelpCommand = "help";

bool IsHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help";
}
bool IsVersion(std::string_view arg) {
    return arg == "-V" || arg == "--version";
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameInAnyCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string Quoted(std::string_view text) {
    return "'" + EscapedName(text, true) + "'";
}

const CommandSpec* CommandNamed(CommandList commands, std::string_view name) {
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const CommandSpec* c) { return c->name == name; });
    return it == commands.end() ? nullptr : *it;
}

// The command a mistyped name most likely meant: one it begins, or one a couple of edits
// away; empty when none is near.
std::string NearestCommand(std::string_view typed, CommandList commands) {
    std::vector<std::string_view> names{kHelpCommand};
    for (const CommandSpec* c : commands)
        names.push_back(c->name);
    std::string_view best;
    std::size_t bestDistance = 3; // more edits than this is another word
    for (const std::string_view name : names) {
        const bool begins = typed.size() >= 3 && typed.size() < name.size() &&
                            SameInAnyCase(typed, name.substr(0, typed.size()));
        const std::size_t distance = begins ? 1 : EditDistance(typed, name);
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
    std::string names;
    for (const CommandSpec* c : commands)
        names += (names.empty() ? "" : ", ") + std::string(c->name);
    return message + " (" + names + ")";
}

// "export|history", or empty without commands.
std::string CommandNames(CommandList commands) {
    std::string names;
    for (const CommandSpec* c : commands) {
        if (!names.empty()) names += '|';
        names += c->name;
    }
    return names;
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

// "       kestrova NAME SYNOPSIS", wrapped to 80 columns between bracketed groups, the
// continuation lines under the synopsis.
std::string SynopsisLines(const std::string& lead, std::string_view synopsis) {
    constexpr std::size_t kWidth = 80;
    std::vector<std::string> groups(1);
    int depth = 0;
    for (const char c : synopsis) {
        if (c == ' ' && depth == 0) {
            if (!groups.back().empty()) groups.emplace_back();
            continue;
        }
        if (c == '[') ++depth;
        if (c == ']' && depth > 0) --depth;
        groups.back() += c;
    }
    std::string text = lead;
    std::size_t column = lead.size();
    for (const std::string& group : groups) {
        if (group.empty()) continue;
        if (column > lead.size() && column + 1 + group.size() > kWidth) {
            text += "\n" + std::string(lead.size(), ' ');
            column = lead.size();
        } else if (column > lead.size() || !lead.ends_with(' ')) {
            text += ' ';
            ++column;
        }
        text += group;
        column += group.size();
    }
    return text + "\n";
}

// The value an option shows in help: its choices, or its value's name.
std::string ValueText(const OptionSpec& option) {
    if (option.choices.empty()) return std::string(option.valueName);
    std::string text;
    for (const std::string_view choice : option.choices)
        text += (text.empty() ? "" : "|") + std::string(choice);
    return text;
}

// Finds an option by its long name, or by a beginning that only one long name has.
struct LongMatch {
    const OptionSpec* option = nullptr;
    bool help = false;
    std::string error;
};
LongMatch FindLong(const CommandSpec& command, std::string_view name) {
    LongMatch match;
    std::vector<std::string_view> candidates;
    for (const OptionSpec& option : command.options) {
        if (option.longName == name) return {&option, false, {}};
        if (option.longName.starts_with(name)) {
            candidates.push_back(option.longName);
            match.option = &option;
        }
    }
    if (name == "help") return {nullptr, true, {}};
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
std::string Store(const OptionSpec& option, std::string value, ParsedArgs& parsed) {
    const std::string name = "--" + std::string(option.longName);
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
        value = std::string(*choice);
    }
    parsed.values[std::string(option.longName)] = std::move(value);
    return {};
}

// The names to compare with the output: the operands, and a list that is a file.
bool OutputIsAnInput(const FileIdentity& output, const ParsedArgs& parsed) {
    const auto same = [&](const std::string& name) {
        const std::optional<FileIdentity> id = IdentityOf(name);
        return id && *id == output;
    };
    if (std::any_of(parsed.operands.begin(), parsed.operands.end(), same)) return true;
    const std::string list = parsed.value("files-from");
    return !list.empty() && list != "-" && same(list);
}

bool HasOption(const CommandSpec& command, std::string_view longName) {
    return std::any_of(command.options.begin(), command.options.end(),
                       [&](const OptionSpec& o) { return o.longName == longName; });
}

// Help that could not be written (a full disk, a closed pipe) is a failure.
int Written(std::ostream& out, std::ostream& err) {
    if (out.flush()) return kExitOk;
    err << kProgram << ": cannot write to standard output\n";
    return kExitFailure;
}

// Fills the operands of a command that reads results files: --files-from appended,
// folders expanded. Returns false when the list could not be read.
bool ExpandInputs(const CommandSpec& command, ParsedArgs& parsed, std::istream& in,
                  std::ostream& err, int& code) {
    std::vector<std::string> named = std::move(parsed.operands);
    if (parsed.has("files-from")) {
        const std::string list = parsed.value("files-from");
        std::vector<std::string> listed;
        if (list == "-") {
            listed = ReadNameList(in);
        } else {
            std::ifstream file(list);
            if (!file) {
                err << kProgram << ": " << EscapedName(list, true) << ": cannot be read\n";
                return false;
            }
            listed = ReadNameList(file);
        }
        named.insert(named.end(), std::make_move_iterator(listed.begin()),
                     std::make_move_iterator(listed.end()));
    } else if (named.empty() && !command.defaultOperand.empty()) {
        named.emplace_back(command.defaultOperand);
    }
    ExpandedOperands expanded = ExpandResultsOperands(named);
    for (const std::string& problem : expanded.problems) {
        err << problem << '\n';
        code = kExitFailure;
    }
    parsed.operands = std::move(expanded.files);
    return true;
}

} // namespace

bool PathExistsOnDisk(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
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
        if (const CommandSpec* command = CommandNamed(commands, first)) {
            line.action = Action::RunCommand;
            line.command = command;
            line.commandArgs.assign(args.begin() + 1, args.end());
            return line;
        }
        if (first == kHelpCommand) {
            if (args.size() == 1) return Only(Action::ShowHelp);
            if (args.size() > 2)
                return Mistake(
                    UsageErrorLine("help takes one command, not also " + args[2], commands));
            const CommandSpec* command = CommandNamed(commands, args[1]);
            if (command == nullptr) return Mistake(NotACommand(args[1], commands));
            line.action = Action::ShowHelp;
            line.command = command;
            return line;
        }
        // A bare word that names no file and is near a command is a command mistyped.
        const bool word =
            !first.empty() && first[0] != '-' && first.find_first_of("./") == std::string::npos;
        if (word && !exists(first) && !NearestCommand(first, commands).empty())
            return Mistake(NotACommand(first, commands));
    }
    bool optionsEnded = false;
    bool haveFile = false;
    for (const std::string& arg : args) {
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (isOption && arg == "--") {
            optionsEnded = true;
        } else if (isOption && IsHelp(arg)) {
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
    return line;
}

CommandArgs ParseCommandArgs(const CommandSpec& command, const std::vector<std::string>& args) {
    CommandArgs result;
    ParsedArgs& parsed = result.parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg.starts_with("--")) {
            // --name, --name=value or --name value
            const std::size_t equals = arg.find('=');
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
                result.error = Store(*match.option, arg.substr(equals + 1), parsed);
            } else if (i + 1 == args.size()) {
                result.error = "option " + Quoted("--" + std::string(match.option->longName)) +
                               " needs a value";
            } else {
                result.error = Store(*match.option, args[++i], parsed);
            }
        } else {
            // -x, -xVALUE, -x VALUE; flags may be bundled (-hx).
            for (std::size_t at = 1; at < arg.size() && result.error.empty(); ++at) {
                const char letter = arg[at];
                if (letter == 'h') {
                    result.help = true;
                    continue;
                }
                const auto option =
                    std::find_if(command.options.begin(), command.options.end(),
                                 [&](const OptionSpec& o) { return o.shortName == letter; });
                if (option == command.options.end()) {
                    result.error = "unknown option " + Quoted(std::string("-") + letter);
                } else if (option->valueName.empty()) {
                    parsed.values[std::string(option->longName)].clear();
                } else if (at + 1 < arg.size()) {
                    result.error = Store(*option, arg.substr(at + 1), parsed);
                    break;
                } else if (i + 1 == args.size()) {
                    result.error = "option " + Quoted(std::string("-") + letter) + " needs a value";
                } else {
                    result.error = Store(*option, args[++i], parsed);
                }
            }
        }
    }
    return result;
}

std::string VersionText() {
    return std::string(kProgram) + " " + KESTROVA_VERSION;
}

std::string HelpText(CommandList commands) {
    const std::string program(kProgram);
    std::string text = "Usage: " + program + " [FILE.KV4]\n";
    for (const CommandSpec* c : commands)
        text += SynopsisLines("       " + program + " " + std::string(c->name) + " ", c->synopsis);
    text += "       " + program + " help [COMMAND]\n";
    text += "       " + program + " -h | --help\n";
    text += "       " + program + " -V | --version\n";
    text += "\n"
            "A text-mode fitness-assessment program. Without arguments it starts with a\n"
            "new subject; with FILE.KV4 it starts with that results file retrieved, as\n"
            "F3 Retrieve Results would. It needs a terminal of 80 columns by 25 rows.\n"
            "\n"
            "Options:\n"
            "  -h, --help     print this help and exit\n"
            "  -V, --version  print the name and version and exit\n"
            "  --             end of options: the next argument is a file name\n";
    if (!commands.empty()) {
        text += "\nCommands (no terminal needed; kestrova help COMMAND for more):\n";
        std::size_t width = kHelpCommand.size();
        for (const CommandSpec* c : commands)
            width = std::max(width, c->name.size());
        for (const CommandSpec* c : commands)
            text += "  " + std::string(c->name) + std::string(width - c->name.size() + 2, ' ') +
                    std::string(c->summary) + "\n";
        text += "  " + std::string(kHelpCommand) +
                std::string(width - kHelpCommand.size() + 2, ' ') + "a command's options\n";
    }
    text += "\n"
            "Environment:\n"
            "  KESTROVA_PRINTER  where reports go: a file or device, a file ending in .pdf,\n"
            "                    or |command; unset, the spooler (lp)\n"
            "  KESTROVA_PAPER    letter for US Letter pages in PDF reports (default A4)\n"
            "  ESCDELAY          milliseconds to wait after Esc for a key sequence (25)\n"
            "\n"
            "Exit status: 0 on success, 2 for a mistake on the command line; a command\n"
            "returns 1 when it could not do all it was asked.\n"
            "\n"
            "See kestrova(1) for the keys, the files and examples.\n";
    return text;
}

std::string CommandHelpText(const CommandSpec& command) {
    const std::string name(command.name);
    std::string text = SynopsisLines("Usage: kestrova " + name + " ", command.synopsis);
    std::string summary(command.summary);
    if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z')
        summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
    text += "\n" + summary + ".\n\nOptions:\n";
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const OptionSpec& option : command.options) {
        std::string left = option.shortName != 0 ? std::string("-") + option.shortName + ", "
                                                 : std::string("    ");
        left += "--" + std::string(option.longName);
        if (!option.valueName.empty() || !option.choices.empty()) left += " " + ValueText(option);
        rows.emplace_back(std::move(left), option.help);
    }
    rows.emplace_back("-h, --help", "this help");
    // The help column starts after the widest option, but no further than a third of the
    // line; a wider option has its help on the next line.
    constexpr std::size_t kWidth = 80;
    constexpr std::size_t kMostLeft = 26;
    std::size_t column = 0;
    for (const auto& row : rows)
        if (row.first.size() <= kMostLeft) column = std::max(column, row.first.size());
    column += 4; // two before the option, two after
    for (const auto& [left, help] : rows) {
        std::string line = "  " + left;
        if (line.size() + 2 > column) {
            text += line + "\n";
            line.clear();
        }
        line.resize(column, ' ');
        std::size_t at = 0;
        while (at < help.size()) {
            std::size_t end = help.size();
            if (column + (end - at) > kWidth) {
                end = help.rfind(' ', at + (kWidth - column));
                if (end == std::string_view::npos || end <= at) end = help.find(' ', at);
                if (end == std::string_view::npos) end = help.size();
            }
            line += help.substr(at, end - at);
            text += line + "\n";
            line.assign(column, ' ');
            at = end < help.size() ? end + 1 : end;
        }
    }
    if (command.readsResultsFiles)
        text += "\nA folder stands for its results files (*.KV4, in any case), in name order.\n";
    text += "\nSee kestrova(1) for more.\n";
    return text;
}

std::string UsageErrorLine(const std::string& error, CommandList commands) {
    const std::string program(kProgram);
    std::string usage = program + " [-h] [-V] [FILE.KV4]";
    if (const std::string names = CommandNames(commands); !names.empty())
        usage += " | " + program + " " + names + " ARGS...";
    return program + ": " + error + "; usage: " + usage;
}

std::string CommandUsageErrorLine(const CommandSpec& command, const std::string& error) {
    const std::string name(command.name);
    return std::string(kProgram) + " " + name + ": " + error + "; usage: kestrova " + name + " " +
           std::string(command.synopsis);
}

int RunCommand(const CommandSpec& command, const std::vector<std::string>& args, std::istream& in,
               std::ostream& out, std::ostream& err, int outFd) {
    CommandArgs parsedArgs = ParseCommandArgs(command, args);
    if (!parsedArgs.error.empty()) {
        err << CommandUsageErrorLine(command, parsedArgs.error) << '\n';
        return kExitUsage;
    }
    if (parsedArgs.help) {
        out << CommandHelpText(command);
        return Written(out, err);
    }
    ParsedArgs& parsed = parsedArgs.parsed;
    int code = kExitOk;
    if (command.readsResultsFiles && !ExpandInputs(command, parsed, in, err, code))
        return kExitFailure;

    if (!HasOption(command, "output")) {
        CommandStreams streams{in, out, err};
        const int ran = command.run(parsed, streams);
        out.flush();
        if (!out && ran < kExitUsage) {
            err << kProgram << ": cannot write to standard output\n";
            return kExitFailure;
        }
        return std::max(code, ran);
    }

    const std::string path = parsed.value("output", "-");
    const std::string shown = path == "-" ? "standard output" : EscapedName(path, true);
    OutputFile output = OutputFile::Resolve(path, outFd);
    if (output.Replaces() && OutputIsAnInput(*output.Replaces(), parsed)) {
        err << kProgram << ": " << shown << ": is one of the inputs\n";
        return kExitUsage;
    }
    if (const std::optional<std::string> reason = output.Open()) {
        err << kProgram << ": " << shown << ": cannot be written: " << *reason << '\n';
        return kExitFailure;
    }
    CommandStreams streams{in, output.Stream(out), err};
    const int ran = command.run(parsed, streams);
    if (const std::optional<std::string> reason = output.Finish(out, ran < kExitUsage)) {
        if (ran >= kExitUsage) return ran;
        err << kProgram << ": " << shown << ": cannot be written: " << *reason << '\n';
        return kExitFailure;
    }
    return std::max(code, ran);
}

std::optional<int> RunWithoutScreen(const CommandLine& line, CommandList commands, std::istream& in,
                                    std::ostream& out, std::ostream& err, int outFd) {
    switch (line.action) {
    case Action::RunProgram:
        return std::nullopt;
    case Action::ShowHelp:
        out << (line.command != nullptr ? CommandHelpText(*line.command) : HelpText(commands));
        return Written(out, err);
    case Action::ShowVersion:
        out << VersionText() << '\n';
        return Written(out, err);
    case Action::UsageError:
        err << line.error << '\n';
        return kExitUsage;
    case Action::RunCommand:
        return RunCommand(*line.command, line.commandArgs, in, out, err, outFd);
    }
    return kExitUsage;
}

} // namespace kestrova::cli
