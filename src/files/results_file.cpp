#include "files/results_file.h"

#include "tv/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace kestrova {
namespace {

using tv::FileDescriptor;

IoStatus LastStatus() {
    return StatusFromErrno(errno);
}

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

// A link is followed when it is the user's own, or when it lies in a directory where
// nobody else may put one (not both world-writable and sticky, as /tmp is).
bool MayFollowLink(const std::string& link, const struct stat& linkStatus) {
    if (linkStatus.st_uid == ::geteuid()) return true;
    struct stat dir {};
    if (::stat(DirectoryOf(link).c_str(), &dir) != 0) return false;
    return (dir.st_mode & S_IWOTH) == 0 || (dir.st_mode & S_ISVTX) == 0;
}

struct Target {
    IoStatus status = ioOk;
    std::string path; // the file to replace, every link of the chain followed
};

// Follows symbolic links one by one, so the file a link names is replaced and the link
// kept, unless a link of the chain may not be followed.
Target ResolveTarget(std::string path) {
    constexpr int kMaxLinks = 40; // the kernel's own limit
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {ioOk, path};
        if (!MayFollowLink(path, st)) return {ioLinkRefused, {}};
        // Some file systems report no size for a link: room for any path then.
        std::string to(std::max<std::size_t>(static_cast<std::size_t>(st.st_size), PATH_MAX) + 1,
                       '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0) return {LastStatus(), {}};
        if (static_cast<std::size_t>(n) == to.size()) return {ioPathNotFound, {}};
        to.resize(static_cast<std::size_t>(n));
        if (to.empty() || to.front() != '/') to.insert(0, DirectoryOf(path) + "/");
        path = std::move(to);
    }
    return {ioPathNotFound, {}};
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The replaced file's owner and group where the user may give them (root may; others only
// a group they belong to), then its permission bits: chown may clear set-id bits.
IoStatus KeepOwnerAndMode(int fd, const std::optional<struct stat>& existing, mode_t mode) {
    if (existing && ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        if (errno != EPERM) return LastStatus();
        if (::fchown(fd, static_cast<uid_t>(-1), existing->st_gid) != 0 && errno != EPERM)
            return LastStatus();
    }
    if (::fchmod(fd, mode) != 0) return LastStatus();
    return ioOk;
}

// Gives temp the name path only when nothing has it: renameat2 where the file system
// knows it, a hard link (which never replaces) where it does not.
int RenameNoReplace(const std::string& temp, const std::string& path) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (::link(temp.c_str(), path.c_str()) != 0) return -1;
    ::unlink(temp.c_str());
    return 0;
}

} // namespace

IoStatus WriteResultsFile(const std::string& requested, std::span<const std::uint8_t> record,
                          WriteMode writeMode) {
    if (requested.empty()) return ioFileNotFound;
    const bool createNew = writeMode == WriteMode::CreateNew;
    struct stat present {};
    if (createNew && ::lstat(requested.c_str(), &present) == 0) return ioFileExists;
    const Target target = createNew ? Target{ioOk, requested} : ResolveTarget(requested);
    if (target.status != ioOk) return target.status;
    const std::string& path = target.path;

    // Opening the target for writing (without truncating it) says whether the user may
    // replace it, and never waits on a FIFO or a device.
    mode_t mode = NewFileMode();
    std::optional<struct stat> existing;
    {
        const tv::RegularFile file = tv::openRegularFile(path, O_WRONLY);
        switch (file.refusal) {
        case tv::OpenRefusal::None:
            existing = file.info;
            mode = file.info.st_mode & 07777;
            break;
        case tv::OpenRefusal::System:
            if (file.error != ENOENT) return StatusFromErrno(file.error);
            break; // a new file
        case tv::OpenRefusal::Directory:
        case tv::OpenRefusal::Special:
            return ioAccessDenied;
        }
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
    if (status == ioOk) status = KeepOwnerAndMode(fd.get(), existing, mode);
    if (status == ioOk && ::fsync(fd.get()) != 0) status = LastStatus();
    if (status == ioOk) {
        if (fd.close() != 0) status = LastStatus();
    }
    if (status == ioOk) {
        const int renamed =
            createNew ? RenameNoReplace(temp, path) : ::rename(temp.c_str(), path.c_str());
        if (renamed != 0) status = LastStatus();
    }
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
    const tv::RegularFile file = tv::openRegularFile(path, O_RDONLY);
    switch (file.refusal) {
    case tv::OpenRefusal::None:
        break;
    case tv::OpenRefusal::System:
        result.failure = LoadFailure::CannotOpen;
        result.status = StatusFromErrno(file.error);
        return result;
    case tv::OpenRefusal::Directory:
        result.failure = LoadFailure::CannotOpen;
        result.status = ioAccessDenied;
        return result;
    case tv::OpenRefusal::Special:
        result.failure = LoadFailure::NotAFile;
        result.status = ioAccessDenied;
        return result;
    }
    return ReadLastRecord(file.fd.get(),
                          static_cast<std::uint64_t>(std::max<off_t>(file.info.st_size, 0)));
}

LoadedResults ReadLastRecord(int fd, std::uint64_t size) {
    // Only the last whole record counts, so it is the only one read, wherever it lies.
    LoadedResults result;
    result.records = static_cast<std::size_t>(size / kResultsFileRecordSize);
    result.partialBytes = static_cast<std::size_t>(size % kResultsFileRecordSize);
    if (result.records == 0) {
        result.failure = LoadFailure::TooShort;
        result.status = ioDiskReadError;
        return result;
    }
    const auto offset = static_cast<off_t>((result.records - 1) * kResultsFileRecordSize);
    ResultsRecordBytes buffer{};
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t n = ::pread(fd, buffer.data() + filled, buffer.size() - filled,
                                  offset + static_cast<off_t>(filled));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { // a read error, or the file shrank under us
            result.failure = LoadFailure::ReadError;
            result.status = ioDiskReadError;
            return result;
        }
        filled += static_cast<std::size_t>(n);
    }
    result.last = buffer;
    return result;
}

} // namespace kestrova
