// Reading and writing results files: a sequence of 573-byte records, no header.
#pragma once

#include "core/results_record_bytes.h"
#include "files/file_status.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kestrova {

// Writes one record as the file's only content. The bytes go to a temporary file in the
// same directory, which is synced and then renamed over path, so a failure leaves an
// existing file whole. A path naming a device (such as /dev/full) is written in place.
// Returns ioOk or the status of the first failing step.
IoStatus WriteResultsFile(const std::string& path, std::span<const std::uint8_t> record);

enum class LoadFailure : std::uint8_t {
    None,
    CannotOpen, // missing, a directory, no permission: "File not found"
    TooShort,   // not even one whole record: "Incompatible file"
    ReadError,  // the system failed while reading: "Incompatible file"
};

struct LoadedResults {
    LoadFailure failure = LoadFailure::None;
    IoStatus status = ioOk;         // the system's status when it failed
    std::size_t records = 0;        // whole records in the file
    ResultsRecordBytes last{};      // the last whole record (valid when failure is None)
};

// Reads every whole record of the file (opened read-only, so a read-only file loads);
// the last one is the one kept. Bytes after the last whole record are ignored.
LoadedResults ReadResultsFile(const std::string& path);

} // namespace kestrova
