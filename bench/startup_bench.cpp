// The program's own share of start-up: state reset, application with menus and status
// line, and the first complete frame, on a headless terminal.
#include "app/command_units.h"
#include "app/main_app.h"
#include "core/program_state.h"
#include "tv/terminal/headless_terminal.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StartUpToFirstFrame(benchmark::State& bench) {
    const kestrova::CommandTable commands = kestrova::BuildCommandTable();
    for (auto _ : bench) {
        tv::HeadlessTerminal term(80, 25);
        kestrova::ProgramState state;
        kestrova::ResetSubject(state.subject);
        kestrova::AppOptions options;
        options.today = [] { return kestrova::CivilDate{2026, 3, 7}; };
        options.showWelcome = false;
        kestrova::TMainApp app(term, state, commands, std::move(options));
        app.invalidate();
        app.redraw();
        benchmark::DoNotOptimize(term.lastFrame().cells().data());
    }
}
BENCHMARK(BM_StartUpToFirstFrame);

void BM_BuildCommandTable(benchmark::State& bench) {
    for (auto _ : bench) {
        kestrova::CommandTable table = kestrova::BuildCommandTable();
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_BuildCommandTable);

} // namespace
