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
// existing file whole; a replaced file keeps its permission bits, and its owner and group
// where the user may set them. A symbolic link is followed to the file it names when it is
// the user's own or lies outside a world-writable sticky directory; another user's link
// there gives ioLinkRefused. Anything but a regular file at the target (a directory, a
// FIFO, a device) is refused with ioAccessDenied and left alone.
// Returns ioOk or the status of the first failing step.
//
// With WriteMode::CreateNew the file only comes into being under path when nothing of that
// name exists, checked and claimed in one step as the temporary file takes the name;
// otherwise ioFileExists and nothing is changed. Links are not followed then.
enum class WriteMode : std::uint8_t { Replace, CreateNew };
IoStatus WriteResultsFile(const std::string& path, std::span<const std::uint8_t> record,
                          WriteMode mode = WriteMode::Replace);

enum class LoadFailure : std::uint8_t {
    None,
    CannotOpen, // missing, a directory, no permission: "File not found"
    NotAFile,   // a FIFO, a device or a socket: "File not found", in Compare too
    TooShort,   // not even one whole record: "Incompatible file"
    ReadError,  // the system failed while reading: "Incompatible file"
};

struct LoadedResults {
    LoadFailure failure = LoadFailure::None;
    IoStatus status = ioOk;       // the system's status when it failed
    std::size_t records = 0;      // whole records in the file
    std::size_t partialBytes = 0; // bytes after the last whole record: a record cut short
    ResultsRecordBytes last{};    // the last whole record (valid when failure is None)
};

// The last whole record of the file (opened read-only, so a read-only file loads), the
// one that counts when a file holds several: it alone is read, at the offset the file's
// size gives. Bytes after the last whole record are not read; partialBytes counts them.
LoadedResults ReadResultsFile(const std::string& path);

// The last whole record of fd, an open regular file of size bytes, read as ReadResultsFile
// reads it (failure TooShort or ReadError, or None).
LoadedResults ReadLastRecord(int fd, std::uint64_t size);

} // namespace kestrova
