// Opening a file that must be a plain file, without ever waiting on it. A FIFO, a device or
// a socket under the file's name is opened non-blocking, looked at and refused, so no name
// can hang the program in open or in read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace tv {

// Owns a descriptor and closes it on every way out.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports close's own result (a delayed write error shows here).
    int close();

private:
    int fd_ = -1;
};

enum class OpenRefusal : std::uint8_t {
    None,
    System,    // open failed; error holds its errno
    Directory, // a directory under the name
    Special,   // a FIFO, a device or a socket
};

struct RegularFile {
    FileDescriptor fd; // open in blocking mode again, when ok()
    OpenRefusal refusal = OpenRefusal::None;
    int error = 0;       // errno of the failed open (refusal System)
    struct stat info {}; // the open file's status
    bool ok() const { return refusal == OpenRefusal::None; }
};

// Opens path with access (O_RDONLY, O_WRONLY or O_RDWR; nothing that changes the file) and
// O_NONBLOCK, and keeps it only when fstat shows a regular file; O_NONBLOCK is then cleared.
RegularFile openRegularFile(const std::string& path, int access);

struct FileContents {
    std::string bytes;
    bool cut = false; // the file goes on past the limit; the rest is not read
};

// The first limit bytes of a regular file; nullopt when it cannot be opened, is not a
// regular file, or a read fails.
std::optional<FileContents> readRegularFile(const std::string& path, std::size_t limit);

} // namespace tv
