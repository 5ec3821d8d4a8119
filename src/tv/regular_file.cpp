// Opening a plain file without ever waiting: a FIFO, a device or a socket is refused.
#include "tv/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tv {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

int FileDescriptor::close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
}

namespace {

OpenRefusal refusalFor(mode_t mode) {
    if (S_ISREG(mode)) return OpenRefusal::None;
    if (S_ISDIR(mode)) return OpenRefusal::Directory;
    return OpenRefusal::Special;
}

} // namespace

RegularFile openRegularFile(const std::string& path, int access) {
    RegularFile file;
    // What already shows as something else is not opened at all: opening a device may act
    // on it (a tape rewinds when closed, a serial line hangs up).
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
        file.refusal = refusalFor(before.st_mode);
        return file;
    }
    // O_NONBLOCK: should a FIFO take the name meanwhile, it opens at once instead of waiting
    // for its other end. O_NOCTTY: a terminal never becomes the controlling terminal.
    file.fd = FileDescriptor(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.fd.valid()) {
        file.error = errno;
        file.refusal = OpenRefusal::System;
        // A FIFO without a reader, or a socket, refuses a non-blocking open for writing.
        struct stat st {};
        if (file.error == ENXIO && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            file.refusal = refusalFor(st.st_mode);
        return file;
    }
    if (::fstat(file.fd.get(), &file.info) != 0) {
        file.error = errno;
        file.refusal = OpenRefusal::System;
        file.fd = FileDescriptor();
        return file;
    }
    file.refusal = refusalFor(file.info.st_mode);
    if (!file.ok()) {
        file.fd = FileDescriptor();
        return file;
    }
    const int flags = ::fcntl(file.fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        file.error = errno;
        file.refusal = OpenRefusal::System;
        file.fd = FileDescriptor();
    }
    return file;
}

std::optional<FileContents> readRegularFile(const std::string& path, std::size_t limit) {
    const RegularFile file = openRegularFile(path, O_RDONLY);
    if (!file.ok()) return std::nullopt;
    FileContents contents;
    constexpr std::size_t kChunk = std::size_t{64} * 1024;
    // One byte past the limit tells a file that goes on from one that ends there.
    while (contents.bytes.size() <= limit) {
        const std::size_t done = contents.bytes.size();
        const std::size_t want = std::min(kChunk, limit + 1 - done);
        contents.bytes.resize(done + want);
        const ssize_t n = ::read(file.fd.get(), contents.bytes.data() + done, want);
        if (n < 0 && errno == EINTR) {
            contents.bytes.resize(done);
            continue;
        }
        if (n < 0) return std::nullopt;
        contents.bytes.resize(done + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    if (contents.bytes.size() > limit) {
        contents.bytes.resize(limit);
        contents.cut = true;
    }
    return contents;
}

} // namespace tv
