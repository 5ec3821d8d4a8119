// A subject's history from a directory of results files: grouping by name, date order with
// both date forms, the changes, the table, CSV, JSON and the command's options and errors.
#include "cli/command_line.h"
#include "cli/history.h"
#include "cli/history_csv_json.h"
#include "cli/history_dates.h"
#include "cli/history_grouping.h"
#include "cli/history_table.h"
#include "cli/history_text.h"
#include "cli/operands.h"
#include "core/name_text.h"
#include "core/subject_data.h"
#include "support/csv_reader.h"
#include "support/history_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace kestrova::cli {
namespace {

using support::ReadCsv;
using support::TempDir;
using support::WriteSession;

// One row of the table below, which WriteSessions copies into a subject record. The texts go in as
// a user would have typed them; a "0" stands for a result that was not taken, as with the push-ups
// of d3.
struct Session {
    const char* file;
    const char* name;
    const char* date;
    std::uint8_t metric;
    const char* pushUps;
    // Must parse as a number, since std::stod derives the numeric field from it and throws
    // otherwise.
    const char* bodyweight; // text and number
    const char* waist;      // the waist and hip circumferences
    const char* hips;
    // The choice runs opposite to the rating steps: 0 is Good, 1 Fair and 2 Poor, so going from d5
    // (2) to d1 (1) shows as a change of +1.
    int shoulderRight; // choice, or -1 for no shoulder test
};

// Two subjects, twelve sessions, written under names in every case and with stray blanks,
// the dates in both forms and in any order, one without a date; two of Lee's are English.
constexpr Session kSessions[] = {
    {"d1.KV4", "Dana Whitfield", "01-15-2025", 0, "20", "150", "32", "40", 1},
    {"d2.kv4", "dana whitfield", "3-2-25", 0, "24", "148", "31.5", "40", 0},
    {"d3.KV4", "DANA WHITFIELD", "06/10/2025", 0, "0", "147", "31", "40", -1},
    {"d4.KV4", " Dana  Whitfield", "09-01-2025", 0, "30", "145", "30.5", "40", 0},
    {"d5.KV4", "Dana Whitfield", "12-01-24", 0, "18", "152", "33", "40", 2},
    {"d6.KV4", "Dana Whitfield", "never", 0, "31", "144", "30", "40", 0},
    {"d7.Kv4", "DanaWhitfield", "11-20-2025", 0, "28", "146", "30.25", "40", 0},
    {"l1.KV4", "Lee Okafor", "02-01-2025", 1, "40", "80", "0", "0", -1},
    {"l2.KV4", "lee okafor", "04-01-2025", 1, "42", "79", "0", "0", -1},
    {"l3.KV4", "LEE OKAFOR", "04-01-2025", 0, "45", "175", "0", "0", -1},
    {"l4.KV4", "Lee Okafor", "08-15-2025", 1, "44", "77", "0", "0", -1},
    {"l5.KV4", "Lee Okafor", "05-05-99", 0, "35", "170", "0", "0", -1},
};

// Writes one results file per row into the directory. Fields the callback leaves alone are not
// part of what these tests expect to see.
void WriteSessions(const TempDir& dir) {
    for (const Session& session : kSessions)
        WriteSession(dir / session.file, [&session](TSubjectData& s) {
            s.UserName = session.name;
            s.DateText = session.date;
            s.Metric = session.metric;
            s.PushUpText = session.pushUps;
            s.BodyWeightText = session.bodyweight;
            s.BodyWeight = std::stod(session.bodyweight);
            // The height is fixed per unit system, 180 cm or 65 in, so the BMI varies with the
            // bodyweight alone: l1 gives 80 / 1.8 squared = 24.69.
            s.Height = session.metric == 1 ? 180 : 65;
            s.CircWaistText = session.waist;
            s.CircHipsText = session.hips;
            // With -1 the test is not marked as done, and the history then shows a blank instead
            // of reading a choice.
            if (session.shoulderRight >= 0) {
                s.ShoulderTestDone = 1;
                s.ShoulderRightChoice = static_cast<std::uint16_t>(session.shoulderRight);
            }
        });
}

// Drops the directory, which differs from run to run, so that expected values can be plain file
// names.
std::string FileName(const HistorySession& s) {
    return std::filesystem::path(s.file).filename().string();
}

// Keeps the session order, so one comparison checks both who is in the group and how it is sorted.
std::vector<std::string> Files(const SubjectHistory& h) {
    std::vector<std::string> files;
    for (const HistorySession& s : h.sessions)
        files.push_back(FileName(s));
    return files;
}

// The change arrays hold one slot per result, indexed by the enumerator's value.
std::size_t At(HistoryResult result) {
    return static_cast<std::size_t>(result);
}

// Value text, change from the previous and from the first, as the table shows them.
std::vector<std::array<std::string, 3>> Column(const SubjectHistory& h, HistoryResult result) {
    std::vector<std::array<std::string, 3>> column;
    // ChangesOf gives one entry per session in the same order, which is why a single index serves
    // both lists below.
    const std::vector<SessionChanges> changes = ChangesOf(h);
    for (std::size_t i = 0; i < h.sessions.size(); ++i) {
        const HistorySession& s = h.sessions[i];
        // Find returns null when the session has no such result, and that becomes a blank cell.
        column.push_back({std::string(s.Find(result) ? s.Find(result)->Text() : ""),
                          HistoryChangeText(changes[i].fromPrevious[At(result)]),
                          HistoryChangeText(changes[i].fromFirst[At(result)])});
    }
    return column;
}

// Gives each test a fresh directory with the twelve sessions in it. Load goes through the library
// calls and returns the grouped histories; Run goes through the command and leaves its text in out
// and err for the test to inspect.
class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override { WriteSessions(dir); }
    std::vector<SubjectHistory> Load() {
        const std::vector<std::string> folder = {dir.path().string()};
        HistoryLoad load = LoadHistories(ExpandResultsOperands(folder).files);
        // A file that fails to load counts as an error here, so a test that plants a bad file has
        // to use Run instead.
        EXPECT_TRUE(load.failures.empty());
        // A member of a local object is not moved implicitly on return, so without std::move the
        // whole list would be copied.
        return std::move(load.histories);
    }
    // Empties both outputs first, so a test may call it several times and see the text of the
    // latest run alone. The return value is the command's exit code.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunCommand(HistoryCommand(), args, in, out, err);
    }
    TempDir dir{"history"};
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HistoryTest, SessionsAreGroupedByNameAndOrderedByDate) {
    const std::vector<SubjectHistory> histories = Load();
    ASSERT_EQ(histories.size(), 2u);
    // Histories are sorted by key, the name in capitals without blanks. The display name comes
    // from the last session in the list, which here is the undated d6; d7, the latest with a date,
    // writes DanaWhitfield in one word.
    EXPECT_EQ(histories[0].key, "DANAWHITFIELD");
    EXPECT_EQ(histories[0].name, "Dana Whitfield"); // as the latest session writes it
    // 12-01-24 is 2024 and comes first; "never" has no date and comes last.
    EXPECT_EQ(Files(histories[0]), (std::vector<std::string>{"d5.KV4", "d1.KV4", "d2.kv4", "d3.KV4",
                                                             "d4.KV4", "d7.Kv4", "d6.KV4"}));
    // 05-05-99 is 1999; two sessions on one day keep the order of their file names.
    EXPECT_EQ(histories[1].key, "LEEOKAFOR");
    EXPECT_EQ(Files(histories[1]),
              (std::vector<std::string>{"l5.KV4", "l1.KV4", "l2.KV4", "l3.KV4", "l4.KV4"}));
}

// Changes are taken between the rounded values, so a reader can check them against the table. For
// d4 the ratio 30.5 / 40 = 0.7625 shows as 0.76 and the first, 33 / 40 = 0.825, as 0.83; the
// change is -0.07, where the unrounded figures would give -0.06.
TEST_F(HistoryTest, ChangesSkipSessionsWithoutTheResult) {
    const SubjectHistory dana = Load()[0];
    using Row = std::array<std::string, 3>;
    // d3 did no push-ups: blank, and d4 compares with d2.
    EXPECT_EQ(Column(dana, HistoryResult::PushUps), (std::vector<Row>{{"18", "", ""},
                                                                      {"20", "+2", "+2"},
                                                                      {"24", "+4", "+6"},
                                                                      {"", "", ""},
                                                                      {"30", "+6", "+12"},
                                                                      {"28", "-2", "+10"},
                                                                      {"31", "+3", "+13"}}));
    // Waist over hips of 40, two decimals: the decimals of the changes follow the values.
    EXPECT_EQ(Column(dana, HistoryResult::WaistHip),
              (std::vector<Row>{{"0.83", "", ""},
                                {"0.80", "-0.03", "-0.03"},
                                {"0.79", "-0.01", "-0.04"},
                                {"0.78", "-0.01", "-0.05"},
                                {"0.76", "-0.02", "-0.07"},
                                {"0.76", "0.00", "-0.07"},
                                {"0.75", "-0.01", "-0.08"}}));
    // Shoulder ratings in steps, Good 2, Fair 1, Poor 0.
    EXPECT_EQ(Column(dana, HistoryResult::RightShoulder), (std::vector<Row>{{"Poor", "", ""},
                                                                            {"Fair", "+1", "+1"},
                                                                            {"Good", "+1", "+2"},
                                                                            {"", "", ""},
                                                                            {"Good", "0", "+2"},
                                                                            {"Good", "0", "+2"},
                                                                            {"Good", "0", "+2"}}));
    // BMI from bodyweight 152 lb and height 65 in: 68.9472 kg / 1.651 m squared.
    ASSERT_NE(dana.sessions[0].Find(HistoryResult::Bmi), nullptr);
    EXPECT_EQ(dana.sessions[0].Find(HistoryResult::Bmi)->Text(), "25.29");
    // Session 6 is d6: 144 lb at 65 in is a BMI of 23.96, and 23.96 - 25.29 = -1.33.
    EXPECT_EQ(HistoryChangeText(ChangesOf(dana)[6].fromFirst[At(HistoryResult::Bmi)]), "-1.33");
}

// Both the previous and the first session are looked up among those in the same units. So l4 skips
// the English l3 and compares with l2 (77 - 79 = -2) and l1 (77 - 80 = -3), while l3 has l5 as
// both its previous and its first.
TEST_F(HistoryTest, WeightsCompareOnlyInTheSameUnitsCountsAlways) {
    const SubjectHistory lee = Load()[1];
    using Row = std::array<std::string, 3>;
    // l5 and l3 are English: their pounds compare only with each other.
    EXPECT_EQ(Column(lee, HistoryResult::Bodyweight), (std::vector<Row>{{"170", "", ""},
                                                                        {"80", "", ""},
                                                                        {"79", "-1", "-1"},
                                                                        {"175", "+5", "+5"},
                                                                        {"77", "-2", "-3"}}));
    // A count has no unit, so every session compares with the one just before it: l3 with l2 gives
    // 45 - 42 = +3 although their units differ.
    EXPECT_EQ(Column(lee, HistoryResult::PushUps), (std::vector<Row>{{"35", "", ""},
                                                                     {"40", "+5", "+5"},
                                                                     {"42", "+2", "+7"},
                                                                     {"45", "+3", "+10"},
                                                                     {"44", "-1", "+9"}}));
    // No waist or hips recorded: not calculated, so no value and no change.
    for (const HistorySession& s : lee.sessions)
        EXPECT_EQ(s.Find(HistoryResult::WaistHip), nullptr);
}

TEST_F(HistoryTest, TheTableFitsEightyColumnsInGroupsOneBlockASubject) {
    const std::vector<SubjectHistory> histories = Load();
    std::ostringstream written;
    WriteHistoryTable(histories, written);
    std::vector<std::string> lines;
    std::istringstream table(written.str());
    for (std::string line; std::getline(table, line);)
        lines.push_back(line);
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 80u) << line;
    // Lee's first group, with the units beside the dates since they differ. The BMI
    // compares across units, the pounds and kilograms do not.
    const std::vector<std::string> lee = HistoryTableLines(histories[1]);
    const std::vector<std::string> expected = {
        "Lee Okafor: 5 sessions, 05-05-99 to 08-15-2025",
        "Measurements in: Metric and English",
        "Each result: its value, the change since the previous session, since the first.",
        "M, E: the session's units; lengths and weights compare in the same units.",
        "",
        "               Bodyweight          BMI                 Push-ups",
        "Date           Value Prev. First   Value Prev. First   Value Prev. First",
        "05-05-99 E       170               28.29                  35",
        "02-01-2025 M      80               24.69 -3.60 -3.60      40    +5    +5",
        "04-01-2025 M      79    -1    -1   24.38 -0.31 -3.91      42    +2    +7",
        "04-01-2025 E     175    +5    +5   29.12 +4.74 +0.83      45    +3   +10",
        "08-15-2025 M      77    -2    -3   23.77 -5.35 -4.52      44    -1    +9",
    };
    // Guards the iterator arithmetic below, which would run past the end of a shorter list. The 12
    // there is the number of expected lines and must change with them.
    ASSERT_GE(lee.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lee.begin(), lee.begin() + 12), expected);
    // Every recorded result once, each group with every session in the same order.
    const auto count = [&lines](std::string_view text) {
        // Counts lines that contain the text, not occurrences, over the blocks of both subjects.
        return std::count_if(lines.begin(), lines.end(), [text](const std::string& l) {
            return l.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(count("Dana Whitfield: 7 sessions, 12-01-24 to 11-20-2025"), 1);
    EXPECT_EQ(count("Measurements in: English"), 1);
    EXPECT_EQ(count("Waist/hip ratio"), 1);
    EXPECT_EQ(count("Right shoulder"), 1);
    EXPECT_EQ(count("Sit-ups"), 0); // nobody did any
    const auto dana = HistoryTableLines(histories[0]);
    // A blank line stands before each group and nowhere else in a block, so the blank lines number
    // the groups.
    const auto groups = std::count(dana.begin(), dana.end(), std::string(""));
    EXPECT_EQ(groups, 3); // to waist/hip, push-ups and the shoulders, waist and hips
    // The undated session prints its date text as typed, and its row must come back in every
    // group.
    EXPECT_EQ(std::count_if(dana.begin(), dana.end(),
                            [](const std::string& l) { return l.starts_with("never "); }),
              groups);
}

TEST_F(HistoryTest, CsvHasAHeaderAndOneRowASession) {
    const auto rows = ReadCsv(HistoryCsv(Load()));
    // Twelve sessions and the header.
    ASSERT_EQ(rows.size(), 13u);
    const std::vector<std::string>& header = rows[0];
    // Five fixed columns, then three for each result: the value, the change from the previous
    // session and the change from the first.
    ASSERT_EQ(header.size(), 5u + 3 * kHistoryResultCount);
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), header.size());
    // Finds a column by its header text, so the checks survive a new order of columns. The name
    // must be in the header: an unknown one yields an index one past the last cell.
    auto column = [&header](std::string_view name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + 5),
              (std::vector<std::string>{"subject", "file", "date", "iso_date", "units"}));
    // Dana's fifth session (d4): push-ups 30, 6 more than d2, 12 more than the first.
    const auto& d4 = rows[5];
    // The subject column carries the display name of the whole history, not the blanks that d4
    // itself has in its record.
    EXPECT_EQ(d4[column("subject")], "Dana Whitfield");
    EXPECT_EQ(std::filesystem::path(d4[column("file")]).filename(), "d4.KV4");
    EXPECT_EQ(d4[column("iso_date")], "2025-09-01");
    EXPECT_EQ(d4[column("units")], "English");
    EXPECT_EQ(d4[column("push_ups")], "30");
    // Unlike the table, the CSV writes a gain without a plus sign, so it reads as a plain number.
    EXPECT_EQ(d4[column("push_ups_change_previous")], "6");
    EXPECT_EQ(d4[column("push_ups_change_first")], "12");
    EXPECT_EQ(d4[column("right_shoulder")], "Good");
    EXPECT_EQ(d4[column("waist_hip_ratio_change_first")], "-0.07");
    // d3: no push-ups; the undated d6 has no ISO date.
    EXPECT_EQ(rows[4][column("push_ups")], "");
    // With the header in row 0, Dana's seven sessions fill rows 1 to 7 and Lee's begin at row 8.
    // The undated d6 keeps its typed text in the date column.
    EXPECT_EQ(rows[7][column("date")], "never");
    EXPECT_EQ(rows[7][column("iso_date")], "");
    EXPECT_EQ(rows[8][column("subject")], "Lee Okafor");
}

TEST(HistoryCsv, QuotesWhatNeedsQuotingAndWritesNamesAsUtf8) {
    TSubjectData s;
    ResetSubject(s);
    // The byte 81 is ü in code page 437, the encoding of the names in the records; the CSV must
    // give it as the two UTF-8 bytes C3 BC.
    s.UserName = "Smith, \"J\x81rgen\"";
    s.PushUpText = "12";
    // Histories can be built from records in memory; the file name serves as a label and nothing
    // is read from disk.
    const std::vector<SubjectHistory> histories = BuildHistories({SessionFromRecord(s, "a,b.KV4")});
    const std::string csv = HistoryCsv(histories);
    // The two commas after never enclose the empty ISO date. Never and English are what a reset
    // record holds.
    EXPECT_NE(csv.find("\r\n\"Smith, \"\"J\xC3\xBCrgen\"\"\",\"a,b.KV4\",never,,English,"),
              std::string::npos);
    const auto rows = ReadCsv(csv);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "Smith, \"J\xC3\xBCrgen\"");
    EXPECT_EQ(rows[1][1], "a,b.KV4");
}

// The names and most of the file names begin with a sign that a spreadsheet would take for a
// formula. Each such cell must gain one apostrophe and otherwise equal the output written with the
// guard turned off.
TEST(HistoryCsv, NamesThatLookLikeFormulasAreDefusedUnlessAskedNotTo) {
    std::vector<HistorySession> sessions;
    for (const char* name : {"=HYPERLINK(\"http://x\")", "+1+2", "-1+2", "@SUM(A1)"}) {
        TSubjectData s;
        ResetSubject(s);
        s.UserName = name;
        s.DateText = "01-02-2025";
        s.PushUpText = "12";
        sessions.push_back(SessionFromRecord(s, std::string(name) + ".KV4"));
    }
    TSubjectData later;
    ResetSubject(later);
    later.UserName = "+1+2";
    later.DateText = "02-02-2025";
    later.PushUpText = "10"; // a change of -2: a number, left as it is
    sessions.push_back(SessionFromRecord(later, "later.KV4"));
    // The two sessions of +1+2 fall into one history, and its key sorts first because + precedes
    // -, = and @ in ASCII. They are therefore rows 1 and 2 of the CSV.
    const std::vector<SubjectHistory> histories = BuildHistories(std::move(sessions));
    const auto rows = ReadCsv(HistoryCsv(histories));
    const auto plain = ReadCsv(HistoryCsv(histories, false));
    ASSERT_EQ(rows.size(), 6u);
    const auto column = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(rows[0].begin(), rows[0].end(), name) -
                                        rows[0].begin());
    };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0].front(), '\'') << rows[i][0];
        EXPECT_EQ(rows[i][0].substr(1), plain[i][0]);
        const std::string file = plain[i][column("file")];
        // File names are guarded by the same rule as the subject, so later.KV4, which starts with
        // a letter, stays as it is.
        EXPECT_EQ(rows[i][column("file")], file == "later.KV4" ? file : "'" + file);
        EXPECT_NE(std::string("=+-@").find(plain[i][0].front()), std::string::npos);
    }
    // Row 2 is the later session: 10 - 12 = -2, a number and so without an apostrophe.
    EXPECT_EQ(rows[2][column("push_ups_change_previous")], "-2");
}

TEST(HistoryOutputs, ANameThatIsNotUtf8IsEscapedAndJsonGivesItsBytes) {
    TSubjectData s;
    ResetSubject(s);
    s.UserName = "Ann";
    s.PushUpText = "12";
    // A lone E9 byte is not valid UTF-8, so the path can't go into either format as it stands.
    // Both show an escape instead, and the JSON adds the Base64 of the original bytes.
    const std::string file = "dir/lat\xE9.KV4";
    const std::vector<SubjectHistory> histories = BuildHistories({SessionFromRecord(s, file)});
    const std::string csv = HistoryCsv(histories);
    EXPECT_TRUE(IsValidUtf8(csv));
    EXPECT_NE(csv.find(",dir/lat\\xE9.KV4,"), std::string::npos) << csv;
    const nlohmann::json json = nlohmann::json::parse(HistoryJson(histories));
    const nlohmann::json& session = json["subjects"][0]["sessions"][0];
    EXPECT_EQ(session["file"], "dir/lat\\xE9.KV4");
    EXPECT_EQ(session["file_bytes"], Base64(file));
}

TEST(HistoryCommand, FailingNamesStayOnOneLineOfStandardError) {
    const TempDir dir("history");
    // The line break in the name would split the message in two. It is printed as a backslash and
    // an n, which keeps one line per failing file; the second line expected below says that no
    // file was left to show.
    const std::string name = dir / "two\nlines\xE9.KV4";
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(HistoryCommand(), {name}, in, out, err), 1);
    EXPECT_EQ(err.str(), "kestrova: " + (dir / "two\\nlines\\xE9.KV4") +
                             ": no such file\nkestrova history: no results files found\n");
}

TEST_F(HistoryTest, JsonHoldsNumbersAsNumbersAndNullWhereNothingIsKnown) {
    const nlohmann::json json = nlohmann::json::parse(HistoryJson(Load()));
    ASSERT_EQ(json["subjects"].size(), 2u);
    const nlohmann::json& dana = json["subjects"][0];
    EXPECT_EQ(dana["name"], "Dana Whitfield");
    ASSERT_EQ(dana["sessions"].size(), 7u);
    // The sessions count from 0 here, so d4 is number 4, against row 5 in the CSV.
    const nlohmann::json& d4 = dana["sessions"][4];
    EXPECT_EQ(d4["date"], "09-01-2025");
    EXPECT_EQ(d4["iso_date"], "2025-09-01");
    // A session keeps the name exactly as its record has it, blanks included, while the subject
    // above carries the display name.
    EXPECT_EQ(d4["name"], " Dana  Whitfield");
    EXPECT_EQ(d4["results"]["push_ups"]["value"], 30);
    EXPECT_EQ(d4["results"]["push_ups"]["change_from_previous"], 6);
    EXPECT_EQ(d4["results"]["push_ups"]["change_from_first"], 12);
    EXPECT_EQ(d4["results"]["waist_hip_ratio"]["value"], 0.76);
    EXPECT_EQ(d4["results"]["waist_hip_ratio"]["change_from_first"], -0.07);
    EXPECT_EQ(d4["results"]["right_shoulder"]["value"], "Good");
    EXPECT_TRUE(dana["sessions"][3]["results"]["push_ups"]["value"].is_null());
    // The first session has nothing before it, so its change is null and not 0.
    EXPECT_TRUE(dana["sessions"][0]["results"]["push_ups"]["change_from_first"].is_null());
    EXPECT_TRUE(dana["sessions"][6]["iso_date"].is_null());
    // Each result has an entry in each session, with a null value where nothing was measured, so a
    // reader need not test for missing keys.
    EXPECT_EQ(d4["results"].size(), kHistoryResultCount);
    // Lee's l3 in pounds: no bodyweight change from the kilograms before it.
    const nlohmann::json& l1 = json["subjects"][1]["sessions"][1];
    // Session 1 is l1, in kilograms. The one session before it, l5, is in pounds, which leaves no
    // bodyweight to compare with.
    EXPECT_EQ(l1["units"], "Metric");
    EXPECT_TRUE(l1["results"]["bodyweight"]["change_from_previous"].is_null());
}

TEST_F(HistoryTest, AFileThatDoesNotLoadIsNamedAndSkipped) {
    {
        // The inner block closes both streams, so their contents are on disk before the command
        // reads the directory.
        std::ofstream shortFile(dir / "bad.KV4", std::ios::binary);
        shortFile << std::string(100, 'x');
        // Without the results extension a file found in a directory is passed over silently, so no
        // message about it is expected.
        std::ofstream notes(dir / "notes.txt");
        notes << "not a results file";
    }
    // A directory is not taken for a results file even when its name ends like one.
    std::filesystem::create_directory(dir / "old.KV4");
    // The exit code is 1 as soon as one file fails, yet the sessions that did load are still
    // shown.
    EXPECT_EQ(Run({dir.path().string(), dir / "gone.KV4"}), 1);
    EXPECT_EQ(err.str(), "kestrova: " + (dir / "bad.KV4") +
                             ": not a results file (shorter than one record of 573 bytes)\n"
                             "kestrova: " +
                             (dir / "gone.KV4") + ": no such file\n");
    EXPECT_NE(out.str().find("Dana Whitfield: 7 sessions"), std::string::npos);
    EXPECT_NE(out.str().find("Lee Okafor: 5 sessions"), std::string::npos);
}

TEST_F(HistoryTest, OneSubjectByNameWhateverItsCaseAndBlanks) {
    // The argument is reduced to the same kind of key as the recorded names, so case and blanks in
    // it make no difference.
    EXPECT_EQ(Run({"--subject", " lee  OKAFOR", dir.path().string()}), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(out.str().starts_with("Lee Okafor: 5 sessions"));
    EXPECT_EQ(out.str().find("Dana"), std::string::npos);

    // An unknown name lists the subjects that exist and leaves standard output empty.
    EXPECT_EQ(Run({"--subject=Nobody", dir.path().string()}), 1);
    EXPECT_EQ(err.str(), "kestrova history: no sessions of Nobody; the subjects are Dana "
                         "Whitfield, Lee Okafor\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(HistoryTest, FormatsToTheOutputFile) {
    const std::string csv = dir / "history.csv";
    EXPECT_EQ(Run({"--format", "csv", "--output", csv, dir.path().string()}), 0);
    EXPECT_EQ(out.str(), "");
    std::ifstream file(csv, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), {});
    // Load reads the folder that now also holds history.csv; the extension keeps that file out of
    // the results.
    EXPECT_EQ(written, HistoryCsv(Load()));

    EXPECT_EQ(Run({"--format=json", dir.path().string()}), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str())["subjects"].size(), 2u);

    const std::string pdf = dir / "history.pdf";
    EXPECT_EQ(Run({"--format", "pdf", "--output", pdf, dir.path().string()}), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_TRUE(std::filesystem::file_size(pdf) > 1000);

    // A missing parent directory is reported, not created.
    EXPECT_EQ(Run({"--format", "csv", "--output", dir / "none/h.csv", dir.path().string()}), 1);
    EXPECT_EQ(err.str(),
              "kestrova: " + (dir / "none/h.csv") + ": cannot be written: no such directory\n");
}

TEST_F(HistoryTest, TheCurrentDirectoryByDefault) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const int code = Run({});
    // The working directory belongs to the whole process, so it is put back before anything is
    // checked and before other tests run.
    std::filesystem::current_path(previous);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.str().find("Dana Whitfield: 7 sessions"), std::string::npos);
}

TEST(HistoryTable, ASubjectWithoutResultsAndOneWithoutAName) {
    TSubjectData fresh;
    ResetSubject(fresh); // "New User", every result 0 or N/A, the date "never"
    TSubjectData unnamed;
    ResetSubject(unnamed);
    // Blanks alone reduce to an empty key, which sorts before NEWUSER. The unnamed subject is
    // therefore histories[0] although it is passed second.
    unnamed.UserName = "  ";
    unnamed.DateText = "05-06-2025";
    unnamed.SitUpText = "31";
    const std::vector<SubjectHistory> histories =
        BuildHistories({SessionFromRecord(fresh, "a.KV4"), SessionFromRecord(unnamed, "b.KV4")});
    ASSERT_EQ(histories.size(), 2u);
    EXPECT_EQ(
        HistoryTableLines(histories[0]),
        (std::vector<std::string>{
            "(no name): 1 session", "Measurements in: English",
            "Each result: its value, the change since the previous session, since the first.", "",
            "             Sit-ups", "Date         Value Prev. First", "05-06-2025      31"}));
    // A subject with no results still gets a block with its date. With one unit system the date
    // column is two characters narrower than in Lee's table, since no M or E has to follow the
    // date.
    EXPECT_EQ(HistoryTableLines(histories[1]),
              (std::vector<std::string>{
                  "New User: 1 session", "Measurements in: English",
                  "Each result: its value, the change since the previous session, since the first.",
                  "", "No results recorded.", "never"}));
}

// Covers unknown options, missing or empty values, an unknown format and pdf without an output
// file. Exit code 2 sets a misuse apart from the 1 given when files or subjects can't be found.
TEST(HistoryCommand, ArgumentsItDoesNotUnderstandGiveOneLineOfUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},      {"-x", "dir"}, {"--format"},  {"--format", "xml"},
        {"--format=pdf"}, {"--output="}, {"--subject"},
    };
    std::istringstream in;
    for (const auto& args : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommand(HistoryCommand(), args, in, out, err), 2) << args[0];
        EXPECT_EQ(out.str(), "");
        const std::string message = err.str();
        EXPECT_TRUE(message.starts_with("kestrova history: ")) << message;
        EXPECT_NE(message.find("; usage: kestrova history [-f table|csv|json|html|pdf] [-o FILE]"),
                  std::string::npos)
            << message;
        // The problem and the usage share a single line, joined by a semicolon.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    }
    std::ostringstream out, err;
    // Help that was asked for is a success: it goes to standard output with code 0.
    EXPECT_EQ(RunCommand(HistoryCommand(), {"--help"}, in, out, err), 0);
    EXPECT_TRUE(out.str().starts_with("Usage: kestrova history [-f table|csv|json|html|pdf]"))
        << out.str();
    EXPECT_NE(out.str().find("  -f, --format table|csv|json|html|pdf\n"
                             "                         table (the default), csv, json, html, or "
                             "pdf (needs\n"
                             "                         --output)\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST(HistoryCommand, NothingToShow) {
    const TempDir dir("history");
    std::istringstream in;
    std::ostringstream out, err;
    // An empty directory is a failure too, so a script can tell it from a history that was
    // written.
    EXPECT_EQ(RunCommand(HistoryCommand(), {dir.path().string()}, in, out, err), 1);
    EXPECT_EQ(err.str(), "kestrova history: no results files found\n");
    EXPECT_EQ(out.str(), "");
}

TEST(HistoryDates, BothFormsAndWhatIsNoDate) {
    struct Case {
        const char* text;
        std::optional<SessionDate> date;
    };
    // Two-digit years turn at 70: 69 is 2069 and 70 is 1970. Blanks around the date are accepted,
    // but both separators must match, and the year has two or four digits. The leap day exists in
    // 2000 but not in 2100, which the rule for centuries excludes.
    const Case cases[] = {
        {"03-07-2026", SessionDate{2026, 3, 7}},
        {"3-7-26", SessionDate{2026, 3, 7}},
        {"03/07/2026", SessionDate{2026, 3, 7}},
        {" 12.31.1999 ", SessionDate{1999, 12, 31}},
        {"01-01-69", SessionDate{2069, 1, 1}},
        {"01-01-70", SessionDate{1970, 1, 1}},
        {"02-29-2024", SessionDate{2024, 2, 29}},
        {"02-29-00", SessionDate{2000, 2, 29}},
        {"02-29-2100", std::nullopt},
        {"02-29-2025", std::nullopt},
        {"13-01-2025", std::nullopt},
        {"04-31-2025", std::nullopt},
        {"00-10-2025", std::nullopt},
        {"03-07-202", std::nullopt},
        {"03-07", std::nullopt},
        {"03-07/2026", std::nullopt},
        {"003-07-2026", std::nullopt},
        {"never", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseSessionDate(c.text), c.date) << c.text;
    EXPECT_EQ(DaysSinceEpoch({1970, 1, 1}), 0);
    // From 1970 to 2000 there are 30 x 365 + 7 leap days = 10957 days; January and the leap
    // February add 60, which makes 11017. Days before 1970 count down from -1.
    EXPECT_EQ(DaysSinceEpoch({2000, 3, 1}), 11017);
    EXPECT_EQ(DaysSinceEpoch({1969, 12, 31}), -1);
}

TEST(HistoryKeys, CaseAndBlanksDoNotMatter) {
    EXPECT_EQ(SubjectKey(" Dana  Whitfield "), "DANAWHITFIELD");
    // Blanks inside the name go as well, which is how the DanaWhitfield of d7 joins the other
    // sessions.
    EXPECT_EQ(SubjectKey("dana whitfield"), SubjectKey("DanaWhitfield"));
    // CP437: ü 0x81 and Ü 0x9A, é 0x82 and É 0x90.
    EXPECT_EQ(SubjectKey("J\x81rgen L\x82vy"), SubjectKey("J\x9Argen L\x90VY"));
    // Nothing is matched loosely: one letter less makes another subject.
    EXPECT_NE(SubjectKey("Dana Whitfield"), SubjectKey("Dana Whitfeld"));
}

} // namespace
} // namespace kestrova::cli
