// The printer: where reports go and how their lines are sent.
// The destination comes from KESTROVA_PRINTER: a file or device path (created or
// truncated), or "|command" to pipe the report into a command; unset or empty, the
// report goes to the system spooler through "lp". A path ending in ".pdf" receives the
// report as a PDF (pdf_report.h). Lines are CP437 text sent as UTF-8, each ending in
// CR LF. A command's own output and errors are discarded (they would land on the
// screen); its exit status tells whether printing worked.
#pragma once

#include "core/context.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

inline constexpr const char* kPrinterVariable = "KESTROVA_PRINTER";
inline constexpr const char* kPrinterErrorText = "Printer Error";
// A printed line holds at most this many characters; the rest is cut.
inline constexpr std::size_t kPrinterLineLimit = 255;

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

// One open printer. After the first failed write nothing more is sent. While a pipe is
// open SIGPIPE is ignored, so a command that stops reading is a failed write. A PDF
// destination keeps the lines and writes the PDF when closed.
class Printer {
public:
    Printer() = default;
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;
    ~Printer();

    // False when the destination cannot be opened.
    bool Open(const PrinterDestination& destination);
    void WriteLine(std::string_view cp437Line);
    // Closes; true when nothing failed while writing or closing (for a pipe: the
    // command also ended with status 0).
    bool Close();

private:
    std::FILE* file_ = nullptr;
    bool pipe_ = false;
    bool failed_ = false;
    void (*previousPipeHandler_)(int) = SIG_ERR; // restored when a pipe closes
    std::optional<std::string> pdfPath_;         // a PDF destination: made on Close
    std::vector<std::string> pdfLines_;
};

enum class PrintOutcome { Printed, OpenFailed, OutputFailed };

// Opens the destination, writes every line and closes.
PrintOutcome PrintLines(const PrinterDestination& destination,
                        const std::vector<std::string>& cp437Lines);

// Prints the lines to the environment's destination; any failure shows "Printer Error"
// in the "ERROR" box (once, after the close when the output failed).
void PrintReport(Context& context, const std::vector<std::string>& cp437Lines);

} // namespace kestrova
