// A subject's history from a directory of results files: grouping by name, date order with
// both date forms, the changes, the table, CSV, JSON and the command's options and errors.
#include "reports/history.h"
#include "reports/history_command.h"
#include "support/history_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace kestrova {
namespace {

using support::TempDir;
using support::WriteSession;

struct Session {
    const char* file;
    const char* name;
    const char* date;
    std::uint8_t metric;
    const char* pushUps;
    const char* bodyweight; // text and number
    const char* waist;      // the waist and hip circumferences
    const char* hips;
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

void WriteSessions(const TempDir& dir) {
    for (const Session& session : kSessions)
        WriteSession(dir / session.file, [&session](TSubjectData& s) {
            s.UserName = session.name;
            s.DateText = session.date;
            s.Metric = session.metric;
            s.PushUpText = session.pushUps;
            s.BodyWeightText = session.bodyweight;
            s.BodyWeight = std::stod(session.bodyweight);
            s.Height = session.metric == 1 ? 180 : 65;
            s.CircWaistText = session.waist;
            s.CircHipsText = session.hips;
            if (session.shoulderRight >= 0) {
                s.ShoulderTestDone = 1;
                s.ShoulderRightChoice = static_cast<std::uint16_t>(session.shoulderRight);
            }
        });
}

std::string FileName(const HistorySession& s) {
    return std::filesystem::path(s.file).filename().string();
}

std::vector<std::string> Files(const SubjectHistory& h) {
    std::vector<std::string> files;
    for (const HistorySession& s : h.sessions)
        files.push_back(FileName(s));
    return files;
}

std::size_t At(HistoryResult result) {
    return static_cast<std::size_t>(result);
}

// Value text, change from the previous and from the first, as the table shows them.
std::vector<std::array<std::string, 3>> Column(const SubjectHistory& h, HistoryResult result) {
    std::vector<std::array<std::string, 3>> column;
    for (const HistorySession& s : h.sessions)
        column.push_back({s.values[At(result)].text, HistoryChangeText(s.fromPrevious[At(result)]),
                          HistoryChangeText(s.fromFirst[At(result)])});
    return column;
}

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override { WriteSessions(dir); }
    std::vector<SubjectHistory> Load() {
        const std::vector<std::string> paths = {dir.path().string()};
        HistoryLoad load = LoadHistorySessions(paths);
        EXPECT_TRUE(load.failures.empty());
        return BuildHistories(std::move(load.sessions));
    }
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return RunHistoryCommand(args, out, err);
    }
    TempDir dir{"history"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(HistoryTest, SessionsAreGroupedByNameAndOrderedByDate) {
    const std::vector<SubjectHistory> histories = Load();
    ASSERT_EQ(histories.size(), 2u);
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
    EXPECT_EQ(dana.sessions[0].values[At(HistoryResult::Bmi)].text, "25.29");
    EXPECT_EQ(HistoryChangeText(dana.sessions[6].fromFirst[At(HistoryResult::Bmi)]), "-1.33");
}

TEST_F(HistoryTest, WeightsCompareOnlyInTheSameUnitsCountsAlways) {
    const SubjectHistory lee = Load()[1];
    using Row = std::array<std::string, 3>;
    // l5 and l3 are English: their pounds compare only with each other.
    EXPECT_EQ(Column(lee, HistoryResult::Bodyweight), (std::vector<Row>{{"170", "", ""},
                                                                        {"80", "", ""},
                                                                        {"79", "-1", "-1"},
                                                                        {"175", "+5", "+5"},
                                                                        {"77", "-2", "-3"}}));
    EXPECT_EQ(Column(lee, HistoryResult::PushUps), (std::vector<Row>{{"35", "", ""},
                                                                     {"40", "+5", "+5"},
                                                                     {"42", "+2", "+7"},
                                                                     {"45", "+3", "+10"},
                                                                     {"44", "-1", "+9"}}));
    // No waist or hips recorded: not calculated, so no value and no change.
    for (const HistorySession& s : lee.sessions)
        EXPECT_FALSE(s.values[At(HistoryResult::WaistHip)].recorded);
}

TEST(HistoryDates, BothFormsAndWhatIsNoDate) {
    struct Case {
        const char* text;
        std::optional<SessionDate> date;
    };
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
    EXPECT_EQ(DaysSinceEpoch({2000, 3, 1}), 11017);
    EXPECT_EQ(DaysSinceEpoch({1969, 12, 31}), -1);
}

TEST(HistoryKeys, CaseAndBlanksDoNotMatter) {
    EXPECT_EQ(SubjectKey(" Dana  Whitfield "), "DANAWHITFIELD");
    EXPECT_EQ(SubjectKey("dana whitfield"), SubjectKey("DanaWhitfield"));
    // CP437: ü 0x81 and Ü 0x9A, é 0x82 and É 0x90.
    EXPECT_EQ(SubjectKey("J\x81rgen L\x82vy"), SubjectKey("J\x9Argen L\x90VY"));
    EXPECT_NE(SubjectKey("Dana Whitfield"), SubjectKey("Dana Whitfeld"));
}

} // namespace
} // namespace kestrova
