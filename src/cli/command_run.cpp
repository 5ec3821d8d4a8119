// Running a command: its arguments parsed, its results-file operands expanded, its
// --output opened (and refused when it is one of the inputs), the output put in place.
#include "cli/command_line.h"

#include "cli/completion.h"
#include "cli/operands.h"
#include "cli/output_file.h"
#include "core/name_text.h"

#include <algorithm>
#include <fstream>

namespace kestrova::cli {
namespace {

// Prefixes the messages written here, so that an error in a pipeline names the program it came
// from.
constexpr std::string_view kProgram = "kestrova";

// The names to compare with the output: the operands, and a list that is a file.
bool OutputIsAnInput(const FileIdentity& output, const ParsedArgs& parsed) {
    // Compares identities, not spellings, so an output given as ./A.KV4 can match the operand
    // A.KV4. A name with no identity matches nothing.
    const auto same = [&](const std::string& name) {
        const std::optional<FileIdentity> id = IdentityOf(name);
        return id && *id == output;
    };
    if (std::any_of(parsed.operands.begin(), parsed.operands.end(), same)) return true;
    // The list named by --files-from is an input too and would be lost if written over. "-" is
    // standard input, which has no name to compare.
    const std::string list = parsed.value("files-from");
    return !list.empty() && list != "-" && same(list);
}

// Tells RunCommand whether it has an output to manage for this command; one without the option
// writes straight to the stream it was given.
bool HasOption(const CommandDefinition& command, std::string_view longName) {
    return std::any_of(command.options.begin(), command.options.end(),
                       [&](const OptionDefinition& o) { return o.longName == longName; });
}

// Help that could not be written (a full disk, a closed pipe) is a failure.
int Written(std::ostream& out, std::ostream& err) {
    // The flush comes before the test because a buffered write can fail only when the buffer is
    // emptied.
    if (out.flush()) return kExitOk;
    err << kProgram << ": cannot write to standard output\n";
    return kExitFailure;
}

// Fills the operands of a command that reads results files: --files-from appended,
// folders expanded. Returns false when the list could not be read.
bool ExpandInputs(const CommandDefinition& command, ParsedArgs& parsed, std::istream& in,
                  std::ostream& err, int& code) {
    // Takes the operands out; they are filled again only at the end, so after a false return they
    // must not be used.
    std::vector<std::string> named = std::move(parsed.operands);
    // The default operand is for a command line that names nothing. An empty list given with
    // --files-from still counts as naming something and does not bring the default in.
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
    // A problem with one operand does not stop the rest: it is printed, code becomes kExitFailure,
    // and the files that were found go on to the command.
    ExpandedOperands expanded = ExpandResultsOperands(named);
    for (const std::string& problem : expanded.problems) {
        err << problem << '\n';
        code = kExitFailure;
    }
    parsed.operands = std::move(expanded.files);
    return true;
}

} // namespace

int RunCommand(const CommandDefinition& command, const std::vector<std::string>& args,
               std::istream& in, std::ostream& out, std::ostream& err, int outFd) {
    CommandArgs parsedArgs = ParseCommandArgs(command, args);
    // A mistake wins over -h, and both are settled before any input is read or output opened.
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

    // Without an output option there is nothing to resolve or put in place, only the stream to
    // flush and check. A usage exit is returned as it is, without a second message.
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
    // The order matters: Resolve finds what would be replaced, the check refuses an input, and
    // only then does Open run. The operands are already expanded, so with DIR as operand, an
    // output of DIR/A.KV4 is caught as well.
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
    // The output is kept unless the command ended in a usage error or asked for it to be
    // discarded.
    if (const std::optional<std::string> reason =
            output.Finish(out, ran < kExitUsage && !streams.discardOutput)) {
        // The command has already failed with its own code, which matters more than trouble in
        // finishing an output nobody keeps.
        if (ran >= kExitUsage) return ran;
        err << kProgram << ": " << shown << ": cannot be written: " << *reason << '\n';
        return kExitFailure;
    }
    // The larger code wins, so the codes must rise with severity: an operand problem found before
    // a successful run still gives kExitFailure.
    return std::max(code, ran);
}

// RunProgram alone gives nullopt; the other actions finish here with an exit code.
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
    case Action::Completion:
        out << CompletionScript(line.file, commands).value_or("");
        return Written(out, err);
    case Action::RunCommand:
        return RunCommand(*line.command, line.commandArgs, in, out, err, outFd);
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return kExitUsage;
}

} // namespace kestrova::cli
