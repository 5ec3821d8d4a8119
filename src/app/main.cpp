// Kestrova: start-up and exit. The banner goes to the console before the screen is taken
// and again once it is given back, however the program ends.
#include "app/banner.h"
#include "app/help.h"
#include "app/program.h"
#include "app/signals.h"
#include "tv/terminal/ncurses_terminal.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

void PrintBanner() {
    std::puts(kestrova::kBanner);
    std::fflush(stdout);
}

} // namespace

int main(int, char** argv) {
    PrintBanner();
    int code = 0;
    try {
        auto state = std::make_unique<kestrova::ProgramState>();
        kestrova::SignalHandlers signals; // before curses, which then keeps its hands off them
        tv::NcursesTerminal terminal;     // restores the screen when it goes
        terminal.setWakeFd(signals.wakeFd());
        kestrova::AppOptions options;
        options.programPath = kestrova::ProgramPath(argv[0]);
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
