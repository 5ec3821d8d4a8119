// The command line: the program's own options and the results file, mistakes, the
// commands' options read from their tables, and the dispatch with its inputs and outputs,
// with a fake command in place of the real tools.
#include "cli/command_line.h"

#include "support/history_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <unistd.h>

namespace kestrova::cli {
namespace {

using support::TempDir;

// What the fake command was given, and how it answers.
struct FakeRun {
    int calls = 0;
    ParsedArgs args;
    int code = 0;
    std::string output = "fake out\n";
};
// RunFake's signature has no room for test state, so what it records and how it answers go through
// this global.
FakeRun fake;

// Both streams are written before the code is returned, even when that code means failure. The
// output file test relies on this to tell a discarded output from one that was never produced.
int RunFake(const ParsedArgs& args, CommandStreams& streams) {
    ++fake.calls;
    fake.args = args;
    streams.out << fake.output;
    streams.err << "fake err\n";
    return fake.code;
}

constexpr std::string_view kFormats[] = {"csv", "json"};
// Each row gives the short letter, long name, value placeholder, help and, if limited, the
// permitted values. A letter of 0 means there is only the long name, and an empty placeholder
// means the option takes no value. Three names begin with "f", which is what makes "--f" ambiguous
// in the mistakes below.
constexpr OptionDefinition kOptions[] = {
    {'f', "format", "FORMAT", "the format", kFormats}, {'o', "output", "FILE", "where to write"},
    {'s', "subject", "NAME", "one subject"},           {'r', "raw", "", "every field"},
    {0, "files-from", "FILE", "names from FILE"},      {0, "force", "", "replace files"},
};
const CommandDefinition kExport{
    "export", "[--flag] FILE...", "a fake tool for tests", kOptions, true, RunFake};
// The last field, ".", stands in for the operands when none are given. kExport has no such
// default, and otherwise the two differ only in name.
const CommandDefinition kHistory{
    "history", "[--flag] FILE...", "a fake tool for tests", kOptions, true, RunFake, "."};
// The order matters: messages and usage lines list the commands as they stand here, "export,
// history" and "export|history".
const CommandDefinition* const kCommands[] = {&kExport, &kHistory};

// Replaces the look at the disk, so that the outcome does not depend on files in the folder the
// tests run from. A word is suggested as a mistyped command only if no file has that name.
bool NothingExists(const std::string&) {
    return false;
}

class CommandLineTest : public ::testing::Test {
protected:
    // The global outlives each test, so without a fresh value the counts and arguments of one test
    // would leak into the next.
    void SetUp() override { fake = FakeRun{}; }
};

struct Case {
    std::vector<std::string> args;
    Action action;
    std::string file;
    std::string error; // part of the message
};

TEST_F(CommandLineTest, OptionsFilesAndMistakes) {
    // Arguments are taken from left to right and the first decisive one settles the outcome:
    // "--version --bogus" shows the version, while "--bogus --version" is a mistake. Help after a
    // file name drops the file. For "completion" the shell's name is returned in the file field.
    const Case cases[] = {
        {{}, Action::RunProgram, "", ""},
        {{"ANN.KV4"}, Action::RunProgram, "ANN.KV4", ""},
        {{"-h"}, Action::ShowHelp, "", ""},
        {{"--help"}, Action::ShowHelp, "", ""},
        {{"help"}, Action::ShowHelp, "", ""},
        {{"-V"}, Action::ShowVersion, "", ""},
        {{"--version"}, Action::ShowVersion, "", ""},
        {{"ANN.KV4", "--help"}, Action::ShowHelp, "", ""},
        {{"--version", "--bogus"}, Action::ShowVersion, "", ""},
        {{"--bogus", "--version"}, Action::UsageError, "", "unknown option --bogus"},
        {{"-x"}, Action::UsageError, "", "unknown option -x"},
        {{"-hV"}, Action::UsageError, "", "unknown option -hV"},
        {{"--help=yes"}, Action::UsageError, "", "unknown option --help=yes"},
        {{"--HELP"}, Action::UsageError, "", "unknown option --HELP"},
        {{"A.KV4", "B.KV4"}, Action::UsageError, "", "not also B.KV4"},
        {{""}, Action::UsageError, "", "empty file name"},
        // "--" ends the options; "-" is a name like any other.
        {{"--", "-odd.KV4"}, Action::RunProgram, "-odd.KV4", ""},
        {{"--", "--help"}, Action::RunProgram, "--help", ""},
        {{"--", "A.KV4", "B.KV4"}, Action::UsageError, "", "not also B.KV4"},
        {{"-"}, Action::RunProgram, "-", ""},
        // A command's name counts only first.
        {{"ANN.KV4", "export"}, Action::UsageError, "", "not also export"},
        {{"--", "export"}, Action::RunProgram, "export", ""},
        // A word near a command is that command mistyped; a word near none is a file.
        {{"expor", "X.KV4"},
         Action::UsageError,
         "",
         "kestrova: 'expor' is not a command; did you mean 'export'?"},
        {{"EXPORT"}, Action::UsageError, "", "did you mean 'export'?"},
        {{"hist"}, Action::UsageError, "", "did you mean 'history'?"},
        {{"hepl"}, Action::UsageError, "", "did you mean 'help'?"},
        {{"ANN"}, Action::RunProgram, "ANN", ""},
        {{"help", "expot"}, Action::UsageError, "", "'expot' is not a command; did you mean"},
        {{"help", "zzz"}, Action::UsageError, "", "'zzz' is not a command (export, history)"},
        {{"help", "export", "history"}, Action::UsageError, "", "not also history"},
        {{"completion", "zsh"}, Action::Completion, "zsh", ""},
        {{"completion", "tcsh"}, Action::UsageError, "", "completion takes one shell"},
        {{"completion"}, Action::UsageError, "", "completion takes one shell"},
        {{"complet", "bash"}, Action::UsageError, "", "did you mean 'completion'?"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The brackets make empty arguments visible in a failure: one empty argument shows as
        // "[]", no arguments as nothing.
        for (const std::string& a : c.args)
            shown += "[" + a + "]";
        const CommandLine line = ParseCommandLine(c.args, kCommands, NothingExists);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        // An empty expectation demands that there be no message at all. Searching for it would
        // prove nothing, since an empty string is found in every text.
        if (c.error.empty())
            EXPECT_EQ(line.error, "") << shown;
        else
            EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << ": " << line.error;
        EXPECT_EQ(line.command, nullptr) << shown;
    }
    EXPECT_EQ(fake.calls, 0) << "parsing runs nothing";
}

TEST_F(CommandLineTest, AFileOnDiskIsNeverTakenForAMistypedCommand) {
    // With the same word and no such file, the table above expects the suggestion "export". The
    // file's existence alone turns it into a file to open.
    const auto onlyExpor = [](const std::string& path) { return path == "expor"; };
    const CommandLine line = ParseCommandLine({"expor"}, kCommands, onlyExpor);
    EXPECT_EQ(line.action, Action::RunProgram);
    EXPECT_EQ(line.file, "expor");
}

TEST_F(CommandLineTest, FirstArgumentChoosesTheCommandAndKeepsTheRestAsGiven) {
    // Once the first argument is a command, nothing after it is interpreted at this stage: the
    // empty argument and the closing "--" must also arrive in place, since the command's own
    // parser gives them their meaning.
    const CommandLine line = ParseCommandLine(
        {"history", "--format", "csv", "--help", "", "A.KV4", "--"}, kCommands, NothingExists);
    ASSERT_EQ(line.action, Action::RunCommand);
    ASSERT_EQ(line.command, &kHistory);
    EXPECT_EQ(line.commandArgs,
              (std::vector<std::string>{"--format", "csv", "--help", "", "A.KV4", "--"}))
        << "its own options, even --help, go to the command";

    const CommandLine bare = ParseCommandLine({"export"}, kCommands, NothingExists);
    ASSERT_EQ(bare.action, Action::RunCommand);
    EXPECT_EQ(bare.command, &kExport);
    EXPECT_TRUE(bare.commandArgs.empty());

    // Help about one command differs from general help only in that the command pointer is set.
    const CommandLine help = ParseCommandLine({"help", "history"}, kCommands, NothingExists);
    EXPECT_EQ(help.action, Action::ShowHelp);
    EXPECT_EQ(help.command, &kHistory);
}

TEST_F(CommandLineTest, CommandOptionsInEveryForm) {
    struct OptionCase {
        std::vector<std::string> args;
        // Maps can be compared with == only when their types are the same, so the comparator has
        // to match that of the parsed values.
        std::map<std::string, std::string, std::less<>> values;
        std::vector<std::string> operands;
    };
    using V = std::map<std::string, std::string, std::less<>>;
    // A short option takes the rest of its own argument or else the next one as its value, so
    // "-rs" followed by "Ann Lee" sets the flag r and gives s the name. Long options are split at
    // the first equals sign only, which keeps "a=b.csv" whole. A limited value matches in any
    // letter case and is stored as the table spells it: "JSON" becomes "json".
    const OptionCase cases[] = {
        {{"-f", "json", "A.KV4"}, V{{"format", "json"}}, {"A.KV4"}},
        {{"-fjson"}, V{{"format", "json"}}, {}},
        {{"--format=JSON"}, V{{"format", "json"}}, {}},
        {{"--format", "Csv"}, V{{"format", "csv"}}, {}},
        {{"--form=json"}, V{{"format", "json"}}, {}}, // a beginning only one option has
        {{"-o", "-", "-"}, V{{"output", "-"}}, {"-"}},
        {{"-o-"}, V{{"output", "-"}}, {}},
        {{"--output=a=b.csv"}, V{{"output", "a=b.csv"}}, {}},
        {{"-rs", "Ann Lee"}, V{{"raw", ""}, {"subject", "Ann Lee"}}, {}},
        {{"-f", "csv", "-f", "json"}, V{{"format", "json"}}, {}}, // the last one wins
        {{"A", "--raw", "B"}, V{{"raw", ""}}, {"A", "B"}},
        {{"--", "-o", "--raw"}, V{}, {"-o", "--raw"}},
        {{"--files-from", "-"}, V{{"files-from", "-"}}, {}},
    };
    for (const OptionCase& c : cases) {
        const CommandArgs parsed = ParseCommandArgs(kExport, c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(parsed.error, "") << shown;
        EXPECT_FALSE(parsed.help) << shown;
        EXPECT_EQ(parsed.parsed.values, c.values) << shown;
        EXPECT_EQ(parsed.parsed.operands, c.operands) << shown;
    }
    for (const auto& help : std::vector<std::vector<std::string>>{{"-h"}, {"--help"}, {"--he"}})
        EXPECT_TRUE(ParseCommandArgs(kExport, help).help) << help[0];

    // These messages are compared whole. An empty value after "=" counts as a missing one, and the
    // candidates for an ambiguous beginning are listed in the order of the option table.
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--format"}, "option '--format' needs a value"},
        {{"-o"}, "option '-o' needs a value"},
        {{"--output="}, "option '--output' needs a value"},
        {{"--format=xml"}, "'xml' is not a choice of --format (csv, json)"},
        {{"--raw=yes"}, "option '--raw' takes no value"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--f"}, "option '--f' is ambiguous (--format, --files-from, --force)"},
        {{"--bogus\n"}, "unknown option '--bogus\\n'"}, // one line, whatever was typed
    };
    for (const auto& [args, error] : mistakes)
        EXPECT_EQ(ParseCommandArgs(kExport, args).error, error) << args[0];
}

TEST_F(CommandLineTest, HandsTheParsedArgumentsAndStreamsToTheCommandAndReturnsItsCode) {
    // The 7 has no meaning of its own here; it shows that the command's code is passed through and
    // not mapped to a few known ones.
    for (const int code : {0, 1, 2, 7}) {
        // SetUp runs once per test, not once per pass, so the count has to be reset here for the
        // check of exactly one call to hold.
        fake = FakeRun{};
        fake.code = code;
        std::istringstream in;
        std::ostringstream out, err;
        const CommandLine line =
            ParseCommandLine({"export", "-f", "JSON", "A.KV4", "B.KV4"}, kCommands, NothingExists);
        EXPECT_EQ(RunWithoutScreen(line, kCommands, in, out, err), code);
        EXPECT_EQ(fake.calls, 1);
        EXPECT_EQ(fake.args.operands, (std::vector<std::string>{"A.KV4", "B.KV4"}));
        EXPECT_EQ(fake.args.value("format"), "json");
        EXPECT_EQ(out.str(), "fake out\n");
        EXPECT_EQ(err.str(), "fake err\n");
    }
}

TEST_F(CommandLineTest, HelpAndVersionGoToStandardOutputMistakesToOneLineOfStandardError) {
    std::istringstream in;
    {
        std::ostringstream out, err;
        EXPECT_EQ(RunWithoutScreen(ParseCommandLine({"-h"}, kCommands), kCommands, in, out, err),
                  kExitOk);
        EXPECT_EQ(err.str(), "");
        const std::string help = out.str();
        // rfind with position 0 can match only at the very start, so this checks the beginning of
        // the text.
        EXPECT_EQ(help.rfind("Usage: kestrova [FILE.KV4]\n", 0), 0u) << help;
        EXPECT_NE(help.find("kestrova export [--flag] FILE...\n"), std::string::npos) << help;
        EXPECT_NE(help.find("kestrova history [--flag] FILE...\n"), std::string::npos) << help;
        EXPECT_NE(help.find("  export      a fake tool for tests\n"), std::string::npos) << help;
        EXPECT_NE(help.find("-V, --version"), std::string::npos) << help;
        EXPECT_NE(help.find("KESTROVA_PRINTER"), std::string::npos) << help;
        // Goes through the text line by line: "at" is the start of a line and "next" its newline,
        // so the difference is the line's length without the newline.
        for (std::size_t at = 0, next; (next = help.find('\n', at)) != std::string::npos;
             at = next + 1)
            EXPECT_LE(next - at, 80u)
                << "a line wider than a terminal: " << help.substr(at, next - at);
    }
    {
        std::ostringstream out, err;
        EXPECT_EQ(
            RunWithoutScreen(ParseCommandLine({"--version"}, kCommands), kCommands, in, out, err),
            kExitOk);
        EXPECT_EQ(out.str(), VersionText() + "\n");
        EXPECT_EQ(VersionText().rfind("kestrova ", 0), 0u);
        EXPECT_EQ(err.str(), "");
    }
    {
        std::ostringstream out, err;
        EXPECT_EQ(
            RunWithoutScreen(ParseCommandLine({"--bogus"}, kCommands), kCommands, in, out, err),
            kExitUsage);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "kestrova: unknown option --bogus; usage: kestrova [-h] [-V] "
                             "[FILE.KV4] | kestrova export|history ARGS...\n");
    }
    {
        std::ostringstream out, err;
        // Mistakes in a command's own options are found by RunCommand, not by ParseCommandLine.
        // The message then carries the command's name and only that command's usage.
        EXPECT_EQ(RunCommand(kExport, {"--bogus", "A.KV4"}, in, out, err), kExitUsage);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "kestrova export: unknown option '--bogus'; usage: kestrova export "
                             "[--flag] FILE...\n");
    }
    EXPECT_EQ(fake.calls, 0);
}

TEST_F(CommandLineTest, HelpOfACommandListsItsOptionsTheSameEitherWay) {
    std::istringstream in;
    std::ostringstream viaHelp, viaOption, err;
    EXPECT_EQ(RunWithoutScreen(ParseCommandLine({"help", "export"}, kCommands), kCommands, in,
                               viaHelp, err),
              kExitOk);
    // The operand before "--help" does not matter: help wins over running the command, which the
    // count of calls below confirms.
    EXPECT_EQ(RunCommand(kExport, {"A.KV4", "--help"}, in, viaOption, err), kExitOk);
    EXPECT_EQ(viaHelp.str(), viaOption.str());
    const std::string help = viaHelp.str();
    EXPECT_EQ(help.rfind("Usage: kestrova export [--flag] FILE...\n", 0), 0u) << help;
    // Where an option has a fixed set of values, the help shows "csv|json" in place of the
    // placeholder FORMAT. Options without a letter are indented so that the long names line up.
    for (const char* row :
         {"  -f, --format csv|json  the format\n", "      --files-from FILE  names from FILE\n",
          "  -r, --raw              every field\n", "  -h, --help             this help\n"})
        EXPECT_NE(help.find(row), std::string::npos) << row << "\n" << help;
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(fake.calls, 0);

    // A long option and a long help wrap within 80 columns.
    constexpr OptionDefinition kLong[] = {
        {0, "an-option-with-a-long-name", "VALUE",
         "help that goes on and on, well past the width of any terminal's line of text"}};
    // No function to run is given, which is enough here because only the help text is asked for.
    const CommandDefinition wide{"wide", "", "wide", kLong};
    EXPECT_NE(CommandHelpText(wide).find(
                  "      --an-option-with-a-long-name VALUE\n"
                  "              help that goes on and on, well past the width of any terminal's\n"
                  "              line of text\n"),
              std::string::npos)
        << CommandHelpText(wide);
}

TEST_F(CommandLineTest, ALongSynopsisWrapsBetweenItsGroupsWithinEightyColumns) {
    // The last bracket group contains spaces, so breaking at any space could tear it apart. The
    // break has to fall between groups, and the next line starts under the first group, after
    // "kestrova history ".
    const CommandDefinition history{
        "history",
        "[--format table|csv|json|pdf] [--output FILE] [--subject NAME] [DIR | FILE.KV4...]",
        "sessions",
        {}};
    const CommandDefinition* const commands[] = {&history};
    const std::string help = HelpText(commands);
    EXPECT_NE(help.find("       kestrova history [--format table|csv|json|pdf] [--output FILE]\n"
                        "                        [--subject NAME] [DIR | FILE.KV4...]\n"),
              std::string::npos)
        << help;
    for (std::size_t at = 0, next; (next = help.find('\n', at)) != std::string::npos; at = next + 1)
        EXPECT_LE(next - at, 80u) << help.substr(at, next - at);
}

TEST_F(CommandLineTest, TheProgramItselfIsLeftToTheScreen) {
    std::istringstream in;
    std::ostringstream out, err;
    // An empty optional means that nothing was handled and the caller still has to start the
    // program. An exit code here, even 0, would be taken as finished.
    EXPECT_EQ(RunWithoutScreen(ParseCommandLine({"ANN.KV4"}, {}), {}, in, out, err), std::nullopt);
    EXPECT_EQ(out.str() + err.str(), "");
}

// A stream whose every write fails, as standard output on a full disk.
class FailingBuffer : public std::streambuf {
protected:
    // The base class sets up no buffer, so the first character already arrives here. Returning eof
    // makes the stream go into its failed state, which the code under test has to notice after
    // writing.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(CommandLineTest, HelpThatCannotBeWrittenIsAFailure) {
    FailingBuffer full;
    std::ostream out(&full);
    std::istringstream in;
    std::ostringstream err;
    // The message goes to the error stream, which still works, and the exit code must not be the
    // success that help normally returns.
    EXPECT_EQ(RunWithoutScreen(ParseCommandLine({"--help"}, {}), {}, in, out, err), kExitFailure);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

// Reads in binary so that line endings arrive unchanged. A file that cannot be opened gives an
// empty string, not an error.
std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

void Write(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next line runs. Existing content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(CommandLineTest, FoldersAndListsBecomeTheirFilesInOrder) {
    const TempDir dir("cli");
    // Created out of order and with mixed letter case: the folder must come back sorted, with the
    // extension matched in any case and notes.txt left out.
    for (const char* name : {"b.KV4", "a.kv4", "c.Kv4", "notes.txt"})
        Write(dir / name, "x");
    std::filesystem::create_directory(dir / "sub.KV4"); // a folder named like a file is skipped
    // The blank line must be skipped and the carriage return removed, or the names would not match
    // real files.
    Write(dir / "list", "one.KV4\n\ntwo.KV4\r\n");
    std::istringstream in("three.KV4\n");
    std::ostringstream out, err;
    const std::string folder = dir.path().string();
    EXPECT_EQ(RunCommand(kExport, {folder, "--files-from", dir / "list", "x.KV4"}, in, out, err),
              0);
    // Listed names follow all the operands, even though the option stood before x.KV4 on the
    // command line. A folder is replaced by its files at its own place.
    EXPECT_EQ(fake.args.operands,
              (std::vector<std::string>{folder + "/a.kv4", folder + "/b.KV4", folder + "/c.Kv4",
                                        "x.KV4", "one.KV4", "two.KV4"}));
    // A list called "-" is read from the input stream handed to the command.
    EXPECT_EQ(RunCommand(kExport, {"--files-from=-"}, in, out, err), 0);
    EXPECT_EQ(fake.args.operands, std::vector<std::string>{"three.KV4"});

    // With nothing named, the command's default stands for the operands.
    const std::string cwd = std::filesystem::current_path().string();
    // The current folder belongs to the whole process, so it is put back right after the call,
    // before the results are compared.
    std::filesystem::current_path(dir.path());
    EXPECT_EQ(RunCommand(kHistory, {}, in, out, err), 0);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(fake.args.operands, (std::vector<std::string>{"./a.kv4", "./b.KV4", "./c.Kv4"}));

    // The stream is shared by the calls above, and the comparison below is with its entire
    // content.
    err.str("");
    EXPECT_EQ(RunCommand(kExport, {"--files-from", dir / "missing"}, in, out, err), 1);
    EXPECT_EQ(err.str(), "kestrova: " + (dir / "missing") + ": cannot be read\n");
}

TEST_F(CommandLineTest, ARegularOutputIsReplacedOnlyWhenTheCommandSucceeds) {
    const TempDir dir("cli");
    const std::string output = dir / "out.csv";
    std::istringstream in;
    // Codes 0 and 1 both put the new text in place; with 2 the old content stays, although the
    // fake command wrote its output all the same.
    for (const int code : {0, 1, 2}) {
        // Each pass starts from the old content and a mode of 0640. Under the common umask 022 a
        // newly created file would get 0644, so a replacement that forgot the mode would show.
        Write(output, "old\n");
        ::chmod(output.c_str(), 0640);
        fake.code = code;
        fake.output = "new " + std::to_string(code) + "\n";
        std::ostringstream out, err;
        EXPECT_EQ(RunCommand(kExport, {"-o", output, "A.KV4"}, in, out, err), code);
        EXPECT_EQ(out.str(), "") << "the output went to the file";
        EXPECT_EQ(Contents(output), code < 2 ? fake.output : "old\n") << code;
        // The word "struct" is needed because a function named stat hides the type of the same
        // name.
        struct stat st {};
        ASSERT_EQ(::stat(output.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
    }
    std::size_t left = 0;
    // Adds one for each entry other than the output itself, so an unfinished file left by any of
    // the three passes is counted.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left += entry.path().filename() != "out.csv";
    EXPECT_EQ(left, 0u) << "no temporary file stays behind";

    // A new file, and a file in a folder that does not exist.
    fake.code = 0;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(kExport, {"--output=" + (dir / "new.csv"), "A.KV4"}, in, out, err), 0);
    EXPECT_EQ(Contents(dir / "new.csv"), fake.output);
    // The missing folders are not created; the command fails with 1 and names the path as it was
    // given.
    const std::string nowhere = dir / "no/such/out.csv";
    EXPECT_EQ(RunCommand(kExport, {"-o", nowhere, "A.KV4"}, in, out, err), 1);
    EXPECT_NE(err.str().find("kestrova: " + nowhere + ": cannot be written"), std::string::npos)
        << err.str();
}

TEST_F(CommandLineTest, DevicesAreWrittenDirectly) {
    std::istringstream in;
    std::ostringstream out, err;
    // Moving a finished temporary file over a device would replace the device's entry, so these
    // have to be opened and written in place. On Linux /dev/full accepts being opened and then
    // fails each write for lack of space, so the error appears only when the output is written
    // out.
    EXPECT_EQ(RunCommand(kExport, {"-o", "/dev/null", "A.KV4"}, in, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(RunCommand(kExport, {"-o", "/dev/full", "A.KV4"}, in, out, err), 1);
    EXPECT_NE(err.str().find("kestrova: /dev/full: cannot be written: no space left"),
              std::string::npos)
        << err.str();
}

TEST_F(CommandLineTest, AnOutputThatIsAnInputIsRefusedBeforeAnythingRuns) {
    const TempDir dir("cli");
    const std::string input = dir / "v.KV4";
    const std::string record(573, 'r');
    Write(input, record);
    const std::string link = dir / "link.csv";
    // Both links lead to the same file under other names, so comparing paths as text would miss
    // them; the files themselves have to be compared.
    std::filesystem::create_symlink(input, link);
    std::filesystem::create_hard_link(input, dir / "hard.csv");
    Write(dir / "list", input + "\n");

    // Each row starts with the output option and the output path as separate arguments, because
    // the expected message below is built from args[1]. A new row has to keep that shape.
    const std::vector<std::vector<std::string>> refused = {
        {"-o", input, input},
        {"--output", link, input},
        {"-o", dir / "hard.csv", input},
        {"-o", input, dir.path().string()},                 // the folder's file
        {"-o", input, "--files-from", dir / "list"},        // a listed file
        {"-o", dir / "list", "--files-from", dir / "list"}, // the list itself
    };
    std::istringstream in;
    for (const auto& args : refused) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommand(kExport, args, in, out, err), kExitUsage)
            << ::testing::PrintToString(args);
        EXPECT_EQ(err.str(), "kestrova: " + args[1] + ": is one of the inputs\n");
        // The refusal has to come before the output is opened for writing, since opening could
        // already have emptied the input.
        EXPECT_EQ(Contents(input), record);
        EXPECT_EQ(Contents(dir / "list"), input + "\n");
    }
    EXPECT_EQ(fake.calls, 0);

    // Standard output redirected onto an input is refused the same way.
    const int fd = ::open(input.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    std::ostringstream out, err;
    // The descriptor tells RunCommand which file its standard output really is; the string stream
    // in "out" cannot show that.
    EXPECT_EQ(RunCommand(kExport, {input}, in, out, err, fd), kExitUsage);
    EXPECT_EQ(err.str(), "kestrova: standard output: is one of the inputs\n");
    ::close(fd);
    EXPECT_EQ(Contents(input), record);
    EXPECT_EQ(fake.calls, 0);
}

} // namespace
} // namespace kestrova::cli
