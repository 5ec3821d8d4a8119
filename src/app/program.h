// The program's outer loop: start-up, the event loop, the exit question, shutdown.
#pragma once

#include "app/main_app.h"

namespace kestrova {

inline constexpr std::string_view kExitQuestion =
    "Current results will be lost. (Yes will exit without saving)";

// Resets the subject, builds the application on terminal and runs it until the user
// leaves: after each end of the event loop, unsaved results bring the exit question
// (Yes leaves, No saves and leaves unless the Save dialog was cancelled, Esc goes back to
// the menus). Returns the exit code, 0. A signal or Alt-X on the small-terminal notice
// ends it with ProgramExit, after unsaved results went to a recovery file.
int RunProgram(tv::Terminal& terminal, ProgramState& state, AppOptions options = {});

// The exit decision once the event loop has ended; true when the program leaves.
bool ConfirmExit(Context& context);

} // namespace kestrova
