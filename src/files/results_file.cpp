#include "files/results_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace kestrova {
namespace {

// Closes the descriptor on every way out unless released.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports close's own failure (a delayed write error shows here).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

IoStatus LastStatus() { return StatusFromErrno(errno); }

IoStatus WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return LastStatus();
        }
        if (n == 0) return ioDiskWriteError;
        done += static_cast<std::size_t>(n);
    }
    return ioOk;
}

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A symbolic link is followed, so the file it names is replaced and the link kept.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved = real;
            std::free(real);
            return resolved;
        }
    }
    return path;
}

IoStatus WriteInPlace(const std::string& path, std::span<const std::uint8_t> record) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!fd.valid()) return LastStatus();
    if (const IoStatus status = WriteAll(fd.get(), record); status != ioOk) return status;
    if (fd.close() != 0) return LastStatus();
    return ioOk;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

IoStatus WriteResultsFile(const std::string& requested, std::span<const std::uint8_t> record) {
    if (requested.empty()) return ioFileNotFound;
    const std::string path = ResolveTarget(requested);

    mode_t mode = NewFileMode();
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) return ioAccessDenied;
        if (!S_ISREG(existing.st_mode)) return WriteInPlace(path, record);
        // A file the user may not write stays as it is, as it would with a plain create.
        if (::access(path.c_str(), W_OK) != 0) return LastStatus();
        mode = existing.st_mode & 07777;
    }

    // A short name beside the target: the target's own name may already be as long as
    // the file system allows.
    std::string temp = DirectoryOf(path) + "/.kestrova-XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.valid()) {
        // Report the target's own fault when its directory is the problem.
        const int error = errno;
        struct stat dir {};
        if (::stat(DirectoryOf(path).c_str(), &dir) != 0) return LastStatus();
        if (!S_ISDIR(dir.st_mode)) return ioPathNotFound;
        return StatusFromErrno(error);
    }
    temp.assign(name.data());

    IoStatus status = WriteAll(fd.get(), record);
    if (status == ioOk && ::fchmod(fd.get(), mode) != 0) status = LastStatus();
    if (status == ioOk && ::fsync(fd.get()) != 0) status = LastStatus();
    if (status == ioOk) {
        if (fd.close() != 0) status = LastStatus();
    }
    if (status == ioOk && ::rename(temp.c_str(), path.c_str()) != 0) status = LastStatus();
    if (status != ioOk) {
        ::unlink(temp.c_str());
        return status;
    }
    FileDescriptor dir(::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
    return ioOk;
}

LoadedResults ReadResultsFile(const std::string& path) {
    LoadedResults result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.failure = LoadFailure::CannotOpen;
        result.status = fd.valid() && !S_ISREG(st.st_mode) ? ioAccessDenied : LastStatus();
        return result;
    }

    ResultsRecordBytes buffer{};
    std::size_t filled = 0;
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.data() + filled, buffer.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.failure = LoadFailure::ReadError;
            result.status = ioDiskReadError;
            return result;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
        if (filled == buffer.size()) {
            result.last = buffer;
            ++result.records;
            filled = 0;
        }
    }
    if (result.records == 0) {
        result.failure = LoadFailure::TooShort;
        result.status = ioDiskReadError;
    }
    return result;
}

} // namespace kestrova
