/*
 * Checks saving a results record to disk and loading it back, on real files in a temporary
 * directory. The save tests call WriteResultsFile and then read the path with ReadBytes, apart
 * from the code under test, to compare contents; many also check the mode, the links or the number
 * of directory entries. The load tests go the other way: WriteBytes lays down raw bytes, and
 * ReadResultsFile has to report the right failure, record count and last record. Pattern makes
 * records that differ by seed, so old and new contents can be told apart. Some cases run only as
 * root and one only as another user.
 */
#include "files/results_file.h"

#include "support/special_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {
namespace {

namespace fs = std::filesystem;
using support::FinishesWithin;
using support::kBlockLimit;
using support::SpecialFiles;

// Each byte is seed + 7 * i, cut to 8 bits: seed 3 gives 3, 10, 17 and so on, reaches 255 at i =
// 36 and goes on with 6. Two different seeds differ at every position, so a mix of two records
// cannot pass for either of them.
ResultsRecordBytes Pattern(std::uint8_t seed) {
    ResultsRecordBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

// A file that cannot be opened reads as an empty vector, not as an error.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a and then b over whatever the path held; with b left out, the file is a alone, and an
// empty a leaves a file of 0 bytes. The stream closes on return, so the caller may stat or load
// the file at once.
void WriteBytes(const fs::path& path, std::span<const std::uint8_t> a,
                std::span<const std::uint8_t> b = {}) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class ResultsFileTest : public ::testing::Test {
protected:
    // Runs while temp_ still exists, so the owner has full rights on the directory again before
    // temp_ is destroyed. With perm_options::add the other bits stay as they are.
    void TearDown() override { fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add); }
    // Counts direct entries of any kind, hidden ones too, but not "." and "..". This is how the
    // tests notice a temporary file that a save left next to its target.
    std::size_t EntriesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }
    const support::TempDir temp_{"results"};
    // Set from temp_, so it has to stay declared after it: members are initialised in the order of
    // declaration.
    const fs::path& dir_ = temp_.path();
};

TEST_F(ResultsFileTest, WritesExactlyOneRecord) {
    const auto record = Pattern(3);
    const fs::path path = dir_ / "RUN1.KV4";
    ASSERT_EQ(WriteResultsFile(path.string(), record), ioOk);
    const auto bytes = ReadBytes(path);
    // The size is checked first because std::equal with three iterators goes by the length of
    // bytes alone: an empty read would match, and a longer one would run past the end of record.
    ASSERT_EQ(bytes.size(), kResultsFileRecordSize);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.begin()));
    EXPECT_EQ(EntriesInDir(), 1u) << "no temporary file left behind";
}

TEST_F(ResultsFileTest, CreateNewNeverReplaces) {
    const fs::path path = dir_ / "NEW.KV4";
    const auto first = Pattern(1);
    const auto second = Pattern(2);
    ASSERT_EQ(WriteResultsFile(path.string(), first, WriteMode::CreateNew), ioOk);
    // Same path, other contents: CreateNew has to refuse here, while the default mode replaces the
    // file, as the next test shows.
    EXPECT_EQ(WriteResultsFile(path.string(), second, WriteMode::CreateNew), ioFileExists);
    const auto bytes = ReadBytes(path);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), first.begin())) << "the first stays";
    EXPECT_EQ(EntriesInDir(), 1u) << "no temporary file left behind";
}

TEST_F(ResultsFileTest, ReplacesAnExistingFileAndKeepsItsMode) {
    const fs::path path = dir_ / "OLD.KV4";
    const auto first = Pattern(1);
    WriteBytes(path, first, first); // two records, to see the file shrink
    ::chmod(path.c_str(), 0640);
    const auto second = Pattern(9);
    ASSERT_EQ(WriteResultsFile(path.string(), second), ioOk);
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kResultsFileRecordSize);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), second.begin()));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries. 0640 is not what a new file
    // gets under the common umask 022 (0644), so a mode that was not carried over would show.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(ResultsFileTest, SymbolicLinkIsFollowed) {
    const fs::path real = dir_ / "REAL.KV4";
    const fs::path link = dir_ / "LINK.KV4";
    WriteBytes(real, Pattern(1));
    fs::create_symlink(real, link);
    const auto record = Pattern(2);
    ASSERT_EQ(WriteResultsFile(link.string(), record), ioOk);
    EXPECT_TRUE(fs::is_symlink(link));
    const auto bytes = ReadBytes(real);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.begin()));
}

// Links by someone else in a directory anyone may write to (as /tmp): the user's own link
// is followed, another user's is refused, in a chain too, and a directory that others may
// not fill follows any link.
TEST_F(ResultsFileTest, AnotherUsersLinkInASharedDirectoryIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes root";
    // Only root gets this far, so this is user id 4321. The account need not exist, since lchown
    // takes any number.
    const uid_t other = ::geteuid() + 4321;
    const fs::path shared = dir_ / "shared";
    const fs::path own = dir_ / "own";
    fs::create_directories(shared);
    fs::create_directories(own);
    ::chmod(shared.c_str(), 01777);
    ::chmod(own.c_str(), 0777); // world-writable, not sticky
    // Lies outside both link directories, so only the place and the owner of a link differ between
    // the cases.
    const fs::path victim = dir_ / "victim";
    WriteBytes(victim, Pattern(1));
    // Makes a link at "at" that leads to "to". lchown changes the owner of the link itself, where
    // chown would follow it and change the victim; a group of -1 leaves the group alone.
    const auto link = [&](const fs::path& at, const fs::path& to, uid_t owner) {
        fs::create_symlink(to, at);
        EXPECT_EQ(::lchown(at.c_str(), owner, static_cast<gid_t>(-1)), 0) << at;
    };
    link(shared / "THEIRS.KV4", victim, other);
    link(shared / "MINE.KV4", victim, ::geteuid());
    // Same foreign owner as the first link, but this directory has no sticky bit, so the save is
    // expected to follow it.
    link(own / "THEIRS.KV4", victim, other);
    // The first step is the user's own link and would be followed; the second is the foreign one
    // in the sticky directory. Checking only the first link of a chain would let this through.
    link(own / "CHAIN.KV4", shared / "THEIRS.KV4", ::geteuid());
    // The target does not exist, so following the link would create a file instead of changing
    // one. The check on "new" after the loop covers that.
    link(shared / "DANGLING.KV4", dir_ / "new", other);
    struct Case {
        fs::path path;
        IoStatus status;
    };
    const Case cases[] = {
        {shared / "THEIRS.KV4", ioLinkRefused},
        {own / "CHAIN.KV4", ioLinkRefused},
        {shared / "DANGLING.KV4", ioLinkRefused},
        {shared / "MINE.KV4", ioOk},
        {own / "THEIRS.KV4", ioOk},
    };
    // The seed is raised before use, so the cases write patterns 11 to 15. None equals the
    // victim's first pattern 1 or another case's, so a write that should not have happened changes
    // the bytes.
    for (std::uint8_t seed = 10; const Case& c : cases) {
        const auto before = ReadBytes(victim);
        const auto record = Pattern(++seed);
        const IoStatus status = WriteResultsFile(c.path.string(), record);
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_TRUE(fs::is_symlink(c.path)) << c.path << ": the link itself stays";
        const auto after = ReadBytes(victim);
        if (c.status == ioOk)
            EXPECT_TRUE(std::equal(after.begin(), after.end(), record.begin()));
        else
            EXPECT_EQ(after, before) << c.path;
    }
    EXPECT_FALSE(fs::exists(dir_ / "new"));
    // This status has a message of its own; ioAccessDenied, which a special file gives, is shown
    // as "I/O Error".
    EXPECT_EQ(SaveStatusMessage(ioLinkRefused), "Access Denied");
}

TEST_F(ResultsFileTest, ReplacedFileKeepsItsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user takes root";
    const fs::path path = dir_ / "THEIRS.KV4";
    WriteBytes(path, Pattern(1));
    // The owner is set before the mode, because a chown can clear the set-id bits.
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0); // set-group-id survives the chown
    ASSERT_EQ(WriteResultsFile(path.string(), Pattern(2)), ioOk);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    // The wider mask 07777 takes in the set-group-id bit, which 0777 would hide.
    EXPECT_EQ(st.st_mode & 07777, 02640u);
    EXPECT_EQ(ReadBytes(path).size(), kResultsFileRecordSize);
}

TEST_F(ResultsFileTest, ParentThatIsAFileFails) {
    WriteBytes(dir_ / "plain", Pattern(0));
    // A path component that exists but is no directory gives ioPathNotFound, while a missing one
    // gives ioFileNotFound in the next test. The user sees the same message for both.
    const IoStatus status = WriteResultsFile((dir_ / "plain" / "X.KV4").string(), Pattern(1));
    EXPECT_EQ(status, ioPathNotFound);
    EXPECT_EQ(SaveStatusMessage(status), "I/O Error");
}

TEST_F(ResultsFileTest, MissingDirectoryFails) {
    const IoStatus status = WriteResultsFile((dir_ / "nowhere" / "X.KV4").string(), Pattern(1));
    EXPECT_EQ(status, ioFileNotFound);
    EXPECT_EQ(SaveStatusMessage(status), "I/O Error");
}

TEST_F(ResultsFileTest, DirectoryAsTargetFails) {
    fs::create_directory(dir_ / "SUB.KV4");
    EXPECT_EQ(WriteResultsFile((dir_ / "SUB.KV4").string(), Pattern(1)), ioAccessDenied);
    EXPECT_TRUE(fs::is_directory(dir_ / "SUB.KV4"));
}

// A name as long as the file system allows (255 bytes) leaves no room for a suffix.
TEST_F(ResultsFileTest, NameOfTheLongestLengthIsSaved) {
    const std::string name = std::string(251, 'R') + ".KV4";
    ASSERT_EQ(name.size(), 255u);
    const fs::path path = dir_ / name;
    const auto record = Pattern(7);
    ASSERT_EQ(WriteResultsFile(path.string(), record), ioOk);
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kResultsFileRecordSize);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.begin()));
    EXPECT_EQ(EntriesInDir(), 1u) << "no temporary file left behind";
}

// Save never opens a FIFO or a device, which could wait for ever or swallow the record,
// and never replaces one.
TEST_F(ResultsFileTest, SpecialFileAtTheTargetIsRefusedAndLeftAlone) {
    // Every write to /dev/full fails for lack of space, so a save that opened the device would end
    // in another status than the one expected below.
    const SpecialFiles special(dir_, ".KV4", "/dev/full");
    for (const std::string& path : special.paths()) {
        const auto status = FinishesWithin(
            kBlockLimit, [&] { return WriteResultsFile(path, Pattern(1)); }, special.unblocker());
        ASSERT_TRUE(status.has_value()) << path;
        EXPECT_EQ(*status, ioAccessDenied) << path;
        EXPECT_EQ(SaveStatusMessage(*status), "I/O Error") << path;
    }
    EXPECT_TRUE(special.untouched());
    // The two entries are the special files themselves.
    EXPECT_EQ(EntriesInDir(), 2u) << "no temporary file left behind";
}

// A file size limit stands in for a disk that fills up in the middle of the write.
TEST_F(ResultsFileTest, WriteFailureLeavesTheOldFileWhole) {
    const fs::path path = dir_ / "KEEP.KV4";
    const auto old = Pattern(5);
    WriteBytes(path, old);

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // lets the write fail with an error instead, so this has to come before the limit is lowered.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Below the 573 bytes of a record, so the file can take a first part and no more. Only the
    // soft limit changes, so raising it again needs no special rights. The limit holds for the
    // whole process and is put back before anything is checked.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const IoStatus status = WriteResultsFile(path.string(), Pattern(6));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(SaveStatusMessage(status), "Disk write error");
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kResultsFileRecordSize);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), old.begin()));
    EXPECT_EQ(EntriesInDir(), 1u) << "the temporary file is removed";
}

TEST_F(ResultsFileTest, ReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const fs::path path = dir_ / "RO.KV4";
    const auto old = Pattern(5);
    WriteBytes(path, old);
    ::chmod(path.c_str(), 0444);
    // The directory itself stays writable, so the refusal has to come from the mode of the file.
    EXPECT_EQ(SaveStatusMessage(WriteResultsFile(path.string(), Pattern(6))), "I/O Error");
    const auto bytes = ReadBytes(path);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), old.begin()));
}

TEST_F(ResultsFileTest, ReadsOneRecord) {
    const fs::path path = dir_ / "ONE.KV4";
    const auto record = Pattern(4);
    WriteBytes(path, record);
    const LoadedResults loaded = ReadResultsFile(path.string());
    EXPECT_EQ(loaded.failure, LoadFailure::None);
    EXPECT_EQ(loaded.records, 1u);
    EXPECT_EQ(loaded.last, record);
}

TEST_F(ResultsFileTest, LastOfSeveralRecordsWins) {
    const fs::path path = dir_ / "TWO.KV4";
    const auto first = Pattern(1);
    const auto second = Pattern(2);
    WriteBytes(path, first, second);
    // Two records of 573 bytes.
    ASSERT_EQ(fs::file_size(path), 1146u);
    const LoadedResults loaded = ReadResultsFile(path.string());
    EXPECT_EQ(loaded.failure, LoadFailure::None);
    EXPECT_EQ(loaded.records, 2u);
    EXPECT_EQ(loaded.last, second);
}

TEST_F(ResultsFileTest, TrailingPartOfARecordIsIgnored) {
    const fs::path path = dir_ / "TAIL.KV4";
    const auto first = Pattern(1);
    const auto second = Pattern(2);
    // 573 + 100 = 673 bytes hold one whole record, and the 100 left over are reported in
    // partialBytes without making the load fail.
    WriteBytes(path, first, std::span(second).first(100));
    const LoadedResults loaded = ReadResultsFile(path.string());
    EXPECT_EQ(loaded.failure, LoadFailure::None) << "Retrieve keeps the last whole record";
    EXPECT_EQ(loaded.records, 1u);
    EXPECT_EQ(loaded.partialBytes, 100u);
    EXPECT_EQ(loaded.last, first);
}

TEST_F(ResultsFileTest, ShortFileIsIncompatible) {
    const fs::path path = dir_ / "SHORT.KV4";
    const auto record = Pattern(1);
    WriteBytes(path, std::span(record).first(100));
    EXPECT_EQ(ReadResultsFile(path.string()).failure, LoadFailure::TooShort);
    // Empties the file: 0 bytes count as too short, just as 100 do, and not as a file that cannot
    // be opened.
    WriteBytes(path, {});
    EXPECT_EQ(ReadResultsFile(path.string()).failure, LoadFailure::TooShort);
}

TEST_F(ResultsFileTest, MissingFileOrDirectoryCannotBeOpened) {
    EXPECT_EQ(ReadResultsFile((dir_ / "NONE.KV4").string()).failure, LoadFailure::CannotOpen);
    EXPECT_EQ(ReadResultsFile(dir_.string()).failure, LoadFailure::CannotOpen);
    EXPECT_EQ(ReadResultsFile("").failure, LoadFailure::CannotOpen);
}

// The record read where the file's size puts it is the one reading every record ends with.
TEST_F(ResultsFileTest, LastRecordFoundBySizeIsTheOneReadingThemAllKeeps) {
    const fs::path path = dir_ / "MANY.KV4";
    for (std::size_t records = 1; records <= 5; ++records) {
        // No tail, the shortest tail and the longest one, a single byte less than a record.
        for (const std::size_t tail : {std::size_t{0}, std::size_t{1}, std::size_t{572}}) {
            std::vector<std::uint8_t> bytes;
            for (std::size_t i = 0; i < records; ++i) {
                const auto r = Pattern(static_cast<std::uint8_t>(i * 31 + tail));
                bytes.insert(bytes.end(), r.begin(), r.end());
            }
            bytes.resize(bytes.size() + tail, 0xEE);
            WriteBytes(path, bytes);

            ResultsRecordBytes everyRecordInTurn{};
            // Stops before a partial record. With 2 records and a tail of 572 the size is 1718:
            // copies start at 0 and 573, and 1146 + 573 = 1719 is too far.
            for (std::size_t at = 0; at + kResultsFileRecordSize <= bytes.size();
                 at += kResultsFileRecordSize)
                std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kResultsFileRecordSize,
                            everyRecordInTurn.begin());

            const LoadedResults loaded = ReadResultsFile(path.string());
            EXPECT_EQ(loaded.failure, LoadFailure::None) << records << "+" << tail;
            EXPECT_EQ(loaded.records, records);
            EXPECT_EQ(loaded.last, everyRecordInTurn) << records << "+" << tail;
        }
    }
}

TEST_F(ResultsFileTest, AGibibyteFileIsRetrievedAtOnce) {
    const fs::path path = dir_ / "HUGE.KV4";
    constexpr off_t kSize = off_t{1} << 30;
    { std::ofstream create(path); }
    ASSERT_EQ(::truncate(path.c_str(), kSize), 0); // sparse: no disk space taken
    // 1073741824 / 573 gives 1873894 whole records, with 562 bytes left over. Only the last whole
    // record is filled in; the rest of the file reads as zeros.
    const std::size_t records = static_cast<std::size_t>(kSize) / kResultsFileRecordSize;
    const auto last = Pattern(42);
    // Opened without O_TRUNC, which would throw away the size just set.
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, last.data(), last.size(),
                       static_cast<off_t>((records - 1) * kResultsFileRecordSize)),
              static_cast<ssize_t>(last.size()));
    ::close(fd);

    const auto start = std::chrono::steady_clock::now();
    const LoadedResults loaded = ReadResultsFile(path.string());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(loaded.failure, LoadFailure::None);
    EXPECT_EQ(loaded.records, records);
    EXPECT_EQ(loaded.last, last);
    // Reading the whole file within this limit would take about 10 GiB a second, so the bound
    // tells a seek to the last record from a pass over all of them.
    EXPECT_LT(took, std::chrono::milliseconds(100));
}

TEST_F(ResultsFileTest, SpecialFilesAreNotResultsFiles) {
    // /dev/zero never reaches an end, so a loader that read to the end of the file would not come
    // back; the time limit turns that into a failed test.
    const SpecialFiles special(dir_, ".KV4", "/dev/zero");
    for (const std::string& path : special.paths()) {
        const auto failure = FinishesWithin(
            kBlockLimit, [&] { return ReadResultsFile(path).failure; }, special.unblocker());
        ASSERT_TRUE(failure.has_value()) << path;
        EXPECT_EQ(*failure, LoadFailure::NotAFile) << path;
    }
    EXPECT_TRUE(special.untouched());
    EXPECT_EQ(ReadResultsFile(dir_.string()).failure, LoadFailure::CannotOpen)
        << "a directory is one that cannot be opened";
}

TEST_F(ResultsFileTest, ReadOnlyFileLoads) {
    const fs::path path = dir_ / "RO.KV4";
    const auto record = Pattern(8);
    WriteBytes(path, record);
    ::chmod(path.c_str(), 0444);
    // Needs read access alone: for a user other than root, a loader that opened the file for
    // writing too would fail here.
    const LoadedResults loaded = ReadResultsFile(path.string());
    EXPECT_EQ(loaded.failure, LoadFailure::None);
    EXPECT_EQ(loaded.last, record);
}

} // namespace
} // namespace kestrova
