/*
 * Turns the command tables into shell source, with one text builder per shell and CompletionScript
 * choosing among them by name. Bash, Zsh and Fish walk the same commands and options and ask
 * KindOf what follows an option, so a new kind of value needs a case in all three switches.
 * Summaries and help texts are quoted on their way in, by SingleQuoted and ZshText for zsh and by
 * FishQuoted for fish. Bash puts names and choices into its lists as they are, so these must hold
 * no quotes or backslashes. The result is a string; nothing is run or written here.
 */
#include "cli/completion.h"

#include <array>

namespace kestrova::cli {
namespace {

constexpr std::array<std::string_view, 3> kShells = {"bash", "zsh", "fish"};

// What an option's value completes to.
enum class ValueKind : std::uint8_t { None, Choice, File, Directory, Other };

// Choices are tested first because an option with choices has a value name too: export's --format
// has FORMAT as well as csv and json. An empty value name marks a switch such as --raw. FILE and
// DIR must match exactly; a value called PATH would be Other and complete to nothing.
ValueKind KindOf(const OptionDefinition& option) {
    if (!option.choices.empty()) return ValueKind::Choice;
    if (option.valueName.empty()) return ValueKind::None;
    if (option.valueName == "FILE") return ValueKind::File;
    if (option.valueName == "DIR") return ValueKind::Directory;
    return ValueKind::Other;
}

// The separator goes in only once text holds something: csv and json give "csv json", and no words
// give an empty text.
std::string Joined(std::span<const std::string_view> words, std::string_view between = " ") {
    std::string text;
    for (const std::string_view word : words)
        text += (text.empty() ? "" : std::string(between)) + std::string(word);
    return text;
}

// The views point at the definitions' own names, so the definitions must outlive them.
std::vector<std::string_view> CommandNames(CommandList commands) {
    std::vector<std::string_view> names;
    for (const CommandDefinition* c : commands)
        names.push_back(c->name);
    return names;
}

// In single quotes for a shell: a quote inside as '\''.
std::string SingleQuoted(std::string_view text) {
    // Nothing can be escaped inside single quotes, so the string is closed, a quote added and the
    // string opened again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Lists are joined by a backslash and an n, which $'...' turns into newlines in the shell; with
// IFS set to a newline alone, a name with spaces stays one candidate. help and completion are
// spelled out in this text rather than taken from kBuiltInCommands, so another built-in command
// has to be added here by hand.
std::string Bash(CommandList commands) {
    const std::vector<std::string_view> names = CommandNames(commands);
    std::string s = R"(# bash completion for kestrova (made by `kestrova completion bash`)
_kestrova_results() {
    COMPREPLY+=($(compgen -d -- "$1") $(compgen -f -X '!*.[Kk][Vv]4' -- "$1"))
}
_kestrova() {
    local IFS=$'\n' cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    COMPREPLY=()
    # --option=value comes as three words: --option, = and the value.
    if [[ $cur == = ]]; then cur=; elif [[ $prev == = ]] && (( COMP_CWORD > 1 )); then
        prev=${COMP_WORDS[COMP_CWORD-2]}
    fi
    if (( COMP_CWORD == 1 )); then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W $'-h\n--help\n-V\n--version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W $')" +
                    Joined(names, "\\n") + R"(\nhelp\ncompletion' -- "$cur"))
            _kestrova_results "$cur"
        fi
        return
    fi
    case ${COMP_WORDS[1]} in
    help) (( COMP_CWORD == 2 )) && COMPREPLY=($(compgen -W $')" +
                    Joined(names, "\\n") + R"(' -- "$cur")) ;;
    completion) (( COMP_CWORD == 2 )) && COMPREPLY=($(compgen -W $')" +
                    Joined(kShells, "\\n") + "' -- \"$cur\")) ;;\n";
    // Each command gets a case on the previous word, for option values, then the choice between
    // options and operands. For export's format the arm is -f|--format with the words csv and
    // json. Its return keeps the code after esac from replacing the values.
    for (const CommandDefinition* c : commands) {
        s += "    " + std::string(c->name) + ")\n        case $prev in\n";
        std::vector<std::string> words;
        for (const OptionDefinition& o : c->options) {
            std::string forms;
            if (o.shortName != 0) forms.append("-").append(1, o.shortName).append("|");
            forms.append("--").append(o.longName);
            // An empty word stands for a missing short form; the join below skips it, or the list
            // would get a blank entry.
            words.push_back(o.shortName != 0 ? std::string("-") + o.shortName : std::string());
            words.push_back("--" + std::string(o.longName));
            switch (KindOf(o)) {
            // A switch has no arm, so the word after it completes as an option or an operand.
            case ValueKind::None:
                break;
            case ValueKind::Choice:
                s += "        " + forms + ") COMPREPLY=($(compgen -W $'" +
                     Joined(o.choices, "\\n") + "' -- \"$cur\")); return ;;\n";
                break;
            case ValueKind::File:
                s += "        " + forms + ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
                break;
            case ValueKind::Directory:
                s += "        " + forms + ") COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n";
                break;
            case ValueKind::Other:
                // Returns with no candidates: the option needs a value, and offering files or
                // options there would mislead.
                s += "        " + forms + ") return ;;\n";
                break;
            }
        }
        // Help is in no command's table, so it is added for every command here.
        words.emplace_back("-h");
        words.emplace_back("--help");
        std::string list;
        for (const std::string& w : words)
            if (!w.empty()) list += (list.empty() ? "" : "\\n") + w;
        s += "        esac\n        if [[ $cur == -* ]]; then\n"
             "            COMPREPLY=($(compgen -W $'" +
             list + "' -- \"$cur\"))\n        else\n";
        s += c->readsResultsFiles ? "            _kestrova_results \"$cur\"\n"
                                  : "            COMPREPLY=($(compgen -f -- \"$cur\"))\n";
        s += "        fi ;;\n";
    }
    // With -o filenames bash treats candidates as paths, adding a slash to folders and quoting
    // spaces.
    s += "    esac\n}\ncomplete -o filenames -F _kestrova kestrova\n";
    return s;
}

// A text for zsh's _arguments and _describe: brackets and colons escaped.
std::string ZshText(std::string_view text) {
    // A bare colon would end a field and a bare bracket the help text: "a: b" becomes "a\: b".
    std::string escaped;
    for (const char c : text) {
        if (c == '[' || c == ']' || c == ':') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string Zsh(CommandList commands) {
    std::string s = "#compdef kestrova\n"
                    "# zsh completion for kestrova (made by `kestrova completion zsh`)\n"
                    "_kestrova() {\n    local -a commands\n    commands=(\n";
    // The colon after the name is the separator and stays bare; only the summary is escaped. The
    // help command gives 'help:a command'\''s options'.
    const auto entry = [&s](std::string_view name, std::string_view summary) {
        s += "        " + SingleQuoted(std::string(name) + ":" + ZshText(summary)) + "\n";
    };
    for (const CommandDefinition* c : commands)
        entry(c->name, c->summary);
    for (const BuiltInCommand& b : kBuiltInCommands)
        entry(b.name, b.summary);
    // The script drops the program's name from words and lowers CURRENT to match, so _arguments
    // sees the command as the first word. At the third word of `kestrova export -f`, CURRENT goes
    // from 3 to 2.
    s += "    )\n"
         "    if (( CURRENT == 2 )); then\n"
         "        _describe -t commands command commands\n"
         "        _files -g '*.(#i)kv4(-.)'\n        return\n    fi\n"
         "    local command=$words[2]\n    shift words\n    (( CURRENT-- ))\n"
         "    case $command in\n"
         "    help) _describe -t commands command commands ;;\n"
         "    completion) _values shell " +
         Joined(kShells) + " ;;\n";
    for (const CommandDefinition* c : commands) {
        s += "    " + std::string(c->name) + ")\n        _arguments -s -S \\\n";
        for (const OptionDefinition& o : c->options) {
            const std::string help = "[" + ZshText(o.help) + "]";
            const std::string longForm = "--" + std::string(o.longName);
            std::string value;
            switch (KindOf(o)) {
            case ValueKind::None:
                break;
            case ValueKind::Choice:
                value = ":" + std::string(o.valueName) + ":(" + Joined(o.choices) + ")";
                break;
            case ValueKind::File:
                value = ":" + std::string(o.valueName) + ":_files";
                break;
            case ValueKind::Directory:
                value = ":" + std::string(o.valueName) + ":_files -/";
                break;
            case ValueKind::Other:
                // A message with a blank action: zsh shows the value's name and completes nothing.
                value = ":" + std::string(o.valueName) + ": ";
                break;
            }
            const bool takesValue = KindOf(o) != ValueKind::None;
            s += "            ";
            // Export's format gives '(-f --format)'{-f+,--format=} followed by its help, FORMAT
            // and (csv json) in quotes. The list in parentheses stops one form being offered after
            // the other; + and = let the value be attached or be the next word.
            if (o.shortName != 0) {
                const std::string shortForm = std::string("-") + o.shortName;
                std::string exclusive = "(";
                exclusive.append(shortForm).append(" ").append(longForm).append(")");
                s.append(SingleQuoted(exclusive)).append("{");
                s.append(shortForm).append(takesValue ? "+," : ",").append(longForm);
                s.append(takesValue ? "=}" : "}").append(SingleQuoted(help + value));
            } else {
                std::string argument = longForm;
                argument.append(takesValue ? "=" : "").append(help).append(value);
                s += SingleQuoted(argument);
            }
            s += " \\\n";
        }
        // The (- *) rules out other options and operands once help is on the line.
        s += "            '(- *)'{-h,--help}'[this help]' \\\n";
        s += c->readsResultsFiles
                 ? "            '*:results file or folder:_files -g \"*.(#i)kv4(-.)\"'\n"
                 : "            '*:file:_files'\n";
        s += "        ;;\n";
    }
    s += "    esac\n}\n_kestrova \"$@\"\n";
    return s;
}

std::string FishQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// File names are switched off for the whole program first; the lines that want them switch them on
// again with -F or list them with -a. The lines made from top apply only until a command has been
// typed.
std::string Fish(CommandList commands) {
    const std::vector<std::string_view> names = CommandNames(commands);
    const std::string top = "complete -c kestrova -n __fish_use_subcommand";
    std::string s = "# fish completion for kestrova (made by `kestrova completion fish`)\n"
                    "complete -c kestrova -f\n" +
                    top + " -s h -l help -d 'print the help and exit'\n" + top +
                    " -s V -l version -d 'print the name and version and exit'\n";
    const auto entry = [&](std::string_view name, std::string_view summary) {
        s += top + " -a " + std::string(name) + " -d " + FishQuoted(summary) + "\n";
    };
    for (const CommandDefinition* c : commands)
        entry(c->name, c->summary);
    for (const BuiltInCommand& b : kBuiltInCommands)
        entry(b.name, b.summary);
    s += top + " -a '(__fish_complete_suffix .KV4)'\n";
    s += "complete -c kestrova -n '__fish_seen_subcommand_from help' -x -a " +
         FishQuoted(Joined(names)) + "\n";
    s += "complete -c kestrova -n '__fish_seen_subcommand_from completion' -x -a " +
         FishQuoted(Joined(kShells)) + "\n";
    for (const CommandDefinition* c : commands) {
        const std::string when =
            "complete -c kestrova -n '__fish_seen_subcommand_from " + std::string(c->name) + "'";
        // Export's format gives -s f -l format -x -a 'csv json' and its help. -x asks for a value
        // and keeps files out, while -r -F asks for one and lets files in.
        for (const OptionDefinition& o : c->options) {
            s += when;
            if (o.shortName != 0) s += std::string(" -s ") + o.shortName;
            s += " -l " + std::string(o.longName);
            switch (KindOf(o)) {
            case ValueKind::None:
                break;
            case ValueKind::Choice:
                s += " -x -a " + FishQuoted(Joined(o.choices));
                break;
            case ValueKind::File:
                s += " -r -F";
                break;
            case ValueKind::Directory:
                s += " -x -a '(__fish_complete_directories)'";
                break;
            case ValueKind::Other:
                s += " -x";
                break;
            }
            s += " -d " + FishQuoted(o.help) + "\n";
        }
        s += when + " -s h -l help -d 'this help'\n";
        s += when + (c->readsResultsFiles
                         ? " -a '(__fish_complete_suffix .KV4) (__fish_complete_directories)'\n"
                         : " -F\n");
    }
    return s;
}

} // namespace

// The span points at a constant array, so it stays valid throughout the program.
std::span<const std::string_view> CompletionShells() {
    return kShells;
}

// The names are tested apart from kShells, so a new shell needs an entry there and a branch here.
std::optional<std::string> CompletionScript(std::string_view shell, CommandList commands) {
    if (shell == "bash") return Bash(commands);
    if (shell == "zsh") return Zsh(commands);
    if (shell == "fish") return Fish(commands);
    return std::nullopt;
}

} // namespace kestrova::cli
