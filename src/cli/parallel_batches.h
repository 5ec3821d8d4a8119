// Work on many files spread over a few threads, the results taken in the files' order, a
// batch at a time so that memory stays bounded.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace kestrova::cli {

inline constexpr std::size_t kBatchSize = 512;

// How many threads read files: a few pay (the reads and the decoding overlap); more only
// contend for the file system.
inline unsigned ReaderThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores, 1U, 4U);
}

// work(item, result, reason) fills a result (or a reason) for each item, on any thread;
// take(item, result, reason) receives them on the calling thread, in the items' order.
template <class Result, class Work, class Take>
void ForEachInBatches(const std::vector<std::string>& items, Work work, Take take,
                      unsigned threads = ReaderThreads()) {
    std::vector<Result> results(std::min(kBatchSize, items.size()));
    std::vector<std::string> reasons(results.size());
    for (std::size_t start = 0; start < items.size(); start += kBatchSize) {
        const std::size_t count = std::min(kBatchSize, items.size() - start);
        std::atomic<std::size_t> next{0};
        const auto worker = [&] {
            for (std::size_t i = next++; i < count; i = next++) {
                reasons[i].clear();
                work(items[start + i], results[i], reasons[i]);
            }
        };
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < threads && t < count; ++t) {
            try {
                helpers.emplace_back(worker);
            } catch (const std::system_error&) {
                break; // no thread to be had (a memory limit): the others do the work
            }
        }
        worker();
        helpers.clear(); // joins
        for (std::size_t i = 0; i < count; ++i)
            take(items[start + i], results[i], reasons[i]);
    }
}

} // namespace kestrova::cli
