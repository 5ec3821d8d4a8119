// Signals and the recovery file in the program on the headless terminal: what the event
// loop does with a recorded signal, the real handlers through the wake pipe, Ctrl-Z, the
// small-terminal Alt-X and the notice at start-up.
#include "app/signals.h"
#include "files/recovery_file.h"
#include "files/save_retrieve.h"
#include "support/env_guard.h"
#include "support/program_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace kestrova::uitest {
namespace {

namespace fs = std::filesystem;

// Runs the test inside its own directory, where recovery files land.
class SignalTest : public ProgramTest {
protected:
    // The old directory must be saved before the change, as TearDown returns to it. Recorded
    // signals belong to no fixture object, so they are cleared both here and in TearDown; one left
    // over would end the program of the next test.
    void SetUp() override {
        ProgramTest::SetUp();
        before_ = fs::current_path();
        fs::current_path(dir_);
        ClearRecordedSignals();
    }
    void TearDown() override {
        ClearRecordedSignals();
        fs::current_path(before_);
        ProgramTest::TearDown();
    }
    // Runs the program on the script; the ProgramExit it ends with (none: it returned).
    std::optional<ProgramExit> Run(AppOptions options = TestOptions()) {
        // RunProgram reports an early end by throwing ProgramExit, and an ordinary quit by
        // returning. Turning the first into a value lets a test check either outcome; other
        // exceptions pass through to the test framework.
        try {
            RunProgram(term, state, std::move(options));
        } catch (const ProgramExit& exit) {
            return exit;
        }
        return std::nullopt;
    }
    // The names come in directory order, which is unspecified, so callers should rely on the
    // number of files and not on their positions.
    std::vector<std::string> RecoveryFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (IsRecoveryFileName(entry.path().filename().string()))
                names.push_back(entry.path().filename().string());
        return names;
    }
    // Opens the user information, names the subject and leaves the dialog: unsaved.
    void EnterName(std::string_view name) {
        // The keys are only queued here and play once Run starts, so call this before Run.
        term.key(tv::kbAltU).key(tv::kbTab).text(name).key(Alt('o'));
    }
    fs::path before_;
    // A recovery file that cannot go into the test's directory stays in the test's tree.
    support::EnvGuard home_{"HOME",
                            (fs::temp_directory_path() / "kestrova-signal-test-home").string()};
};

TEST_F(SignalTest, EachTerminatingSignalEndsInOrderWithTheResultsInARecoveryFile) {
    // Each round is a whole program run. It starts from an empty directory, so that the count of
    // one recovery file below belongs to this signal alone, and from a new terminal without the
    // previous round's screen or script.
    for (const int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE}) {
        SCOPED_TRACE(sig);
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path());
        term = tv::HeadlessTerminal{80, 25};
        EnterName("Jane Doe");
        // The signal arrives while a dialog is open: it is unwound, not answered.
        term.key(tv::kbAltU).checkpoint([sig](const tv::ScreenBuffer&, const tv::CursorState&) {
            RecordSignal(sig);
        });
        // The checkpoint only records the signal; the wake gives the event loop its occasion to
        // look at the record, as the pipe does with the real handlers.
        term.wake();
        const auto exit = Run();
        ASSERT_TRUE(exit);
        EXPECT_EQ(exit->signal, sig);
        // The shell's convention for death by a signal: SIGHUP, 1, gives 129 and SIGTERM, 15,
        // gives 143.
        EXPECT_EQ(ProgramExitCode(*exit), 128 + sig);
        // The exit, its recovery outcome and the written flag are asserted in turn, because the
        // lines after them use the path.
        ASSERT_TRUE(exit->recovery);
        ASSERT_TRUE(exit->recovery->written);
        EXPECT_EQ(fs::file_size(exit->recovery->path), kResultsFileRecordSize);
        TSubjectData loaded;
        ASSERT_EQ(RetrieveResultsFile(exit->recovery->path, loaded), "");
        EXPECT_EQ(loaded.UserName, "Jane Doe");
        EXPECT_EQ(RecoveryFiles().size(), 1u);
        EXPECT_NE(ProgramExitMessage(*exit).find(exit->recovery->path), std::string::npos)
            << ProgramExitMessage(*exit);
    }
}

TEST_F(SignalTest, SavedResultsNeedNoRecoveryFile) {
    // Recorded before the program starts, the signal is still pending when the loop first wakes.
    // No name was entered, so there is nothing unsaved and the message stops after the signal's
    // name.
    RecordSignal(SIGTERM);
    term.wake();
    const auto exit = Run();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->signal, SIGTERM);
    EXPECT_FALSE(exit->recovery);
    EXPECT_TRUE(RecoveryFiles().empty());
    EXPECT_EQ(ProgramExitMessage(*exit), "kestrova: ended by SIGTERM\n");
}

TEST_F(SignalTest, AWakeWithoutASignalChangesNothing) {
    Seen seen;
    // With no signal recorded the wake must not end the loop: the screen is still drawn and Alt-X
    // leaves in the ordinary way, without a ProgramExit.
    term.wake().checkpoint(seen.Record()).key(tv::kbAltX);
    EXPECT_FALSE(Run());
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Alt-X Quit"));
}

TEST_F(SignalTest, TheRealHandlerWakesTheLoopThroughItsPipe) {
    struct sigaction before {};
    // A null new action makes sigaction a pure query. The disposition found here is compared with
    // the one left after the handlers are gone.
    sigaction(SIGTERM, nullptr, &before);
    {
        // The inner block ends the handlers' life before the disposition is read again; their
        // destructor does the restoring that the last check looks at.
        SignalHandlers handlers;
        term.setWakeFd(handlers.WakeFd());
        EnterName("Pipe");
        // raise() returns after the handler has run, so the pipe is already readable when the
        // terminal goes on to its next step.
        term.checkpoint([](const tv::ScreenBuffer&, const tv::CursorState&) { ::raise(SIGTERM); });
        // Never reached: the wake comes first.
        term.key(tv::kbAltX);
        const auto exit = Run();
        // Detached while handlers still exists, so that the terminal doesn't hold a descriptor
        // beyond the life of its owner.
        term.setWakeFd(-1);
        ASSERT_TRUE(exit);
        EXPECT_EQ(exit->signal, SIGTERM);
        ASSERT_TRUE(exit->recovery && exit->recovery->written);
        // The step left is the Alt-X, which proves that the wake ended the program and not the
        // key.
        EXPECT_EQ(term.stepsLeft(), 1u);

        // An oversized write is an error, not the end of the program.
        struct sigaction xfsz {};
        // With SIGXFSZ ignored, a write beyond the file size limit fails with EFBIG instead of
        // killing the process.
        sigaction(SIGXFSZ, nullptr, &xfsz);
        EXPECT_EQ(xfsz.sa_handler, SIG_IGN);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler) << "the handlers are put back";
}

TEST_F(SignalTest, CtrlZAndSigtstpSuspendAndRedrawOnReturn) {
    int stops = 0;
    AppOptions options = TestOptions();
    // The hook stands where the process would really stop, which would freeze the test. It checks
    // the order: on the first call the terminal has been suspended once and resumed 0 times, on
    // the second twice and once.
    options.stopForShell = [&] {
        ++stops;
        EXPECT_EQ(term.suspendCount(), stops) << "the terminal is given back before stopping";
        EXPECT_EQ(term.resumeCount(), stops - 1);
    };
    int presents = 0;
    // Two ways into the same suspension: first the Ctrl-Z key, then a recorded SIGTSTP with a
    // wake. The present count taken before the key shows that the screen is drawn again
    // afterwards, not merely left as it was.
    term.checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            presents = term.presentCount();
        })
        .key(tv::kbCtrlZ)
        .checkpoint([&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            EXPECT_GT(term.presentCount(), presents) << "drawn again after the return";
            EXPECT_NE(screen.textUtf8().find("Alt-X Quit"), std::string::npos);
        })
        .checkpoint([](const tv::ScreenBuffer&, const tv::CursorState&) { RecordSignal(SIGTSTP); })
        .wake()
        .key(tv::kbAltX);
    // Suspending is no exit: the program goes on until Alt-X and returns normally.
    EXPECT_FALSE(Run(options));
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(term.suspendCount(), 2);
    EXPECT_EQ(term.resumeCount(), 2);
}

TEST_F(SignalTest, ContinuedAfterAStopFromOutsideTakesTheTerminalAgain) {
    int stops = 0;
    AppOptions options = TestOptions();
    options.stopForShell = [&] { ++stops; };
    // SIGCONT arrives without a stop of the program's own. The terminal is given back and taken
    // once, to set it up anew, but stopForShell isn't called, since that would stop a process that
    // has just been continued.
    term.checkpoint([](const tv::ScreenBuffer&, const tv::CursorState&) { RecordSignal(SIGCONT); })
        .wake()
        .key(tv::kbAltX);
    EXPECT_FALSE(Run(options));
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(term.suspendCount(), 1);
    EXPECT_EQ(term.resumeCount(), 1);
}

TEST_F(SignalTest, AltXOnTheSmallTerminalNoticeLeavesAndKeepsUnsavedResults) {
    Seen seen;
    EnterName("Small");
    // 60 x 20 is below the minimum, so the notice replaces the normal screen. F2 and Enter must be
    // swallowed there; Alt-X is the key that gets through.
    term.resize(60, 20).checkpoint(seen.Record()).key(tv::kbF2).key(tv::kbEnter).key(tv::kbAltX);
    const auto exit = Run();
    ASSERT_TRUE(exit);
    // Signal 0 marks an exit that no signal caused. The code is then plain 0, without the 128 that
    // is added for signals.
    EXPECT_EQ(exit->signal, 0);
    EXPECT_EQ(ProgramExitCode(*exit), 0);
    ASSERT_TRUE(seen.Shows(0, "needs a terminal of at least 80 x 25")) << seen.screens[0];
    ASSERT_TRUE(exit->recovery && exit->recovery->written);
    TSubjectData loaded;
    ASSERT_EQ(RetrieveResultsFile(exit->recovery->path, loaded), "");
    EXPECT_EQ(loaded.UserName, "Small");
    // The other keys did nothing: no file dialog, no second file.
    EXPECT_EQ(RecoveryFiles().size(), 1u);
}

TEST_F(SignalTest, AltXOnTheNoticeWithNothingUnsavedJustLeaves) {
    // One column short of 80 is enough to bring the notice. Leaving from it ends in a ProgramExit
    // even with nothing to save, unlike Alt-X on the normal screen, where Run gives nullopt.
    term.resize(79, 25).key(tv::kbAltX);
    const auto exit = Run();
    ASSERT_TRUE(exit);
    EXPECT_FALSE(exit->recovery);
    EXPECT_EQ(ProgramExitMessage(*exit), "");
}

TEST_F(SignalTest, ATerminalThatGoesAwayIsAHangUp) {
    EnterName("Gone");
    // TerminalClosed is thrown from inside the script, at the point where the terminal would be
    // reading input. It must come out as SIGHUP and take the same path to a recovery file as the
    // signal itself.
    term.checkpoint([](const tv::ScreenBuffer&, const tv::CursorState&) {
        throw tv::TerminalClosed("the terminal closed its input");
    });
    const auto exit = Run();
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->signal, SIGHUP);
    ASSERT_TRUE(exit->recovery && exit->recovery->written);
}

TEST_F(SignalTest, AtStartARecoveryFileIsAnnouncedAfterTheHelloBoxAndF3RetrievesIt) {
    TSubjectData jane;
    ResetSubject(jane);
    jane.UserName = std::string("Jane Doe");
    // dir_ is also the working directory, where the program looks for recovery files at start-up.
    ASSERT_EQ(SaveResultsFile((dir_ / "RECOVER-20261224-211530.KV4").string(), jane).outcome,
              SaveOutcome::Saved);
    AppOptions options = TestOptions();
    options.showWelcome = true;
    Seen seen;
    // Four screens: the Hello box, the notice, the desktop after the notice, and the state after
    // F3 has loaded the file. The first must not mention the file yet, and the third shows that a
    // single Enter was enough to dismiss the notice.
    term.checkpoint(seen.Record())
        .key(tv::kbEnter) // the Hello box
        .checkpoint(seen.Record())
        .key(tv::kbEnter) // the notice
        .checkpoint(seen.Record())
        .key(tv::kbF3)
        .text("RECOVER-20261224-211530.KV4")
        .key(tv::kbEnter)
        .checkpoint(seen.Record())
        .key(tv::kbAltX);
    EXPECT_FALSE(Run(options));
    ASSERT_EQ(seen.screens.size(), 4u);
    EXPECT_TRUE(seen.Shows(0, "Welcome to KESTROVA")) << seen.screens[0];
    EXPECT_FALSE(seen.Shows(0, "RECOVER-"));
    EXPECT_TRUE(seen.Shows(1, "RECOVER-20261224-211530.KV4 holds")) << seen.screens[1];
    EXPECT_TRUE(seen.Shows(1, "Jane Doe"));
    EXPECT_TRUE(seen.Shows(1, "F3"));
    EXPECT_FALSE(seen.Shows(2, "RECOVER-")) << "one box only";
    // Run works on the fixture's own state, so the retrieved subject can still be read after the
    // program has ended.
    EXPECT_EQ(state.subject.UserName, "Jane Doe");
}

TEST_F(SignalTest, WithoutARecoveryFileStartUpSaysNothingMore) {
    AppOptions options = TestOptions();
    options.showWelcome = true;
    Seen seen;
    // Enter closes the Hello box, so the screen taken next is the one where a notice would stand.
    term.key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbAltX);
    EXPECT_FALSE(Run(options));
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_FALSE(seen.Shows(0, "Information")) << seen.screens[0];
}

TEST(ProgramExitReport, MessageAndCode) {
    // The exits are built by hand, so the texts are checked without running the program: ended by
    // a signal with the file written, by a signal with the write failed, and without a signal. The
    // last drops the "ended by" part.
    ProgramExit written{SIGHUP, RecoveryOutcome{true, "/w/RECOVER-20261224-211530.KV4", {}}};
    EXPECT_EQ(
        ProgramExitMessage(written),
        "kestrova: ended by SIGHUP; unsaved results written to /w/RECOVER-20261224-211530.KV4\n");
    EXPECT_EQ(ProgramExitCode(written), 129);
    // A failed write has no path to report; the message takes its reason from the disk error
    // instead.
    ProgramExit failed{SIGTERM,
                       RecoveryOutcome{false, "", {SaveOutcome::WriteFailed, ioDiskWriteError}}};
    EXPECT_EQ(
        ProgramExitMessage(failed),
        "kestrova: ended by SIGTERM; unsaved results could not be written: Disk write error\n");
    ProgramExit notice{0, RecoveryOutcome{true, "/w/R.KV4", {}}};
    EXPECT_EQ(ProgramExitMessage(notice), "kestrova: unsaved results written to /w/R.KV4\n");
    EXPECT_EQ(ProgramExitCode(notice), 0);
}

} // namespace
} // namespace kestrova::uitest

namespace kestrova {
namespace {

TEST(SignalHandlers, ASignalIgnoredAtStartStaysIgnoredTheOthersAreTaken) {
    struct sigaction ignore {
    }, before{};
    // Set before SignalHandlers is constructed, because the constructor has to find the signal
    // already ignored to leave it alone.
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGHUP, &ignore, &before); // as under nohup
    {
        SignalHandlers handlers;
        struct sigaction hup {
        }, term{}, segv{};
        sigaction(SIGHUP, nullptr, &hup);
        sigaction(SIGTERM, nullptr, &term);
        sigaction(SIGSEGV, nullptr, &segv);
        EXPECT_EQ(hup.sa_handler, SIG_IGN);
        EXPECT_NE(term.sa_handler, SIG_DFL);
        EXPECT_NE(term.sa_handler, SIG_IGN);
        // SA_SIGINFO gives the handler a siginfo_t, which can tell a signal sent by another
        // process from a fault of the program's own. The crash signal test below depends on that
        // difference.
        EXPECT_TRUE(segv.sa_flags & SA_SIGINFO);
    }
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    // The destructor must not reset a signal the handlers never took.
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    // Puts back the disposition the test process had before, so that later tests aren't run with
    // SIGHUP ignored.
    sigaction(SIGHUP, &before, nullptr);
}

// In a child process: the handlers in place, then body; the child's wait status.
template <class Body> int InChild(Body body, const std::function<void(pid_t)>& parent = {}) {
    // The handlers are constructed in the child alone, so the test runner keeps its own. A body is
    // expected to end the process itself; if it returns, the child leaves with status 1. _exit is
    // used so that the runner's exit handlers and buffered output aren't run twice.
    const pid_t child = ::fork();
    if (child == 0) {
        SignalHandlers handlers;
        body();
        ::_exit(1);
    }
    // Runs before waitpid, while the child can still be signalled. Without a parent function the
    // child is simply waited for.
    if (parent) parent(child);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(SignalHandlers, ACrashSignalFromAnotherProcessEndsInOrderAFaultOfItsOwnStaysACrash) {
    for (const int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        SCOPED_TRACE(sigabbrev_np(sig));
        // The child writes one byte once its handlers are in place, and the parent waits for that
        // byte before it sends the signal. Without this the signal could arrive while the default
        // action still applies and kill the child.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const int status = InChild(
            [&] {
                ::close(ready[0]);
                [[maybe_unused]] const ssize_t n = ::write(ready[1], "r", 1);
                // Waits up to 500 x 10 ms, about five seconds, for the signal to be recorded.
                // Status 42 means it was, and 1 that the time ran out, so a lost signal fails the
                // test instead of hanging it.
                for (int i = 0; i < 500 && !ExitSignalPending(); ++i)
                    ::usleep(10'000);
                ::_exit(ExitSignalPending() ? 42 : 1);
            },
            [&](pid_t child) {
                ::close(ready[1]);
                char byte = 0;
                // A failed assertion leaves just this lambda: no signal is sent, the child times
                // out with status 1, and the check for 42 fails as well.
                ASSERT_EQ(::read(ready[0], &byte, 1), 1);
                ::close(ready[0]);
                ::kill(child, sig);
            });
        ASSERT_TRUE(WIFEXITED(status)) << "the sent signal is recorded, not a crash";
        EXPECT_EQ(WEXITSTATUS(status), 42);
    }
    // abort() sends SIGABRT to the process itself: that is a crash and ends by the signal.
    const int status = InChild([] { std::abort(); });
    // The wait status must show death by the signal itself; an orderly exit here would hide a real
    // crash from the shell.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
}

} // namespace
} // namespace kestrova
