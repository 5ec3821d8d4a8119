// The command line's own options and the hand-over to subcommands; nothing here touches
// the screen.
#include "app/cli/command_line.h"

#include <algorithm>

#ifndef KESTROVA_VERSION
// Used when the build does not define the version. A definition from the build must be a string
// literal, since it is appended to a std::string.
#define KESTROVA_VERSION "4.0.1"
#endif

namespace kestrova::cli {

namespace {

constexpr std::string_view kProgram = "kestrova";

bool IsHelp(std::string_view arg) {
    return arg == "-h" || arg == "--help";
}
bool IsVersion(std::string_view arg) {
    return arg == "-V" || arg == "--version";
}

// "export|history", or empty without subcommands.
std::string SubcommandNames(std::span<const Subcommand> subcommands) {
    std::string names;
    for (const Subcommand& sub : subcommands) {
        if (!names.empty()) names += '|';
        names += sub.name;
    }
    return names;
}

// An action that takes nothing else from the command line.
CommandLine Only(Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

// The message is stored without program name or newline; UsageErrorLine adds both.
CommandLine Mistake(std::string error) {
    CommandLine line = Only(Action::UsageError);
    line.error = std::move(error);
    return line;
}

// "       kestrova NAME SYNOPSIS", wrapped to 80 columns between bracketed groups, the
// continuation lines under the synopsis.
std::string SynopsisLines(const std::string& lead, const std::string& synopsis) {
    // Splits the synopsis into groups first, then places them one by one. Blanks inside brackets
    // do not split, so "[--from DATE] FILE" gives two groups and an option stays beside its value.
    constexpr std::size_t kWidth = 80;
    std::vector<std::string> groups(1);
    int depth = 0;
    for (const char c : synopsis) {
        if (c == ' ' && depth == 0) {
            // Several blanks in a row would otherwise make empty groups. One at the end still
            // leaves an empty group, which the loop below skips.
            if (!groups.back().empty()) groups.emplace_back();
            continue;
        }
        if (c == '[') ++depth;
        // A stray closing bracket must not take the depth below 0, or later blanks would no longer
        // split.
        if (c == ']' && depth > 0) --depth;
        groups.back() += c;
    }
    std::string text = lead;
    std::size_t column = lead.size();
    for (const std::string& group : groups) {
        if (group.empty()) continue;
        // The 1 is the blank before the group: at column 60 a group of 19 just fits (60 + 1 + 19 =
        // 80) and one of 20 moves down. The first test keeps a group too long for any line from
        // leaving an empty line before it.
        if (column > lead.size() && column + 1 + group.size() > kWidth) {
            text += "\n" + std::string(lead.size(), ' ');
            column = lead.size();
        } else if (column > lead.size() || !lead.ends_with(' ')) {
            // At the start of a line the lead's own last blank, or the indent, already separates
            // the group, so none is added there.
            text += ' ';
            ++column;
        }
        text += group;
        column += group.size();
    }
    return text + "\n";
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             std::span<const Subcommand> subcommands) {
    CommandLine line;
    if (!args.empty()) {
        // Only the first argument can name a subcommand, and it is looked up before any option is
        // read. "export -h" therefore hands -h to the subcommand, while "-- export" opens a
        // results file called export.
        const auto sub = std::find_if(subcommands.begin(), subcommands.end(),
                                      [&](const Subcommand& s) { return s.name == args[0]; });
        if (sub != subcommands.end()) {
            line.action = Action::RunSubcommand;
            // Points into the caller's span, so the subcommand table must outlive the returned
            // CommandLine.
            line.subcommand = &*sub;
            line.subcommandArgs.assign(args.begin() + 1, args.end());
            return line;
        }
    }
    bool optionsEnded = false;
    bool haveFile = false;
    for (const std::string& arg : args) {
        // A lone "-" is too short to be an option and is taken as a file name, as is anything
        // after "--", even a second "--".
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (isOption && arg == "--") {
            optionsEnded = true;
        } else if (isOption && IsHelp(arg)) {
            // Returns at once, so the first decisive argument wins: "-h -x" shows the help, "-x
            // -h" reports the unknown option.
            return Only(Action::ShowHelp);
        } else if (isOption && IsVersion(arg)) {
            return Only(Action::ShowVersion);
        } else if (isOption) {
            return Mistake("unknown option " + arg);
        } else if (arg.empty()) {
            return Mistake("empty file name");
        } else if (haveFile) {
            return Mistake("one results file at most, not also " + arg);
        } else {
            line.file = arg;
            haveFile = true;
        }
    }
    return line;
}

std::string VersionText() {
    return std::string(kProgram) + " " + KESTROVA_VERSION;
}

std::string HelpText(std::span<const Subcommand> subcommands) {
    const std::string program(kProgram);
    std::string text = "Usage: " + program + " [FILE.KV4]\n";
    for (const Subcommand& sub : subcommands)
        text += SynopsisLines("       " + program + " " + sub.name + " ", sub.synopsis);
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
    if (!subcommands.empty()) {
        text += "\nCommands (no terminal needed; COMMAND --help for more):\n";
        // The summaries line up two blanks after the longest name: with names of 6 and 7 letters
        // the width is 7, and the shorter one is followed by 3 blanks.
        std::size_t width = 0;
        for (const Subcommand& sub : subcommands)
            width = std::max(width, sub.name.size());
        for (const Subcommand& sub : subcommands)
            text += "  " + sub.name + std::string(width - sub.name.size() + 2, ' ') + sub.summary +
                    "\n";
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

std::string UsageErrorLine(const std::string& error, std::span<const Subcommand> subcommands) {
    const std::string program(kProgram);
    std::string usage = program + " [-h] [-V] [FILE.KV4]";
    // Without subcommands the names are empty and the usage ends after the file name.
    if (const std::string names = SubcommandNames(subcommands); !names.empty())
        usage += " | " + program + " " + names + " ARGS...";
    return program + ": " + error + "; usage: " + usage + "\n";
}

// Does whatever needs no screen and returns the exit code. An empty result tells the caller that
// the program itself is to run.
std::optional<int> RunWithoutScreen(const CommandLine& line,
                                    std::span<const Subcommand> subcommands, std::ostream& out,
                                    std::ostream& err) {
    // Help or version that could not be written (a full disk, a closed pipe) is a failure.
    const auto written = [&](int code) {
        // flush returns the stream, which tests false if this flush or an earlier write failed, so
        // one test covers the whole text.
        if (out.flush()) return code;
        err << kProgram << ": cannot write to standard output\n";
        return kExitFailure;
    };
    switch (line.action) {
    case Action::RunProgram:
        return std::nullopt;
    case Action::ShowHelp:
        out << HelpText(subcommands);
        return written(kExitOk);
    case Action::ShowVersion:
        out << VersionText() << '\n';
        return written(kExitOk);
    case Action::UsageError:
        err << UsageErrorLine(line.error, subcommands);
        return kExitUsage;
    case Action::RunSubcommand: {
        // The pointer is used without a test: ParseCommandLine sets it whenever it chooses this
        // action, and a CommandLine built by hand must do the same.
        const int code = line.subcommand->run(line.subcommandArgs, out, err);
        out.flush();
        return code;
    }
    }
    // Reached only when the action is none of the values above.
    return kExitUsage;
}

} // namespace kestrova::cli
