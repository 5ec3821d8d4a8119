/*
 * Checks how the export command turns saved session records into tidy rows, along with the helpers
 * that read typed dates and guard CSV cells. The fixture encodes a subject record to a file in its
 * own temporary directory, runs the command in process on the path and parses what lands in the
 * output stream. The row tests then compare units, nulls, categories and text escaping with the
 * values put into the record. The last test needs no record: it holds the column names against the
 * published JSON schema, so a column changed on one side alone fails there.
 */
#include "assessments/fitness_categories.h"
#include "cli/command_line.h"
#include "cli/export.h"
#include "core/name_text.h"
#include "core/subject_data.h"
#include "files/results_record.h"
#include "reports/csv.h"
#include "support/history_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;

// An empty result means no date. The month comes first unless a four-digit year leads, so 3/4/2026
// is the fourth of March. Nothing is trimmed and a two-digit year is refused, both stricter than
// ParseSessionDate in the history code.
TEST(IsoDate, TheDatesAsTypedAndWhatIsNoDate) {
    const std::pair<const char*, const char*> cases[] = {
        {"03-04-2026", "2026-03-04"},
        {"3/4/2026", "2026-03-04"},
        {"2026-03-04", "2026-03-04"},
        {"02-29-2024", "2024-02-29"},
        {"02-29-2026", ""},
        {"13-01-2026", ""},
        {"never", ""},
        {"", ""},
        {"03-04-26", ""},
        {"2026-3-4-1", ""},
        {"03--2026", ""},
        {" 03-04-2026", ""},
    };
    for (const auto& [text, iso] : cases)
        EXPECT_EQ(IsoDate(text), iso) << text;
}

// The first character decides, and a text that is a whole number is exempt: -12.5 stays, while
// -1+2 and a lone minus get the apostrophe. It goes in before the CSV quoting, so it ends up
// inside the quotes.
TEST(SafeCsv, FormulasGetAnApostropheNumbersStayNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+1+2", "'+1+2"},
        {"-1+2", "'-1+2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"-12.5", "-12.5"},
        {"+3", "+3"},
        {"-", "'-"},
        {"Ann = Lee", "Ann = Lee"},
        {"", ""},
    };
    for (const auto& [text, cell] : cases) {
        EXPECT_EQ(CsvText(text), cell) << text;
        EXPECT_EQ(CsvText(text, false), CsvQuoted(text)) << text;
    }
}

class TidyExportTest : public ::testing::Test {
protected:
    // What Save writes after the user information and a push-up and sit-and-reach test.
    std::string Save(const std::string& name, const std::string& userName, bool metric) {
        // The reset comes first because it gives the fields not set below their placeholder texts,
        // which the export must later turn into null.
        TSubjectData s;
        ResetSubject(s);
        s.UserName = userName;
        s.DateText = "03-04-2026";
        s.AgeText = "34";
        // Most measures are held twice, as text and as number; keep both in step when changing a
        // value here.
        s.Age = 34;
        s.HeightText = metric ? "170" : "67";
        s.Height = metric ? 170 : 67;
        s.BodyWeightText = metric ? "65" : "143";
        s.BodyWeight = metric ? 65 : 143;
        s.UnitsChoice = metric ? 0 : 1;
        MarkUserInfoComplete(s);
        s.PushUpText = "25";
        s.PushUpCount = 25;
        s.SitReachText = "-5";
        s.SitReachValue = -5;
        const ResultsRecordEncoding encoding = EncodeResultsRecord(s);
        const fs::path path = dir_.path() / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path is handed to a command.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(encoding.bytes.data()),
                   static_cast<std::streamsize>(encoding.bytes.size()));
        return path.string();
    }
    nlohmann::json ExportJson(const std::vector<std::string>& args) {
        std::istringstream in;
        std::ostringstream out, err;
        std::vector<std::string> all{"-f", "json"};
        all.insert(all.end(), args.begin(), args.end());
        // A wrong exit code doesn't stop the test here, but output that isn't JSON makes the parse
        // below throw.
        EXPECT_EQ(RunCommand(ExportCommand(), all, in, out, err), kExitOk) << err.str();
        return nlohmann::json::parse(out.str());
    }

    support::TempDir dir_{"tidy"};
};

TEST_F(TidyExportTest, OneObjectPerSessionInTheUnitsAskedForMissingIsNull) {
    const std::string metric = Save("m.KV4", "Ann Lee", true);
    const std::string english = Save("e.KV4", "Dana", false);
    const nlohmann::json rows = ExportJson({metric, english});
    ASSERT_EQ(rows.size(), 2u);
    const nlohmann::json& m = rows[0];
    EXPECT_EQ(m["file"], metric);
    EXPECT_EQ(m["name"], "Ann Lee");
    EXPECT_EQ(m["sex"], "male");
    EXPECT_EQ(m["age"], 34);
    EXPECT_EQ(m["date"], "2026-03-04");
    EXPECT_EQ(m["date_text"], "03-04-2026");
    EXPECT_EQ(m["height_cm"], 170);
    EXPECT_EQ(m["bodyweight_kg"], 65);
    EXPECT_EQ(m["push_ups"], 25);
    EXPECT_EQ(m["sit_and_reach_cm"], -5);
    EXPECT_NEAR(m["bmi"].get<double>(), 65 / (1.7 * 1.7), 1e-8);
    // The categories of the subject's own group: a man of 34, metric tables.
    const auto pushUps = CategoryOf(NormedTest::PushUps, 1, 0, 34, 25.0);
    // The optional must hold a category before it is dereferenced below.
    ASSERT_TRUE(pushUps);
    EXPECT_EQ(m["push_ups_category"], CategoryName(*pushUps));
    EXPECT_EQ(m["bmi_class"], "Healthy weight");
    EXPECT_TRUE(m["sit_ups_category"].is_null());
    // Not measured: null, whatever the record's placeholder text ("0", "00.00", "N/A").
    for (const char* name :
         {"sit_ups", "waist_cm", "step_test_pulse_bpm", "one_rm_kg", "vo2_ml_kg_min",
          "shoulder_left", "body_fat_percent", "body_fat_class"})
        EXPECT_TRUE(m[name].is_null()) << name;
    // The English record in metric units.
    EXPECT_NEAR(rows[1]["height_cm"].get<double>(), 67 * 2.54, 1e-8);
    // 143 lb becomes about 64.864 kg.
    EXPECT_NEAR(rows[1]["bodyweight_kg"].get<double>(), 143 * 0.45359237, 1e-8);

    const nlohmann::json inEnglish = ExportJson({"-u", "english", metric, english});
    EXPECT_FALSE(inEnglish[0].contains("height_cm"));
    // The unit is part of the key, so height_cm gives way to height_in. The metric 170 is
    // converted to about 66.93, hence the tolerance, while the English 67 passes through
    // unchanged.
    EXPECT_NEAR(inEnglish[0]["height_in"].get<double>(), 170 / 2.54, 1e-8);
    EXPECT_EQ(inEnglish[1]["height_in"], 67);
    EXPECT_EQ(inEnglish[1]["bodyweight_lb"], 143);
    EXPECT_EQ(inEnglish[1]["push_ups"], 25);
}

TEST_F(TidyExportTest, NamesStayNamesAndFormulasStayText) {
    // A lone E9 byte is not valid UTF-8. The exported name shows it as the four characters \xE9,
    // and file_bytes carries the real path in Base64.
    const std::string latin = Save("lat\xE9.KV4", "=HYPERLINK(\"x\")", true);
    const nlohmann::json rows = ExportJson({latin});
    EXPECT_EQ(rows[0]["file"], (dir_.path() / "lat\\xE9.KV4").string());
    EXPECT_EQ(rows[0]["file_bytes"], Base64(latin));
    EXPECT_EQ(rows[0]["name"], "=HYPERLINK(\"x\")"); // JSON is no spreadsheet

    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(RunCommand(ExportCommand(), {latin}, in, out, err), kExitOk);
    const std::string csv = out.str();
    EXPECT_TRUE(IsValidUtf8(csv));
    EXPECT_NE(csv.find("lat\\xE9.KV4,\"'=HYPERLINK(\"\"x\"\")\",male"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",-5,"), std::string::npos); // a negative number is left alone
    out.str("");
    ASSERT_EQ(RunCommand(ExportCommand(), {"--no-sanitize", latin}, in, out, err), kExitOk);
    EXPECT_NE(out.str().find(",\"=HYPERLINK(\"\"x\"\")\",male"), std::string::npos);
}

// The schema in docs/ names the columns of both unit systems and nothing else.
TEST(TidyExportSchema, NamesEveryColumnOfBothUnitSystems) {
    std::ifstream in(KESTROVA_SOURCE_DIR "/../docs/export.schema.json");
    ASSERT_TRUE(in);
    const auto schema = nlohmann::ordered_json::parse(in);
    // Sets drop order and repeats, so a column such as push_ups, present in both unit systems,
    // counts once.
    std::set<std::string> properties;
    for (const auto& [name, property] : schema.at("items").at("properties").items())
        properties.insert(name);
    std::set<std::string> columns;
    for (UnitSystem units : {UnitSystem::Metric, UnitSystem::English})
        for (const std::string& name : TidyColumnNames(units, true))
            columns.insert(name);
    EXPECT_EQ(properties, columns);
}

} // namespace
} // namespace kestrova::cli
