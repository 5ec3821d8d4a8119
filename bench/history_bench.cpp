// Cost of "kestrova history" over a directory of 5,000 results files (50 subjects of 100
// sessions each): reading and decoding them, and each output format. The whole command
// is meant to take well under a second.
#include "cli/command_line.h"
#include "cli/history.h"
#include "cli/history_grouping.h"
#include "cli/operands.h"
#include "tools/session_files.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kestrova;

constexpr int kSubjects = 50;
constexpr int kSessionsEach = 100;

// The directory, written once for all benchmarks and removed at exit.
const bench::SessionFolder& Directory() {
    static const bench::SessionFolder directory(
        "kestrova-history-bench", [](const std::filesystem::path& dir) {
            for (int subject = 0; subject < kSubjects; ++subject)
                for (int session = 0; session < kSessionsEach; ++session)
                    bench::WriteSessionFile(dir / ("S" + std::to_string(subject) + "-" +
                                                   std::to_string(session) + ".KV4"),
                                            subject, session);
        });
    return directory;
}

void BM_HistoryLoad(benchmark::State& state) {
    const std::vector<std::string> folder = {Directory().path()};
    for (auto _ : state) {
        cli::HistoryLoad load = cli::LoadHistories(cli::ExpandResultsOperands(folder).files);
        benchmark::DoNotOptimize(load.histories.data());
    }
}
BENCHMARK(BM_HistoryLoad)->Unit(benchmark::kMillisecond);

void BM_HistoryCommand(benchmark::State& state, const char* format) {
    const std::vector<std::string> args = {"--format", format, Directory().path()};
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out, err;
        if (cli::RunCommand(cli::HistoryCommand(), args, in, out, err) != 0)
            state.SkipWithError(err.str().c_str());
        bytes = out.str().size();
    }
    state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_HistoryCommand, table, "table")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HistoryCommand, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HistoryCommand, json, "json")->Unit(benchmark::kMillisecond);

} // namespace
