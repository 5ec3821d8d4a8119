#include "files/results_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova {
namespace {

namespace fs = std::filesystem;

ResultsRecordBytes Pattern(std::uint8_t seed) {
    ResultsRecordBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::span<const std::uint8_t> a,
                std::span<const std::uint8_t> b = {}) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(a.data()), static_cast<std::streamsize>(a.size()));
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class ResultsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kestrova-results-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::size_t EntriesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }
    fs::path dir_;
};

TEST_F(ResultsFileTest, WritesExactlyOneRecord) {
    const auto record = Pattern(3);
    const fs::path path = dir_ / "RUN1.KV4";
    ASSERT_EQ(WriteResultsFile(path.string(), record), ioOk);
    const auto bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), kResultsFileRecordSize);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.begin()));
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

TEST_F(ResultsFileTest, ParentThatIsAFileFails) {
    WriteBytes(dir_ / "plain", Pattern(0));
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

TEST(ResultsFileDevice, FullDiskIsADiskWriteError) {
    const IoStatus status = WriteResultsFile("/dev/full", Pattern(1));
    EXPECT_EQ(status, ioDiskWriteError);
    EXPECT_EQ(SaveStatusMessage(status), "Disk write error");
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "the device itself is left alone";
}

// A file size limit stands in for a disk that fills up in the middle of the write.
TEST_F(ResultsFileTest, WriteFailureLeavesTheOldFileWhole) {
    const fs::path path = dir_ / "KEEP.KV4";
    const auto old = Pattern(5);
    WriteBytes(path, old);

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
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
    WriteBytes(path, first, std::span(second).first(100));
    const LoadedResults loaded = ReadResultsFile(path.string());
    EXPECT_EQ(loaded.records, 1u);
    EXPECT_EQ(loaded.last, first);
}

TEST_F(ResultsFileTest, ShortFileIsIncompatible) {
    const fs::path path = dir_ / "SHORT.KV4";
    const auto record = Pattern(1);
    WriteBytes(path, std::span(record).first(100));
    EXPECT_EQ(ReadResultsFile(path.string()).failure, LoadFailure::TooShort);
    WriteBytes(path, {});
    EXPECT_EQ(ReadResultsFile(path.string()).failure, LoadFailure::TooShort);
}

TEST_F(ResultsFileTest, MissingFileOrDirectoryCannotBeOpened) {
    EXPECT_EQ(ReadResultsFile((dir_ / "NONE.KV4").string()).failure, LoadFailure::CannotOpen);
    EXPECT_EQ(ReadResultsFile(dir_.string()).failure, LoadFailure::CannotOpen);
    EXPECT_EQ(ReadResultsFile("").failure, LoadFailure::CannotOpen);
}

TEST_F(ResultsFileTest, ReadOnlyFileLoads) {
    const fs::path path = dir_ / "RO.KV4";
    const auto record = Pattern(8);
    WriteBytes(path, record);
    ::chmod(path.c_str(), 0444);
    const LoadedResults loaded = ReadResultsFile(path.string());
    EXPECT_EQ(loaded.failure, LoadFailure::None);
    EXPECT_EQ(loaded.last, record);
}

} // namespace
} // namespace kestrova
