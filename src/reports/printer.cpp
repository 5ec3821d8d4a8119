#include "reports/printer.h"

#include "forms/error_box.h"
#include "reports/pdf_report.h"
#include "tv/cp437.h"

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

namespace kestrova {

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

Printer::~Printer() {
    if (file_ != nullptr || pdfPath_) Close();
}

bool Printer::Open(const PrinterDestination& destination) {
    if (file_ != nullptr || pdfPath_) Close();
    failed_ = false;
    if (destination.kind == PrinterDestination::Kind::Pdf) {
        if (!PdfPathWritable(destination.target)) return false;
        pdfPath_ = destination.target; // the lines are kept; Close makes the PDF
        return true;
    }
    pipe_ = destination.kind == PrinterDestination::Kind::Pipe;
    if (pipe_) {
        // An empty command has nothing to run.
        if (destination.target.find_first_not_of(" \t") == std::string::npos) return false;
        // What the command says (lp's request id, a shell's "not found") would land on the
        // program's screen: its output and errors go to /dev/null.
        const std::string command = "{ " + destination.target + "\n} >/dev/null 2>&1";
        std::fflush(nullptr);
        file_ = ::popen(command.c_str(), "w");
        // A command that stops reading must not end the program with SIGPIPE: while the
        // pipe is open the signal is ignored, and the failed write is reported instead.
        if (file_ != nullptr) previousPipeHandler_ = std::signal(SIGPIPE, SIG_IGN);
    } else {
        file_ = std::fopen(destination.target.c_str(), "wb");
    }
    return file_ != nullptr;
}

void Printer::WriteLine(std::string_view cp437Line) {
    if (pdfPath_) {
        pdfLines_.emplace_back(cp437Line.substr(0, kPrinterLineLimit));
        return;
    }
    if (file_ == nullptr || failed_) return;
    const std::string bytes = PrinterLineBytes(cp437Line);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        std::fflush(file_) != 0)
        failed_ = true;
}

bool Printer::Close() {
    if (pdfPath_) {
        const bool written = WritePdfReport(*pdfPath_, pdfLines_, PaperFromEnvironment()).ok;
        pdfPath_.reset();
        pdfLines_.clear();
        return written;
    }
    if (file_ == nullptr) return false;
    bool closedWell = false;
    if (pipe_) {
        const int status = ::pclose(file_);
        closedWell = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (previousPipeHandler_ != SIG_ERR) std::signal(SIGPIPE, previousPipeHandler_);
        previousPipeHandler_ = SIG_ERR;
    } else {
        closedWell = std::fclose(file_) == 0;
    }
    file_ = nullptr;
    return closedWell && !failed_;
}

PrintOutcome PrintLines(const PrinterDestination& destination,
                        const std::vector<std::string>& cp437Lines) {
    Printer printer;
    if (!printer.Open(destination)) return PrintOutcome::OpenFailed;
    for (const std::string& line : cp437Lines)
        printer.WriteLine(line);
    return printer.Close() ? PrintOutcome::Printed : PrintOutcome::OutputFailed;
}

void PrintReport(Context& context, const std::vector<std::string>& cp437Lines) {
    if (PrintLines(PrinterDestinationFromEnvironment(), cp437Lines) != PrintOutcome::Printed)
        ShowErrorBox(context, kPrinterErrorText);
}

} // namespace kestrova
