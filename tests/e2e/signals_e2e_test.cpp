// Signals against the real program in tmux: each terminating signal ends it with the
// terminal as the shell had it and the unsaved results in a recovery file named on
// standard error; a crash gives the terminal back; the next start announces the file;
// Ctrl-Z and fg; a save over the file-size limit; Alt-X on the small-terminal notice; a
// printer command's complaint and a FIFO as the printer.
#include "core/subject_data.h"
#include "files/recovery_file.h"
#include "files/save_retrieve.h"
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using kestrova::e2e::KestrovaBinary;
using kestrova::e2e::TmuxSession;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

// The program between two snapshots of the terminal's modes; the wrapper's exit status
// is the program's.
const std::string kWrapper = "stty -g > before.stty; \"$0\"; rc=$?; stty -g > after.stty; exit $rc";

// A file that cannot be opened gives an empty string. The stream is copied to its end without
// asking for a size, which also suits files under /proc, where the reported size is 0.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The process whose parent is parent (the program under the wrapper shell).
pid_t ChildOf(pid_t parent) {
    // Polls for up to 3 seconds and gives 0 when no child appears. The first pid listed is taken,
    // and the wrapper also runs stty as a child, so call this once the program is on the screen.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream children(ReadFile("/proc/" + std::to_string(parent) + "/task/" +
                                             std::to_string(parent) + "/children"));
        pid_t child = 0;
        if (children >> child) return child;
        std::this_thread::sleep_for(20ms);
    }
    return 0;
}

class SignalsE2E : public kestrova::e2e::ProgramSession {
protected:
    void SetUp() override {
        ProgramSession::SetUp();
        // The base class may have skipped the test, and then nothing more is set up. The home lies
        // inside the test's directory, so a recovery file that goes there stays within reach of
        // the test.
        if (!IsSkipped()) fs::create_directories(dir() / "home");
    }

    // The program under the wrapper, with a home of its own.
    std::unique_ptr<TmuxSession> Start(kestrova::e2e::Environment env = {},
                                       const std::string& wrapper = kWrapper) {
        // HOME is added last, to whatever variables the test passed.
        env.emplace_back("HOME", (dir() / "home").string());
        // The argument after the script becomes its $0, which the wrapper runs as the program. The
        // session's pid is therefore the shell's, and a test that signals the program has to go
        // through ChildOf.
        return ProgramSession::Start(std::move(env), {"sh", "-c", wrapper, KestrovaBinary()});
    }
    // A name alone is enough to give the program unsaved results, which is what makes it write a
    // recovery file or ask before it quits. A failed ASSERT here returns from this helper alone;
    // the calling test goes on.
    void EnterName(TmuxSession& s, std::string_view name) {
        s.sendKey("M-u");
        ASSERT_TRUE(s.waitFor("Your Name")) << s.screen();
        s.sendKey("Tab");
        s.sendText(name);
        s.sendKey("M-o");
        ASSERT_TRUE(s.waitForGone("Your Name")) << s.screen();
    }
    // Call this after the program has ended, since the wrapper writes after.stty only then. It
    // checks two things: what tmux knows of the pane (normal screen, mouse reporting off, cursor
    // shown) and the line settings that stty printed.
    void ExpectTerminalAsBefore(TmuxSession& s) {
        // tmux handles the program's last output in its own time, so the flags are polled.
        EXPECT_TRUE(s.waitUntil([&](const std::string&) {
            return s.format(
                       "#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag} #{cursor_flag}") ==
                   "0 0 0 1";
        })) << s.format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag} #{cursor_flag}");
        const std::string before = ReadFile(dir() / "before.stty");
        // Without this check two files that are empty or not there would compare equal and the
        // test would pass for nothing.
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(ReadFile(dir() / "after.stty"), before)
            << "the terminal's modes are the shell's again";
    }
    // Looks at one directory level and does not descend, so the test's directory and the home
    // inside it can be counted apart. The order of the result is unspecified.
    std::vector<fs::path> RecoveryFiles(const fs::path& where) const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(where))
            if (kestrova::IsRecoveryFileName(entry.path().filename().string()))
                files.push_back(entry.path());
        return files;
    }
};

TEST_F(SignalsE2E, EachTerminatingSignalRestoresTheTerminalAndWritesTheRecoveryFile) {
    for (const int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE}) {
        SCOPED_TRACE(sigabbrev_np(sig));
        // The files of the round before would spoil the count of one below, and the next start
        // would announce them in a box.
        for (const fs::path& old : RecoveryFiles(dir()))
            fs::remove(old);
        auto s = Start();
        EnterName(*s, "Jane Doe");
        s->sendKey("M-u"); // a dialog open when the signal comes
        ASSERT_TRUE(s->waitFor("Your Name")) << s->screen();
        // The signal must reach the program and not the wrapper, which has to live on to write
        // after.stty and pass on the status.
        const pid_t program = ChildOf(s->pid());
        // kill with a pid of 0 would signal the test's own process group, so that value is ruled
        // out first.
        ASSERT_GT(program, 0);
        ASSERT_EQ(::kill(program, sig), 0);
        ASSERT_TRUE(s->waitForExit()) << s->screen();
        // A shell reports a child ended by a signal as 128 plus its number, and the wrapper exits
        // with that: 129 for SIGHUP (1), 143 for SIGTERM (15).
        EXPECT_EQ(s->exitCode(), 128 + sig);
        ExpectTerminalAsBefore(*s);

        const auto files = RecoveryFiles(dir());
        ASSERT_EQ(files.size(), 1u);
        // One results record is 573 bytes, so the file holds exactly one.
        EXPECT_EQ(fs::file_size(files[0]), 573u);
        kestrova::TSubjectData loaded;
        // An empty string means success. Reading through the program's own retrieve code shows
        // that the file is one the user can load, not just one of the right size.
        ASSERT_EQ(kestrova::RetrieveResultsFile(files[0].string(), loaded), "");
        EXPECT_EQ(loaded.UserName, "Jane Doe");
        std::string said = s->output();
        std::erase(said, '\n'); // the pane wraps the long line
        EXPECT_NE(said.find("unsaved results written to " + files[0].string()), std::string::npos)
            << said;
        EXPECT_NE(said.find("KESTROVA v4.0"), std::string::npos) << said;
    }
}

TEST_F(SignalsE2E, NothingUnsavedLeavesNoRecoveryFile) {
    auto s = Start();
    const pid_t program = ChildOf(s->pid());
    ASSERT_GT(program, 0);
    // The program is up but no subject was entered, so there is nothing to keep: the exit status
    // and the terminal are as in the test above, without the file.
    ASSERT_EQ(::kill(program, SIGHUP), 0);
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 128 + SIGHUP);
    ExpectTerminalAsBefore(*s);
    EXPECT_TRUE(RecoveryFiles(dir()).empty());
}

// A crash signal sent with kill is no fault: the program ends as for SIGTERM.
TEST_F(SignalsE2E, ACrashSignalFromKillGivesTheTerminalBackAndKeepsTheResults) {
    // A real fault raises these from inside the program; here they come from another process, so
    // its data is intact and can be written. The expected status follows the same sum, for example
    // 139 for SIGSEGV (11).
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL}) {
        SCOPED_TRACE(sigabbrev_np(sig));
        for (const fs::path& old : RecoveryFiles(dir()))
            fs::remove(old);
        auto s = Start();
        EnterName(*s, "Crash Test");
        const pid_t program = ChildOf(s->pid());
        ASSERT_GT(program, 0);
        ASSERT_EQ(::kill(program, sig), 0);
        ASSERT_TRUE(s->waitForExit()) << s->screen();
        EXPECT_EQ(s->exitCode(), 128 + sig);
        ExpectTerminalAsBefore(*s);
        const auto files = RecoveryFiles(dir());
        ASSERT_EQ(files.size(), 1u);
        kestrova::TSubjectData loaded;
        ASSERT_EQ(kestrova::RetrieveResultsFile(files[0].string(), loaded), "");
        EXPECT_EQ(loaded.UserName, "Crash Test");
    }
}

// Instances in one directory killed in the same second: each writes a file of its own and
// names that one.
TEST_F(SignalsE2E, InstancesKilledTogetherEachKeepTheirOwnRecoveryFile) {
    for (const int count : {2, 10}) {
        SCOPED_TRACE(count);
        for (const fs::path& old : RecoveryFiles(dir()))
            fs::remove(old);
        // The three lists run in step: entry i of the sessions belongs to the program that was
        // given the name "Subject i". Holding the sessions here keeps them all open until the
        // round ends.
        std::vector<std::unique_ptr<TmuxSession>> sessions;
        std::vector<pid_t> programs;
        for (int i = 0; i < count; ++i) {
            sessions.push_back(Start());
            EnterName(*sessions.back(), "Subject " + std::to_string(i));
            programs.push_back(ChildOf(sessions.back()->pid()));
            ASSERT_GT(programs.back(), 0);
        }
        // A loop of its own, with all programs already up and no waiting between the signals, so
        // that they choose their file names as close together as possible.
        for (const pid_t program : programs)
            ASSERT_EQ(::kill(program, SIGTERM), 0);
        std::set<std::string> named;
        for (int i = 0; i < count; ++i) {
            TmuxSession& s = *sessions[static_cast<std::size_t>(i)];
            ASSERT_TRUE(s.waitForExit()) << s.screen();
            EXPECT_EQ(s.exitCode(), 128 + SIGTERM);
            std::string said = s.output();
            // The pane breaks a long path over several rows; with the newlines gone it is one
            // piece again, but the text after it follows directly.
            std::erase(said, '\n');
            const std::string written = "unsaved results written to ";
            const auto at = said.find(written);
            ASSERT_NE(at, std::string::npos) << said;
            const std::string rest = said.substr(at + written.size());
            // Cuts the path out of that text, up to and including the extension. With
            // "/t/RECOVER-1.KV4" and more behind it, ".KV4" is found at 12 and the first 16
            // characters are kept.
            const std::string path = rest.substr(0, rest.find(".KV4") + 4);
            // insert reports false for a path already in the set, which means that two programs
            // named the same file.
            EXPECT_TRUE(named.insert(path).second) << "named twice: " << path;
            kestrova::TSubjectData loaded;
            // Loading the file that this very session named ties the message to the contents: the
            // right subject must be in it, not merely some subject.
            ASSERT_EQ(kestrova::RetrieveResultsFile(path, loaded), "") << path;
            EXPECT_EQ(loaded.UserName, "Subject " + std::to_string(i)) << path;
        }
        // The directory must hold as many files as there were programs, so none was overwritten
        // and no extra one was left.
        EXPECT_EQ(RecoveryFiles(dir()).size(), static_cast<std::size_t>(count));
    }
}

TEST_F(SignalsE2E, TheNextStartSaysWhoseResultsTheRecoveryFileHolds) {
    {
        // The inner scope closes the first session before the program is launched again in the
        // same directory.
        auto s = Start();
        EnterName(*s, "Ann Lee");
        ASSERT_EQ(::kill(ChildOf(s->pid()), SIGTERM), 0);
        ASSERT_TRUE(s->waitForExit()) << s->screen();
    }
    const auto files = RecoveryFiles(dir());
    ASSERT_EQ(files.size(), 1u);
    // Launched without the wrapper, and with the Hello box still up, because the order of the two
    // boxes is part of the test.
    const auto session = Launch({KestrovaBinary()});
    TmuxSession& s = *session;
    ASSERT_TRUE(s.waitFor("Welcome to KESTROVA v4.0")) << s.screen();
    EXPECT_EQ(s.screen().find("RECOVER-"), std::string::npos) << "after the Hello box";
    s.sendKey("Enter");
    // The box wraps the notice at its blanks.
    ASSERT_TRUE(s.waitFor(files[0].filename().string() + " holds")) << s.screen();
    EXPECT_TRUE(s.waitFor("the unsaved results of Ann Lee. F3")) << s.screen();
    EXPECT_TRUE(s.waitFor("retrieves them."));
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone("the unsaved results")) << s.screen();
    s.sendKey("F3");
    // The frame character after the words ties the match to the title of the dialog, not to the
    // same words elsewhere on the screen.
    ASSERT_TRUE(s.waitFor("Retrieve Results ═")) << s.screen();
    // The bare file name is enough, as the program works in the directory that holds the file.
    s.sendText(files[0].filename().string());
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone("Retrieve Results ═")) << s.screen();
    // The user information shows that the results were really loaded and not just that the dialog
    // closed.
    s.sendKey("M-u");
    ASSERT_TRUE(s.waitFor("Ann Lee")) << s.screen();
    s.sendKeys({"Escape", "M-x"});
    // Retrieved results count as unsaved too, so the question comes although nothing was changed.
    ASSERT_TRUE(s.waitFor("Current results will be lost.")) << s.screen();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
}

TEST_F(SignalsE2E, CtrlZSuspendsWithTheTerminalRestoredAndFgRedraws) {
    // Suspending needs a shell with job control, hence an interactive bash in place of the
    // wrapper. The options keep the startup files of the machine from changing the prompt.
    const auto session = Launch({"bash", "--norc", "--noprofile", "-i"});
    TmuxSession& s = *session;
    // Bash's own prompt ends in $ for a user and in # for root.
    ASSERT_TRUE(s.waitUntil([](const std::string& screen) {
        return screen.find('$') != std::string::npos || screen.find('#') != std::string::npos;
    })) << s.screen();
    s.sendText("PS1='prompt> '; " + KestrovaBinary() + "\n");
    ASSERT_TRUE(s.waitFor("Welcome to KESTROVA v4.0")) << s.screen();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("Alt-X Quit")) << s.screen();
    s.sendKey("M-u");
    ASSERT_TRUE(s.waitFor("Your Name")) << s.screen();
    // Sent with a dialog open, so that the redraw after fg has to bring back more than the
    // desktop.
    s.sendKey("C-z");
    ASSERT_TRUE(s.waitFor("Stopped")) << s.screen();
    EXPECT_TRUE(s.waitUntil([&](const std::string&) {
        return s.format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag} #{cursor_flag}") ==
               "0 0 0 1";
    }));
    s.sendText("fg\n");
    ASSERT_TRUE(s.waitFor("Your Name")) << s.screen();
    EXPECT_TRUE(s.waitFor("Kestrova  Results"));
    // The program must switch the alternate screen and the mouse on again itself after fg, since
    // it gave both up when it stopped.
    EXPECT_EQ(s.format("#{alternate_on} #{mouse_button_flag} #{mouse_sgr_flag}"), "1 1 1");
    // Still working: the dialog closes and the program leaves.
    s.sendKeys({"Escape"});
    ASSERT_TRUE(s.waitForGone("Your Name")) << s.screen();
    s.sendKey("M-x");
    // Nothing was typed, yet the question comes once the dialog has been opened and closed with
    // Escape.
    ASSERT_TRUE(s.waitFor("Current results will be lost.")) << s.screen();
    s.sendKey("Enter");
    // The alternate screen hides the shell's text while the program runs, so seeing the prompt
    // means that the program has gone.
    ASSERT_TRUE(s.waitFor("prompt> ")) << s.screen();
}

TEST_F(SignalsE2E, ASaveOverTheFileSizeLimitIsADiskWriteErrorAndLeavesNoTemporaryFile) {
    // With a limit of 0 a file can be created but no byte written to it. Such a write raises
    // SIGXFSZ, which ends a process by default, so the error box also shows that the program lives
    // through it.
    auto s = Start({}, "ulimit -f 0; " + kWrapper);
    EnterName(*s, "Big");
    s->sendKey("F2");
    ASSERT_TRUE(s->waitFor("Save Results As")) << s->screen();
    s->sendText("LIMITED");
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Disk write error")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForGone("Disk write error")) << s->screen();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir()))
        if (entry.is_regular_file() && entry.path().extension() != ".stty")
            left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
    s->sendKey("M-x");
    // The failed save must leave the results marked as unsaved, so the question still comes.
    ASSERT_TRUE(s->waitFor("Current results will be lost.")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
}

TEST_F(SignalsE2E, AltXOnTheSmallTerminalNoticeLeavesWithTheRecoveryFile) {
    auto s = Start();
    EnterName(*s, "Tiny");
    s->resize(60, 20);
    ASSERT_TRUE(s->waitFor("needs a terminal of at least")) << s->screen();
    // The notice leaves no room for the question about lost results, so the program goes at once
    // and keeps them in the recovery file. It was not ended by a signal, hence status 0.
    s->sendKey("M-x");
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
    ExpectTerminalAsBefore(*s);
    const auto files = RecoveryFiles(dir());
    ASSERT_EQ(files.size(), 1u);
    kestrova::TSubjectData loaded;
    ASSERT_EQ(kestrova::RetrieveResultsFile(files[0].string(), loaded), "");
    EXPECT_EQ(loaded.UserName, "Tiny");
}

TEST_F(SignalsE2E, ARecoveryFileGoesHomeWhenTheDirectoryIsReadOnly) {
    // For root the permission bits do not hold, so the file would land in the first directory and
    // not in the home.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    auto s = Start();
    EnterName(*s, "Home");
    // Taken away only now, because the wrapper had to create before.stty here at the start. The
    // wrapper cannot create after.stty later either, which is why the terminal's modes are not
    // compared in this test.
    fs::permissions(dir(), fs::perms::owner_write, fs::perm_options::remove);
    ASSERT_EQ(::kill(ChildOf(s->pid()), SIGHUP), 0);
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    // Given back before the checks, so that a failing one does not leave a directory that cannot
    // be cleared.
    fs::permissions(dir(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(RecoveryFiles(dir()).empty());
    EXPECT_EQ(RecoveryFiles(dir() / "home").size(), 1u);
}

TEST_F(SignalsE2E, APrinterCommandsComplaintIsShownAndAFifoDoesNotBlock) {
    {
        // The command never reads the form: it complains on standard error and fails, and its own
        // words must appear in the box.
        auto s =
            Start({{"KESTROVA_PRINTER", "|echo 'lp: Error - no default destination' >&2; exit 1"}});
        s->sendKeys({"M-t", "Up", "Up"});
        ASSERT_TRUE(s->waitFor("Print a test taking form")) << s->screen();
        s->sendKey("Enter");
        ASSERT_TRUE(s->waitFor("Printer Error")) << s->screen();
        // The box wraps the message, so it is looked for in two pieces.
        EXPECT_TRUE(s->waitFor("lp: Error - no default")) << s->screen();
        EXPECT_TRUE(s->waitFor("destination"));
        s->sendKey("Enter");
        ASSERT_TRUE(s->waitForGone("Printer Error")) << s->screen();
        s->sendKey("M-x");
        ASSERT_TRUE(s->waitForExit()) << s->screen();
    }
    {
        // A slow spooler: the status line says so while it works.
        auto s = Start({{"KESTROVA_PRINTER", "|sleep 1; cat >/dev/null"}});
        s->sendKeys({"M-t", "Up", "Up"});
        ASSERT_TRUE(s->waitFor("Print a test taking form")) << s->screen();
        s->sendKey("Enter");
        // The command reads nothing during its first second, which gives the status line time to
        // be seen.
        ASSERT_TRUE(s->waitFor("Printing...")) << s->screen();
        ASSERT_TRUE(s->waitForGone("Printing...")) << s->screen();
        EXPECT_EQ(s->screen().find("Printer Error"), std::string::npos) << s->screen();
        s->sendKey("M-x");
        ASSERT_TRUE(s->waitForExit()) << s->screen();
    }
    const fs::path fifo = dir() / "printer.fifo";
    // Nobody reads from this FIFO. A plain open for writing would wait for a reader for ever, so
    // the error must come within the 3 seconds allowed below.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto s = Start({{"KESTROVA_PRINTER", fifo.string()}});
    s->sendKeys({"M-t", "Up", "Up"});
    ASSERT_TRUE(s->waitFor("Print a test taking form")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Printer Error", 3s)) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitForGone("Printer Error")) << s->screen();
    s->sendKey("M-x");
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    EXPECT_EQ(s->exitCode(), 0);
}

// A signal while the printer command still works: the program ends at once with the
// results kept, and the command is left to finish its job.
TEST_F(SignalsE2E, ASignalDuringAPrintEndsTheProgramAtOnceAndThePrintGoesOn) {
    // cat takes the whole form at once, and the sleep then keeps the command alive. The rename
    // comes last, so printed.txt exists only when the job is finished.
    auto s =
        Start({{"KESTROVA_PRINTER", "|cat > printing.txt; sleep 2; mv printing.txt printed.txt"}});
    EnterName(*s, "Print Test");
    s->sendKeys({"M-t", "Up", "Up"});
    ASSERT_TRUE(s->waitFor("Print a test taking form")) << s->screen();
    s->sendKey("Enter");
    ASSERT_TRUE(s->waitFor("Printing...")) << s->screen();
    const pid_t program = ChildOf(s->pid());
    ASSERT_GT(program, 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(program, SIGTERM), 0);
    ASSERT_TRUE(s->waitForExit()) << s->screen();
    const auto took = std::chrono::steady_clock::now() - start;
    // The command sleeps for 2 seconds, so an exit within 1 shows that the program did not wait
    // for it.
    EXPECT_LT(took, 1s);
    std::printf("signal to exit during a print: %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    EXPECT_EQ(s->exitCode(), 128 + SIGTERM);
    ExpectTerminalAsBefore(*s);
    EXPECT_EQ(RecoveryFiles(dir()).size(), 1u);
    EXPECT_FALSE(fs::exists(dir() / "printed.txt")) << "the print is still at work";
    const auto deadline = std::chrono::steady_clock::now() + 6s;
    // The 6 seconds leave ample room for the sleep. If the time runs out, the read below gives an
    // empty string and the expectation fails.
    while (!fs::exists(dir() / "printed.txt") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(50ms);
    EXPECT_NE(ReadFile(dir() / "printed.txt").find("Test taking form"), std::string::npos)
        << "the command finished its job after the program and its terminal were gone";
}

} // namespace
