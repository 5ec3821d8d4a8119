#include "reports/printer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using kestrova::PrinterDestination;
using Kind = kestrova::PrinterDestination::Kind;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("kestrova_printer_" + std::to_string(::getpid()) + "_" + name);
}

TEST(PrinterDestination, FromTheVariable) {
    struct Case {
        const char* value;
        PrinterDestination expected;
    };
    const Case cases[] = {
        {nullptr, {Kind::Pipe, "lp"}},
        {"", {Kind::Pipe, "lp"}},
        {"/tmp/report.txt", {Kind::File, "/tmp/report.txt"}},
        {"/dev/lp0", {Kind::File, "/dev/lp0"}},
        {"|lp -d office", {Kind::Pipe, "lp -d office"}},
        {"|", {Kind::Pipe, ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kestrova::PrinterDestinationFrom(c.value), c.expected)
            << (c.value ? c.value : "(unset)");
}

TEST(PrinterBytes, LinesEndInCarriageReturnLineFeedAndCp437BecomesUtf8) {
    EXPECT_EQ(kestrova::PrinterLineBytes(""), "\r\n");
    EXPECT_EQ(kestrova::PrinterLineBytes("Bodyweight: 150"), "Bodyweight: 150\r\n");
    // CP437 0x81 is ü, 0xF8 is °, 0xC9 is ╔.
    EXPECT_EQ(kestrova::PrinterLineBytes("M\x81ller 3\xF8 \xC9"),
              "M\xC3\xBCller 3\xC2\xB0 \xE2\x95\x94\r\n");
    EXPECT_EQ(kestrova::PrinterBytes({"", "a", " "}), "\r\na\r\n \r\n");
    EXPECT_EQ(kestrova::PrinterBytes({}), "");
}

TEST(PrinterBytes, ALineHoldsAtMost255Characters) {
    const std::string longLine(300, 'x');
    EXPECT_EQ(kestrova::PrinterLineBytes(longLine), std::string(255, 'x') + "\r\n");
    EXPECT_EQ(kestrova::PrinterLineBytes(std::string(255, 'y')), std::string(255, 'y') + "\r\n");
}

TEST(Printer, WritesTheLinesToAFileReplacingWhatWasThere) {
    const auto path = TempPath("file");
    {
        std::ofstream old(path);
        old << "an older, much longer report that must disappear completely\n";
    }
    const std::vector<std::string> lines = {"", "  Neck:            14", "\xE1"};
    EXPECT_EQ(kestrova::PrintLines({Kind::File, path.string()}, lines).outcome,
              kestrova::PrintOutcome::Printed);
    EXPECT_EQ(ReadAll(path), "\r\n  Neck:            14\r\n\xC3\x9F\r\n");
    std::filesystem::remove(path);
}

TEST(Printer, PipesTheLinesIntoACommand) {
    const auto path = TempPath("pipe");
    const std::vector<std::string> lines = {"first", "second"};
    EXPECT_EQ(kestrova::PrintLines({Kind::Pipe, "cat > '" + path.string() + "'"}, lines).outcome,
              kestrova::PrintOutcome::Printed);
    EXPECT_EQ(ReadAll(path), "first\r\nsecond\r\n");
    std::filesystem::remove(path);
}

TEST(Printer, WhatTheCommandSaysDoesNotReachTheScreen) {
    const auto path = TempPath("said");
    std::fflush(nullptr);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    std::FILE* capture = std::fopen(path.string().c_str(), "w");
    ASSERT_NE(capture, nullptr);
    ::dup2(::fileno(capture), 1);
    ::dup2(::fileno(capture), 2);
    const auto outcome = kestrova::PrintLines(
        {Kind::Pipe, "echo request id is lp-1; echo oops >&2; cat >/dev/null"}, {"a line"}).outcome;
    const auto missing = kestrova::PrintLines({Kind::Pipe, "kestrova-no-such-spooler"}, {"a"}).outcome;
    std::fflush(nullptr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    std::fclose(capture);
    EXPECT_EQ(outcome, kestrova::PrintOutcome::Printed);
    EXPECT_EQ(missing, kestrova::PrintOutcome::OutputFailed);
    EXPECT_EQ(ReadAll(path), "");
    std::filesystem::remove(path);
}

TEST(Printer, FailuresAreReported) {
    const std::vector<std::string> lines(58, "a line of the report");
    EXPECT_EQ(kestrova::PrintLines({Kind::File, "/dev/full"}, lines).outcome,
              kestrova::PrintOutcome::OutputFailed);
    EXPECT_EQ(kestrova::PrintLines({Kind::File, "/nonexistent-dir/report.txt"}, lines).outcome,
              kestrova::PrintOutcome::OpenFailed);
    EXPECT_EQ(
        kestrova::PrintLines({Kind::File, std::filesystem::temp_directory_path().string()}, lines).outcome,
        kestrova::PrintOutcome::OpenFailed);
    EXPECT_EQ(kestrova::PrintLines({Kind::Pipe, ""}, lines).outcome, kestrova::PrintOutcome::OpenFailed);
    // A command that fails, or stops reading, is an output failure, not a broken program.
    EXPECT_EQ(kestrova::PrintLines({Kind::Pipe, "exit 3"}, lines).outcome,
              kestrova::PrintOutcome::OutputFailed);
    EXPECT_EQ(kestrova::PrintLines({Kind::Pipe, "kestrova-no-such-spooler"}, lines).outcome,
              kestrova::PrintOutcome::OutputFailed);
}

TEST(Printer, ACommandThatStopsReadingIsAFailedWriteNotABrokenProgram) {
    const auto before = std::signal(SIGPIPE, SIG_DFL);
    kestrova::Printer printer;
    // The command ends well but reads nothing: more than a pipe holds cannot be sent.
    ASSERT_TRUE(printer.Open({Kind::Pipe, "exit 0"}));
    for (int i = 0; i < 5000; ++i)
        printer.WriteLine(std::string(200, 'x'));
    EXPECT_FALSE(printer.Close());
    // The program's own handling of the signal is back.
    EXPECT_EQ(std::signal(SIGPIPE, before), SIG_DFL);
}

TEST(Printer, AfterTheFirstFailedWriteNothingMoreIsSent) {
    kestrova::Printer printer;
    ASSERT_TRUE(printer.Open({Kind::File, "/dev/full"}));
    printer.WriteLine("one");
    printer.WriteLine("two");
    EXPECT_FALSE(printer.Close());
}

} // namespace
