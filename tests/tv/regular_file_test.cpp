/*
 * Checks that only regular files are opened and read, with a stated reason for each refusal, and
 * that reading stops at a byte limit. Every test builds its files in the fixture's temporary
 * directory. Calls that could hang on a FIFO or another special file run inside FinishesWithin
 * with a way to unblock them, so a hang shows up as a missing result.
 */
#include "tv/regular_file.h"

#include "support/special_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tv {
namespace {

namespace fs = std::filesystem;
using kestrova::support::FinishesWithin;
using kestrova::support::kBlockLimit;
using kestrova::support::SpecialFiles;
using kestrova::support::TempDir;
using kestrova::support::TestFifo;

class RegularFileTest : public ::testing::Test {
protected:
    const TempDir temp_{"regular"};
    // Bound to temp_'s path, so it must stay declared after temp_: members are initialised in the
    // order of declaration.
    const fs::path& dir_ = temp_.path();
};

TEST_F(RegularFileTest, OnlyARegularFileIsKept) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is opened again.
    std::ofstream(dir_ / "plain") << "text";
    fs::create_directory(dir_ / "folder");
    fs::create_symlink("/dev/zero", dir_ / "zero");
    fs::create_symlink(dir_ / "plain", dir_ / "link");
    struct Case {
        fs::path path;
        int access;
        OpenRefusal refusal;
    };
    // Symbolic links are followed and the target is judged: the link to plain is kept, while the
    // one to /dev/zero is refused like the device itself. The access mode does not change the
    // verdict on a device.
    const Case cases[] = {
        {dir_ / "plain", O_RDONLY, OpenRefusal::None},
        {dir_ / "link", O_RDWR, OpenRefusal::None},
        {dir_ / "missing", O_RDONLY, OpenRefusal::System},
        {dir_ / "folder", O_RDONLY, OpenRefusal::Directory},
        {dir_ / "zero", O_RDONLY, OpenRefusal::Special},
        {"/dev/null", O_WRONLY, OpenRefusal::Special},
        {"/dev/full", O_RDWR, OpenRefusal::Special},
    };
    for (const Case& c : cases) {
        const RegularFile file = openRegularFile(c.path.string(), c.access);
        EXPECT_EQ(file.refusal, c.refusal) << c.path;
        // The descriptor is valid exactly when nothing was refused, so a refused file leaves no
        // open descriptor in the result.
        EXPECT_EQ(file.fd.valid(), c.refusal == OpenRefusal::None) << c.path;
    }
    EXPECT_EQ(openRegularFile((dir_ / "missing").string(), O_RDONLY).error, ENOENT);
}

// A blocking open of a FIFO for reading or writing waits for the other end. A non-blocking
// write-only open without a reader fails with ENXIO, and even then the reason must be Special, not
// System.
TEST_F(RegularFileTest, AFifoIsRefusedAtOnceInEveryMode) {
    TestFifo fifo(dir_ / "fifo");
    for (const int access : {O_RDONLY, O_WRONLY, O_RDWR}) {
        const auto refusal = FinishesWithin(
            kBlockLimit, [&] { return openRegularFile(fifo.str(), access).refusal; },
            [&] { fifo.unblock(); });
        // An empty result means the call did not finish within the limit, so this must hold before
        // refusal is dereferenced.
        ASSERT_TRUE(refusal.has_value()) << access;
        EXPECT_EQ(*refusal, OpenRefusal::Special) << access;
    }
    EXPECT_TRUE(fifo.isStillAFifo());
}

TEST_F(RegularFileTest, ASocketIsRefused) {
    const std::string path = (dir_ / "sock").string();
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, to leave room for the final zero: copy() adds none, and the zeroed address
    // supplies it.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // Binding is what creates the socket's entry in the directory, so it must come before the
    // opens below.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(openRegularFile(path, O_RDONLY).refusal, OpenRefusal::Special);
    EXPECT_EQ(openRegularFile(path, O_WRONLY).refusal, OpenRefusal::Special);
    ::close(sock);
}

TEST_F(RegularFileTest, TheKeptDescriptorBlocksAgain) {
    std::ofstream(dir_ / "plain") << "text";
    const RegularFile file = openRegularFile((dir_ / "plain").string(), O_RDONLY);
    ASSERT_TRUE(file.ok());
    // Status flags and descriptor flags are separate sets: F_GETFL shows that reads will block,
    // F_GETFD that the descriptor closes on exec.
    EXPECT_EQ(::fcntl(file.fd.get(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(::fcntl(file.fd.get(), F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(file.info.st_size, 4);
}

TEST_F(RegularFileTest, ReadingStopsAtTheLimit) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string read;
        bool cut;
    };
    // A full buffer alone does not mean cut: with a limit of 4, "abcd" is complete and "abcde"
    // loses one byte. The last case keeps 150,000 of 200,000 bytes.
    const Case cases[] = {
        {"", 4, "", false},
        {"abc", 4, "abc", false},
        {"abcd", 4, "abcd", false}, // exactly the limit: nothing left out
        {"abcde", 4, "abcd", true},
        {std::string(200'000, 'x'), 150'000, std::string(150'000, 'x'), true},
    };
    for (const Case& c : cases) {
        // Each case reuses the same file, so truncation keeps a longer earlier text from showing
        // through.
        std::ofstream(dir_ / "file", std::ios::binary | std::ios::trunc) << c.text;
        const auto contents = readRegularFile((dir_ / "file").string(), c.limit);
        ASSERT_TRUE(contents.has_value()) << c.text.size();
        EXPECT_EQ(contents->bytes, c.read) << c.text.size();
        EXPECT_EQ(contents->cut, c.cut) << c.text.size();
    }
}

TEST_F(RegularFileTest, ReadingASpecialFileGivesNothing) {
    const SpecialFiles special(dir_, "", "/dev/zero");
    std::vector<std::string> paths = special.paths();
    // A directory is no special file but must give no contents either, so it joins the list.
    paths.push_back(dir_.string());
    for (const std::string& path : paths) {
        // There are two layers: the outer optional tells whether the call finished, the inner bool
        // whether it returned any contents.
        const auto read = FinishesWithin(
            kBlockLimit, [&] { return readRegularFile(path, 1024).has_value(); },
            special.unblocker());
        ASSERT_TRUE(read.has_value()) << path;
        EXPECT_FALSE(*read) << path;
    }
}

} // namespace
} // namespace tv
