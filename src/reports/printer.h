// The printer: where reports go and how their lines are sent.
// The destination comes from KESTROVA_PRINTER: a file or device path (created or
// truncated), or "|command" to pipe the report into a command; unset or empty, the
// report goes to the system spooler through "lp". A path ending in ".pdf" receives the
// report as a PDF (pdf_report.h). Lines are CP437 text sent as UTF-8, each ending in
// CR LF.
//
// Printing cannot freeze the program: a path is opened without blocking and taken only
// when it is a regular file or a character device; the report is sent, and a command
// waited for, within a time limit, after which "Printer Error" is shown and a command
// still running is left to finish (and be reaped) on its own. A command's output is
// discarded (it would land on the screen); the first line of its error output is shown
// beneath "Printer Error" when it fails.
#pragma once

#include "core/context.h"

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

inline constexpr const char* kPrinterVariable = "KESTROVA_PRINTER";
inline constexpr const char* kPrinterErrorText = "Printer Error";
inline constexpr const char* kPrintingNotice = "Printing...";
// A printed line holds at most this many characters; the rest is cut.
inline constexpr std::size_t kPrinterLineLimit = 255;
inline constexpr std::chrono::milliseconds kPrinterTimeout{10'000};

struct PrinterDestination {
    enum class Kind { File, Pipe, Pdf };
    Kind kind = Kind::Pipe;
    std::string target; // the path, or the shell command of a pipe
    friend bool operator==(const PrinterDestination&, const PrinterDestination&) = default;
};

// The destination a value of KESTROVA_PRINTER names (nullptr: the variable is unset).
PrinterDestination PrinterDestinationFrom(const char* value);

// The destination the environment names now.
PrinterDestination PrinterDestinationFromEnvironment();

// The bytes one report line becomes: cut to kPrinterLineLimit, UTF-8, CR LF.
std::string PrinterLineBytes(std::string_view cp437Line);

// The bytes a whole report becomes.
std::string PrinterBytes(const std::vector<std::string>& cp437Lines);

// The first line of a command's error output as CP437 text for a box: control
// characters dropped, blanks trimmed, at most 60 characters.
std::string PrinterErrorLine(std::string_view utf8Output);

// One open printer. Lines are collected and sent by Close, so a box shown between two
// lines does not count against the time limit. While the report goes into a pipe
// SIGPIPE is ignored, so a command that stops reading is a failed write.
class Printer {
public:
    Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    ~Printer();

    // False when the destination cannot be opened (or is a path of the wrong kind).
    bool Open(const PrinterDestination& destination);
    void WriteLine(std::string_view cp437Line);
    // Sends the report and closes; true when everything was taken within timeout (for
    // a pipe: the command also ended with status 0 within it).
    bool Close(std::chrono::milliseconds timeout = kPrinterTimeout);

    // Asked while Close waits; once it says true the wait ends at once and a command is
    // left to finish on its own.
    void SetInterruption(std::function<bool()> interrupted) {
        interruption_ = std::move(interrupted);
    }

    bool TimedOut() const { return timedOut_; }
    bool Interrupted() const { return interrupted_; }
    // The first line of a failed command's error output (CP437), or empty.
    const std::string& ErrorLine() const { return errorLine_; }

private:
    bool OpenFile(const std::string& path);
    bool OpenPipe(const std::string& command);
    bool CloseFile(std::chrono::steady_clock::time_point deadline);
    bool ClosePipe(std::chrono::steady_clock::time_point deadline);
    bool Send(std::chrono::steady_clock::time_point deadline);
    bool WaitForCommand(std::chrono::steady_clock::time_point deadline);

    PrinterDestination::Kind kind_ = PrinterDestination::Kind::File;
    bool open_ = false;
    int fd_ = -1;      // the file, device or the command's input
    int errorFd_ = -1; // the command's error output
    pid_t child_ = -1; // the command's shell
    std::string pending_;
    std::string pdfPath_; // a PDF destination: made by Close
    std::vector<std::string> pdfLines_;
    std::string errorOutput_;
    std::string errorLine_;
    bool timedOut_ = false;
    std::function<bool()> interruption_;
    bool interrupted_ = false;
    bool CheckInterrupted();
};

enum class PrintOutcome { Printed, OpenFailed, OutputFailed, TimedOut };

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Printed;
    std::string errorLine; // a failed command's first error line (CP437)
};

// Opens the destination, writes every line and closes.
PrintResult PrintLines(const PrinterDestination& destination,
                       const std::vector<std::string>& cp437Lines,
                       std::chrono::milliseconds timeout = kPrinterTimeout);

// Opens the environment's destination; on failure shows "Printer Error".
bool OpenPrinter(Context& context, Printer& printer);
// Closes with the context's time limit while the status line says "Printing..."; on
// failure shows "Printer Error" (with the command's first error line beneath it).
void ClosePrinter(Context& context, Printer& printer);

// Prints the lines to the environment's destination; any failure shows "Printer Error"
// in the "ERROR" box (once, after the close when the output failed).
void PrintReport(Context& context, const std::vector<std::string>& cp437Lines);

} // namespace kestrova
