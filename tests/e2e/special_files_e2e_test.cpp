// The real program meeting special files under the names it opens: a FIFO as README.1ST,
// a link to /dev/zero as the help file, a FIFO as the file to save, and a 1 GiB sparse
// results file to retrieve. Nothing waits; each gives its message at once.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using kestrova::e2e::KestrovaBinary;
using kestrova::e2e::TmuxSession;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

bool IsFifo(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

class SpecialFilesE2E : public kestrova::e2e::ProgramSession {};

TEST_F(SpecialFilesE2E, NothingWaitsOnAFifoADeviceOrAHugeFile) {
    ASSERT_EQ(::mkfifo((dir() / "README.1ST").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir() / "OUT.KV4").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir() / "kestrova.HLP"); // not a file: passed over

    // 1 GiB, sparse; its last whole record names the subject.
    const fs::path big = dir() / "BIG.KV4";
    const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    const off_t last = ((off_t{1} << 30) / 573 - 1) * 573;
    // Name, age, height, heart rate, bodyweight and ideal body fat, as text n fields.
    const std::pair<off_t, std::string> texts[] = {{132, "Far End"}, {153, "35"},  {157, "70"},
                                                   {172, "60"},      {176, "150"}, {567, "14"}};
    for (const auto& [offset, text] : texts) {
        const std::string field = static_cast<char>(text.size()) + text;
        ASSERT_EQ(::pwrite(fd, field.data(), field.size(), last + offset),
                  static_cast<ssize_t>(field.size()));
    }
    ::close(fd);

    // Launched, not started: the Hello box is looked at before it closes.
    const auto session = Launch({KestrovaBinary()});
    TmuxSession& s = *session;
    ASSERT_TRUE(s.waitFor("Dos Version", 3s)) << s.screen();
    EXPECT_EQ(s.screen().find("README.1ST"), std::string::npos) << "no viewer on a FIFO";
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("Alt-X Quit")) << s.screen();

    // The device named as the help file is passed over for the one beside the program.
    s.sendKey("F1");
    ASSERT_TRUE(s.waitFor("Using Kestrova", 3s)) << s.screen();
    EXPECT_EQ(s.screen().find("Could not open help file."), std::string::npos);
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Using Kestrova")) << s.screen();

    s.sendKey("F2");
    ASSERT_TRUE(s.waitFor("Save Results As")) << s.screen();
    s.sendText("OUT.KV4");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("I/O Error", 3s)) << s.screen();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone("I/O Error")) << s.screen();

    s.sendKey("F3");
    ASSERT_TRUE(s.waitFor("Retrieve Results ═")) << s.screen();
    s.sendText("BIG.KV4");
    const auto start = std::chrono::steady_clock::now();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone("Retrieve Results ═", 3s)) << s.screen();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    s.sendKey("M-u");
    ASSERT_TRUE(s.waitFor("Far End")) << s.screen();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Your Name")) << s.screen();

    s.sendKey("M-x");
    ASSERT_TRUE(s.waitFor("Current results will be lost.")) << s.screen();
    s.sendKey("Enter"); // Yes
    ASSERT_TRUE(s.waitForExit()) << s.screen();
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_TRUE(IsFifo(dir() / "README.1ST"));
    EXPECT_TRUE(IsFifo(dir() / "OUT.KV4"));
}

} // namespace
