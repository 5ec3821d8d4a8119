// Cost of the number conversions and of the results record codec.
#include "core/numbers.h"
#include "core/subject_data.h"
#include "files/results_record.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

namespace {

using namespace kestrova;

// Four timing loops. The two for numbers step round fixed tables of six inputs, so each reported
// time is a mean over easy and awkward values; the two for records work on one filled-in subject,
// and the decoder is fed the encoder's own output. DoNotOptimize keeps every result alive, as the
// compiler could otherwise drop the work being timed.
void BM_ReadNumber(benchmark::State& state) {
    constexpr std::array<std::string_view, 6> kTexts = {"70",  " 12.5",  "-0.125",
                                                        "1e2", "180.75", "12,5"};
    std::size_t i = 0;
    for (auto _ : state) {
        // The index only grows and the remainder wraps it: with six texts, pass 6 takes entry 0
        // again.
        benchmark::DoNotOptimize(ReadNumber(kTexts[i++ % kTexts.size()]));
    }
}
BENCHMARK(BM_ReadNumber);

void BM_FormatNumber(benchmark::State& state) {
    constexpr std::array<double, 6> kValues = {14.0, 7.5, 123.456, -0.004, 0.125, 1234.5678};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(kValues[i++ % kValues.size()], 5, 2, 6));
    }
}
BENCHMARK(BM_FormatNumber);

TSubjectData FilledSubject() {
    TSubjectData subject;
    // The reset must precede the assignments; fields not set below keep what it gave them.
    ResetSubject(subject);
    subject.UserName = "Benchmark Subject";
    subject.BodyWeight = 180.5;
    subject.Height = 70.25;
    subject.PushUpCount = 35;
    subject.BmiValue = 25.61;
    return subject;
}

void BM_EncodeResultsRecord(benchmark::State& state) {
    const TSubjectData subject = FilledSubject();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeResultsRecord(subject));
    }
}
BENCHMARK(BM_EncodeResultsRecord);

void BM_DecodeResultsRecord(benchmark::State& state) {
    // Encoded once outside the loop, so that only decoding is timed.
    const auto encoded = EncodeResultsRecord(FilledSubject());
    TSubjectData subject;
    for (auto _ : state) {
        DecodeResultsRecord(encoded.bytes, subject);
        benchmark::DoNotOptimize(subject);
    }
}
BENCHMARK(BM_DecodeResultsRecord);

} // namespace
