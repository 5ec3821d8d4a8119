// Kestrova: the command line, start-up and exit. The banner goes to the console before the
// screen is taken and again once it is given back, however the program ends, when that
// console is a terminal; help, version, mistakes and the commands never take the screen.
#include "app/banner.h"
#include "app/help.h"
#include "app/program.h"
#include "app/signals.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "tv/terminal/ncurses_terminal.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A pipe or a file gets no banner: it is for the person at the terminal.
void PrintBanner() {
    if (::isatty(STDOUT_FILENO) == 0) return;
    std::puts(kestrova::kBanner);
    std::fflush(stdout);
}

// The program on the screen, with the banner before and after.
int RunOnScreen(const char* argument0, const std::string& startupFile) {
    PrintBanner();
    int code = 0;
    try {
        auto state = std::make_unique<kestrova::ProgramState>();
        kestrova::SignalHandlers signals; // before curses, which then keeps its hands off them
        tv::NcursesTerminal terminal("kestrova"); // restores the screen when it goes
        terminal.setWakeFd(signals.WakeFd());
        kestrova::AppOptions options;
        options.programPath = kestrova::ProgramPath(argument0);
        options.startupFile = startupFile;
        code = kestrova::RunProgram(terminal, *state, std::move(options));
    } catch (const kestrova::ProgramExit& exit) { // a signal: the screen is back by now
        PrintBanner();
        return kestrova::ReportProgramExit(exit);
    } catch (const std::exception& error) {
        PrintBanner();
        std::fprintf(stderr, "kestrova: %s\n", error.what());
        return 1;
    } catch (...) {
        PrintBanner();
        std::fprintf(stderr, "kestrova: unexpected failure\n");
        return 1;
    }
    PrintBanner();
    return code;
}

} // namespace

int main(int argc, char** argv) {
    namespace cli = kestrova::cli;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    cli::CommandLine line;
    try {
        line = cli::ParseCommandLine(args, cli::Commands());
        if (const auto done = cli::RunWithoutScreen(line, cli::Commands(), std::cin, std::cout,
                                                    std::cerr, STDOUT_FILENO))
            return *done;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrova: %s\n", error.what());
        return cli::kExitFailure;
    }
    return RunOnScreen(argc > 0 ? argv[0] : nullptr, line.file);
}
