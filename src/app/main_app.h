// TMainApp: the application object, with the program's menus, status line, command
// dispatch and event filter.
#pragma once

#include "app/signals.h"
#include "core/command_table.h"
#include "core/context.h"
#include "core/program_state.h"
#include "tv/application.h"

#include <chrono>
#include <functional>

namespace kestrova {

struct AppOptions {
    DateSource today = SystemToday;
    std::string programPath; // for the help file
    // The greeting at start (readme viewer, Hello box, a recovery file's notice); tests of
    // other things skip it.
    bool showWelcome = true;
    // A results file named on the command line, retrieved after the greeting.
    std::string startupFile;
    // How long printing may take before "Printer Error" (tests shorten it).
    std::chrono::milliseconds printerTimeout{10'000};
    // How Ctrl-Z and SIGTSTP stop the process (tests count instead).
    std::function<void()> stopForShell = StopUntilContinued;
};

class TMainApp : public tv::Application {
public:
    // Builds the menu bar and the status line, greets the user and puts today's date
    // into the date fields.
    TMainApp(tv::Terminal& terminal, ProgramState& state, const CommandTable& commands,
             AppOptions options = {});

    Context& context() { return context_; }
    ProgramState& state() { return context_.state; }

    // F1 opens the help for the current context (once: not from inside the help); mouse
    // presses other than the left button alone are dropped.
    void getEvent(tv::Event& event) override;
    // The framework's commands first, then the program's through the command table.
    void handleEvent(tv::Event& event) override;
    // A signal arrived: a terminating one throws ProgramExit (see signals.h).
    void wakeUp() override;
    // Alt-X on the small-terminal notice leaves at once, as a signal would.
    void quitFromNotice() override;

private:
    const CommandTable& commands_;
    std::function<void()> stopForShell_;
    Context context_;
};

} // namespace kestrova
