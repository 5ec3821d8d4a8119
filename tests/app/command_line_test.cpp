// The command line: options, the results file, mistakes and the subcommand dispatch,
// with a fake subcommand in place of the real tools.
#include "app/cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace kestrova::cli {
namespace {

// A subcommand that records what it was given and answers with a chosen code.
struct FakeTool {
    // Replaced by each run, so after two runs it holds the arguments of the second.
    std::vector<std::string> args;
    // Counted so that a test can show that parsing, help or a usage mistake ran no tool.
    int calls = 0;
    // The returned function keeps a pointer to this FakeTool, so the tool must stay in place and
    // outlive the Subcommand. Two subcommands made from one tool share its args and its count.
    Subcommand Make(std::string name, int code) {
        return {std::move(name), "[--flag] FILE...", "a fake tool for tests",
                [this, code](const std::vector<std::string>& given, std::ostream& out,
                             std::ostream& err) {
                    ++calls;
                    args = given;
                    // The two streams get different texts, so a mix-up of out and err would show
                    // in the comparison.
                    out << "fake out\n";
                    err << "fake err\n";
                    return code;
                }};
    }
};

// One row of the parsing table: the arguments, and the action, file and message they must lead to.
// An empty error means that no message at all is expected.
struct Case {
    std::vector<std::string> args;
    Action action;
    std::string file;
    std::string error; // part of the message
};

// Arguments are judged from left to right, and the first help, version or mistake settles the
// matter: --version before --bogus shows the version, while --bogus before --version is a usage
// error.
TEST(ParseCommandLine, OptionsFilesAndMistakes) {
    // The file expected with help is empty even where a name came before it, as in ANN.KV4 --help.
    // Options match whole and by case, so -hV is not -h plus -V, and --HELP is unknown.
    const Case cases[] = {
        {{}, Action::RunProgram, "", ""},
        {{"ANN.KV4"}, Action::RunProgram, "ANN.KV4", ""},
        {{"-h"}, Action::ShowHelp, "", ""},
        {{"--help"}, Action::ShowHelp, "", ""},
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
        // A subcommand's name counts only first.
        {{"ANN.KV4", "tool"}, Action::UsageError, "", "not also tool"},
        {{"--", "tool"}, Action::RunProgram, "tool", ""},
        {{"TOOL"}, Action::RunProgram, "TOOL", ""},
    };
    FakeTool fake;
    // The name tool is registered so that the last rows mean something: after a file, after -- or
    // in capitals it is read as a file name and never picks the subcommand.
    const std::vector<Subcommand> subcommands{fake.Make("tool", 0)};
    for (const Case& c : cases) {
        // The brackets make an empty argument visible: {""} is shown as [] and no arguments at all
        // as nothing.
        std::string shown;
        for (const std::string& a : c.args)
            shown += "[" + a + "]";
        const CommandLine line = ParseCommandLine(c.args, subcommands);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.file, c.file) << shown;
        // An empty expectation needs its own exact comparison, because find("") succeeds in any
        // string and would let an unwanted message pass.
        if (c.error.empty())
            EXPECT_EQ(line.error, "") << shown;
        else
            EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << ": " << line.error;
        EXPECT_EQ(line.subcommand, nullptr) << shown;
    }
    EXPECT_EQ(fake.calls, 0) << "parsing runs nothing";
}

TEST(ParseCommandLine, FirstArgumentChoosesTheSubcommandAndKeepsTheRestAsGiven) {
    // Two tools are registered and the second is asked for, so a parser that took the first entry
    // regardless would fail.
    FakeTool first, second;
    const std::vector<Subcommand> subcommands{first.Make("export", 0), second.Make("history", 0)};
    const CommandLine line =
        ParseCommandLine({"history", "--format", "csv", "--help", "", "A.KV4", "--"}, subcommands);
    // Asserted rather than expected, since the checks below mean nothing if no subcommand was
    // chosen.
    ASSERT_EQ(line.action, Action::RunSubcommand);
    // The result points into the caller's vector instead of holding a copy, so the vector must
    // outlive the CommandLine and must not grow in between.
    ASSERT_EQ(line.subcommand, &subcommands[1]);
    EXPECT_EQ(line.subcommandArgs,
              (std::vector<std::string>{"--format", "csv", "--help", "", "A.KV4", "--"}))
        << "its own options, even --help, go to the subcommand";

    // A subcommand name with nothing after it is no mistake here: the tool is chosen and gets an
    // empty list, to judge for itself.
    const CommandLine bare = ParseCommandLine({"export"}, subcommands);
    ASSERT_EQ(bare.action, Action::RunSubcommand);
    EXPECT_EQ(bare.subcommand, &subcommands[0]);
    EXPECT_TRUE(bare.subcommandArgs.empty());
}

TEST(RunWithoutScreen, HandsTheArgumentsAndStreamsToTheSubcommandAndReturnsItsCode) {
    // The codes cover success, failure and a number with no special place in this test, so a code
    // that was mapped or reduced to zero and one would be noticed.
    for (const int code : {0, 1, 2, 7}) {
        // Tool and streams are new for each code, so the count of one and the exact texts hold in
        // every round.
        FakeTool fake;
        const std::vector<Subcommand> subcommands{fake.Make("export", code)};
        std::ostringstream out, err;
        const CommandLine line = ParseCommandLine({"export", "A.KV4", "B.KV4"}, subcommands);
        EXPECT_EQ(RunWithoutScreen(line, subcommands, out, err), code);
        EXPECT_EQ(fake.calls, 1);
        EXPECT_EQ(fake.args, (std::vector<std::string>{"A.KV4", "B.KV4"}));
        EXPECT_EQ(out.str(), "fake out\n");
        EXPECT_EQ(err.str(), "fake err\n");
    }
}

TEST(RunWithoutScreen, HelpAndVersionGoToStandardOutputMistakesToOneLineOfStandardError) {
    FakeTool fake;
    // Both subcommands come from the same tool, so the single count at the end covers a run of
    // either.
    const std::vector<Subcommand> subcommands{fake.Make("export", 0), fake.Make("history", 0)};
    {
        std::ostringstream out, err;
        EXPECT_EQ(RunWithoutScreen(ParseCommandLine({"-h"}, subcommands), subcommands, out, err),
                  kExitOk);
        EXPECT_EQ(err.str(), "");
        const std::string help = out.str();
        // rfind with position 0 can match at the start alone, so a result of 0 means that the help
        // begins with this line.
        EXPECT_EQ(help.rfind("Usage: kestrova [FILE.KV4]\n", 0), 0u) << help;
        EXPECT_NE(help.find("kestrova export [--flag] FILE...\n"), std::string::npos) << help;
        EXPECT_NE(help.find("kestrova history [--flag] FILE...\n"), std::string::npos) << help;
        // The descriptions line up in a column: export has six letters and history seven, so
        // export is followed by three spaces where history needs two.
        EXPECT_NE(help.find("  export   a fake tool for tests\n"), std::string::npos) << help;
        EXPECT_NE(help.find("-V, --version"), std::string::npos) << help;
        EXPECT_NE(help.find("KESTROVA_PRINTER"), std::string::npos) << help;
        // Steps from newline to newline; next - at is the length of a line without its newline,
        // and exactly 80 is still allowed.
        for (std::size_t at = 0, next; (next = help.find('\n', at)) != std::string::npos;
             at = next + 1)
            EXPECT_LE(next - at, 80u)
                << "a line wider than a terminal: " << help.substr(at, next - at);
    }
    {
        std::ostringstream out, err;
        EXPECT_EQ(
            RunWithoutScreen(ParseCommandLine({"--version"}, subcommands), subcommands, out, err),
            kExitOk);
        // VersionText has no newline of its own; it is added when the text is printed.
        EXPECT_EQ(out.str(), VersionText() + "\n");
        EXPECT_EQ(VersionText().rfind("kestrova ", 0), 0u);
        EXPECT_EQ(err.str(), "");
    }
    {
        std::ostringstream out, err;
        EXPECT_EQ(
            RunWithoutScreen(ParseCommandLine({"--bogus"}, subcommands), subcommands, out, err),
            kExitUsage);
        EXPECT_EQ(out.str(), "");
        // Compared whole, so the message must stay on one line with one newline at its end. The
        // subcommand names are joined with | in the order they were registered.
        EXPECT_EQ(err.str(), "kestrova: unknown option --bogus; usage: kestrova [-h] [-V] "
                             "[FILE.KV4] | kestrova export|history ARGS...\n");
    }
    EXPECT_EQ(fake.calls, 0);
}

TEST(HelpText, ALongSynopsisWrapsBetweenItsGroupsWithinEightyColumns) {
    // The first line takes 24 columns up to the synopsis, then 29, a space and 15, which makes 69.
    // Adding [--subject NAME] would make 86, so the break comes before it.
    const std::string synopsis =
        "[--format table|csv|json|pdf] [--output FILE] [--subject NAME] [DIR | FILE.KV4...]";
    // The function to run is left empty, since this test makes text and runs nothing.
    const std::vector<Subcommand> subcommands{{"history", synopsis, "sessions", {}}};
    const std::string help = HelpText(subcommands);
    // The second line is indented to the column where the synopsis began, and [DIR | FILE.KV4...]
    // stays whole although it has spaces inside.
    EXPECT_NE(help.find("       kestrova history [--format table|csv|json|pdf] [--output FILE]\n"
                        "                        [--subject NAME] [DIR | FILE.KV4...]\n"),
              std::string::npos)
        << help;
    for (std::size_t at = 0, next; (next = help.find('\n', at)) != std::string::npos; at = next + 1)
        EXPECT_LE(next - at, 80u) << help.substr(at, next - at);
}

TEST(RunWithoutScreen, TheProgramItselfIsLeftToTheScreen) {
    std::ostringstream out, err;
    // No value, as distinct from code 0, tells the caller that nothing was handled here and the
    // screen program has to start.
    EXPECT_EQ(RunWithoutScreen(ParseCommandLine({"ANN.KV4"}, {}), {}, out, err), std::nullopt);
    EXPECT_EQ(out.str() + err.str(), "");
}

// A stream whose every write fails, as standard output on a full disk.
class FailingBuffer : public std::streambuf {
protected:
    // The buffer never sets up a put area, so each character written comes here, and the returned
    // eof makes the ostream go bad.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(RunWithoutScreen, HelpThatCannotBeWrittenIsAFailure) {
    // Declared before the stream that uses it, so that it is destroyed after it.
    FailingBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    // The help itself is lost, so the exit code and the message on the other stream are the two
    // signs of the failure.
    EXPECT_EQ(RunWithoutScreen(ParseCommandLine({"--help"}, {}), {}, out, err), kExitFailure);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

} // namespace
} // namespace kestrova::cli
