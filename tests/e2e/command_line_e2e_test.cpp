// The command line of the real program: help, version and mistakes without a terminal
// (they never take the screen), and a results file named there, under tmux.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using kestrova::e2e::KestrovaBinary;
using kestrova::e2e::runCommand;
using kestrova::e2e::TmuxSession;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// Runs the program with args through sh, keeping only one of its streams.
kestrova::e2e::CommandResult RunKeeping(const std::string& stream, std::vector<std::string> args) {
    // The order of the redirections counts. In "2>&1 >/dev/null" standard error first goes where
    // standard output was, and then standard output is dropped; the other way round both would be
    // lost. Any stream name other than "stdout" keeps standard error.
    const std::string drop = stream == "stdout" ? "2>/dev/null" : "2>&1 >/dev/null";
    // After -c, sh takes the next word as $0 and the rest as "$@", so args reach the program
    // unsplit, even an empty one or one with blanks. With exec the shell is replaced, and the
    // status is the program's own.
    std::vector<std::string> argv{"sh", "-c", "exec \"$0\" \"$@\" " + drop + " </dev/null",
                                  KestrovaBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    return runCommand(argv);
}

// Counts newlines, so a last line without one is not counted: "a\nb" gives 1.
std::size_t CountLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// These run with no terminal at all: ncurses could not start, so a success proves the
// screen was never taken.
TEST(CommandLineE2E, HelpAndVersionPrintToStandardOutputAndExitZero) {
    for (const std::string option : {"-h", "--help"}) {
        const auto out = RunKeeping("stdout", {option});
        EXPECT_EQ(out.status, 0) << option;
        // rfind with position 0 can match at the very start alone, so this is a test for a prefix.
        EXPECT_EQ(out.output.rfind("Usage: kestrova [FILE.KV4]\n", 0), 0u) << out.output;
        EXPECT_NE(out.output.find("-V, --version"), std::string::npos) << out.output;
        EXPECT_EQ(out.output.find("KESTROVA v4.0"), std::string::npos) << "no banner: no screen";
        // The other stream needs a run of its own, as RunKeeping drops one of the two each time.
        EXPECT_EQ(RunKeeping("stderr", {option}).output, "") << option;
    }
    for (const std::string option : {"-V", "--version"}) {
        const auto out = RunKeeping("stdout", {option});
        EXPECT_EQ(out.status, 0) << option;
        EXPECT_EQ(out.output, "kestrova 4.1.0\n");
        EXPECT_EQ(RunKeeping("stderr", {option}).output, "") << option;
    }
}

TEST(CommandLineE2E, MistakesPrintOneLineOfUsageToStandardErrorAndExitTwo) {
    // In turn: an unknown long option, an unknown short one, two files, two files after the end of
    // the options, an empty file name, and an unknown option behind a file name that would be
    // accepted.
    const std::vector<std::vector<std::string>> mistakes = {
        {"--bogus"},        {"-x"}, {"A.KV4", "B.KV4"}, {"--", "A.KV4", "B.KV4"}, {""},
        {"A.KV4", "--nope"}};
    for (const auto& args : mistakes) {
        // The brackets make an empty argument visible in a failure: {""} shows as [] and {"--",
        // "A.KV4", "B.KV4"} as [--][A.KV4][B.KV4].
        std::string shown;
        for (const auto& a : args)
            shown += "[" + a + "]";
        const auto err = RunKeeping("stderr", args);
        EXPECT_EQ(err.status, 2) << shown;
        // One newline in all: the message and the usage have to share a line, and that line has to
        // be ended.
        EXPECT_EQ(CountLines(err.output), 1u) << shown << ": " << err.output;
        EXPECT_EQ(err.output.rfind("kestrova: ", 0), 0u) << err.output;
        EXPECT_NE(err.output.find("usage: kestrova [-h] [-V] [FILE.KV4]"), std::string::npos)
            << err.output;
        EXPECT_EQ(RunKeeping("stdout", args).output, "") << shown;
    }
}

TEST(CommandLineE2E, HelpThatCannotBeWrittenFails) {
    // On Linux each write to /dev/full fails for want of space. Standard error is not redirected,
    // so the complaint still reaches the output that is checked, and the status is 1, not the 2 of
    // a mistyped command line.
    const auto full = runCommand({"sh", "-c", "exec \"$0\" --help >/dev/full", KestrovaBinary()});
    EXPECT_EQ(full.status, 1) << full.output;
    EXPECT_NE(full.output.find("cannot write"), std::string::npos) << full.output;
}

TEST(CommandLineE2E, WithoutATerminalTheProgramSaysSoAndExitsOne) {
    // Standard input and output are both taken away from any terminal, while standard error is
    // left for the message.
    const auto run =
        runCommand({"sh", "-c", "exec \"$0\" </dev/null >/dev/null", KestrovaBinary()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("kestrova: "), std::string::npos) << run.output;
    // A pipe gets no banner: it is for the person at the terminal.
    EXPECT_EQ(RunKeeping("stdout", {}).output, "");
}

// A results file written byte by byte as the layout gives it: a name, a date and the
// push-ups, everything else zero.
void WriteResultsFile(const fs::path& path) {
    // The braces set the whole record to zero, so a field not written below is an empty text or a
    // zero flag. 573 bytes is also the size the program gives a file it saves.
    std::array<unsigned char, 573> record{};
    // Writes a text as a length byte followed by its characters, with no end mark. text(132,
    // "Avery Stone") puts 11 at offset 132 and the letters at 133 to 143. Nothing checks the
    // length here: a value must fit before the next field and inside the record.
    const auto text = [&](std::size_t offset, std::string_view value) {
        record[offset] = static_cast<unsigned char>(value.size());
        std::copy(value.begin(), value.end(), record.begin() + static_cast<long>(offset) + 1);
    };
    text(132, "Avery Stone"); // UserName
    text(161, "01-02-2025");  // DateText
    text(208, "31");          // PushUpText
    record[424] = 1;          // UserInfoComplete
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the function returns. Binary mode keeps the bytes as they are.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), static_cast<long>(record.size()));
}

// Runs a shell line in dir with the program as $0.
kestrova::e2e::CommandResult Shell(const fs::path& dir, const std::string& line) {
    // The folder goes in as $1, not as part of the shell text, so blanks in its path do no harm.
    // The line itself is shell text and may hold pipes and redirections. It runs after the cd, so
    // its relative names are looked up in dir, and so would be a relative path to the program.
    return runCommand({"sh", "-c", "cd \"$1\" && " + line, KestrovaBinary(), dir.string()});
}

// The whole file byte for byte, blanks and zeros included; a file that cannot be opened gives an
// empty string.
std::string Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Gives each test a folder with one valid results file and a copy of its bytes, so that a test can
// show the commands left their input alone.
class CommandConventionsE2E : public kestrova::e2e::ProgramSession {
protected:
    // These tests go through Shell and need no tmux session.
    CommandConventionsE2E() : ProgramSession(Terminal::NotNeeded) {}
    void SetUp() override {
        // The base class goes first, because everything below is written under dir().
        ProgramSession::SetUp();
        fs::create_directories(dir() / "folder");
        WriteResultsFile(dir() / "folder" / "v.KV4");
        // Read back from the disk, so later comparisons are between two readings of the same file.
        original_ = Contents(dir() / "folder" / "v.KV4");
    }
    std::string original_;
};

TEST_F(CommandConventionsE2E, OptionsInEveryFormStandardStreamsAndDevices) {
    // The lines mix long, short, joined and shortened options. --subj with other capitals and a
    // double blank still has to find Avery Stone. Where echo follows &&, "done" at the very start
    // means that the program succeeded and put nothing before it. In the line piped to cat the
    // status is that of cat, so there the text is the real check.
    const struct {
        std::string line;
        std::string startsWith; // what standard output begins with
    } cases[] = {
        {"\"$0\" history --format=CSV -o - folder", "subject,file,"},
        {"\"$0\" history -fjson --output /dev/stdout folder | cat", "{\"subjects\":["},
        {"echo folder/v.KV4 | \"$0\" history -f csv --files-from -", "subject,file,"},
        {"\"$0\" history --subj 'AVERY  stone' folder", "Avery Stone: 1 session"},
        {"\"$0\" history -o /dev/null folder && echo done", "done"},
        {"\"$0\" export --output=/dev/null folder && echo done", "done"},
        {"\"$0\" export -f JSON folder/v.KV4", "["},
        {"\"$0\" help history", "Usage: kestrova history "},
    };
    for (const auto& c : cases) {
        // The redirection belongs to the last command of the line.
        const auto run = Shell(dir(), c.line + " 2>/dev/null");
        EXPECT_EQ(run.status, 0) << c.line << "\n" << run.output;
        EXPECT_TRUE(run.output.starts_with(c.startsWith)) << c.line << "\n" << run.output;
    }
    // Both ways of asking for help have to give the same text, whatever it says.
    EXPECT_EQ(Shell(dir(), "\"$0\" help history").output,
              Shell(dir(), "\"$0\" history --help").output);
    const auto mistyped = Shell(dir(), "\"$0\" expor folder/v.KV4");
    EXPECT_EQ(mistyped.status, 2);
    EXPECT_EQ(mistyped.output, "kestrova: 'expor' is not a command; did you mean 'export'?\n");
    // Checked once after all the runs: none of them may have changed the file they read.
    EXPECT_EQ(Contents(dir() / "folder" / "v.KV4"), original_);
}

TEST_F(CommandConventionsE2E, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
    // The link has another name and extension than the file it leads to, so comparing names would
    // not show that they are the same file.
    fs::create_symlink(dir() / "folder" / "v.KV4", dir() / "link.csv");
    // The second text is what the message has to call the output: the name as it was typed, or
    // "standard output" when the shell opened the file. That case uses >> because > would empty
    // the input before the program started.
    const std::pair<std::string, std::string> cases[] = {
        {"export -o folder/v.KV4 folder/v.KV4", "folder/v.KV4"},
        {"export -f json --output=folder/v.KV4 folder", "folder/v.KV4"},
        {"export --raw -o link.csv folder", "link.csv"},
        {"history -f csv -o folder/v.KV4 folder/v.KV4", "folder/v.KV4"},
        {"history -f pdf -o folder/v.KV4 folder", "folder/v.KV4"},
        {"history -o link.csv folder", "link.csv"},
        {"history -f json folder >> folder/v.KV4", "standard output"},
    };
    for (const auto& [args, output] : cases) {
        // Standard error is joined to the captured output before the program's own redirections
        // apply. With ">> folder/v.KV4" just standard output moves to the file, and the message
        // can still be read here.
        const auto run = Shell(dir(), "exec 2>&1; \"$0\" " + args);
        EXPECT_EQ(run.status, 2) << args << "\n" << run.output;
        EXPECT_EQ(run.output, "kestrova: " + output + ": is one of the inputs\n") << args;
        // Compared inside the loop, so that a failure names the command that changed the file.
        EXPECT_EQ(Contents(dir() / "folder" / "v.KV4"), original_) << args;
    }
}

class CommandLineScreenE2E : public kestrova::e2e::ProgramSession {
protected:
    // The program with a file to retrieve, up to its Hello box.
    std::unique_ptr<TmuxSession> Start(const std::string& file) {
        // A helper that returns a value cannot use ASSERT, which returns without one. After a
        // failed wait the session is still handed back, and the caller's next ASSERT ends the
        // test.
        auto session = Launch({KestrovaBinary(), file});
        EXPECT_TRUE(session->waitFor("Dos Version")) << session->screen();
        return session;
    }
};

TEST_F(CommandLineScreenE2E, AFileNamedThereIsRetrievedAfterTheHelloBox) {
    WriteResultsFile(dir() / "AVERY.KV4");
    auto s = Start("AVERY.KV4");
    // Enter closes the Hello box; the wait for the status line shows that the menus are ready
    // before Alt-V is sent.
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Alt-X Quit")) << s->screen();
    s->sendKey("M-v");
    // No height or circumferences in the file: View says what it cannot compute first.
    ASSERT_TRUE(s->waitFor("BMI not calculated")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Waist Hip Ratio not calculated")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Fitness Test Results from")) << s->screen();
    EXPECT_TRUE(s->waitFor("Avery Stone")) << s->screen();
    EXPECT_TRUE(s->waitFor("01-02-2025")) << s->screen();
    // Escape on the first page leads to the second, and the next one closes the view. Waiting for
    // the page to go keeps Alt-X from arriving while the view is still open.
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitFor("Page 2")) << s->screen();
    s->sendKey("Escape");
    ASSERT_TRUE(s->waitForGone("Page 2")) << s->screen();
    s->sendKey("M-x"); // retrieved: nothing to lose, no question
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
}

TEST_F(CommandLineScreenE2E, AFileThatDoesNotLoadGivesRetrievesMessageAndANewUser) {
    // 100 bytes, far short of the 573 of a results file, so it exists but cannot be one.
    std::ofstream(dir() / "SHORT.KV4", std::ios::binary) << std::string(100, 'x');
    const std::pair<const char*, const char*> cases[] = {
        {"MISSING.KV4", "File not found"},
        {"SHORT.KV4", "Incompatible file"},
    };
    for (const auto& [file, message] : cases) {
        auto s = Start(file);
        // Looked at once without waiting, while the Hello box is still up: the message has to come
        // after Enter, not along with the box.
        EXPECT_FALSE(s->screen().find(message) != std::string::npos) << "not before the Hello box";
        s->sendKey("Enter");
        ASSERT_TRUE(s->waitFor(message)) << file << "\n" << s->screen();
        EXPECT_TRUE(s->waitFor("ERROR")) << s->screen();
        s->sendKey("Enter");
        ASSERT_TRUE(s->waitForGone(message)) << s->screen();
        s->sendKey("M-u"); // a New User: the name field holds its default
        ASSERT_TRUE(s->waitFor("Your Name")) << s->screen();
        EXPECT_TRUE(s->waitFor("New User")) << s->screen();
        s->sendKey("Escape");
        ASSERT_TRUE(s->waitForGone("Your Name")) << s->screen();
        // Opening the user dialog and leaving it with Escape is enough to bring the question,
        // unlike the retrieved file above, which is left without one. Enter accepts the loss.
        s->sendKey("M-x");
        ASSERT_TRUE(s->waitFor("Current results will be lost.")) << s->screen();
        s->sendKey("Enter");
        ASSERT_TRUE(s->waitForExit()) << s->screen();
        EXPECT_EQ(s->exitCode(), 0);
    }
}

} // namespace
