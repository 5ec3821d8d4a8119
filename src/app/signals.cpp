// Terminating signals end the program in order through the event loop; crash signals give
// the terminal back and end the program by the same signal.
#include "app/signals.h"

#include "core/program_state.h"
#include "files/save_retrieve.h"
#include "tv/application.h"
#include "tv/msgbox.h"
#include "tv/terminal/terminal_restore.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace kestrova {

namespace {

constexpr std::array kTerminating = {SIGHUP,  SIGTERM, SIGINT,  SIGQUIT,
                                     SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};
constexpr std::array kCrash = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};
constexpr std::array kJobControl = {SIGTSTP, SIGCONT};

// What the handlers may touch: flags and the pipe's write end, set before they run.
constexpr int kSignalSlots = 65;
volatile sig_atomic_t recorded[kSignalSlots] = {};
volatile sig_atomic_t wakeWrite = -1;

// Dispositions before ours, put back when the handlers go; the crash handler chains to a
// previous handler (a sanitizer's report) after giving the terminal back.
struct sigaction previous[kSignalSlots] = {};
struct sigaction previousXfsz {};
stack_t previousStack{};
bool ownStack = false;
alignas(16) char crashStack[64 * 1024];

bool InSlots(int sig) {
    return sig > 0 && sig < kSignalSlots;
}

extern "C" void OnSignal(int sig) {
    RecordSignal(sig);
}

// kill, sigqueue or tgkill from another process: no fault happened, so the program can
// end in order. A signal the process sent itself (abort) is a crash.
bool SentByAnotherProcess(const siginfo_t* info) {
    if (info == nullptr) return false;
    const int code = info->si_code;
    return (code == SI_USER || code == SI_QUEUE || code == SI_TKILL) && info->si_pid != ::getpid();
}

extern "C" void OnCrash(int sig, siginfo_t* info, void* context) {
    if (SentByAnotherProcess(info)) {
        RecordSignal(sig); // handled like SIGTERM by the event loop
        return;
    }
    tv::restoreTerminalNow();
    const struct sigaction& before = previous[sig];
    if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction != nullptr) {
        before.sa_sigaction(sig, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN &&
               before.sa_handler != nullptr) {
        before.sa_handler(sig);
    }
    // The default action, as if we had never been here.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(sig);
}

void Install(int sig, void (*handler)(int)) {
    // A signal the program was started with ignored (nohup) stays ignored.
    sigaction(sig, nullptr, &previous[sig]);
    if (previous[sig].sa_handler == SIG_IGN && sig != SIGTSTP && sig != SIGCONT) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // file writes in progress go on; the wait wakes anyway
    sigaction(sig, &action, &previous[sig]);
}

void InstallCrash(int sig) {
    struct sigaction action {};
    action.sa_sigaction = OnCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigaction(sig, &action, &previous[sig]);
}

int TakeRecorded(int sig) {
    if (!recorded[sig]) return 0;
    recorded[sig] = 0;
    return sig;
}

} // namespace

void RecordSignal(int sig) noexcept {
    if (!InSlots(sig)) return;
    const int savedErrno = errno;
    recorded[sig] = 1;
    const int fd = wakeWrite;
    if (fd >= 0) {
        const char byte = static_cast<char>(sig);
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1); // full pipe: awake anyway
    }
    errno = savedErrno;
}

void ClearRecordedSignals() {
    for (auto& flag : recorded)
        flag = 0;
}

bool IsTerminatingSignal(int sig) {
    for (int s : kTerminating)
        if (s == sig) return true;
    return false;
}

bool ExitSignalPending() {
    for (int s : kTerminating)
        if (recorded[s]) return true;
    for (int s : kCrash)
        if (recorded[s]) return true;
    return false;
}

SignalHandlers::SignalHandlers() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
    wakeWrite = wakeWrite_;
    ClearRecordedSignals();

    // A crash from a stack overflow needs a stack of its own (unless one is there).
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ours{};
        ours.ss_sp = crashStack;
        ours.ss_size = sizeof crashStack;
        ownStack = sigaltstack(&ours, &previousStack) == 0;
    }
    for (int sig : kTerminating)
        Install(sig, OnSignal);
    for (int sig : kJobControl)
        Install(sig, OnSignal);
    for (int sig : kCrash)
        InstallCrash(sig);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previousXfsz);
}

SignalHandlers::~SignalHandlers() {
    for (int sig : kTerminating)
        sigaction(sig, &previous[sig], nullptr);
    for (int sig : kJobControl)
        sigaction(sig, &previous[sig], nullptr);
    for (int sig : kCrash)
        sigaction(sig, &previous[sig], nullptr);
    sigaction(SIGXFSZ, &previousXfsz, nullptr);
    if (ownStack) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        ownStack = false;
    }
    wakeWrite = -1;
    ::close(wakeWrite_);
    ::close(wakeRead_);
}

void StopUntilContinued() {
    // The default action stops the process; our handler comes back once we continue.
    struct sigaction dfl {
    }, ours{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, &ours);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

void SuspendProgram(tv::Application& app, const std::function<void()>& stop) {
    app.terminal().suspend();
    if (stop) stop();
    // Continuing after our own stop needs no second redraw.
    recorded[SIGCONT] = 0;
    recorded[SIGTSTP] = 0;
    app.terminal().resume();
    app.invalidate();
}

void HandleRecordedSignals(tv::Application& app, const std::function<void()>& stop) {
    for (int sig : kTerminating)
        if (TakeRecorded(sig) != 0) throw ProgramExit{sig, std::nullopt};
    for (int sig : kCrash) // recorded only when another process sent it
        if (TakeRecorded(sig) != 0) throw ProgramExit{sig, std::nullopt};
    if (TakeRecorded(SIGTSTP) != 0) {
        SuspendProgram(app, stop);
        return;
    }
    if (TakeRecorded(SIGCONT) != 0) {
        // Stopped from outside: the shell may have changed the terminal's modes and
        // screen; take it again and draw everything.
        app.terminal().suspend();
        app.terminal().resume();
        app.invalidate();
    }
}

void AnnounceRecoveryFile(Context& context) {
    if (const auto found = FindRecoveryFile("."))
        tv::messageBox(context.app, RecoveryNotice(*found), tv::mfInformation | tv::mfOKButton);
}

void SaveRecovery(const ProgramState& state, ProgramExit& exit) {
    if (state.subject.ResultsSaved != 0) return;
    exit.recovery = WriteRecoveryFile(state.subject, std::time(nullptr), RecoveryDirectories());
}

std::string ProgramExitMessage(const ProgramExit& exit) {
    std::string reason;
    if (exit.signal != 0) {
        const char* name = sigabbrev_np(exit.signal);
        reason = name != nullptr ? std::string("ended by SIG") + name
                                 : "ended by signal " + std::to_string(exit.signal);
    }
    if (!exit.recovery) return reason.empty() ? std::string() : "kestrova: " + reason + "\n";
    const std::string prefix = "kestrova: " + (reason.empty() ? std::string() : reason + "; ");
    if (exit.recovery->written)
        return prefix + "unsaved results written to " + exit.recovery->path + "\n";
    return prefix + "unsaved results could not be written: " +
           std::string(SaveMessage(exit.recovery->result)) + "\n";
}

int ProgramExitCode(const ProgramExit& exit) {
    return exit.signal == 0 ? 0 : 128 + exit.signal;
}

int ReportProgramExit(const ProgramExit& exit) {
    const std::string message = ProgramExitMessage(exit);
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    return ProgramExitCode(exit);
}

} // namespace kestrova
