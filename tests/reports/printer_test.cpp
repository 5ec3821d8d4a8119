/*
 * Prints to real files, devices and shell commands and checks what arrives, which outcome is
 * reported and how long it takes. A value becomes a destination, and PrintLines then opens it,
 * writes the lines and closes it in one call; the tests that need to act between these steps drive
 * a Printer themselves, where Close gives the result. Commands run as real child processes, so
 * several tests use time limits with wide margins. Standard output and the SIGPIPE handler belong
 * to the whole process, and a test that changes them has to put them back.
 */
#include "reports/printer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

namespace {

using kestrova::PrinterDestination;
using Kind = kestrova::PrinterDestination::Kind;

// Binary mode keeps the CR of each line end. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The process id keeps test programs that run at the same time apart; within one program each test
// needs a name of its own.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("kestrova_printer_" + std::to_string(::getpid()) + "_" + name);
}

TEST(PrinterDestination, FromTheVariable) {
    struct Case {
        const char* value;
        PrinterDestination expected;
    };
    // Unset and empty both mean the command lp. A bar alone is still a pipe, with an empty
    // command, and is refused only when it is opened.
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
    // A name read from a file may hold control bytes: printed as their glyphs, so they
    // never break or end a printed line.
    EXPECT_EQ(kestrova::PrinterLineBytes("\x03"
                                         "A\nB\rC"),
              "♥A◙B♪C\r\n");
    // Every line gets its own line end, the last one too, and a report without lines sends
    // nothing.
    EXPECT_EQ(kestrova::PrinterBytes({"", "a", " "}), "\r\na\r\n \r\n");
    EXPECT_EQ(kestrova::PrinterBytes({}), "");
}

TEST(PrinterBytes, ALineHoldsAtMost255Characters) {
    // The limit is on the text alone: 300 characters are cut to 255 and the CR LF still follows,
    // so a long line cannot swallow the next one.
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
    // Comparing the whole file also shows that nothing of the longer old report is left behind the
    // new end.
    EXPECT_EQ(ReadAll(path), "\r\n  Neck:            14\r\n\xC3\x9F\r\n");
    std::filesystem::remove(path);
}

TEST(Printer, PipesTheLinesIntoACommand) {
    const auto path = TempPath("pipe");
    const std::vector<std::string> lines = {"first", "second"};
    EXPECT_EQ(kestrova::PrintLines({Kind::Pipe, "cat > '" + path.string() + "'"}, lines).outcome,
              kestrova::PrintOutcome::Printed);
    // The file can be read at once because PrintLines has waited for the command to end.
    EXPECT_EQ(ReadAll(path), "first\r\nsecond\r\n");
    std::filesystem::remove(path);
}

TEST(Printer, WhatTheCommandSaysDoesNotReachTheScreen) {
    const auto path = TempPath("said");
    // Output still buffered from earlier would otherwise be written into the capture file and look
    // like the command's.
    std::fflush(nullptr);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    std::FILE* capture = std::fopen(path.string().c_str(), "w");
    ASSERT_NE(capture, nullptr);
    ::dup2(::fileno(capture), 1);
    ::dup2(::fileno(capture), 2);
    // The command talks on both of its outputs and must still take its input, or the print would
    // count as failed.
    const auto outcome =
        kestrova::PrintLines({Kind::Pipe, "echo request id is lp-1; echo oops >&2; cat >/dev/null"},
                             {"a line"})
            .outcome;
    // Here it is the shell that complains, about a command it cannot find, and that must not reach
    // the screen either.
    const auto missing =
        kestrova::PrintLines({Kind::Pipe, "kestrova-no-such-spooler"}, {"a"}).outcome;
    // Anything the library left in a buffer has to go into the capture before the real outputs
    // return.
    std::fflush(nullptr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(savedOut);
    ::close(savedErr);
    std::fclose(capture);
    // The checks wait until the outputs are restored, so that a failure message is seen and not
    // captured.
    EXPECT_EQ(outcome, kestrova::PrintOutcome::Printed);
    EXPECT_EQ(missing, kestrova::PrintOutcome::OutputFailed);
    EXPECT_EQ(ReadAll(path), "");
    std::filesystem::remove(path);
}

TEST(Printer, FailuresAreReported) {
    const std::vector<std::string> lines(58, "a line of the report");
    // This device opens normally and fails every write for lack of space, so it separates a failed
    // output from a failed open.
    EXPECT_EQ(kestrova::PrintLines({Kind::File, "/dev/full"}, lines).outcome,
              kestrova::PrintOutcome::OutputFailed);
    EXPECT_EQ(kestrova::PrintLines({Kind::File, "/nonexistent-dir/report.txt"}, lines).outcome,
              kestrova::PrintOutcome::OpenFailed);
    // A directory exists but cannot be opened for writing.
    EXPECT_EQ(
        kestrova::PrintLines({Kind::File, std::filesystem::temp_directory_path().string()}, lines)
            .outcome,
        kestrova::PrintOutcome::OpenFailed);
    EXPECT_EQ(kestrova::PrintLines({Kind::Pipe, ""}, lines).outcome,
              kestrova::PrintOutcome::OpenFailed);
    // A command that fails, or stops reading, is an output failure, not a broken program.
    EXPECT_EQ(kestrova::PrintLines({Kind::Pipe, "exit 3"}, lines).outcome,
              kestrova::PrintOutcome::OutputFailed);
    // The shell itself starts, so a missing command shows only by its exit status and is no open
    // failure.
    EXPECT_EQ(kestrova::PrintLines({Kind::Pipe, "kestrova-no-such-spooler"}, lines).outcome,
              kestrova::PrintOutcome::OutputFailed);
}

TEST(Printer, ACommandThatStopsReadingIsAFailedWriteNotABrokenProgram) {
    // With the default action a write to a closed pipe ends the process. If the printer did not
    // guard its writes, this whole test program would stop.
    const auto before = std::signal(SIGPIPE, SIG_DFL);
    kestrova::Printer printer;
    // The command ends well but reads nothing: more than a pipe holds cannot be sent.
    ASSERT_TRUE(printer.Open({Kind::Pipe, "exit 0"}));
    // About a million bytes, 5000 lines of 202 with their line ends, where a Linux pipe normally
    // holds 64 KiB.
    for (int i = 0; i < 5000; ++i)
        printer.WriteLine(std::string(200, 'x'));
    // The command's exit status is 0, so the failure can come only from the writes.
    EXPECT_FALSE(printer.Close());
    // The program's own handling of the signal is back.
    EXPECT_EQ(std::signal(SIGPIPE, before), SIG_DFL);
}

TEST(Printer, AfterTheFirstFailedWriteNothingMoreIsSent) {
    kestrova::Printer printer;
    ASSERT_TRUE(printer.Open({Kind::File, "/dev/full"}));
    // WriteLine reports nothing itself; a failure is kept and comes out at Close.
    printer.WriteLine("one");
    printer.WriteLine("two");
    EXPECT_FALSE(printer.Close());
}

} // namespace

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Children of this process that have ended but were never waited for.
int ZombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Entries of /proc that are no processes have no such line, and a process may end between
        // the listing and the reading; both are passed over.
        std::ifstream in(entry.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        // pid (comm) state ppid ...: comm may hold blanks, so read after the last ')'.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (state == 'Z' && ppid == ::getpid()) ++zombies;
    }
    return zombies;
}

TEST(Printer, ACommandThatDoesNotFinishInTimeIsAPrinterErrorAndTheProgramGoesOn) {
    const auto start = Clock::now();
    const auto result = kestrova::PrintLines({Kind::Pipe, "sleep 30"}, {"a line"}, 300ms);
    const auto took = Clock::now() - start;
    EXPECT_EQ(result.outcome, kestrova::PrintOutcome::TimedOut);
    // The limit must really be waited out, and the upper bound lies far below the 30 seconds of
    // the command.
    EXPECT_GE(took, 300ms);
    EXPECT_LT(took, 3s);
}

TEST(Printer, ACommandLeftRunningIsReapedOnceItEnds) {
    // The limit of 20 ms runs out long before the command ends, so the printer has to give up a
    // child that is still running.
    const auto result = kestrova::PrintLines({Kind::Pipe, "sleep 0.3"}, {"a line"}, 20ms);
    ASSERT_EQ(result.outcome, kestrova::PrintOutcome::TimedOut);
    const auto deadline = Clock::now() + 5s;
    std::this_thread::sleep_for(400ms); // the command's own time
    // No further call is made to the printer: the ended child has to be collected without one. The
    // loop allows for a slow machine.
    while (ZombieChildren() > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(ZombieChildren(), 0);
}

TEST(Printer, AnInterruptionEndsTheWaitAtOnceAndTheCommandFinishesOnItsOwn) {
    const std::filesystem::path done = TempPath("interrupted_done");
    std::filesystem::remove(done);
    // The command keeps its input and reports its session, then works on for a while.
    const std::string command = "cat > '" + done.string() + ".part'; ps -o sid= -p $$ >> '" +
                                done.string() + ".part'; sleep 0.5; mv '" + done.string() +
                                ".part' '" + done.string() + "'";
    kestrova::Printer printer;
    ASSERT_TRUE(printer.Open({Kind::Pipe, command}));
    printer.WriteLine("the report");
    const auto start = Clock::now();
    int asked = 0;
    // The answer turns to yes at the third question, so Close has to ask repeatedly while it
    // waits, not just once at the start.
    printer.SetInterruption([&] { return ++asked > 2; });
    EXPECT_FALSE(printer.Close(10s));
    // The command sleeps for 500 ms and the limit is 10 s, so a shorter time can come only from
    // the interruption.
    EXPECT_LT(Clock::now() - start, 400ms) << "not the command's time, nor the time limit";
    EXPECT_TRUE(printer.Interrupted());
    EXPECT_FALSE(printer.TimedOut());
    EXPECT_FALSE(std::filesystem::exists(done)) << "still at work";

    const auto deadline = Clock::now() + 5s;
    while (!std::filesystem::exists(done) && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    std::istringstream printed(ReadAll(done));
    std::string line;
    pid_t session = 0;
    ASSERT_TRUE(std::getline(printed, line));
    // getline removes the LF and leaves the CR.
    EXPECT_EQ(line, "the report\r");
    ASSERT_TRUE(printed >> session);
    // In a session of its own the command is out of reach of signals from the program's terminal,
    // such as an interrupt key, and can finish the job.
    EXPECT_NE(session, ::getsid(0)) << "a session of its own, as a spooler's";
    std::filesystem::remove(done);
}

TEST(Printer, AFailedCommandGivesTheFirstLineOfItsErrorOutput) {
    // The empty line goes to standard output and must not count; of the two error lines only the
    // first is kept.
    const auto failed = kestrova::PrintLines(
        {Kind::Pipe, "cat >/dev/null; echo; echo 'lp: Error - no default destination' >&2; "
                     "echo 'second line' >&2; exit 1"},
        {"a line"});
    EXPECT_EQ(failed.outcome, kestrova::PrintOutcome::OutputFailed);
    EXPECT_EQ(failed.errorLine, "lp: Error - no default destination");

    const auto missing = kestrova::PrintLines({Kind::Pipe, "kestrova-no-such-spooler"}, {"a"});
    EXPECT_EQ(missing.outcome, kestrova::PrintOutcome::OutputFailed);
    // The wording belongs to the shell and differs between shells, so only the command's name is
    // looked for.
    EXPECT_NE(missing.errorLine.find("kestrova-no-such-spooler"), std::string::npos)
        << missing.errorLine;

    // What a command that works says on its error output is nobody's business.
    const auto chatty =
        kestrova::PrintLines({Kind::Pipe, "cat >/dev/null; echo warning >&2"}, {"a"});
    // Success goes by the exit status alone, and the warning is dropped.
    EXPECT_EQ(chatty.outcome, kestrova::PrintOutcome::Printed);
    EXPECT_EQ(chatty.errorLine, "");
}

TEST(PrinterErrorLine, FirstLineThatSaysSomethingAsBoxText) {
    // Lines of only blanks are skipped, the line found is trimmed and control characters are
    // removed, so an escape sequence leaves just its printable rest "[1m". The text is turned from
    // UTF-8 to CP437, the reverse of printing, and cut at 60 characters.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"\n  \n\t\nlp: Error - no default destination\nmore\n",
         "lp: Error - no default destination"},
        {"  padded\t \r\n", "padded"},
        {"bell\a and esc\x1b[1m", "bell and esc[1m"},
        {"M\xC3\xBCller \xE2\x95\x94", "M\x81ller \xC9"}, // UTF-8 to CP437
        {std::string_view("0123456789012345678901234567890123456789012345678901234567890123456789"),
         "012345678901234567890123456789012345678901234567890123456789"},
    };
    for (const auto& [output, line] : cases)
        EXPECT_EQ(kestrova::PrinterErrorLine(output), line) << output;
}

TEST(Printer, AFifoIsRefusedWithoutBlocking) {
    const auto fifo = TempPath("fifo");
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing normally blocks until somebody reads. A second thread does the
    // print, so that the test can notice a block by waiting with a limit.
    auto print = [&] {
        return std::async(std::launch::async, [&] {
            return kestrova::PrintLines({Kind::File, fifo.string()}, {"a line"}).outcome;
        });
    };
    // Nobody reading.
    auto alone = print();
    ASSERT_EQ(alone.wait_for(5s), std::future_status::ready) << "blocked in open";
    EXPECT_EQ(alone.get(), kestrova::PrintOutcome::OpenFailed);
    // Someone reading: still not a printer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // Opened without blocking, the reading end is there before any writer, which removes the
    // reason for the first refusal.
    ASSERT_GE(reader, 0);
    auto read = print();
    ASSERT_EQ(read.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(read.get(), kestrova::PrintOutcome::OpenFailed);
    char byte = 0;
    // Both end of file, 0, and no data yet, -1, mean that no byte came.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was sent";
    ::close(reader);
    std::filesystem::remove(fifo);
}

TEST(Printer, ACharacterDeviceIsAPrinter) {
    // Unlike the FIFO, a character device is accepted, as a printer port is one.
    EXPECT_EQ(kestrova::PrintLines({Kind::File, "/dev/null"}, {"a line"}).outcome,
              kestrova::PrintOutcome::Printed);
}

TEST(Printer, ADeviceThatStopsTakingTheReportTimesOut) {
    // A terminal nobody reads: its buffer fills and the rest waits.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // The other end cannot be opened until access is granted and the lock removed, in this order.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // ptsname returns a buffer of its own that a later call may overwrite, so the name is copied.
    const std::string slave = ::ptsname(master);
    // About two million bytes, far more than a terminal buffers, so the writing must come to a
    // stop.
    const std::vector<std::string> lines(20000, std::string(100, 'x'));
    const auto start = Clock::now();
    const auto result = kestrova::PrintLines({Kind::File, slave}, lines, 300ms);
    EXPECT_EQ(result.outcome, kestrova::PrintOutcome::TimedOut);
    // The limit covers the writing too, not just the wait for a command to end.
    EXPECT_LT(Clock::now() - start, 3s);
    ::close(master);
}

} // namespace
