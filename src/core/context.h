// What a command handler works with: the program's state and the application whose
// desktop runs its dialogs, plus the seams tests replace (today's date).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace tv {
class Application;
class View;
} // namespace tv

namespace kestrova {

struct ProgramState;
class CommandTable;

struct CivilDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

using DateSource = std::function<CivilDate()>;

// Today's date from the system clock, in local time.
CivilDate SystemToday();

struct Context {
    ProgramState& state;
    tv::Application& app;
    DateSource today = SystemToday;
    // Where the program file is; the help file is looked for beside it.
    std::string programPath;
    // The table HandleEvent dispatches through; lets one handler run another's command.
    const CommandTable* commands = nullptr;
    // How long a printer destination may take a report before "Printer Error".
    std::chrono::milliseconds printerTimeout{10'000};
    // True once the program has to end (a signal): a print stops waiting for its printer.
    std::function<bool()> exitPending;
};

// Runs view modally on the desktop and returns the command that closed it. The view
// stays owned by the caller.
std::uint16_t ExecuteDialog(Context& context, tv::View& view);

// Rings the terminal's bell.
void Bell(Context& context);

} // namespace kestrova
