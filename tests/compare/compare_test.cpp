// Compare Results without a screen: the change texts, reading compare files, the three
// pages' contents and the printed report's lines.
#include "compare/compare.h"
#include "compare/compare_view.h"
#include "compare/print_compare.h"
#include "core/subject_data.h"
#include "files/results_record.h"
#include "files/save_retrieve.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// ---- Change texts

TEST(CompareChanges, ChangeTextHasThreeDecimalsAndAtMostSixCharacters) {
    struct Case {
        double difference;
        const char* text;
    };
    // The six characters include the sign and the point, and a longer text is cut, not rounded:
    // 123.456 loses its last digit and gives "123.45", while -12.25 is first "-12.250" and then
    // "-12.25".
    for (const Case& c : {Case{5, "5.000"}, Case{-2.5, "-2.500"}, Case{12.25, "12.250"},
                          Case{-12.25, "-12.25"}, Case{123.456, "123.45"}, Case{0, "0.000"},
                          Case{10, "10.000"}, Case{-5, "-5.000"}, Case{0.25, "0.250"}})
        EXPECT_EQ(ChangeText(c.difference), c.text) << c.difference;
}

// Each pair goes through both functions, which read a number alike and differ over a text that is
// not one. TextChange counts it as 0 and subtracts as usual, while TextChangeOrNotAvailable gives
// up the change when either side fails.
TEST(CompareChanges, TextsThatAreNotNumbersCountAsZeroOrGiveNotAvailable) {
    struct Case {
        const char* first;
        const char* second;
        const char* change;         // rows 8 to 21
        const char* orNotAvailable; // rows 22 to 28
    };
    // Take "10" and "abc": the second text counts as 0, so 0 - 10 gives "-10.000", cut to
    // "-10.00", and the other function answers "N/A". ERROR against ERROR is 0 - 0, hence "0.000".
    for (const Case& c : {
             Case{"10", "12.5", "2.500", "2.500"},
             Case{"  12.5", "15", "2.500", "2.500"}, // leading blanks are skipped
             Case{"10", "abc", "-10.00", "N/A"}, Case{"N/A", "7", "7.000", "N/A"},
             Case{"", "7", "7.000", "N/A"}, // an empty text is not a number
             Case{"ERROR", "ERROR", "0.000", "N/A"},
             Case{"3 ", "1", "1.000", "N/A"}, // nothing may follow a number: "3 " counts 0
         }) {
        SCOPED_TRACE(std::string(c.first) + " -> " + c.second);
        EXPECT_EQ(TextChange(c.first, c.second), c.change);
        EXPECT_EQ(TextChangeOrNotAvailable(c.first, c.second), c.orNotAvailable);
    }
}

// The two extremes lie 3.4E38 apart, close to the largest single-precision value, and written out
// they are far longer than six characters. The exact digits are left open; the text must fit and
// must not read "nan" or "inf".
TEST(CompareChanges, HugeNumbersStillGiveAText) {
    for (const std::string& text :
         {TextChange("-1.7E38", "1.7E38"), TextChangeOrNotAvailable("1.7E38", "-1.7E38"),
          ChangeText(3.4e38)}) {
        EXPECT_LE(text.size(), 6u);
        EXPECT_EQ(text.find_first_of("naif"), std::string::npos) << text;
    }
}

// Each of the 28 changes reads its own source: file 1 holds 0 everywhere, file 2 holds the
// change's number in its own source only, so a change that reads another field shows 0.
TEST(CompareChanges, EveryChangeComesFromItsOwnSource) {
    using Set = std::function<void(TSubjectData&, double)>;
    using Get = std::function<const tv::TextBase&(const TCompareChanges&)>;
    // A row pairs one source field with the change it must feed. The sign is -1 for the step test,
    // where a higher second pulse is a step back; rows that leave it out get 1.
    struct Row {
        Set set;
        Get change;
        double sign = 1;
    };
    const auto real = [](double TSubjectData::*field) {
        return [field](TSubjectData& s, double v) { s.*field = v; };
    };
    // The field is generic because the text members need not share one type. Going through int
    // writes 27 as "27", where std::to_string of the double would give "27.000000", which a short
    // text field might not hold.
    const auto text = [](auto field) {
        return
            [field](TSubjectData& s, double v) { s.*field = std::to_string(static_cast<int>(v)); };
    };
// The return type is spelled out because the lambda would otherwise deduce a copy of the member,
// while Get hands back a reference to the common text base.
#define CHANGE(name) [](const TCompareChanges& c) -> const tv::TextBase& { return c.name; }
    const std::vector<Row> rows = {
        {real(&TSubjectData::BodyWeight), CHANGE(BodyWeightChange)},
        {real(&TSubjectData::HeartRate), CHANGE(RestingPulseChange)},
        {real(&TSubjectData::PushUpCount), CHANGE(PushUpChange)},
        {real(&TSubjectData::SitUpCount), CHANGE(SitUpChange)},
        {real(&TSubjectData::StepTestPulse), CHANGE(StepTestChange), -1},
        {real(&TSubjectData::WalkRunDistance), CHANGE(WalkRunChange)},
        {real(&TSubjectData::SitReachValue), CHANGE(SitReachChange)},
        {text(&TSubjectData::BodyFatPercentText), CHANGE(BodyFatChange)},
        {text(&TSubjectData::LeanBodyWeightText), CHANGE(LeanBodyWeightChange)},
        {text(&TSubjectData::CircNeckText), CHANGE(NeckChange)},
        {text(&TSubjectData::CircRightUpperArmText), CHANGE(RightUpperArmChange)},
        {text(&TSubjectData::CircLeftUpperArmText), CHANGE(LeftUpperArmChange)},
        {text(&TSubjectData::CircRightForearmText), CHANGE(RightForearmChange)},
        {text(&TSubjectData::CircLeftForearmText), CHANGE(LeftForearmChange)},
        {text(&TSubjectData::CircChestText), CHANGE(ChestChange)},
        {text(&TSubjectData::CircWaistText), CHANGE(WaistChange)},
        {text(&TSubjectData::CircHipsText), CHANGE(HipsChange)},
        {text(&TSubjectData::CircRightThighText), CHANGE(RightThighChange)},
        {text(&TSubjectData::CircLeftThighText), CHANGE(LeftThighChange)},
        {text(&TSubjectData::CircRightCalfText), CHANGE(RightCalfChange)},
        {text(&TSubjectData::CircLeftCalfText), CHANGE(LeftCalfChange)},
        {text(&TSubjectData::BmiText), CHANGE(BmiChange)},
        {text(&TSubjectData::WaistHipRatioText), CHANGE(WaistHipRatioChange)},
        {text(&TSubjectData::Vo2AbsoluteText), CHANGE(Vo2AbsoluteChange)},
        {text(&TSubjectData::Vo2RelativeText), CHANGE(Vo2RelativeChange)},
        {text(&TSubjectData::OneRmResultText), CHANGE(OneRmChange)},
        {text(&TSubjectData::VerticalJumpText), CHANGE(VerticalJumpChange)},
        {text(&TSubjectData::PowerIndexText), CHANGE(PowerIndexChange)},
    };
#undef CHANGE
    // The count guards the table itself: a dropped row would leave its change untested, and no
    // other check here would notice.
    ASSERT_EQ(rows.size(), 28u);
    TSubjectData file1;
    TSubjectData file2;
    for (const Row& row : rows)
        row.set(file1, 0);
    // Numbers run from 1, so no row expects 0 and no two rows expect the same text. Body weight is
    // row 1 and shows "1.000", the step test is row 5 and shows "-5.000", and the last row shows
    // "28.000".
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].set(file2, static_cast<double>(i + 1));
    const TCompareChanges changes = ComputeCompareChanges(file1, file2);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].change(changes), ChangeText(rows[i].sign * static_cast<double>(i + 1)))
            << "change #" << i + 1;
}

// Fields that the edit leaves alone keep the values ResetSubject gives them, so a test names just
// what it needs. Nothing is encoded here: the record goes to ComputeCompareChanges as it is.
TSubjectData Saved(const std::function<void(TSubjectData&)>& edit) {
    TSubjectData s;
    ResetSubject(s);
    edit(s);
    return s;
}

// Weight, waist and jump are second minus first: 175 - 180 = -5, 33 - 34.5 = -1.5 and 22.5 - 20 =
// 2.5. The step test runs the other way, 120 - 110 = 10. A OneRmResultText that is a number in
// just one file gives no change.
TEST(CompareChanges, TheExamples) {
    const TSubjectData first = Saved([](TSubjectData& s) {
        s.StepTestPulse = 120;
        s.BodyWeight = 180;
        s.OneRmResultText = "N/A";
        s.CircWaistText = "34.5";
        s.VerticalJumpText = "20";
    });
    const TSubjectData second = Saved([](TSubjectData& s) {
        s.StepTestPulse = 110;
        s.BodyWeight = 175;
        s.OneRmResultText = "150.0";
        s.CircWaistText = "33";
        s.VerticalJumpText = "22.5";
    });
    const TCompareChanges c = ComputeCompareChanges(first, second);
    EXPECT_EQ(c.StepTestChange, "10.000") << "a lower pulse is a positive change";
    EXPECT_EQ(c.BodyWeightChange, "-5.000");
    EXPECT_EQ(c.OneRmChange, "N/A");
    EXPECT_EQ(c.WaistChange, "-1.500");
    EXPECT_EQ(c.VerticalJumpChange, "2.500");
}

TEST(CompareChanges, AFileComparedWithItselfGivesZeroOrNotAvailable) {
    TSubjectData s;
    ResetSubject(s);
    s.BodyWeight = 81.5;
    s.BmiText = "24.1";
    s.Vo2AbsoluteText = "N/A";
    const ResultsRecordBytes record = EncodeResultsRecord(s).bytes;
    const TCompareChanges c = ComputeCompareChanges(record, record);
    EXPECT_EQ(c.BodyWeightChange, "0.000");
    EXPECT_EQ(c.BmiChange, "0.000");
    EXPECT_EQ(c.NeckChange, "0.000");
    EXPECT_EQ(c.Vo2AbsoluteChange, "N/A");
    EXPECT_EQ(c.OneRmChange, "N/A") << "the New User text ERROR is not a number";
}

TEST(CompareChanges, EmptyBuffersGiveZerosAndNotAvailable) {
    // A zeroed record decodes to zero numbers and empty texts. LeftCalfChange is the last change
    // that counts such a text as 0, BmiChange the first and PowerIndexChange the last that give
    // "N/A", so the border between the two groups is pinned.
    const ResultsRecordBytes none{};
    const TCompareChanges c = ComputeCompareChanges(none, none);
    EXPECT_EQ(c.BodyWeightChange, "0.000");
    EXPECT_EQ(c.LeftCalfChange, "0.000");
    EXPECT_EQ(c.BmiChange, "N/A");
    EXPECT_EQ(c.PowerIndexChange, "N/A");
}

// The file holds less than TSubjectData does: a text can come back shorter, and a field without a
// place in the record comes back as 0. Code working on a loaded file must not rely on such fields.
TEST(CompareChanges, RecordFieldsAreDecodedAsTheFileHoldsThem) {
    TSubjectData s;
    ResetSubject(s);
    s.UserName = "Ann Lee";
    s.StepTestResultText = "92.00";
    s.Metric = 1;
    s.WalkRunDistance = 2.25;
    const TSubjectData back = CompareRecordFields(EncodeResultsRecord(s).bytes);
    EXPECT_EQ(back.UserName, "Ann Lee");
    EXPECT_EQ(back.StepTestResultText, "92.0") << "the file keeps 4 characters";
    EXPECT_EQ(back.Metric, 1);
    EXPECT_EQ(back.WalkRunDistance, 2.25);
    EXPECT_EQ(back.IdealBodyFat, 0) << "not in the file";
}

// ---- Reading compare files

class CompareFileTest : public ::testing::Test {
protected:
    // Binary mode keeps the bytes as given, and the unnamed stream closes at the end of its
    // statement, so the file is complete before the path is handed out.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string RecordOf(const std::string& userName) {
        TSubjectData s;
        ResetSubject(s);
        s.UserName = userName;
        const ResultsRecordBytes r = EncodeResultsRecord(s).bytes;
        return std::string(r.begin(), r.end());
    }
    // The order of these two members matters: dir_ takes its path from temp_, and members are
    // initialised in the order of their declaration, so swapping them would read temp_ before it
    // is built.
    const support::TempDir temp_{"compare"};
    const fs::path& dir_ = temp_.path();
};

TEST_F(CompareFileTest, TheLastWholeRecordIsLoaded) {
    const CompareLoad one = ReadCompareFile(Write("ONE.KV4", RecordOf("One")));
    ASSERT_TRUE(one.ok()) << one.message;
    EXPECT_EQ(CompareRecordFields(one.record).UserName, "One");

    const CompareLoad two =
        ReadCompareFile(Write("TWO.KV4", RecordOf("First") + RecordOf("Second")));
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(CompareRecordFields(two.record).UserName, "Second");
}

TEST_F(CompareFileTest, FilesThatDoNotLoadSayWhy) {
    // PLAIN is a regular file that a path below uses as if it were a folder. That gives "Path Not
    // Found", whereas a missing name in an existing folder gives "File Not Found".
    Write("PLAIN", "x");
    fs::create_directories(dir_ / "FOLDER.KV4");
    struct Case {
        std::string path;
        const char* message;
    };
    for (const Case& c : {
             // ALMOST lacks one byte of a record and TAIL has three bytes too many. A good record
             // at the front does not rescue a file whose length is no whole number of records, and
             // an empty file, which has no record, gets the same words.
             Case{Write("SHORT.KV4", std::string(100, '\0')), "Incompatible file"},
             Case{Write("EMPTY.KV4", ""), "Incompatible file"},
             Case{Write("ALMOST.KV4", RecordOf("x").substr(1)), "Incompatible file"},
             // A record cut short at the end is a failed read, which ends the comparison.
             Case{Write("TAIL.KV4", RecordOf("Whole") + "xyz"), "Incompatible file"},
             Case{Write("CUT.KV4", RecordOf("One") + RecordOf("Two").substr(0, 100)),
                  "Incompatible file"},
             Case{(dir_ / "GONE.KV4").string(), "File Not Found"},
             Case{(dir_ / "PLAIN" / "IN.KV4").string(), "Path Not Found"},
             Case{(dir_ / "FOLDER.KV4").string(), "Access Denied"},
         }) {
        const CompareLoad load = ReadCompareFile(c.path);
        EXPECT_FALSE(load.ok()) << c.path;
        EXPECT_EQ(load.message, c.message) << c.path;
    }
}

// A FIFO, a device or a socket is not a results file: the same words as Retrieve, and no
// waiting on the FIFO's other end.
TEST_F(CompareFileTest, SpecialFilesGiveRetrievesMessage) {
    const support::SpecialFiles special(dir_, ".KV4", "/dev/zero");
    for (const std::string& path : special.paths()) {
        // Both readers run under a time limit, because opening a FIFO with nobody at its other end
        // normally blocks. An empty result means they did not finish. The pair holds std::string
        // copies, so it owns its texts after the lambda has returned.
        const auto messages = support::FinishesWithin(
            support::kBlockLimit,
            [&] {
                TSubjectData subject;
                ResetSubject(subject);
                return std::pair(std::string(ReadCompareFile(path).message),
                                 std::string(RetrieveResultsFile(path, subject)));
            },
            special.unblocker());
        ASSERT_TRUE(messages.has_value()) << path;
        // The small letters set this message apart from the "File Not Found" of a missing file, so
        // the two texts must not be merged.
        EXPECT_EQ(messages->first, "File not found") << path;
        EXPECT_EQ(messages->first, messages->second) << path;
    }
    EXPECT_TRUE(special.untouched());
}

TEST(CompareOpenMessage, OneMessagePerStatus) {
    struct Case {
        IoStatus status;
        const char* message;
    };
    // Statuses 2 and 18 differ in spelling alone, "File Not Found" against "File not found".
    // Statuses 4 and 1 have no words of their own and get "I/O Error".
    for (const Case& c :
         {Case{2, "File Not Found"}, Case{3, "Path Not Found"}, Case{5, "Access Denied"},
          Case{6, "Invalid File Name"}, Case{8, "Not Enough Memory"},
          Case{10, "Invalid Environment"}, Case{11, "Invalid Format"}, Case{18, "File not found"},
          Case{4, "I/O Error"}, Case{1, "I/O Error"}})
        EXPECT_EQ(CompareOpenMessage(c.status), c.message) << c.status;
}

// ---- The pages

struct Compared {
    TSubjectData file1;
    TSubjectData file2;
    // The changes do not follow later edits of the two records: a test that alters a source field
    // after TwoRuns must compute them again.
    TCompareChanges changes;
};

Compared TwoRuns() {
    Compared c;
    ResetSubject(c.file1);
    ResetSubject(c.file2);
    c.file1.UserName = "Ann Lee";
    c.file1.DateText = "01-05-2026";
    // Text and number are set together, because the pages show the text while this change comes
    // from the number: "180" and "175" appear as typed, and "-5.000" is 175 - 180. The waist has a
    // text alone, which serves both uses.
    c.file1.BodyWeightText = "180";
    c.file1.BodyWeight = 180;
    c.file1.StepTestResultText = "120.";
    c.file1.StepTestPulse = 120;
    c.file1.CircWaistText = "34.5";
    c.file1.OneRmExerciseName = "Bench Press";
    c.file1.OneRmResultText = "150.0";
    c.file1.Vo2AbsoluteText = "N/A";
    c.file2 = c.file1;
    c.file2.DateText = "03-07-2026";
    c.file2.BodyWeightText = "175";
    c.file2.BodyWeight = 175;
    c.file2.StepTestResultText = "110.";
    c.file2.StepTestPulse = 110;
    c.file2.CircWaistText = "33";
    c.file2.OneRmResultText = "162.5";
    c.changes = ComputeCompareChanges(c.file1, c.file2);
    return c;
}

// A line is found by its exact bounds, so a label moved by one column counts as missing. The
// fallback text names the left and top corner, which puts the place into the failure message of
// the comparing EXPECT_EQ.
std::string LineAt(const DialogContent& page, Bounds at) {
    for (const PlacedLine& line : page.lines)
        if (line.bounds == at) return line.text;
    return "<nothing at " + std::to_string(at.left) + "," + std::to_string(at.top) + ">";
}

TEST(ComparePages, EveryPageHasTheHeaderAndItsButtons) {
    const Compared c = TwoRuns();
    const DialogContent pages[] = {ComparePage1(c.file1, c.file2, c.changes),
                                   ComparePage2(c.file1, c.file2, c.changes),
                                   ComparePage3(c.file1, c.file2, c.changes)};
    // The five header lines come first and in the same order on each page. The ASSERT on the size
    // stops the test before the indexing could read past the end.
    for (const DialogContent& page : pages) {
        EXPECT_EQ(page.dialog.title, "Compare Results");
        EXPECT_EQ(page.dialog.bounds, (Bounds{0, 0, 80, 23}));
        EXPECT_EQ(page.dialog.helpCtx, 1025);
        ASSERT_GE(page.lines.size(), 5u);
        EXPECT_EQ(page.lines[0], (PlacedLine{{21, 1, 42, 2}, "Ann Lee"}));
        EXPECT_EQ(page.lines[1], (PlacedLine{{44, 1, 64, 2}, "Ann Lee"}));
        EXPECT_EQ(page.lines[2], (PlacedLine{{65, 1, 71, 2}, "Change"}));
        EXPECT_EQ(page.lines[3], (PlacedLine{{21, 2, 42, 3}, "01-05-2026"}));
        EXPECT_EQ(page.lines[4], (PlacedLine{{44, 2, 64, 3}, "03-07-2026"}));
    }
    const auto titles = [](const DialogContent& page) {
        std::vector<std::string> t;
        for (const ControlData& control : page.dialog.controls)
            t.emplace_back(control.text);
        return t;
    };
    // Page 1 has no Cancel, so one button is expected. In the UI tests Esc on this page leads on
    // to page 2 instead of ending the view.
    EXPECT_EQ(titles(pages[0]), (std::vector<std::string>{"~N~ext Page"}));
    EXPECT_EQ(pages[0].dialog.controls[0].bounds, (Bounds{35, 20, 48, 22}));
    // Page 2 inserts Cancel first, so Next Page holds the focus; page 3 the other way.
    EXPECT_EQ(titles(pages[1]), (std::vector<std::string>{"~C~ancel", "~N~ext Page"}));
    EXPECT_EQ(titles(pages[2]), (std::vector<std::string>{"~N~ext Page", "~C~ancel"}));
    EXPECT_EQ(pages[1].dialog.controls[0].action, ButtonAction::Cancel);
    EXPECT_EQ(pages[2].dialog.controls[1].bounds, (Bounds{51, 18, 63, 20}));
}

TEST(ComparePages, ValuesAndChangesSitInTheirColumns) {
    const Compared c = TwoRuns();
    const DialogContent page1 = ComparePage1(c.file1, c.file2, c.changes);
    EXPECT_EQ(LineAt(page1, {1, 3, 12, 4}), "Bodyweight:");
    EXPECT_EQ(LineAt(page1, {32, 3, 36, 4}), "180");
    EXPECT_EQ(LineAt(page1, {47, 3, 51, 4}), "175");
    EXPECT_EQ(LineAt(page1, {66, 3, 76, 4}), "-5.000");
    EXPECT_EQ(LineAt(page1, {1, 11, 15, 12}), "Recovery Rate:");
    EXPECT_EQ(LineAt(page1, {32, 11, 37, 12}), "120.");
    // The content holds all six characters although the bounds are five columns wide, from 66 to
    // 71. The cut to "10.00" shows up once the page is drawn, as the UI test sees it.
    EXPECT_EQ(LineAt(page1, {66, 11, 71, 12}), "10.000");
    EXPECT_EQ(LineAt(page1, {1, 13, 19, 14}), "Walk/Run (miles):");
    EXPECT_EQ(LineAt(page1, {33, 19, 40, 20}), c.file1.LeanBodyWeightText.str());
    // Five header lines and eleven rows of label, two values and change make 49 lines. Page 2 has
    // twelve such rows and page 3 five changes, so the pages show 11 + 12 + 5 = 28 changes.
    EXPECT_EQ(page1.lines.size(), 5u + 11 * 4);

    const DialogContent page2 = ComparePage2(c.file1, c.file2, c.changes);
    EXPECT_EQ(LineAt(page2, {1, 9, 7, 10}), "Waist") << "no colon";
    EXPECT_EQ(LineAt(page2, {27, 9, 33, 10}), "34.5");
    EXPECT_EQ(LineAt(page2, {44, 9, 50, 10}), "33");
    EXPECT_EQ(LineAt(page2, {64, 9, 70, 10}), "-1.500");
    EXPECT_EQ(LineAt(page2, {1, 14, 11, 15}), "Left Calf:");
    EXPECT_EQ(page2.lines.size(), 5u + 12 * 4);

    const DialogContent page3 = ComparePage3(c.file1, c.file2, c.changes);
    EXPECT_EQ(LineAt(page3, {27, 13, 43, 14}), "Bench Press");
    EXPECT_EQ(LineAt(page3, {44, 13, 60, 14}), "Bench Press");
    EXPECT_EQ(LineAt(page3, {64, 14, 70, 15}), "12.500");
    EXPECT_EQ(LineAt(page3, {64, 5, 70, 6}), "N/A");
    EXPECT_EQ(LineAt(page3, {1, 12, 29, 13}), "One Repition Max Estimate:");
    EXPECT_EQ(page3.lines.size(), 5u + 8 + 5 * 3 + 2) << "no change for the exercise name";
}

// ---- The printed report

TEST(CompareReport, RowsEndInTheColumnsOfTheirFields) {
    // The label takes 18 characters with its blanks, and the values are right-aligned in fields of
    // 6, 17 and 24, which puts their ends in columns 24, 41 and 65. A shorter label pulls the row
    // to the left, as "X" does below: 1 + 7 + 17 + 24 = 49 characters.
    EXPECT_EQ(CompareReportRow("Bodyweight:       ", "180", "175", "-5.000"),
              "Bodyweight:          180              175                  -5.000");
    const std::string row = CompareReportRow("Vertival Jump:    ", "20", "22.5", "N/A");
    EXPECT_EQ(row.size(), 65u);
    EXPECT_EQ(row.substr(62), "N/A");
    // A value longer than its field is written whole.
    EXPECT_EQ(CompareReportRow("X", "1234567", "", ""), "X1234567" + std::string(41, ' '));
}

TEST(CompareReport, SixtySixLinesWithTheUnitsAndLabels) {
    Compared c = TwoRuns();
    c.file1.Metric = 0;
    c.file2.Metric = 0;
    const std::vector<std::string> lines = CompareReportLines(c.file1, c.file2, c.changes, 0);
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "              Results comparison from KESTROVA v4.0.1");
    // The blanks are fixed in number, so the second entry is not aligned in a column. The second
    // name starts after 17 + 7 + 14 = 38 characters, the second date after 17 + 10 + 7 = 34, and a
    // longer first name would push its neighbour right.
    EXPECT_EQ(lines[3], std::string(17, ' ') + "Ann Lee" + std::string(14, ' ') + "Ann Lee");
    EXPECT_EQ(lines[4], std::string(17, ' ') + "01-05-2026" + std::string(7, ' ') + "03-07-2026" +
                            std::string(16, ' ') + "Change");
    EXPECT_EQ(lines[5], "Measurements in: English");
    EXPECT_EQ(lines[6], CompareReportRow("Bodyweight:       ", "180", "175", "-5.000"));
    EXPECT_EQ(lines[18], CompareReportRow("Step Test:        ", "120.", "110.", "10.000"));
    EXPECT_EQ(lines[20].substr(0, 18), "Walk/Run (Miles): ");
    EXPECT_EQ(lines[29], "                                    Measurements");
    EXPECT_EQ(lines[42], CompareReportRow("Waist:            ", "34.5", "33", "-1.500"));
    EXPECT_EQ(lines[55].substr(0, 18), "Vertival Jump:    ");
    EXPECT_EQ(lines[59], "Oxygen Consuption");
    EXPECT_EQ(lines[60].substr(0, 18), "     Absolute:    ");
    EXPECT_EQ(lines[61].substr(0, 18), "     Relative:    ");
    EXPECT_EQ(lines[62], "              KESTROVA v4.0.1");
    EXPECT_EQ(lines[63], " ");
    EXPECT_EQ(lines[65], " ");
    // Rows with an 18-character label end their values in columns 24, 41 and 65.
    for (int n : {7, 9, 11, 13, 15, 17, 19, 23, 25, 27, 31, 41, 53, 56, 58, 61, 62}) {
        // The list counts lines from 1, as on paper, so 7 means lines[6], the body weight row.
        const std::string& line = lines[static_cast<std::size_t>(n - 1)];
        SCOPED_TRACE(line);
        EXPECT_EQ(line.size(), 65u);
    }
    for (int n : {8, 10, 12, 28, 29, 54, 55, 57, 59})
        EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)], "") << n;
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("1RM"), std::string::npos);
}

// Both files are English and the units line says so, yet the last argument of 1 changes the
// walk/run label. It grows from 18 to 22 characters, and 22 + 6 + 17 + 24 gives the 69.
TEST(CompareReport, TheWalkRunLabelFollowsTheCurrentSubject) {
    Compared c = TwoRuns();
    c.file1.Metric = 0;
    c.file2.Metric = 0;
    const std::vector<std::string> lines = CompareReportLines(c.file1, c.file2, c.changes, 1);
    EXPECT_EQ(lines[5], "Measurements in: English");
    EXPECT_EQ(lines[20].substr(0, 22), "Walk/Run (kilometers):");
    EXPECT_EQ(lines[20].size(), 69u) << "four characters further right";
}

TEST(CompareReport, UnitsOfTheTwoFiles) {
    struct Case {
        std::uint8_t metric1, metric2;
        bool differ;
        const char* line;
    };
    // Equal flags are not enough to agree: 2 with 2 counts as different, so a plain comparison of
    // the two bytes would fail the last case.
    for (const Case& u : {Case{1, 1, false, "Measurements in: Metric"},
                          Case{0, 0, false, "Measurements in: English"},
                          Case{1, 0, true, "Measurements in: Different measurements"},
                          Case{0, 1, true, "Measurements in: Different measurements"},
                          Case{2, 2, true, "Measurements in: Different measurements"}}) {
        Compared c = TwoRuns();
        c.file1.Metric = u.metric1;
        c.file2.Metric = u.metric2;
        EXPECT_EQ(CompareUnitsDiffer(u.metric1, u.metric2), u.differ);
        // The constant is an index into the report's lines and must stay in step with the layout,
        // where the tests above find the units at lines[5].
        EXPECT_EQ(CompareReportLines(c.file1, c.file2, c.changes, 0)[kCompareUnitsLine], u.line);
    }
}

} // namespace
} // namespace kestrova
