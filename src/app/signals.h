// Signals. Those that would end the program (SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1,
// SIGUSR2, SIGALRM, SIGPIPE) end it in order: the handler only records the signal and
// wakes the event loop through a pipe the terminal watches; the loop then throws
// ProgramExit, which unwinds the dialogs, writes unsaved results to a recovery file and
// lets main give the terminal back and name the file. Crash signals (SIGSEGV, SIGBUS,
// SIGFPE, SIGABRT, SIGILL) give the terminal back from the handler and end the program as
// they would have; one that another process sent (kill) is no fault and ends the program
// in order like SIGTERM. SIGXFSZ is ignored, so an oversized write fails as a write error.
// SIGTSTP (and Ctrl-Z) suspend with the terminal given back; SIGCONT redraws.
#pragma once

#include "core/context.h"
#include "files/recovery_file.h"

#include <functional>
#include <optional>
#include <string>

namespace tv {
class Application;
}

namespace kestrova {

struct ProgramState;

// The program leaves without asking: signal is the signal that ended it, 0 for Alt-X on
// the small-terminal notice. recovery is set once unsaved results were written (or
// failed to be).
struct ProgramExit {
    int signal = 0;
    std::optional<RecoveryOutcome> recovery;
};

// Installs the handlers while it lives (one at a time), and puts back what was there.
class SignalHandlers {
public:
    SignalHandlers();
    ~SignalHandlers();
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;

    // Readable once a handled signal arrived: the terminal's wake descriptor.
    int WakeFd() const { return wakeRead_; }

private:
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
};

// What the handler does: records the signal and wakes the loop (async-signal-safe).
void RecordSignal(int signal) noexcept;
// Forgets every recorded signal.
void ClearRecordedSignals();

// True for the signals that end the program in order.
bool IsTerminatingSignal(int signal);

// True once a signal that ends the program was recorded and not yet acted on; a wait
// that may be long (a print) asks it to end early.
bool ExitSignalPending();

// Stops the process until the shell continues it (the default action of SIGTSTP).
void StopUntilContinued();

// Acts on the recorded signals: a terminating one throws ProgramExit; SIGTSTP suspends
// (through stop); SIGCONT after a stop from outside takes the terminal again and redraws.
void HandleRecordedSignals(tv::Application& app, const std::function<void()>& stop);

// Ctrl-Z: gives the terminal back, stops, and on return takes it again and redraws.
void SuspendProgram(tv::Application& app, const std::function<void()>& stop);

// At start-up: when the current directory holds a recovery file, one box says whose
// results it holds and that F3 retrieves them.
void AnnounceRecoveryFile(Context& context);

// When results are unsaved, writes them to a recovery file (current directory, else
// home) and records the outcome in exit.
void SaveRecovery(const ProgramState& state, ProgramExit& exit);

// What standard error says once the terminal is back (empty: nothing to say), and the
// exit code: 128 + the signal, 0 for Alt-X.
std::string ProgramExitMessage(const ProgramExit& exit);
int ProgramExitCode(const ProgramExit& exit);

// Prints the message to standard error and returns the exit code.
int ReportProgramExit(const ProgramExit& exit);

} // namespace kestrova
