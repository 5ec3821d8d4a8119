// Save and Retrieve through the file dialog.
#include "support/program_fixture.h"

#include "compare/compare.h"
#include "files/results_file.h"
#include "files/results_record.h"
#include "files/save_retrieve.h"
#include "forms/results_file_dialog.h"
#include "tv/dir_listing.h"

#include "support/special_files.h"

#include <fstream>
#include <limits>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace kestrova::uitest {
namespace {

// Puts the bytes down as they are, replacing what the file held. The directory must already exist.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

TEST_F(ProgramTest, SaveAddsTheExtensionAndMarksTheResultsSaved) {
    StartApp();
    subject().UserName = "Ann";
    subject().ResultsSaved = 0;
    subject().ConfirmFlag = 0;
    Seen seen;
    // Keys are queued before the command runs, because the command reads them while its dialog is
    // open. The checkpoint comes first, so the recorded screen shows the dialog before anything is
    // typed.
    term.checkpoint(seen.Record()).text(PathOf("RUN1")).key(tv::kbEnter);
    SaveResultsCommand(context());
    ASSERT_EQ(seen.screens.size(), 1u);
    for (const char* text :
         {"Save Results As", "Save File Name", "OK", "Cancel", "Save Current test scores"})
        EXPECT_TRUE(seen.Shows(0, text)) << text;
    // Open belongs to the retrieve dialog; SaveThenRetrieveGivesBackEverySavedField looks for it
    // there.
    EXPECT_FALSE(seen.Shows(0, "Open"));
    EXPECT_EQ(state.ResultsFileName, PathOf("RUN1.KV4"));
    // The size of exactly one record.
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
    // The first Enter accepts the name, the checkpoint records the error box, and the second Enter
    // closes it.
    term.text(PathOf("BAD")).key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbEnter);
    SaveResultsCommand(context());
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Error"));
    // The box wraps the message after "body fat", so each row is looked for by itself.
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
    // A full record of zeros, so a write through the link would change its contents even if the
    // size stayed 573.
    WriteFile(PathOf("victim"), ResultsRecordBytes{});
    std::filesystem::create_symlink(PathOf("victim"), shared + "/LINK.KV4");
    // lchown changes the owner of the link itself, where chown would follow it to the victim. A
    // group of -1 leaves the group alone.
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
        // Opening a FIFO to write can block until someone reads it. The time limit turns such a
        // hang into a failed assertion, and unblock gives the stuck command a way to end. The
        // command's lambda returns true merely so that there is a result to test for.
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
    // The size alone would not prove this, since a saved record is also 573 bytes long.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(573, '\0'))
        << "the file the link names is untouched";
}

TEST_F(ProgramTest, CancelInEitherDialogChangesNothing) {
    StartApp();
    subject().ResultsSaved = 0;
    subject().ConfirmFlag = 0;
    // A name is typed before Esc, so the save has a usable target and must still drop it.
    term.text(PathOf("NOPE")).key(tv::kbEsc);
    SaveResultsCommand(context());
    EXPECT_FALSE(std::filesystem::exists(PathOf("NOPE.KV4")));
    term.key(tv::kbEsc);
    RetrieveResultsCommand(context());
    EXPECT_EQ(subject().ResultsSaved, 0);
    EXPECT_EQ(subject().ConfirmFlag, 0);
    EXPECT_EQ(subject().HaveResults, 0);
    // The name a fresh subject starts with, so the cancelled retrieve loaded nothing.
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
    // Taken from memory after the save, to compare with the subject once it has been read back.
    const auto saved = EncodeResultsRecord(subject()).bytes;

    // Wipes the subject, so the values checked below can come only from the file.
    ResetSubject(subject());
    subject().IdealBodyFat = 9; // not in the file: stays
    subject().ResultsSaved = 0;
    Seen seen;
    term.checkpoint(seen.Record()).text(PathOf("ANN.KV4")).key(tv::kbEnter);
    RetrieveResultsCommand(context());
    ASSERT_EQ(seen.screens.size(), 1u);
    for (const char* text :
         {"Retrieve Results", "File Name", "OK", "Open", "Cancel", "Retrieve Saved test results"})
        EXPECT_TRUE(seen.Shows(0, text)) << text;

    EXPECT_EQ(subject().UserName, "Ann Lee");
    EXPECT_EQ(subject().SexChoice, 1);
    EXPECT_EQ(subject().Metric, 1);
    EXPECT_EQ(subject().UserInfoComplete, 1);
    EXPECT_EQ(subject().StepTestResultText, "92.0");
    // The six-byte form keeps about 40 significant bits. Between 64 and 128 its steps are 2^-33,
    // about 1.2e-10, so the value returns within 1e-9 but not exactly.
    EXPECT_NEAR(subject().SkinfoldLeanWeight, 123.456, 1e-9);
    EXPECT_EQ(subject().IdealBodyFat, 9);
    // These three flags are set by the retrieve command; RetrieveResultsFile leaves ResultsSaved
    // alone, as its own test shows.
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
    // The directory name and "/LONGRUN" make 108 characters before the temporary directory is
    // counted, so the path is past 79 wherever that directory lies.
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
    // This time the full name is typed, and the extension must not be added again.
    term.text(target + ".KV4").key(tv::kbEnter);
    RetrieveResultsCommand(context());
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(state.ResultsFileName, target + ".KV4");
    EXPECT_EQ(subject().UserName, "Far Away");
}

TEST_F(ProgramTest, FailedRetrieveShowsItsMessageAndChangesNothing) {
    StartApp();
    const ResultsRecordBytes zeros{};
    // Too short for one record, which gives a different message from a file that cannot be opened.
    WriteFile(PathOf("SHORT.KV4"), std::span(zeros).first(100));
    struct Case {
        std::string name;
        const char* message;
    };
    const support::TestFifo fifo(PathOf("FIFO.KV4")); // as Compare says of it
    for (const auto& c : {Case{"SHORT.KV4", "Incompatible file"},
                          Case{"GONE.KV4", "File not found"}, Case{"FIFO.KV4", "File not found"}}) {
        // Set afresh for each case, so a change made by one failure cannot hide in the next.
        subject().UserName = "Keep";
        subject().ResultsSaved = 0;
        subject().HaveResults = 0;
        Seen seen;
        term.text(PathOf(c.name)).key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbEnter);
        // Opening a FIFO to read can block until someone writes, so the command gets a time limit
        // and unblock as its way out.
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
        // The name chosen is remembered even though the load failed; only the subject and its
        // flags stay as they were.
        EXPECT_EQ(state.ResultsFileName, PathOf(c.name));
    }
}

TEST_F(ProgramTest, RetrieveFromTheMenuThenLeaveWithoutAQuestion) {
    TSubjectData other;
    ResetSubject(other);
    other.UserName = "Bo";
    other.UserInfoComplete = 1;
    WriteFile(PathOf("BO.KV4"), EncodeResultsRecord(other).bytes);
    // StartApp is not called here: RunProgram runs the whole program on the fixture's terminal and
    // state, and these keys drive it from the first screen to the exit.
    term.key(tv::kbAltU)
        .key(tv::kbEsc) // results now unsaved
        .key(tv::kbF3)
        .text(PathOf("BO.KV4"))
        .key(tv::kbEnter)
        .key(tv::kbAltX); // no question: retrieved results count as saved
    EXPECT_EQ(RunProgram(term, state, TestOptions()), 0);
    // Every key was used, so the program did not end before Alt-X.
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(state.subject.UserName, "Bo");
}

// ---- Names as the directory gives them ----

// The user name held by a results file, or "" when it does not load.
std::string NameIn(const std::string& path) {
    const LoadedResults loaded = ReadResultsFile(path);
    if (loaded.failure != LoadFailure::None) return {};
    TSubjectData read;
    // Decoding fills only the fields held in the record, so the others need a starting value
    // first.
    ResetSubject(read);
    DecodeResultsRecord(loaded.last, read);
    return read.UserName.str();
}

// Writes a results file that holds one default subject under the given name; NameIn reads that
// name back.
void WriteSubject(const std::string& path, const std::string& name) {
    TSubjectData other;
    ResetSubject(other);
    other.UserName = name;
    WriteFile(path, EncodeResultsRecord(other).bytes);
}

// Keys that open dir in the file dialog and choose its entry `name` in the list.
void ChooseInList(tv::HeadlessTerminal& term, const std::string& dir, const std::string& name) {
    // The keys depend on the entry's position, so the directory is listed here with the results
    // pattern. Create the files before calling this, and leave the directory unchanged until the
    // command has run. If an assertion fails, it returns with no keys queued.
    const auto entries = tv::listDirectory(dir, kResultsPattern);
    ASSERT_TRUE(entries.has_value());
    const auto it = std::find_if(entries->begin(), entries->end(),
                                 [&](const tv::DirEntry& e) { return e.name == name; });
    ASSERT_NE(it, entries->end()) << name;
    // Enter on a directory name opens it in the dialog, and Tab moves on to the list.
    term.text(dir).key(tv::kbEnter).key(tv::kbTab);
    // One Down for each entry ahead of the wanted one: the first entry needs none, the third needs
    // two.
    for (auto k = entries->begin(); k != it; ++k)
        term.key(tv::kbDown);
    term.key(tv::kbEnter);
}

// a日b, 日本, a Latin-1 byte and a control character lose nothing when shown in the list,
// and a leading blank stays: Save writes the chosen file and leaves its look-alike alone.
TEST_F(ProgramTest, SaveOntoANameChosenInTheListWritesExactlyThatFile) {
    struct Case {
        std::string chosen;
        std::string lookAlike; // what the name was once cut to
    };
    const Case cases[] = {
        {"a日b.KV4", "ab.KV4"},     {"日本.KV4", ".KV4"},         {" lead.KV4", "lead.KV4"},
        {"caf\xE9.KV4", "caf.KV4"}, {"bell\x07.KV4", "bell.KV4"}, {"q?.KV4", "qq.KV4"},
    };
    StartApp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Both files exist before the list is read, and those of earlier cases remain, so the
        // position of an entry is worked out again each time.
        WriteSubject(PathOf(c.chosen), "Old");
        WriteSubject(PathOf(c.lookAlike), "Other");
        subject().UserName = "New";
        subject().ResultsSaved = 0;
        ChooseInList(term, dir_.string(), c.chosen);
        SaveResultsCommand(context());
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(state.ResultsFileName, PathOf(c.chosen));
        EXPECT_EQ(NameIn(PathOf(c.chosen)), "New");
        EXPECT_EQ(NameIn(PathOf(c.lookAlike)), "Other");
        EXPECT_EQ(subject().ResultsSaved, 1);
    }
    // If "日本.KV4" were cut to ".KV4" and then given the extension again, the save would land here.
    EXPECT_FALSE(std::filesystem::exists(PathOf(".KV4.KV4")));
}

// "q?.KV4" and "x*y.KV4" typed where such files exist are those files, not patterns.
TEST_F(ProgramTest, SaveAndRetrieveATypedWildcardNameThatNamesAFile) {
    StartApp();
    for (const std::string name : {"q?.KV4", "x*y.KV4"}) {
        SCOPED_TRACE(name);
        WriteSubject(PathOf(name), "Old");
        // Gives "Typed q" and "Typed x", so neither file can pass with the other's contents.
        subject().UserName = "Typed " + name.substr(0, 1);
        term.text(PathOf(name)).key(tv::kbEnter);
        SaveResultsCommand(context());
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(NameIn(PathOf(name)), subject().UserName);

        // Copied before the reset below overwrites the name.
        const std::string saved = subject().UserName.str();
        ResetSubject(subject());
        term.text(PathOf(name)).key(tv::kbEnter);
        RetrieveResultsCommand(context());
        EXPECT_TRUE(term.scriptDone());
        EXPECT_EQ(subject().UserName, saved);
    }
}

// Twenty names of every kind side by side, some shown alike: each one retrieved from the
// list loads its own subject.
TEST_F(ProgramTest, EveryEntryRetrievedFromTheListLoadsItsOwnFile) {
    const std::vector<std::string> names = {
        "a日b.KV4",    "a本b.KV4",   "ab.KV4",   "日本.KV4",     "本日.KV4", // a■b twice, ■■ twice
        " lead.KV4",   "  lead.KV4", "lead.KV4", "q?.KV4",       "x*y.KV4",
        "caf\xE9.KV4", "café.KV4",   "Łódź.KV4", "bell\x07.KV4", "tab\t.KV4", // Latin-1 é, UTF-8 é
        "β.KV4",       "ß.KV4",      "😀.KV4",    "\xFF.KV4",     "end .KV4",
    };
    // A missing comma would join two neighbouring literals into one name without an error; the
    // count catches that.
    ASSERT_EQ(names.size(), 20u);
    // All the files must exist before the first choice, because each one shifts the positions in
    // the list. The index in the subject's name tells which file was really loaded, even for
    // entries that look alike.
    for (std::size_t i = 0; i < names.size(); ++i)
        WriteSubject(PathOf(names[i]), "Subject " + std::to_string(i));
    StartApp();
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ResetSubject(subject());
        ChooseInList(term, dir_.string(), names[i]);
        // An error box ("File not found") would wait for a key the script does not hold.
        EXPECT_NO_THROW(RetrieveResultsCommand(context()));
        EXPECT_EQ(state.ResultsFileName, PathOf(names[i]));
        EXPECT_EQ(subject().UserName, "Subject " + std::to_string(i));
        EXPECT_EQ(subject().HaveResults, 1);
    }
}

TEST_F(ProgramTest, CompareLoadsTheFilesChosenInTheListByTheirOwnNames) {
    const std::string first = "a日b.KV4"; // a日b and a本b look alike in the list
    const std::string second = "a本b.KV4";
    WriteSubject(PathOf(first), "First");
    WriteSubject(PathOf(second), "Second");
    // The name both files would have if the wide character were dropped; loading it would give
    // "Neither".
    WriteSubject(PathOf("ab.KV4"), "Neither");
    StartApp();
    // The number picks the slot to load, CompareFile1 or CompareFile2, and the same number picks
    // the one decoded below.
    for (const auto& [which, name, user] :
         {std::tuple{1, first, "First"}, std::tuple{2, second, "Second"}}) {
        ChooseInList(term, dir_.string(), name);
        EXPECT_TRUE(LoadCompareFile(context(), which)) << name;
        TSubjectData loaded;
        ResetSubject(loaded);
        DecodeResultsRecord(which == 1 ? state.CompareFile1 : state.CompareFile2, loaded);
        EXPECT_EQ(loaded.UserName, user);
    }
}

} // namespace
} // namespace kestrova::uitest
