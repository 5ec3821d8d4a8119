// Kestrova: start-up and exit. The banner goes to the console before the screen is taken
// and again once it is given back, however the program ends.
#include "app/banner.h"
#include "app/help.h"
#include "app/program.h"
#include "reports/export.h"
#include "reports/history_command.h"
#include "tv/terminal/ncurses_terminal.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

void PrintBanner() {
    std::puts(kestrova::kBanner);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    // Tools that need no terminal: no banner, no screen.
    if (argc > 1 && std::string_view(argv[1]) == "export") {
        try {
            return kestrova::RunExportCommand(std::vector<std::string>(argv + 2, argv + argc),
                                              std::cout, std::cerr);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "kestrova export: %s\n", error.what());
            return 1;
        }
    }
    if (argc > 1 && std::string_view(argv[1]) == "history")
        return kestrova::RunHistoryCommand({argv + 2, argv + argc}, std::cout, std::cerr);
    PrintBanner();
    int code = 0;
    try {
        auto state = std::make_unique<kestrova::ProgramState>();
        tv::NcursesTerminal terminal; // restores the screen when it goes
        kestrova::AppOptions options;
        options.programPath = kestrova::ProgramPath(argv[0]);
        code = kestrova::RunProgram(terminal, *state, std::move(options));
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
