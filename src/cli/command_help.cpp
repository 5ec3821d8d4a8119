// The help texts: the program's, each command's from its option table, and the one-line
// usage that follows a mistake.
#include "cli/command_line.h"

#include <algorithm>

#ifndef KESTROVA_VERSION
// A default for builds that do not define the macro themselves. A build's own value must be a
// string as well, because VersionText appends it to one.
#define KESTROVA_VERSION "4.0.1"
#endif

namespace kestrova::cli {
namespace {

constexpr std::string_view kProgram = "kestrova";

// "export|history", or empty without commands.
std::string CommandNames(CommandList commands) {
    std::string names;
    for (const CommandDefinition* c : commands) {
        if (!names.empty()) names += '|';
        names += c->name;
    }
    return names;
}

// "       kestrova NAME SYNOPSIS", wrapped to 80 columns between bracketed groups, the
// continuation lines under the synopsis.
std::string SynopsisLines(const std::string& lead, std::string_view synopsis) {
    constexpr std::size_t kWidth = 80;
    // Starts with one empty group so that back() is valid from the first character on.
    std::vector<std::string> groups(1);
    // Counts open brackets. A space ends a group only at depth 0, so "[-o FILE] [FILE.KV4|DIR]..."
    // becomes two groups and "-o FILE" is never split over two lines.
    int depth = 0;
    for (const char c : synopsis) {
        if (c == ' ' && depth == 0) {
            // Repeated spaces start no further group; a trailing space leaves an empty one, which
            // the loop below skips.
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
        // A column equal to the lead's length means the line holds no group yet. A group too long
        // for the line is therefore placed there whole and runs past the margin, rather than
        // wrapping for ever more blank lines. At column 70 a group of 9 still fits, 70 + 1 + 9 =
        // 80, and one of 10 wraps.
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
std::string ValueText(const OptionDefinition& option) {
    // Choices win over the value's name: an option with the choices csv and json shows "csv|json"
    // even if it also names its value.
    if (option.choices.empty()) return std::string(option.valueName);
    std::string text;
    for (const std::string_view choice : option.choices)
        text += (text.empty() ? "" : "|") + std::string(choice);
    return text;
}

} // namespace

std::string VersionText() {
    return std::string(kProgram) + " " + KESTROVA_VERSION;
}

std::string HelpText(CommandList commands) {
    const std::string program(kProgram);
    std::string text = "Usage: " + program + " [FILE.KV4]\n";
    // The seven blanks are as wide as "Usage: ", which lines the commands up under the first usage
    // line.
    for (const CommandDefinition* c : commands)
        text += SynopsisLines("       " + program + " " + std::string(c->name) + " ", c->synopsis);
    text += "       " + program + " help [COMMAND]\n";
    text += "       " + program + " completion bash|zsh|fish\n";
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
    // With an empty list the whole table is left out, including the rows of the built-in commands,
    // though their usage lines above remain.
    if (!commands.empty()) {
        text += "\nCommands (no terminal needed; kestrova help COMMAND for more):\n";
        // The width must cover both lists before a row is written: row subtracts the name's size
        // from it in unsigned arithmetic, and a longer name would wrap around to a huge padding.
        std::size_t width = 0;
        for (const CommandDefinition* c : commands)
            width = std::max(width, c->name.size());
        for (const BuiltInCommand& b : kBuiltInCommands)
            width = std::max(width, b.name.size());
        const auto row = [&](std::string_view name, std::string_view summary) {
            text += "  " + std::string(name) + std::string(width - name.size() + 2, ' ') +
                    std::string(summary) + "\n";
        };
        for (const CommandDefinition* c : commands)
            row(c->name, c->summary);
        for (const BuiltInCommand& b : kBuiltInCommands)
            row(b.name, b.summary);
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

std::string CommandHelpText(const CommandDefinition& command) {
    const std::string name(command.name);
    std::string text = SynopsisLines("Usage: kestrova " + name + " ", command.synopsis);
    std::string summary(command.summary);
    // Only an ASCII lowercase letter is raised; a summary that starts with anything else is left
    // as it is.
    if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z')
        summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
    text += "\n" + summary + ".\n\nOptions:\n";
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const OptionDefinition& option : command.options) {
        // Four blanks replace "-o, " when there is no short form, so the long names line up.
        std::string left = option.shortName != 0 ? std::string("-") + option.shortName + ", "
                                                 : std::string("    ");
        left += "--" + std::string(option.longName);
        if (!option.valueName.empty() || !option.choices.empty()) left += " " + ValueText(option);
        rows.emplace_back(std::move(left), option.help);
    }
    // Added by hand because the parser handles help itself and no option table needs to list it.
    rows.emplace_back("-h, --help", "this help");
    // The help column starts after the widest option, but no further than a third of the
    // line; a wider option has its help on the next line.
    constexpr std::size_t kWidth = 80;
    constexpr std::size_t kMostLeft = 26;
    // The help row alone is 10 wide, so column ends up between 14 and 30 and the help text has at
    // least 50 columns.
    std::size_t column = 0;
    for (const auto& row : rows)
        if (row.first.size() <= kMostLeft) column = std::max(column, row.first.size());
    column += 4; // two before the option, two after
    for (const auto& [left, help] : rows) {
        std::string line = "  " + left;
        // True only for an option wider than kMostLeft. It gets a line of its own, and the cleared
        // line then becomes pure indentation for its help.
        if (line.size() + 2 > column) {
            text += line + "\n";
            line.clear();
        }
        line.resize(column, ' ');
        std::size_t at = 0;
        while (at < help.size()) {
            std::size_t end = help.size();
            if (column + (end - at) > kWidth) {
                // The search may land on a space just past the last column, since that space is
                // not printed. If no space lies beyond the start of the piece, the word is longer
                // than the line and runs on to the next space or to the end of the text.
                end = help.rfind(' ', at + (kWidth - column));
                if (end == std::string_view::npos || end <= at) end = help.find(' ', at);
                if (end == std::string_view::npos) end = help.size();
            }
            line += help.substr(at, end - at);
            text += line + "\n";
            line.assign(column, ' ');
            // Steps over the space at the break so that the next line does not begin with it.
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
    // Without commands the usage ends after the file form. With export and history it goes on as "
    // | kestrova export|history ARGS...".
    if (const std::string names = CommandNames(commands); !names.empty())
        usage += " | " + program + " " + names + " ARGS...";
    return program + ": " + error + "; usage: " + usage;
}

std::string CommandUsageErrorLine(const CommandDefinition& command, const std::string& error) {
    // The synopsis is appended unwrapped, unlike in CommandHelpText, to keep the message on one
    // line.
    const std::string name(command.name);
    return std::string(kProgram) + " " + name + ": " + error + "; usage: kestrova " + name + " " +
           std::string(command.synopsis);
}

} // namespace kestrova::cli
