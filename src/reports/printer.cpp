#include "reports/printer.h"

#include "core/text_join.h"
#include "forms/error_box.h"
#include "reports/pdf_report.h"
#include "tv/application.h"
#include "tv/cp437.h"
#include "tv/status_line.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace kestrova {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kErrorOutputLimit = 4096; // of a command's error output, kept
constexpr std::size_t kErrorLineLimit = 60;
constexpr int kReapPollMs = 20; // while a command ends, how often it is looked at

// Rounded up: the time is up only once the deadline has passed.
int MillisecondsLeft(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A command left running past the time limit is waited for on a thread of its own, so it
// never stays a zombie. The thread takes no signals: they belong to the event loop.
void ReapLater(pid_t pid) {
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // No thread: the child is reaped when the program ends.
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// SIGPIPE ignored while it lives: a command that stops reading makes a write fail.
class IgnoreSigpipe {
public:
    IgnoreSigpipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~IgnoreSigpipe() { sigaction(SIGPIPE, &previous_, nullptr); }
    IgnoreSigpipe(const IgnoreSigpipe&) = delete;
    IgnoreSigpipe& operator=(const IgnoreSigpipe&) = delete;

private:
    struct sigaction previous_ {};
};

// While it lives the status line says "Printing..." (drawn at once).
class PrintingNotice {
public:
    explicit PrintingNotice(tv::Application& app) : app_(app) {
        if (app_.statusLine == nullptr) return;
        app_.statusLine->setNotice(kPrintingNotice);
        app_.redraw();
    }
    ~PrintingNotice() {
        if (app_.statusLine != nullptr) app_.statusLine->setNotice({});
    }
    PrintingNotice(const PrintingNotice&) = delete;
    PrintingNotice& operator=(const PrintingNotice&) = delete;

private:
    tv::Application& app_;
};

} // namespace

PrinterDestination PrinterDestinationFrom(const char* value) {
    if (value == nullptr || *value == '\0') return {PrinterDestination::Kind::Pipe, "lp"};
    const std::string_view text(value);
    if (text.front() == '|') return {PrinterDestination::Kind::Pipe, std::string(text.substr(1))};
    if (IsPdfPath(text)) return {PrinterDestination::Kind::Pdf, std::string(text)};
    return {PrinterDestination::Kind::File, std::string(text)};
}

PrinterDestination PrinterDestinationFromEnvironment() {
    return PrinterDestinationFrom(std::getenv(kPrinterVariable));
}

std::string PrinterLineBytes(std::string_view cp437Line) {
    std::string bytes = tv::toUtf8(cp437Line.substr(0, kPrinterLineLimit));
    bytes += "\r\n";
    return bytes;
}

std::string PrinterBytes(const std::vector<std::string>& cp437Lines) {
    std::string bytes;
    for (const std::string& line : cp437Lines)
        bytes += PrinterLineBytes(line);
    return bytes;
}

std::string PrinterErrorLine(std::string_view utf8Output) {
    // The first line that says something.
    std::string_view line;
    while (!utf8Output.empty()) {
        const std::size_t end = utf8Output.find('\n');
        line = utf8Output.substr(0, end);
        utf8Output =
            end == std::string_view::npos ? std::string_view() : utf8Output.substr(end + 1);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) break;
        line = {};
    }
    std::string text;
    for (const char c : tv::fromUtf8(line)) {
        if (c == '\t')
            text += ' ';
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            text += c;
    }
    text = std::string(Trimmed(text));
    if (text.size() > kErrorLineLimit) text.resize(kErrorLineLimit);
    return text;
}

Printer::~Printer() {
    if (open_) Close(std::chrono::milliseconds(0));
}

bool Printer::Open(const PrinterDestination& destination) {
    if (open_) Close();
    pending_.clear();
    errorOutput_.clear();
    errorLine_.clear();
    timedOut_ = false;
    interrupted_ = false;
    kind_ = destination.kind;
    switch (destination.kind) {
    case PrinterDestination::Kind::File:
        open_ = OpenFile(destination.target);
        break;
    case PrinterDestination::Kind::Pipe:
        open_ = OpenPipe(destination.target);
        break;
    case PrinterDestination::Kind::Pdf:
        // The lines are kept; Close makes the PDF.
        open_ = PdfPathWritable(destination.target);
        if (open_) pdfPath_ = destination.target;
        pdfLines_.clear();
        break;
    }
    return open_;
}

bool Printer::OpenFile(const std::string& path) {
    // Without blocking: a FIFO nobody reads fails at once instead of waiting for a reader.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                 0666);
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
        CloseFd(fd_);
        return false;
    }
    return true;
}

bool Printer::OpenPipe(const std::string& command) {
    // An empty command has nothing to run.
    if (command.find_first_not_of(" \t") == std::string::npos) return false;
    int input[2] = {-1, -1};
    int errors[2] = {-1, -1};
    if (::pipe2(input, O_CLOEXEC) != 0) return false;
    if (::pipe2(errors, O_CLOEXEC) != 0) {
        CloseFd(input[0]);
        CloseFd(input[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    // What the command prints (lp's request id) would land on the program's screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    // The command starts with every signal at its default and none blocked, whatever
    // the program ignores or handles.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // In a session of its own, as a spooler runs: the terminal's hang-up or Ctrl-C does
    // not reach it, and it may outlive the program.
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    std::string shell = "sh", dashC = "-c", text = command;
    char* argv[] = {shell.data(), dashC.data(), text.data(), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    CloseFd(input[0]);
    CloseFd(errors[1]);
    if (spawned != 0) {
        CloseFd(input[1]);
        CloseFd(errors[0]);
        return false;
    }
    child_ = pid;
    fd_ = input[1];
    errorFd_ = errors[0];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(errorFd_, F_SETFL, ::fcntl(errorFd_, F_GETFL) | O_NONBLOCK);
    return true;
}

void Printer::WriteLine(std::string_view cp437Line) {
    if (!open_) return;
    if (kind_ == PrinterDestination::Kind::Pdf)
        pdfLines_.emplace_back(cp437Line.substr(0, kPrinterLineLimit));
    else
        pending_ += PrinterLineBytes(cp437Line);
}

bool Printer::CheckInterrupted() {
    if (!interrupted_ && interruption_ && interruption_()) interrupted_ = true;
    return interrupted_;
}

bool Printer::Send(SteadyClock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < pending_.size()) {
        const ssize_t n = ::write(fd_, pending_.data() + sent, pending_.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // Full: wait until the destination takes more, or the time is up.
        pollfd p{fd_, POLLOUT, 0};
        const int left = MillisecondsLeft(deadline);
        if (left == 0) {
            timedOut_ = true;
            return false;
        }
        if (CheckInterrupted()) return false;
        const int wait = interruption_ ? std::min(left, kReapPollMs) : left;
        if (::poll(&p, 1, wait) < 0 && errno != EINTR) return false;
        if (p.revents & (POLLERR | POLLNVAL)) return false;
    }
    return true;
}

bool Printer::WaitForCommand(SteadyClock::time_point deadline) {
    for (;;) {
        // What the command says on its error output, while it runs.
        char buffer[512];
        for (;;) {
            const ssize_t n = errorFd_ >= 0 ? ::read(errorFd_, buffer, sizeof buffer) : -1;
            if (n > 0) {
                if (errorOutput_.size() < kErrorOutputLimit)
                    errorOutput_.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n == 0) CloseFd(errorFd_); // every writer is gone
            if (n < 0 && errno == EINTR) continue;
            break;
        }
        int status = 0;
        const pid_t done = ::waitpid(child_, &status, WNOHANG);
        if (done == child_ || (done < 0 && errno != EINTR)) {
            child_ = -1;
            return done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        const int left = MillisecondsLeft(deadline);
        if (left == 0 || CheckInterrupted()) {
            timedOut_ = left == 0;
            ReapLater(child_);
            child_ = -1;
            return false;
        }
        pollfd p{errorFd_, POLLIN, 0};
        if (errorFd_ >= 0)
            ::poll(&p, 1, std::min(left, kReapPollMs));
        else
            ::poll(nullptr, 0, std::min(left, kReapPollMs));
    }
}

bool Printer::Close(std::chrono::milliseconds timeout) {
    if (!open_) return false;
    open_ = false;
    const SteadyClock::time_point deadline = SteadyClock::now() + timeout;
    bool ok = false;
    switch (kind_) {
    case PrinterDestination::Kind::File:
        ok = CloseFile(deadline);
        break;
    case PrinterDestination::Kind::Pipe:
        ok = ClosePipe(deadline);
        break;
    case PrinterDestination::Kind::Pdf:
        if (const PdfResult written = WritePdfReport(pdfPath_, pdfLines_, PaperFromEnvironment());
            written.ok)
            ok = true;
        else
            errorLine_ = PrinterErrorLine(written.reason);
        pdfLines_.clear();
        break;
    }
    pending_.clear();
    return ok;
}

bool Printer::CloseFile(SteadyClock::time_point deadline) {
    const bool sent = Send(deadline);
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return sent && closed;
}

bool Printer::ClosePipe(SteadyClock::time_point deadline) {
    bool sent = false;
    {
        IgnoreSigpipe ignore;
        sent = Send(deadline);
        CloseFd(fd_); // the command sees the end of its input
    }
    const bool ended = WaitForCommand(deadline);
    if (!ended && !timedOut_) errorLine_ = PrinterErrorLine(errorOutput_);
    CloseFd(errorFd_);
    return sent && ended;
}

PrintResult PrintLines(const PrinterDestination& destination,
                       const std::vector<std::string>& cp437Lines,
                       std::chrono::milliseconds timeout) {
    Printer printer;
    if (!printer.Open(destination)) return {PrintOutcome::OpenFailed, {}};
    for (const std::string& line : cp437Lines)
        printer.WriteLine(line);
    if (printer.Close(timeout)) return {PrintOutcome::Printed, {}};
    return {printer.TimedOut() ? PrintOutcome::TimedOut : PrintOutcome::OutputFailed,
            printer.ErrorLine()};
}

bool OpenPrinter(Context& context, Printer& printer) {
    if (printer.Open(PrinterDestinationFromEnvironment())) return true;
    ShowErrorBox(context, kPrinterErrorText);
    return false;
}

void ClosePrinter(Context& context, Printer& printer) {
    bool printed = false;
    {
        PrintingNotice notice(context.app);
        printer.SetInterruption(context.exitPending);
        printed = printer.Close(context.printerTimeout);
    }
    // The program is ending: no box, the event loop leaves next.
    if (printer.Interrupted()) return;
    if (!printed) ShowErrorBox(context, kPrinterErrorText, printer.ErrorLine());
}

void PrintReport(Context& context, const std::vector<std::string>& cp437Lines) {
    Printer printer;
    if (!OpenPrinter(context, printer)) return;
    for (const std::string& line : cp437Lines)
        printer.WriteLine(line);
    ClosePrinter(context, printer);
}

} // namespace kestrova
