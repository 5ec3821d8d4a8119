/*
 * Exercises the life of a recovery file in a temporary directory: naming it from a time, writing
 * it under a free name, finding the newest one that loads, and wording the notice about it. The
 * tests write real files and read them back, so a wrong name, an overwritten file or a leftover
 * shows up on disk. Names are compared exactly, which is why the shared fixture fixes the time
 * zone first.
 */
#include "core/subject_data.h"
#include "files/recovery_file.h"
#include "files/results_record.h"
#include "files/save_retrieve.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>

namespace kestrova {
namespace {

namespace fs = std::filesystem;

class RecoveryFileTest : public ::testing::Test {
protected:
    // The fixture's members are constructed before SetUp runs, so TZ is already UTC when tzset
    // reads it, and the expected names do not depend on the machine's zone.
    void SetUp() override { tzset(); }
    void TearDown() override { tzset(); }
    TSubjectData Subject(std::string_view name) {
        TSubjectData s;
        ResetSubject(s);
        s.UserName = std::string(name);
        return s;
    }
    // Puts a results file under a name the test chooses, bypassing the naming in
    // WriteRecoveryFile, and returns its full path.
    std::string Save(std::string_view file, std::string_view name) {
        std::string path = (dir_ / file).string();
        EXPECT_EQ(SaveResultsFile(path, Subject(name)).outcome, SaveOutcome::Saved);
        return path;
    }
    support::EnvGuard utc_{"TZ", "UTC"};
    // Must stay above dir_, which refers into it: members are initialised in the order they are
    // declared.
    const support::TempDir temp_{"recovery"};
    const fs::path& dir_ = temp_.path();
};

// 2026-12-24 21:15:30 UTC.
constexpr std::time_t kChristmasEve = 1798146930;

TEST_F(RecoveryFileTest, NameSortsByTimeAndMatchesTheResultsPattern) {
    EXPECT_EQ(RecoveryFileName(kChristmasEve), "RECOVER-20261224-211530.KV4");
    EXPECT_EQ(RecoveryFileName(0), "RECOVER-19700101-000000.KV4");
    // Fixed-width fields with the largest unit first make text order equal time order: 211529
    // sorts before 211530, and a day later gives 20261225.
    EXPECT_LT(RecoveryFileName(kChristmasEve - 1), RecoveryFileName(kChristmasEve));
    EXPECT_LT(RecoveryFileName(kChristmasEve), RecoveryFileName(kChristmasEve + 86400));
}

TEST_F(RecoveryFileTest, RecognisesOnlyItsOwnNames) {
    // The date needs eight digits and the time six, in upper-case names; a suffix such as -2 is
    // allowed, but a dash with no number after it is not.
    const std::pair<const char*, bool> cases[] = {
        {"RECOVER-20261224-211530.KV4", true},
        {"RECOVER-20261224-211530-2.KV4", true},
        {"RECOVER-20261224-211530-.KV4", false},
        {"RECOVER-2026122-211530.KV4", false},
        {"RECOVER-20261224_211530.KV4", false},
        {"RECOVER-20261224-211530.kv4", false},
        {"recover-20261224-211530.KV4", false},
        {"RECOVER-2026122x-211530.KV4", false},
        {"RECOVER-20261224-211530x.KV4", false},
        {"smith.KV4", false},
        {"RECOVER-.KV4", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(IsRecoveryFileName(name), expected) << name;
}

TEST_F(RecoveryFileTest, WritesOneRecordThatLoadsBack) {
    const RecoveryOutcome outcome =
        WriteRecoveryFile(Subject("Jane Doe"), kChristmasEve, {dir_.string()});
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(outcome.path, (dir_ / "RECOVER-20261224-211530.KV4").string());
    // Exactly one record, with nothing before or after it.
    EXPECT_EQ(fs::file_size(outcome.path), kResultsFileRecordSize);
    TSubjectData loaded;
    // RetrieveResultsFile returns an empty text on success and fills the subject passed to it.
    EXPECT_EQ(RetrieveResultsFile(outcome.path, loaded), "");
    EXPECT_EQ(loaded.UserName, "Jane Doe");
    // Nothing else is left behind (no temporary file).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(RecoveryFileTest, AnExistingFileOfTheSameSecondIsKept) {
    const std::string first = Save("RECOVER-20261224-211530.KV4", "First");
    const RecoveryOutcome outcome =
        WriteRecoveryFile(Subject("Second"), kChristmasEve, {dir_.string()});
    ASSERT_TRUE(outcome.written);
    // The plain name counts as the first, so the numbering of later files starts at 2.
    EXPECT_EQ(outcome.path, (dir_ / "RECOVER-20261224-211530-2.KV4").string());
    TSubjectData loaded;
    // Reading the first file back shows that its contents survived, not just its name.
    ASSERT_EQ(RetrieveResultsFile(first, loaded), "");
    EXPECT_EQ(loaded.UserName, "First");
    EXPECT_TRUE(IsRecoveryFileName(fs::path(outcome.path).filename().string()));
}

TEST_F(RecoveryFileTest, WritersOfTheSameSecondEachClaimANameOfTheirOwn) {
    constexpr int kWriters = 12;
    // If an assertion leaves the test early, destroying these futures waits for the writers, so
    // none outlives the directory and locals it uses.
    std::vector<std::future<RecoveryOutcome>> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.push_back(std::async(std::launch::async, [&, i] {
            // The index is captured by value because the loop changes it while the threads run;
            // each writer thus saves a distinct name.
            return WriteRecoveryFile(Subject("Subject " + std::to_string(i)), kChristmasEve,
                                     {dir_.string()});
        }));
    std::set<std::string> paths;
    for (int i = 0; i < kWriters; ++i) {
        const RecoveryOutcome outcome = writers[i].get();
        ASSERT_TRUE(outcome.written) << i;
        // A set insert reports false for a path already present, which would mean two writers
        // claimed one file.
        EXPECT_TRUE(paths.insert(outcome.path).second) << "two writers named " << outcome.path;
        TSubjectData loaded;
        ASSERT_EQ(RetrieveResultsFile(outcome.path, loaded), "");
        // Matching each file to its own writer also catches a record replaced by another thread
        // after the name was claimed.
        EXPECT_EQ(loaded.UserName, "Subject " + std::to_string(i)) << outcome.path;
        EXPECT_TRUE(IsRecoveryFileName(fs::path(outcome.path).filename().string()));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), kWriters)
        << "no temporary file is left";
}

TEST_F(RecoveryFileTest, ANameTakenByALinkOrAFifoIsPassedOverAndLeftAlone) {
    // A dangling link is a trap for a plain existence check, which follows it and calls the name
    // free; creating the file through it would then produce elsewhere.KV4.
    fs::create_symlink(dir_ / "elsewhere.KV4", dir_ / "RECOVER-20261224-211530.KV4");
    ASSERT_EQ(::mkfifo((dir_ / "RECOVER-20261224-211530-2.KV4").c_str(), 0600), 0);
    const RecoveryOutcome outcome =
        WriteRecoveryFile(Subject("Third"), kChristmasEve, {dir_.string()});
    ASSERT_TRUE(outcome.written);
    // The link holds the plain name and the FIFO holds -2, so the first free name is -3.
    EXPECT_EQ(outcome.path, (dir_ / "RECOVER-20261224-211530-3.KV4").string());
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere.KV4")) << "the dangling link is not followed";
    EXPECT_TRUE(fs::is_fifo(dir_ / "RECOVER-20261224-211530-2.KV4"));
}

TEST_F(RecoveryFileTest, GoesToTheNextDirectoryWhenOneCannotBeWritten) {
    // This directory is never created, so writing there fails and the next one in the list gets
    // its turn.
    const fs::path missing = dir_ / "no-such-directory";
    const fs::path home = dir_ / "home";
    fs::create_directories(home);
    const RecoveryOutcome outcome =
        WriteRecoveryFile(Subject("Jane"), kChristmasEve, {missing.string(), home.string()});
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(fs::path(outcome.path).parent_path(), home);

    const RecoveryOutcome nowhere =
        WriteRecoveryFile(Subject("Jane"), kChristmasEve, {missing.string()});
    EXPECT_FALSE(nowhere.written);
    // With no directory left to try, the outcome still carries a save result from which a message
    // can be made.
    EXPECT_EQ(nowhere.result.outcome, SaveOutcome::WriteFailed);
    EXPECT_FALSE(SaveMessage(nowhere.result).empty());
}

TEST_F(RecoveryFileTest, DirectoriesAreTheCurrentOneThenHome) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    support::EnvGuard home("HOME", "/home/coach");
    const auto directories = RecoveryDirectories();
    // The current directory belongs to the whole process, so it is put back before the assertions,
    // which could otherwise return early and leave later tests in the temporary one.
    fs::current_path(before);
    ASSERT_EQ(directories.size(), 2u);
    EXPECT_EQ(fs::path(directories[0]), dir_);
    EXPECT_EQ(directories[1], "/home/coach");
}

TEST_F(RecoveryFileTest, FindsTheNewestThatLoads) {
    // A directory with no candidates gives an empty result.
    EXPECT_FALSE(FindRecoveryFile(dir_.string()));
    Save("RECOVER-20261201-090000.KV4", "Older");
    Save("RECOVER-20261224-211530.KV4", "Newest");
    // Sorts after the recovery files but lacks their name pattern, so it must not win.
    Save("zzz.KV4", "Not a recovery file");
    {
        // Newer still, but not a results file.
        std::ofstream(dir_ / "RECOVER-20261225-000000.KV4") << "short";
    }
    const auto found = FindRecoveryFile(dir_.string());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->fileName, "RECOVER-20261224-211530.KV4");
    EXPECT_EQ(found->userName, "Newest");
    EXPECT_EQ(found->path, (dir_ / "RECOVER-20261224-211530.KV4").string());
}

TEST_F(RecoveryFileTest, AFifoOfThatNameIsPassedOverWithoutBlocking) {
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. Its name
    // is the newest, so a search from newest to oldest meets it before the real file.
    ASSERT_EQ(::mkfifo((dir_ / "RECOVER-20261231-235959.KV4").c_str(), 0600), 0);
    Save("RECOVER-20261224-211530.KV4", "Real");
    // Run on another thread so that the wait below can report a blocked search after five seconds.
    auto search = std::async(std::launch::async, [&] { return FindRecoveryFile(dir_.string()); });
    ASSERT_EQ(search.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "blocked on the FIFO";
    const auto found = search.get();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->userName, "Real");
}

TEST_F(RecoveryFileTest, LinksAreFollowedAndOnlyRegularFilesCount) {
    // This name is outside the recovery pattern, so the record can be found only through the link
    // to it.
    Save("target.KV4", "Linked");
    fs::create_symlink(dir_ / "target.KV4", dir_ / "RECOVER-20261201-090000.KV4");
    // Newer, but a folder, a link to a FIFO and a dangling link.
    fs::create_directory(dir_ / "RECOVER-20261224-211530.KV4");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir_ / "fifo", dir_ / "RECOVER-20261225-000000.KV4");
    fs::create_symlink(dir_ / "missing.KV4", dir_ / "RECOVER-20261226-000000.KV4");
    auto search = std::async(std::launch::async, [&] { return FindRecoveryFile(dir_.string()); });
    ASSERT_EQ(search.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "blocked on the FIFO";
    const auto found = search.get();
    ASSERT_TRUE(found);
    // The result carries the link's own name, while the user name comes from the record it points
    // to.
    EXPECT_EQ(found->fileName, "RECOVER-20261201-090000.KV4");
    EXPECT_EQ(found->userName, "Linked");
}

TEST_F(RecoveryFileTest, NoticeSaysWhoseResultsAndThatF3RetrievesThem) {
    EXPECT_EQ(
        RecoveryNotice(
            {"/x/RECOVER-20261224-211530.KV4", "RECOVER-20261224-211530.KV4", "Jane Doe"}),
        "RECOVER-20261224-211530.KV4 holds the unsaved results of Jane Doe. F3 retrieves them.");
    // A name of blanks only counts as no name, so the notice changes its wording instead of
    // showing a gap.
    EXPECT_EQ(
        RecoveryNotice({"/x/RECOVER-20261224-211530.KV4", "RECOVER-20261224-211530.KV4", "  "}),
        "RECOVER-20261224-211530.KV4 holds unsaved results (no name given). F3 retrieves "
        "them.");
}

} // namespace
} // namespace kestrova
