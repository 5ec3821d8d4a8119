// Save and Retrieve through the file dialog.
#include "support/program_fixture.h"

#include "files/results_record.h"
#include "files/save_retrieve.h"

#include "support/special_files.h"

#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrova::uitest {
namespace {

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ProgramTest, SaveAddsTheExtensionAndMarksTheResultsSaved) {
    StartApp();
    subject().UserName = "Ann";
    subject().ResultsSaved = 0;
    subject().ConfirmFlag = 0;
    Seen seen;
    term.checkpoint(seen.Record()).text(PathOf("RUN1")).key(tv::kbEnter);
    SaveResultsCommand(context());
    ASSERT_EQ(seen.screens.size(), 1u);
    for (const char* text : {"Save Results As", "Save File Name", "OK", "Cancel",
                             "Save Current test scores"})
        EXPECT_TRUE(seen.Shows(0, text)) << text;
    EXPECT_FALSE(seen.Shows(0, "Open"));
    EXPECT_EQ(state.ResultsFileName, PathOf("RUN1.KV4"));
    EXPECT_EQ(std::filesystem::file_size(PathOf("RUN1.KV4")), 573u);
    EXPECT_EQ(subject().ResultsSaved, 1);
    EXPECT_EQ(subject().ConfirmFlag, 1);
}

// The number that has no 6-byte form is named, the whole message in view; nothing is
// written and leaving still asks.
TEST_F(ProgramTest, SaveOfAnUnwritableNumberNamesIt) {
    StartApp();
    subject().ResultsSaved = 0;
    subject().SkinfoldBodyFatPercent = std::numeric_limits<double>::infinity();
    Seen seen;
    term.text(PathOf("BAD")).key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbEnter);
    SaveResultsCommand(context());
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Error"));
    for (const char* part : {"Cannot save: the body fat", "percentage is out of range"})
        EXPECT_TRUE(seen.Shows(0, part)) << part << "\n" << seen.screens[0];
    EXPECT_FALSE(std::filesystem::exists(PathOf("BAD.KV4")));
    EXPECT_EQ(subject().ResultsSaved, 0);
}

// A FIFO, and another user's link in a directory anyone may write to, are not saved over;
// the ERROR box says so at once.
TEST_F(ProgramTest, SaveRefusesAFifoAndAStrangersLink) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes root";
    StartApp();
    support::TestFifo fifo(PathOf("FIFO.KV4"));
    const std::string shared = PathOf("shared");
    std::filesystem::create_directories(shared);
    ::chmod(shared.c_str(), 01777);
    WriteFile(PathOf("victim"), ResultsRecordBytes{});
    std::filesystem::create_symlink(PathOf("victim"), shared + "/LINK.KV4");
    ASSERT_EQ(::lchown((shared + "/LINK.KV4").c_str(), ::geteuid() + 1000, static_cast<gid_t>(-1)),
              0);
    struct Case {
        std::string path;
        const char* message;
    };
    for (const Case& c :
         {Case{fifo.str(), "I/O Error"}, Case{shared + "/LINK.KV4", "Access Denied"}}) {
        subject().UserName = "Ann";
        subject().ResultsSaved = 0;
        Seen seen;
        term.text(c.path).key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbEnter);
        const auto done = support::FinishesWithin(
            support::kBlockLimit,
            [&] {
                SaveResultsCommand(context());
                return true;
            },
            [&] { fifo.unblock(); });
        ASSERT_TRUE(done.has_value()) << c.path;
        ASSERT_EQ(seen.screens.size(), 1u) << c.path;
        EXPECT_TRUE(seen.Shows(0, "ERROR")) << c.path;
        EXPECT_TRUE(seen.Shows(0, c.message)) << c.path;
        EXPECT_EQ(subject().ResultsSaved, 0) << c.path;
    }
    EXPECT_TRUE(fifo.isStillAFifo());
    EXPECT_EQ(std::filesystem::file_size(PathOf("victim")), 573u);
    std::ifstream in(PathOf("victim"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(573, '\0'))
        << "the file the link names is untouched";
}

TEST_F(ProgramTest, CancelInEitherDialogChangesNothing) {
    StartApp();
    subject().ResultsSaved = 0;
    subject().ConfirmFlag = 0;
    term.text(PathOf("NOPE")).key(tv::kbEsc);
    SaveResultsCommand(context());
    EXPECT_FALSE(std::filesystem::exists(PathOf("NOPE.KV4")));
    term.key(tv::kbEsc);
    RetrieveResultsCommand(context());
    EXPECT_EQ(subject().ResultsSaved, 0);
    EXPECT_EQ(subject().ConfirmFlag, 0);
    EXPECT_EQ(subject().HaveResults, 0);
    EXPECT_EQ(subject().UserName, "New User");
}

TEST_F(ProgramTest, SaveThenRetrieveGivesBackEverySavedField) {
    StartApp();
    subject().UserName = "Ann Lee";
    subject().AgeText = "41";
    subject().Age = 41;
    subject().SexChoice = 1;
    subject().UnitsChoice = 0;
    subject().Metric = 1;
    subject().UserInfoComplete = 1;
    subject().StepTestResultText = "92.00";
    subject().SkinfoldLeanWeight = 123.456;
    term.text(PathOf("ANN")).key(tv::kbEnter);
    SaveResultsCommand(context());
    const auto saved = EncodeResultsRecord(subject()).bytes;

    ResetSubject(subject());
    subject().IdealBodyFat = 9; // not in the file: stays
    subject().ResultsSaved = 0;
    Seen seen;
    term.checkpoint(seen.Record()).text(PathOf("ANN.KV4")).key(tv::kbEnter);
    RetrieveResultsCommand(context());
    ASSERT_EQ(seen.screens.size(), 1u);
    for (const char* text : {"Retrieve Results", "File Name", "OK", "Open", "Cancel",
                             "Retrieve Saved test results"})
        EXPECT_TRUE(seen.Shows(0, text)) << text;

    EXPECT_EQ(subject().UserName, "Ann Lee");
    EXPECT_EQ(subject().SexChoice, 1);
    EXPECT_EQ(subject().Metric, 1);
    EXPECT_EQ(subject().UserInfoComplete, 1);
    EXPECT_EQ(subject().StepTestResultText, "92.0");
    EXPECT_NEAR(subject().SkinfoldLeanWeight, 123.456, 1e-9);
    EXPECT_EQ(subject().IdealBodyFat, 9);
    EXPECT_EQ(subject().HaveResults, 1);
    EXPECT_EQ(subject().ResultsSaved, 1);
    EXPECT_EQ(subject().ConfirmFlag, 1);
    auto back = EncodeResultsRecord(subject()).bytes;
    // The step test text was cut by the save itself, so the records agree.
    EXPECT_EQ(back, saved);
}

// The file name is the whole path, however long: a cut one would name another file.
TEST_F(ProgramTest, PathsLongerThanSeventyNineCharactersSaveAndRetrieve) {
    StartApp();
    const std::string dir = PathOf(std::string(100, 'd'));
    std::filesystem::create_directories(dir);
    const std::string target = dir + "/LONGRUN";
    ASSERT_GT(target.size(), 150u);
    subject().UserName = "Far Away";
    term.text(target).key(tv::kbEnter);
    SaveResultsCommand(context());
    EXPECT_EQ(state.ResultsFileName, target + ".KV4");
    ASSERT_TRUE(std::filesystem::exists(target + ".KV4"));
    EXPECT_EQ(std::filesystem::file_size(target + ".KV4"), 573u);

    ResetSubject(subject());
    term.text(target + ".KV4").key(tv::kbEnter);
    RetrieveResultsCommand(context());
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(state.ResultsFileName, target + ".KV4");
    EXPECT_EQ(subject().UserName, "Far Away");
}

TEST_F(ProgramTest, FailedRetrieveShowsItsMessageAndChangesNothing) {
    StartApp();
    const ResultsRecordBytes zeros{};
    WriteFile(PathOf("SHORT.KV4"), std::span(zeros).first(100));
    struct Case {
        std::string name;
        const char* message;
    };
    const support::TestFifo fifo(PathOf("FIFO.KV4")); // as Compare says of it
    for (const auto& c : {Case{"SHORT.KV4", "Incompatible file"},
                          Case{"GONE.KV4", "File not found"}, Case{"FIFO.KV4", "File not found"}}) {
        subject().UserName = "Keep";
        subject().ResultsSaved = 0;
        subject().HaveResults = 0;
        Seen seen;
        term.text(PathOf(c.name)).key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbEnter);
        ASSERT_TRUE(support::FinishesWithin(
            support::kBlockLimit,
            [&] {
                RetrieveResultsCommand(context());
                return true;
            },
            [&] { fifo.unblock(); }))
            << c.name;
        EXPECT_TRUE(term.scriptDone()) << c.name;
        ASSERT_EQ(seen.screens.size(), 1u) << c.name;
        EXPECT_TRUE(seen.Shows(0, "ERROR")) << c.name;
        EXPECT_TRUE(seen.Shows(0, c.message)) << c.name;
        EXPECT_EQ(subject().UserName, "Keep");
        EXPECT_EQ(subject().ResultsSaved, 0) << "leaving still asks";
        EXPECT_EQ(subject().HaveResults, 0);
        EXPECT_EQ(state.ResultsFileName, PathOf(c.name));
    }
}

TEST_F(ProgramTest, RetrieveFromTheMenuThenLeaveWithoutAQuestion) {
    TSubjectData other;
    ResetSubject(other);
    other.UserName = "Bo";
    other.UserInfoComplete = 1;
    WriteFile(PathOf("BO.KV4"), EncodeResultsRecord(other).bytes);
    term.key(tv::kbAltU)
        .key(tv::kbEsc) // results now unsaved
        .key(tv::kbF3)
        .text(PathOf("BO.KV4"))
        .key(tv::kbEnter)
        .key(tv::kbAltX); // no question: retrieved results count as saved
    EXPECT_EQ(RunProgram(term, state, TestOptions()), 0);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(state.subject.UserName, "Bo");
}

} // namespace
} // namespace kestrova::uitest
