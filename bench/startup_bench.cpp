// The program's own share of start-up: state reset, application with menus and status
// line, and the first complete frame, on a headless terminal.
#include "app/command_units.h"
#include "app/main_app.h"
#include "app/text_viewer.h"
#include "core/program_state.h"
#include "tv/terminal/headless_terminal.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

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

// Looking for README.1ST in a folder of n results files: the same few opens however many
// files the folder holds.
void BM_FindReadme(benchmark::State& bench) {
    namespace fs = std::filesystem;
    const auto files = static_cast<int>(bench.range(0));
    const fs::path dir =
        fs::temp_directory_path() /
        ("kestrova-bench-readme-" + std::to_string(::getpid()) + "-" + std::to_string(files));
    fs::create_directories(dir);
    for (int i = 0; i < files; ++i)
        std::ofstream(dir / ("SUBJECT" + std::to_string(i) + ".KV4"));
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    for (auto _ : bench)
        benchmark::DoNotOptimize(kestrova::FindReadme());
    fs::current_path(previous);
    fs::remove_all(dir);
}
BENCHMARK(BM_FindReadme)->Arg(0)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace
