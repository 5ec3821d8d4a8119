#include "app/program.h"

#include "app/command_units.h"
#include "files/save_retrieve.h"
#include "tv/commands.h"
#include "tv/msgbox.h"

namespace kestrova {

bool ConfirmExit(Context& context) {
    ProgramState& state = context.state;
    if (state.subject.ResultsSaved == 0)
        state.ExitAnswer = tv::messageBox(context.app, kExitQuestion,
                                          tv::mfWarning | tv::mfYesButton | tv::mfNoButton);
    if (state.ExitAnswer == tv::cmYes) return true;
    if (state.ExitAnswer == tv::cmNo) {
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
    TMainApp app(terminal, state, commands, std::move(options));
    do {
        app.run();
    } while (!ConfirmExit(app.context()));
    return 0;
}

} // namespace kestrova
