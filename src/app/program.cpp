// The program's outer loop: start-up, the event loop, the exit question, shutdown.
#include "app/program.h"

#include "app/command_units.h"
#include "app/signals.h"
#include "files/save_retrieve.h"
#include "tv/commands.h"
#include "tv/msgbox.h"

#include <csignal>

namespace kestrova {

// The answer outlives the call in state. Esc on the question matches neither Yes nor No, so with
// results still unsaved the last line yields false and the event loop runs again.
bool ConfirmExit(Context& context) {
    ProgramState& state = context.state;
    if (state.subject.ResultsSaved == 0)
        state.ExitAnswer = tv::messageBox(context.app, kExitQuestion,
                                          tv::mfWarning | tv::mfYesButton | tv::mfNoButton);
    if (state.ExitAnswer == tv::cmYes) return true;
    if (state.ExitAnswer == tv::cmNo) {
        // Reset before saving: if the save is cancelled, ResultsSaved stays 0 and this value makes
        // the function return false.
        state.ExitAnswer = kExitKeepRunning;
        SaveResultsCommand(context);
    }
    if (state.subject.ResultsSaved == 1) state.ExitAnswer = kExitLeave;
    return state.ExitAnswer == kExitLeave;
}

int RunProgram(tv::Terminal& terminal, ProgramState& state, AppOptions options) {
    ResetSubject(state.subject);
    state.ExitAnswer = kExitKeepRunning;
    const CommandTable commands = BuildCommandTable();
    try {
        TMainApp app(terminal, state, commands, std::move(options));
        do {
            app.run();
        } while (!ConfirmExit(app.context()));
    } catch (ProgramExit& exit) {
        // Unwinding has already destroyed app here, but state belongs to the caller, so the
        // results can still be written. Catching by reference lets the rethrown exception carry
        // the recovery outcome.
        SaveRecovery(state, exit);
        throw;
    } catch (const tv::TerminalClosed&) {
        // Nobody is there to ask: as if the line had hung up.
        ProgramExit exit{SIGHUP, std::nullopt};
        SaveRecovery(state, exit);
        throw exit;
    }
    return 0;
}

} // namespace kestrova
