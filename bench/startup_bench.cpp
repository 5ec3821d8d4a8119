// The program's own share of start-up: state reset, application with menus and status
// line, and the first complete frame, on a headless terminal.
#include "app/command_units.h"
#include "app/main_app.h"
#include "app/text_viewer.h"
#include "core/program_state.h"
#include "files/recovery_file.h"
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

// A temporary folder of n empty results files, made the current directory while it lives.
class ResultsFolder {
public:
    ResultsFolder(const std::string& purpose, int files)
        : dir_(std::filesystem::temp_directory_path() /
               ("kestrova-bench-" + purpose + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(files))),
          previous_(std::filesystem::current_path()) {
        std::filesystem::create_directories(dir_);
        for (int i = 0; i < files; ++i)
            std::ofstream(dir_ / ("SUBJECT" + std::to_string(i) + ".KV4"));
        std::filesystem::current_path(dir_);
    }
    ResultsFolder(const ResultsFolder&) = delete;
    ResultsFolder& operator=(const ResultsFolder&) = delete;
    ~ResultsFolder() {
        std::error_code error;
        std::filesystem::current_path(previous_, error);
        std::filesystem::remove_all(dir_, error);
    }

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// Looking for README.1ST in a folder of n results files: the same few opens however many
// files the folder holds.
void BM_FindReadme(benchmark::State& bench) {
    const ResultsFolder folder("readme", static_cast<int>(bench.range(0)));
    for (auto _ : bench)
        benchmark::DoNotOptimize(kestrova::FindReadme());
}
BENCHMARK(BM_FindReadme)->Arg(0)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The step after the Hello box: looking for a recovery file among n results files.
void BM_FindRecoveryFile(benchmark::State& bench) {
    const ResultsFolder folder("recovery", static_cast<int>(bench.range(0)));
    for (auto _ : bench)
        benchmark::DoNotOptimize(kestrova::FindRecoveryFile("."));
}
BENCHMARK(BM_FindRecoveryFile)->Arg(0)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace
