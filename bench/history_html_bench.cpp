// Cost of "kestrova history --format html" for one subject's 1,000 sessions (about 25
// years, every result recorded): reading the files, the charts with their category bands
// and the tables. Meant to take well under a second.
#include "cli/command_line.h"
#include "cli/history.h"
#include "core/subject_data.h"
#include "tools/session_files.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kestrova;

constexpr int kSessions = 1000;

// Session n: four a month over ten months a year from 2000, every result recorded.
TSubjectData HtmlSession(int session) {
    TSubjectData s;
    ResetSubject(s);
    s.UserName = "Dana Whitfield";
    const int year = 2000 + session / 40;
    const int month = 1 + (session / 4) % 10;
    const int day = 1 + 7 * (session % 4);
    s.DateText = std::to_string(month) + "-" + std::to_string(day) + "-" + std::to_string(year);
    s.Age = 20 + session / 40.0;
    s.Metric = static_cast<std::uint8_t>(session % 9 == 0);
    s.BodyWeightText = std::to_string(150 + session % 7);
    s.PushUpText = std::to_string(20 + session % 13);
    s.SitUpText = std::to_string(30 + session % 11);
    s.SitReachText = std::to_string(14 + session % 5);
    s.StepTestDone = 1;
    s.StepTestResultText = std::to_string(90 + session % 20);
    s.WalkRunText = session % 2 ? "1.55" : "1.62";
    s.CircWaistText = std::to_string(30 + session % 5);
    s.CircHipsText = "40";
    s.BodyFatPercentText = "18.20";
    s.Vo2AbsoluteText = "45.12";
    return s;
}

void BM_HistoryHtml1000Sessions(benchmark::State& state) {
    static const bench::SessionFolder directory(
        "kestrova-history-html-bench", [](const std::filesystem::path& dir) {
            for (int session = 0; session < kSessions; ++session)
                bench::WriteRecordFile(dir / ("S" + std::to_string(session) + ".KV4"),
                                       HtmlSession(session));
        });
    const std::vector<std::string> args = {"--format", "html", directory.path()};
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
BENCHMARK(BM_HistoryHtml1000Sessions)->Unit(benchmark::kMillisecond);

} // namespace
