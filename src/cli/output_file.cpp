/*
 * Resolve classifies a destination without touching it, Open obtains a descriptor and wraps it in
 * a DescriptorBuffer and a stream, the caller writes through Stream, and Finish flushes, then
 * settles the result. For a replaced file, the bytes go to a temporary file in the target's
 * directory, and only a Finish with keep and no failure renames it over the target. Failures
 * travel as optional strings, where nullopt means success. fd_ and temp_ record what is still
 * pending, and the destructor uses them to clean up when Finish was not reached.
 */
#include "cli/output_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kestrova::cli {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

std::string Reason(int error) {
    if (error == ENOSPC) return "no space left on the device";
    if (error == EROFS) return "read-only file system";
    if (error == EACCES || error == EPERM) return "permission denied";
    if (error == ENOENT) return "no such directory";
    return std::strerror(error);
}

// "out.pdf" gives ".", "/out.pdf" gives "/" and "a/b/out.pdf" gives "a/b". The temporary file is
// made in this directory because rename works only within one file system.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The descriptor a name of the process's own descriptors stands for: /dev/stdout, /dev/fd/1,
// /proc/self/fd/1. Opening such a name anew would start at offset 0 (or replace the file
// under it), where the shell's `>>` wants the writes appended.
std::optional<int> OwnDescriptorName(std::string_view path) {
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(prefix)) continue;
        const std::string_view digits = path.substr(prefix.size());
        int fd = -1;
        // The parse must end exactly at the last character, so "/dev/fd/1" gives 1, while
        // "/dev/fd/1x" and "/dev/fd/" are taken as ordinary paths.
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
        if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return fd;
    }
    return std::nullopt;
}

mode_t NewFileMode() {
    // The mask can be read only by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A temporary file from mkostemp is private to its owner, so a new output needs the mode a
    // plain creation would give: with mask 022, 0666 becomes 0644.
    return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

DescriptorBuffer::DescriptorBuffer(int fd) : fd_(fd), buffer_(kBufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// Writes all pending bytes, however many calls that takes: a short write moves `at` forward and
// the loop sends the rest, and an interrupted call is simply repeated. The put area is empty
// afterwards in both outcomes.
bool DescriptorBuffer::Drain() {
    const char* at = pbase();
    while (at < pptr()) {
        const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO is recorded to keep error_ nonzero.
            // That value is what stops overflow and sync from writing later bytes after a gap.
            error_ = n < 0 ? errno : EIO;
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
        at += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

// Called when the put area is full. After draining there is room for c; passing eof only makes
// room and stores nothing, which is how xsputn uses it.
DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (error_ != 0 || !Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // eof as the return value means failure, so a successful call made with eof must answer with
    // some other value.
    return traits_type::not_eof(c);
}

// Copies in pieces of at most the room left, draining whenever the buffer is full. On failure it
// returns the count accepted so far, which the stream sees as too few and turns into its bad
// state.
std::streamsize DescriptorBuffer::xsputn(const char* s, std::streamsize n) {
    std::streamsize done = 0;
    while (done < n) {
        if (pptr() == epptr() &&
            traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof()))
            return done;
        const std::streamsize room = std::min<std::streamsize>(epptr() - pptr(), n - done);
        std::memcpy(pptr(), s + done, static_cast<std::size_t>(room));
        // pbump takes an int; room never exceeds the buffer's 65536 bytes, so the cast loses
        // nothing.
        pbump(static_cast<int>(room));
        done += room;
    }
    return done;
}

int DescriptorBuffer::sync() {
    return error_ == 0 && Drain() ? 0 : -1;
}

// The order of the tests matters: "-" first, then names of own descriptors, then whatever stat
// finds. A path that does not exist ends as Replace with no replaces_, and so does a directory,
// which Open then refuses.
OutputFile OutputFile::Resolve(const std::string& path, int standardOutFd) {
    OutputFile output;
    output.path_ = path;
    if (path == "-") {
        output.kind_ = Kind::Standard;
        struct stat st {};
        // Standard output may itself be redirected to a regular file; its identity is kept so that
        // a caller can compare it with the inputs through Replaces().
        if (standardOutFd >= 0 && ::fstat(standardOutFd, &st) == 0 && S_ISREG(st.st_mode))
            output.replaces_ = FileIdentity{st.st_dev, st.st_ino};
        return output;
    }
    if (const std::optional<int> fd = OwnDescriptorName(path)) {
        output.kind_ = Kind::Direct;
        output.dupFrom_ = *fd;
        struct stat st {};
        if (::fstat(*fd, &st) == 0 && S_ISREG(st.st_mode))
            output.replaces_ = FileIdentity{st.st_dev, st.st_ino};
        return output;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        output.kind_ = Kind::Direct; // a device, a FIFO, a socket
        return output;
    }
    output.kind_ = Kind::Replace;
    output.target_ = path;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        output.replaces_ = FileIdentity{st.st_dev, st.st_ino};
        // Only the permission bits are kept, without the file type, so that Open can give them to
        // the replacement.
        output.existingMode_ = st.st_mode & 07777;
        // A link is replaced by way of the file it names, so the link stays a link.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            output.target_ = real;
            std::free(real); // NOLINT(cppcoreguidelines-no-malloc): realpath's own buffer
        }
    }
    return output;
}

// On success buffer_ and stream_ exist, except for Standard, which opens nothing and leaves Stream
// to hand back the caller's own stream.
std::optional<std::string> OutputFile::Open() {
    switch (kind_) {
    case Kind::Standard:
        return std::nullopt;
    case Kind::Direct:
        // A duplicate shares the offset and append mode of the original, so output continues where
        // the shell's redirection stands, and closing it leaves the original open. The minimum of
        // 3 keeps it clear of the standard descriptors.
        fd_ = dupFrom_ >= 0 ? ::fcntl(dupFrom_, F_DUPFD_CLOEXEC, 3)
                            : ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) return Reason(errno);
        break;
    case Kind::Replace: {
        struct stat st {};
        if (::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "is a directory";
        // Whether the user may replace the file: opening it for writing changes nothing.
        if (replaces_) {
            // Rename needs write permission on the directory only, so without this probe a
            // read-only file would be replaced. There is no O_TRUNC, so the contents stay.
            const int probe = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
            if (probe < 0) return Reason(errno);
            ::close(probe);
        }
        std::string name = DirectoryOf(target_) + "/.kestrova-XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) return Reason(errno);
        temp_ = name;
        if (::fchmod(fd_, existingMode_.value_or(NewFileMode())) != 0) {
            const int error = errno;
            CloseDescriptor();
            ::unlink(temp_.c_str());
            temp_.clear();
            return Reason(error);
        }
        break;
    }
    }
    ownsFd_ = true;
    buffer_ = std::make_unique<DescriptorBuffer>(fd_);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    return std::nullopt;
}

std::ostream& OutputFile::Stream(std::ostream& standardOut) {
    return stream_ ? *stream_ : standardOut;
}

// The flush comes first because the last bytes may still be in the buffer, and their write error
// shows only then. The first failure found is the one returned, and the later steps keep it.
std::optional<std::string> OutputFile::Finish(std::ostream& standardOut, bool keep) {
    std::ostream& out = Stream(standardOut);
    out.flush();
    std::optional<std::string> failure;
    if (!out) failure = buffer_ && buffer_->Error() != 0 ? Reason(buffer_->Error()) : "write error";
    if (kind_ != Kind::Replace) {
        // Some file systems report a failed write only at close, so its result counts too. For
        // Standard fd_ is -1 and nothing is closed.
        if (fd_ >= 0 && ::close(fd_) != 0 && !failure) failure = Reason(errno);
        fd_ = -1;
        return failure;
    }
    if (fd_ < 0) return failure;
    // The data reaches the disk before the name does: a crash leaves the old file or the
    // new one, never a short one.
    if (!failure && keep && ::fsync(fd_) != 0) failure = Reason(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (!failure && keep && closed != 0) failure = Reason(errno);
    // Up to here the target has not been touched, so dropping the temporary file is enough to
    // leave the old contents in place.
    if (failure || !keep) {
        ::unlink(temp_.c_str());
        return failure;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        return Reason(error);
    }
    // The temporary name no longer exists; clearing it keeps the destructor from unlinking it.
    temp_.clear();
    // Syncing the directory makes the rename itself last through a crash. Errors here are ignored,
    // since the new file is already in place.
    const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

void OutputFile::CloseDescriptor() {
    if (fd_ >= 0 && ownsFd_) ::close(fd_);
    fd_ = -1;
}

// The descriptor and the temporary name must have one owner, or both destructors would act on
// them. The stream's pointer to its buffer stays valid because the DescriptorBuffer lives on the
// heap and only its unique_ptr moves.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : kind_(other.kind_), path_(std::move(other.path_)), target_(std::move(other.target_)),
      replaces_(other.replaces_), existingMode_(other.existingMode_), dupFrom_(other.dupFrom_),
      fd_(std::exchange(other.fd_, -1)), ownsFd_(other.ownsFd_), temp_(std::move(other.temp_)),
      buffer_(std::move(other.buffer_)), stream_(std::move(other.stream_)) {
    other.temp_.clear();
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this == &other) return *this;
    CloseDescriptor();
    kind_ = other.kind_;
    path_ = std::move(other.path_);
    target_ = std::move(other.target_);
    replaces_ = other.replaces_;
    existingMode_ = other.existingMode_;
    dupFrom_ = other.dupFrom_;
    fd_ = std::exchange(other.fd_, -1);
    ownsFd_ = other.ownsFd_;
    temp_ = std::move(other.temp_);
    other.temp_.clear();
    buffer_ = std::move(other.buffer_);
    stream_ = std::move(other.stream_);
    return *this;
}

// A run that never finished (an exception) leaves no temporary file behind.
OutputFile::~OutputFile() {
    CloseDescriptor();
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

} // namespace kestrova::cli
