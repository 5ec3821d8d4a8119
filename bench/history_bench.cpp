// Cost of "kestrova history" over a directory of 5,000 results files (50 subjects of 100
// sessions each): reading and decoding them, and each output format. The whole command
// is meant to take well under a second.
#include "cli/command_line.h"
#include "cli/history.h"
#include "cli/history_grouping.h"
#include "cli/operands.h"
#include "core/subject_data.h"
#include "files/results_record.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kestrova;

constexpr int kSubjects = 50;
constexpr int kSessionsEach = 100;

// The directory, written once for all benchmarks and removed at exit.
class SessionDirectory {
public:
    SessionDirectory() {
        path_ = std::filesystem::temp_directory_path() /
                ("kestrova-history-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
        for (int subject = 0; subject < kSubjects; ++subject)
            for (int session = 0; session < kSessionsEach; ++session)
                Write(subject, session);
    }
    ~SessionDirectory() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    void Write(int subject, int session) const {
        TSubjectData s;
        ResetSubject(s);
        s.UserName = "Subject " + std::to_string(subject);
        // Ten years of sessions, both date forms.
        const int year = 2015 + session / 10;
        const int month = 1 + session % 10;
        s.DateText = (session % 2 ? "0" + std::to_string(month) + "-15-" + std::to_string(year)
                                  : std::to_string(month) + "-15-" + std::to_string(year % 100));
        s.Metric = static_cast<std::uint8_t>(subject % 2);
        s.BodyWeight = 150 + session % 7;
        s.BodyWeightText = std::to_string(150 + session % 7);
        s.Height = 68;
        s.PushUpText = std::to_string(20 + session % 13);
        s.SitUpText = std::to_string(30 + session % 11);
        s.CircWaistText = std::to_string(30 + session % 5);
        s.CircHipsText = "40";
        s.CircNeckText = "15.5";
        s.BodyFatPercentText = "18.20";
        s.Vo2AbsoluteText = "45.12";
        s.ShoulderTestDone = 1;
        s.ShoulderRightChoice = static_cast<std::uint16_t>(session % 3);
        const ResultsRecordEncoding encoded = EncodeResultsRecord(s);
        std::ofstream out(
            path_ / ("S" + std::to_string(subject) + "-" + std::to_string(session) + ".KV4"),
            std::ios::binary);
        out.write(reinterpret_cast<const char*>(encoded.bytes.data()),
                  static_cast<std::streamsize>(encoded.bytes.size()));
    }
    std::filesystem::path path_;
};

const SessionDirectory& Directory() {
    static const SessionDirectory directory;
    return directory;
}

void BM_HistoryLoad(benchmark::State& state) {
    const std::vector<std::string> folder = {Directory().path()};
    for (auto _ : state) {
        cli::HistoryLoad load = cli::LoadHistorySessions(cli::ExpandResultsOperands(folder).files);
        benchmark::DoNotOptimize(load.sessions.data());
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
