/*
 * Runs a separate helper program to turn a drawing into PDF bytes or to ask which code points a
 * font lacks. Both public calls find the helper's path, encode a request, let Run exchange it for
 * an answer over pipes, and decode that answer. Each call starts its own process, and nothing is
 * kept between calls. Run feeds the request and drains output and errors in one poll loop, then
 * collects the exit status. Failures come back as a RenderResult with a reason, taken from the
 * helper's standard error where it wrote one.
 */
#include "render/render_module.h"

#include "render/wire.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

extern char** environ;

namespace kestrova::render {

namespace {

namespace fs = std::filesystem;

#ifdef KESTROVA_MODULE_RELATIVE_DIR
constexpr const char* kRelativeDir = KESTROVA_MODULE_RELATIVE_DIR;
#else
constexpr const char* kRelativeDir = "../libexec/kestrova";
#endif
#ifdef KESTROVA_MODULE_DIR
constexpr const char* kInstalledDir = KESTROVA_MODULE_DIR;
#else
constexpr const char* kInstalledDir = "/usr/local/libexec/kestrova";
#endif

// Kept of the helper's standard error: its first line is the reason.
constexpr std::size_t kErrorKept = 4096;

std::string SelfPath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.string();
}

// Owns one descriptor, with -1 for none. Copying is ruled out because two owners would close the
// same number twice, and the second close could hit a descriptor opened in between. Close can be
// repeated.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int Get() const { return fd_; }
    bool Open() const { return fd_ >= 0; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

bool MakePipe(Fd& readEnd, Fd& writeEnd) {
    std::array<int, 2> fds{};
    // Close-on-exec keeps these ends out of other programs the process may start meanwhile; a
    // stray copy of a write end would hold back the end of the stream. The copies Spawn makes with
    // dup2 do not carry the flag.
    if (::pipe2(fds.data(), O_CLOEXEC) != 0) return false;
    readEnd.Reset(fds[0]);
    writeEnd.Reset(fds[1]);
    return true;
}

// SIGPIPE blocked while the request is written: a helper that stops reading makes the
// write fail with EPIPE instead of ending the program. A SIGPIPE raised meanwhile is taken
// back before the mask is restored.
class SigpipeBlocked {
public:
    SigpipeBlocked() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A signal already pending before this object existed is not ours, and the destructor
        // leaves it in place.
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
    }
    SigpipeBlocked(const SigpipeBlocked&) = delete;
    SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;
    ~SigpipeBlocked() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            // The zero timeout takes the pending signal without waiting. It must be gone before
            // the old mask returns, or unblocking would deliver it.
            const timespec now{0, 0};
            while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

private:
    sigset_t previous_{};
    bool wasPending_ = false;
};

struct Spawned {
    pid_t pid = -1;
    int error = 0;
};

// The helper with its standard input, output and error on the pipes and no other file
// of ours open, every signal at its default and none blocked; no shell.
Spawned Spawn(const std::string& path, int in, int out, int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    // The file actions run in order, so the pipe ends are closed only after they have been copied
    // to 0, 1 and 2.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string program = path;
    std::array<char*, 2> argv{program.data(), nullptr};
    Spawned spawned;
    spawned.error =
        posix_spawn(&spawned.pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

void SetNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Reads what is there; false at the end of the stream (or on an error).
bool Drain(int fd, std::string& into, std::size_t keep) {
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got > 0) {
            // Bytes beyond the limit are read and thrown away, so the helper does not stall on a
            // full pipe. With 4000 of 4096 kept and 200 arriving, 96 are added.
            const std::size_t room = keep > into.size() ? keep - into.size() : 0;
            into.append(buffer.data(), std::min(room, static_cast<std::size_t>(got)));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

// Writes what the pipe takes; false when the request is done or cannot go on.
bool Feed(int fd, std::string_view request, std::size_t& written) {
    // The written count carries over between calls, so each one goes on where the pipe was full.
    // True means try again later; on false Run closes the pipe, which is how the helper sees the
    // end of the request.
    while (written < request.size()) {
        const ssize_t put = ::write(fd, request.data() + written, request.size() - written);
        if (put > 0) {
            written += static_cast<std::size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        return put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return false;
}

// The helper's own line ("kestrova-render: REASON") when it wrote one, else its first line
// (a library may have warned before it).
std::string ReasonLine(const std::string& errors) {
    const std::string prefix = std::string(kWireMagic) + ": ";
    const std::size_t own = errors.starts_with(prefix) ? 0 : errors.find("\n" + prefix);
    if (own == std::string::npos) return errors.substr(0, errors.find('\n'));
    // A later match is the position of the line break before the prefix, hence the extra 1: after
    // a warning of 5 characters the break is at 5 and the prefix starts at 6.
    const std::size_t start = own == 0 ? prefix.size() : own + 1 + prefix.size();
    // Without a closing line break the length is larger than what is left, and substr stops at the
    // end.
    return errors.substr(start, errors.find('\n', start) - start);
}

std::string WaitReason(int status, const std::string& errors) {
    const std::string name = kRenderModuleName;
    // An exit status of 0 is success whatever was written to standard error, so a library's
    // warning does not spoil a good answer.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (std::string line = ReasonLine(errors); !line.empty()) return line;
    if (WIFSIGNALED(status))
        return name + " ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    return name + " failed with exit status " + std::to_string(WEXITSTATUS(status));
}

// Runs the helper on the request: its whole output, or why not. The request is written
// while the output is read, since either can be larger than a pipe holds.
RenderResult Run(const std::string& path, std::string_view request, std::string& output) {
    output.clear();
    Fd inRead, inWrite, outRead, outWrite, errRead, errWrite;
    if (!MakePipe(inRead, inWrite) || !MakePipe(outRead, outWrite) || !MakePipe(errRead, errWrite))
        return {false, std::string("cannot make a pipe: ") + std::strerror(errno)};
    const Spawned spawned = Spawn(path, inRead.Get(), outWrite.Get(), errWrite.Get());
    if (spawned.error != 0)
        return {false, "cannot run " + fs::path(path).filename().string() + ": " +
                           std::strerror(spawned.error)};
    // Our copies of the helper's ends must go: with outWrite or errWrite still open here, the
    // streams would never end and the loop below would not stop.
    inRead.Close();
    outWrite.Close();
    errWrite.Close();
    SetNonBlocking(inWrite.Get());
    SetNonBlocking(outRead.Get());
    SetNonBlocking(errRead.Get());

    std::string errors;
    {
        const SigpipeBlocked blocked;
        std::size_t written = 0;
        while (outRead.Open() || errRead.Open()) {
            std::array<pollfd, 3> fds{};
            nfds_t count = 0;
            const auto watch = [&](const Fd& fd, short events) {
                if (fd.Open()) fds[count++] = pollfd{fd.Get(), events, 0};
            };
            watch(inWrite, POLLOUT);
            watch(outRead, POLLIN);
            watch(errRead, POLLIN);
            if (::poll(fds.data(), count, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            for (nfds_t i = 0; i < count; ++i) {
                if (fds[i].revents == 0) continue;
                const int fd = fds[i].fd;
                // A closed Fd yields -1, which matches no polled descriptor.
                if (fd == inWrite.Get()) {
                    if (!Feed(fd, request, written)) inWrite.Close();
                } else if (fd == outRead.Get()) {
                    if (!Drain(fd, output, std::string::npos)) outRead.Close();
                } else if (!Drain(fd, errors, kErrorKept)) {
                    errRead.Close();
                }
            }
        }
        // Closing the remaining ends here and below lets a helper that still waits for input or
        // for room in a pipe go on to its end, instead of leaving waitpid to wait for it.
        inWrite.Close();
    }
    outRead.Close();
    errRead.Close();
    int status = 0;
    while (::waitpid(spawned.pid, &status, 0) < 0) {
        if (errno != EINTR)
            return {false, kRenderModuleName + std::string(" was lost: ") + std::strerror(errno)};
    }
    if (std::string reason = WaitReason(status, errors); !reason.empty()) return {false, reason};
    return {true, {}};
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The helper's path, or empty with the reason.
std::string Find(std::string& reason) {
    const char* variable = std::getenv(kRenderModuleVariable);
    const std::vector<std::string> candidates = RenderModuleCandidates(variable, SelfPath());
    // A path from the environment is the only candidate: when no file is there, the search fails
    // instead of going on to the installed places.
    if (variable != nullptr) {
        if (IsFile(candidates.front())) return candidates.front();
        reason = "the render program " + fs::path(candidates.front()).filename().string() +
                 " is missing";
        return {};
    }
    for (const std::string& path : candidates)
        if (IsFile(path)) return path;
    reason = std::string("the render program ") + kRenderModuleName + " is not installed";
    return {};
}

} // namespace

std::vector<std::string> RenderModuleCandidates(const char* variable,
                                                const std::string& programPath) {
    if (variable != nullptr) return {variable};
    std::vector<std::string> candidates;
    if (!programPath.empty()) {
        // For a program at /opt/k/bin/app with the default relative directory, the places are
        // /opt/k/bin and /opt/k/libexec/kestrova; lexically_normal removes the bin/.. step by
        // working on the text alone.
        const fs::path dir = fs::path(programPath).parent_path();
        candidates.push_back((dir / kRenderModuleName).string());
        candidates.push_back((dir / kRelativeDir / kRenderModuleName).lexically_normal().string());
    }
    candidates.push_back((fs::path(kInstalledDir) / kRenderModuleName).string());
    return candidates;
}

RenderResult RenderPdfBytes(const Drawing& drawing, std::string& bytes) {
    bytes.clear();
    std::string reason;
    const std::string helper = Find(reason);
    if (helper.empty()) return {false, reason};
    std::string answer;
    RenderResult ran = Run(helper, EncodePdfRequest(drawing, "Kestrova"), answer);
    if (!ran.ok) return ran;
    std::string pdf;
    if (!DecodePdfAnswer(answer, pdf, reason)) return {false, reason};
    // The caller's bytes are filled only once the answer has been decoded; on every failure they
    // stay empty.
    bytes = std::move(pdf);
    return {true, {}};
}

RenderResult MissingGlyphs(Font font, const std::vector<std::uint32_t>& codePoints,
                           std::vector<bool>& missing) {
    // On failure the caller keeps one false per code point, so no character is reported as
    // lacking.
    missing.assign(codePoints.size(), false);
    std::string reason;
    const std::string helper = Find(reason);
    if (helper.empty()) return {false, reason};
    std::string answer;
    RenderResult ran = Run(helper, EncodeGlyphsRequest({font, codePoints}), answer);
    if (!ran.ok) return ran;
    std::vector<bool> lacking;
    if (!DecodeMissingAnswer(answer, codePoints.size(), lacking, reason)) return {false, reason};
    missing = std::move(lacking);
    return {true, {}};
}

} // namespace kestrova::render
