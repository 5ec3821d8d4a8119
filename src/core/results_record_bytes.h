// One results file record as raw bytes: what a results file holds and what a comparison
// keeps of each of its two files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrova {

inline constexpr std::size_t kResultsFileRecordSize = 573;
using ResultsRecordBytes = std::array<std::uint8_t, kResultsFileRecordSize>;

} // namespace kestrova
