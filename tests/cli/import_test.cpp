/*
 * Runs the import command in process on small CSV and JSON inputs and checks the exit codes, the
 * messages and the session files left behind. Each fixture test works in its own temporary folder:
 * Write puts files there, Run executes import or export and catches both streams, Written lists
 * what landed in the out folder, and Retrieved decodes one of those files back into a subject. The
 * streams hold just the latest run, so output needed later must be copied first. A plain test at
 * the end checks how a file name is built from a name and a date.
 */
#include "cli/import.h"

#include "cli/command_line.h"
#include "cli/export.h"
#include "core/subject_data.h"
#include "files/results_check.h"
#include "files/results_record.h"
#include "support/history_files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kestrova::cli {
namespace {

namespace fs = std::filesystem;

class ImportTest : public ::testing::Test {
protected:
    // The out folder must exist even for tests that import nothing, because Written iterates it
    // and directory_iterator throws on a missing folder.
    void SetUp() override { fs::create_directories(dir_.path() / "out"); }

    // The name may include a subfolder such as out/, which must already exist. Binary mode keeps
    // the \r\n line ends as given, and the temporary stream closes the file before the path is
    // returned.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The input text acts as standard input, which the command reads when a test passes "-" as the
    // file. Any command other than "import" runs export.
    int Run(const std::string& command, const std::vector<std::string>& args,
            const std::string& input = {}) {
        std::istringstream in(input);
        out_.str("");
        err_.str("");
        const CommandDefinition& definition =
            command == "import" ? ImportCommand() : ExportCommand();
        return RunCommand(definition, args, in, out_, err_);
    }
    std::vector<std::string> Written() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_.path() / "out"))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before tests compare
        // them with a list.
        std::sort(names.begin(), names.end());
        return names;
    }
    TSubjectData Retrieved(const std::string& name) const {
        const CheckedResults checked =
            ReadCheckedResultsFile((dir_.path() / "out" / name).string());
        // An EXPECT is used because an ASSERT cannot return from a function with a result. An
        // unreadable file therefore fails the test, and the caller gets the subject as
        // ResetSubject left it.
        EXPECT_TRUE(checked.record) << checked.reason;
        TSubjectData subject;
        ResetSubject(subject);
        if (checked.record) DecodeResultsRecord(*checked.record, subject);
        return subject;
    }

    support::TempDir dir_{"import"};
    std::ostringstream out_, err_;
};

// Twenty columns in metric units. A row below must have twenty cells too, so unused ones still
// need their commas.
constexpr const char* kHeader =
    "name,sex,age,date_text,height_cm,bodyweight_kg,push_ups,one_rm_reps,one_rm_weight_kg,"
    "one_rm_exercise,step_test_pulse_bpm,shoulder_right,shoulder_left,skinfold_abdomen_mm,"
    "skinfold_triceps_mm,skinfold_suprailiac_mm,skinfold_thigh_mm,waist_cm,hips_cm,bmi\r\n";

TEST_F(ImportTest, ARowBecomesWhatTheProgramStoresForTheEntries) {
    const std::string csv = std::string(kHeader) +
                            "Ann Lee,female,34,03-04-2026,170,65,25,5,50,Bench,85,Good,Poor,"
                            "10,12,14,16,80,95,99\r\n";
    ASSERT_EQ(Run("import", {"-d", (dir_.path() / "out").string(), Write("in.csv", csv)}), kExitOk)
        << err_.str();
    // The date cell is month first: 03-04-2026 is 4 March, and the file name turns it round to
    // 2026-03-04 while DateText keeps it as typed.
    ASSERT_EQ(Written(), std::vector<std::string>{"ANN-LEE-2026-03-04.KV4"});
    const TSubjectData s = Retrieved("ANN-LEE-2026-03-04.KV4");
    EXPECT_EQ(s.UserName, "Ann Lee");
    EXPECT_EQ(s.SexChoice, 1);
    EXPECT_EQ(s.UnitsChoice, 0);
    // Centimetre and kilogram columns give a metric session; the inch and pound row of the round
    // trip ends with Metric 0.
    EXPECT_EQ(s.Metric, 1);
    EXPECT_EQ(s.UserInfoComplete, 1);
    EXPECT_EQ(s.DateText, "03-04-2026");
    EXPECT_EQ(s.HeightText, "170");
    EXPECT_EQ(s.Height, 170);
    EXPECT_EQ(s.PushUpText, "25");
    EXPECT_EQ(s.PushUpCount, 25);
    // The estimate, the step-test text (four characters in the file) and the ratings are
    // the program's own, computed, not read.
    EXPECT_EQ(s.OneRmResultText, "  56.85");
    EXPECT_EQ(s.OneRmExerciseName, "Bench");
    EXPECT_EQ(s.StepTestResultText, "85.0");
    EXPECT_EQ(s.StepTestDone, 1);
    EXPECT_EQ(s.ShoulderTestDone, 1);
    EXPECT_EQ(s.ShoulderRightChoice, 0); // Good
    EXPECT_EQ(s.ShoulderLeftChoice, 2);  // Poor
    EXPECT_GT(s.SkinfoldBodyFatPercent, 0);
    // Any text but "000" passes, so this shows that a percentage was filled in without pinning its
    // value.
    EXPECT_NE(s.BodyFatPercentText, "000");
    EXPECT_EQ(s.CircWaistText, "80");
    EXPECT_EQ(s.BmiText, "22.49"); // 65 / 1.7^2, not the 99 of the bmi column
}

TEST_F(ImportTest, EveryBadCellIsNamedWithItsLineAndNothingIsWritten) {
    const std::string csv =
        std::string(kHeader) +
        "Ann,female,34,03-04-2026,170,65,25,,,,,,,,,,,,,\r\n" // good
        "Bob,robot,3x,03-04-2026,1700,65,,,,,,,,,,,,,,\r\n"
        "\"A name well beyond twenty\",male,40,01-01-2026,180,80,1e39,,,,,Great,Good,,,,,,,\r\n";
    const std::string input = Write("in.csv", csv);
    EXPECT_EQ(Run("import", {"-d", (dir_.path() / "out").string(), input}), kExitFailure);
    const std::string expected =
        input + ":3: sex: 'robot' is neither male nor female\n" + input +
        ":3: age: '3x' is not a number\n" + input +
        ":3: height_cm: 1700 needs 4 characters, the results file holds 3\n" + input +
        ":4: name: 'A name well beyond twenty' is longer than the 20 characters a results file "
        "holds\n" +
        input + ":4: push_ups: 1e+39 is beyond what a results file holds (about 1.7e38)\n" + input +
        ":4: shoulder_right: 'Great' is not Good, Fair or Poor\n" + "kestrova: " + input +
        ": nothing imported (--skip-bad imports the good rows)\n";
    // The whole stream is compared, so the order counts too: faults go by line, then by column
    // within a line, and the summary comes last.
    EXPECT_EQ(err_.str(), expected);
    EXPECT_TRUE(Written().empty());

    // --skip-bad writes the good row and still fails.
    EXPECT_EQ(Run("import", {"--skip-bad", "-d", (dir_.path() / "out").string(), input}),
              kExitFailure);
    EXPECT_EQ(Written(), std::vector<std::string>{"ANN-2026-03-04.KV4"});
}

TEST_F(ImportTest, TheHeaderAndTheInputItselfAreChecked) {
    const std::string out = (dir_.path() / "out").string();
    // Each pair is an input text and the part of the message that follows the input's path. The
    // match is a substring, so ":1: not JSON" lets further detail follow.
    const std::pair<std::string, std::string> cases[] = {
        {"name,sex,weight\r\nAnn,male,60\r\n", ":1: weight: not a column of kestrova export\n"},
        {"name,sex,height_cm,height_in\r\nAnn,male,170,67\r\n",
         ":1: columns of both unit systems\n"},
        {"name,sex\r\nAnn,male,extra\r\n", ":2: 3 cells where the header has 2\n"},
        {"[{\"name\": \"Ann\", \"sex\": \"male\", \"age\": true}]", ":1: age: not a number\n"},
        {"[{\"name\": \"Ann\",", ":1: not JSON"},
        {"{\"name\": \"Ann\", \"sex\": \"male\"}", ":1: not a JSON array\n"},
    };
    for (const auto& [text, fault] : cases) {
        // CSV and JSON texts alike go into in.txt and no format option is given, so the command
        // has to tell them apart by their content.
        const std::string input = Write("in.txt", text);
        EXPECT_EQ(Run("import", {"-d", out, input}), kExitFailure) << text;
        EXPECT_NE(err_.str().find(input + fault), std::string::npos) << err_.str();
        EXPECT_TRUE(Written().empty());
    }
}

// file_bytes names the file by its bytes; the decoded name is checked as a file column's
// is: only its last part is kept, and a name that is no file is refused, with --force too.
TEST_F(ImportTest, FileBytesAreDecodedBeforeTheNameIsChecked) {
    const std::string out = (dir_.path() / "out").string();
    const std::pair<std::string, std::string> refused[] = {
        {"Li4=", ":1: file: names no file\n"},     // ".."
        {"Lg==", ":1: file: names no file\n"},     // "."
        {"Y2F0Lw==", ":1: file: names no file\n"}, // "cat/"
        {"@@", ":1: file_bytes: not base64\n"},
    };
    for (const auto& [bytes, fault] : refused) {
        const std::string input =
            Write("in.json",
                  "[{\"name\": \"Ann\", \"sex\": \"male\", \"file_bytes\": \"" + bytes + "\"}]");
        EXPECT_EQ(Run("import", {"--force", "-d", out, input}), kExitFailure) << bytes;
        EXPECT_NE(err_.str().find(input + fault), std::string::npos) << err_.str();
        EXPECT_TRUE(Written().empty()) << bytes;
    }
    // "../up.KV4": the file lands in the output folder under its last part.
    const std::string input = Write(
        "in.json", "[{\"name\": \"Ann\", \"sex\": \"male\", \"file_bytes\": \"Li4vdXAuS1Y0\"}]");
    EXPECT_EQ(Run("import", {"-d", out, input}), kExitOk) << err_.str();
    EXPECT_EQ(Written(), std::vector<std::string>{"up.KV4"});
    // Joined to the output folder as it stands, "../up.KV4" would land here, one level above out.
    EXPECT_FALSE(fs::exists(dir_.path() / "up.KV4"));
}

TEST_F(ImportTest, AnExistingFileIsReplacedOnlyWithForce) {
    const std::string out = (dir_.path() / "out").string();
    const std::string csv = "file,name,sex,age\r\nann.KV4,Ann,female,30\r\n";
    // The content is no session record, just a marker that shows whether the file was touched.
    const std::string existing = Write("out/ann.KV4", "precious");
    // With "-" the rows come from standard input, and messages use "-" in place of a path.
    EXPECT_EQ(Run("import", {"-d", out, "-"}, csv), kExitFailure);
    EXPECT_NE(err_.str().find("-:2: file: " + existing + " exists (--force replaces it)"),
              std::string::npos)
        << err_.str();
    std::ifstream kept(existing);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious");

    EXPECT_EQ(Run("import", {"--force", "-d", out, "-"}, csv), kExitOk) << err_.str();
    // Decoding succeeds and gives the row's age, so the marker text really was replaced by a
    // session.
    EXPECT_EQ(Retrieved("ann.KV4").Age, 30);

    // Two rows for one file, and an input that would be its own output.
    EXPECT_EQ(Run("import", {"--force", "-d", out, "-"}, csv + "ann.KV4,Bo,male,31\r\n"),
              kExitFailure);
    EXPECT_NE(err_.str().find("-:3: file: ann.KV4 is also the file of line 2"), std::string::npos);
    // The input lies in the output folder and its file column names itself, so writing the row
    // would destroy the data being read. --force does not lift this refusal either.
    const std::string self = Write("out/self.csv", "file,name,sex\r\nself.csv,Ann,male\r\n");
    EXPECT_EQ(Run("import", {"--force", "-d", out, self}), kExitFailure);
    EXPECT_NE(err_.str().find(":2: file: self.csv is the input"), std::string::npos) << err_.str();
}

// export -> import -> export gives the same rows, in CSV and JSON, in the files' own unit
// system; the files keep their names, a Latin-1 byte too (through file_bytes in JSON).
TEST_F(ImportTest, RoundTripThroughTheTidyExport) {
    const std::string out = (dir_.path() / "out").string();
    const std::string again = (dir_.path() / "again").string();
    // The second row has a name that a spreadsheet would take for a formula, with quotes inside an
    // unquoted cell, and a date already written year first. Both must survive the trip.
    const std::string metric = std::string(kHeader) +
                               "Ann Lee,female,34,03-04-2026,170,65,25,5,50,Bench,85,Good,Poor,"
                               "10,12,14,16,80,95,\r\n"
                               "=HYPERLINK(\"x\"),male,61,2026-01-31,182,90,,,,,,,,,,,,,,\r\n";
    const std::string english = "name,sex,age,height_in,bodyweight_lb,walk_run_mi,tape_waist_in\r\n"
                                "Dana,male,45,70,180,1.5,34.5\r\n";
    for (const auto& [units, csv] : {std::pair{"metric", metric}, std::pair{"english", english}}) {
        // Emptying the folder keeps the metric files out of the English export. English runs last,
        // so DANA.KV4 is still there for the checks after the loop.
        fs::remove_all(out);
        fs::create_directories(out);
        ASSERT_EQ(Run("import", {"-d", out, Write("in.csv", csv)}), kExitOk) << err_.str();
        // Only the metric input makes this file. A lone 0xE9 byte is not valid UTF-8, so a JSON
        // string cannot carry the new name directly and file_bytes has to.
        if (fs::exists(dir_.path() / "out" / "ANN-LEE-2026-03-04.KV4"))
            fs::rename(dir_.path() / "out" / "ANN-LEE-2026-03-04.KV4",
                       dir_.path() / "out" / "lat\xE9.KV4");
        for (const char* format : {"csv", "json"}) {
            SCOPED_TRACE(std::string(units) + " " + format);
            ASSERT_EQ(Run("export", {"-f", format, "-u", units, out}), kExitOk) << err_.str();
            const std::string first = out_.str();
            // The CSV pass leaves files of the same names here, and without --force the JSON pass
            // would be refused.
            fs::remove_all(again);
            fs::create_directories(again);
            ASSERT_EQ(Run("import", {"-d", again, "-"}, first), kExitOk) << err_.str();
            ASSERT_EQ(Run("export", {"-f", format, "-u", units, again}), kExitOk);
            std::string second = out_.str();
            if (std::string_view(format) == "csv") {
                // The rows name the folder they were read from.
                std::string expected = first;
                // The search restarts from the beginning after each replacement. It ends because
                // the path of again does not contain the path of out.
                for (std::size_t at; (at = expected.find(out)) != std::string::npos;)
                    expected.replace(at, out.size(), again);
                EXPECT_EQ(second, expected);
                continue;
            }
            auto a = nlohmann::json::parse(first);
            auto b = nlohmann::json::parse(second);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t i = 0; i < a.size(); ++i) {
                // These two fields identify the file rather than the session, so they are left out
                // of the comparison. Erasing a key that a row lacks does nothing.
                for (const char* name : {"file", "file_bytes"}) {
                    a[i].erase(name);
                    b[i].erase(name);
                }
                EXPECT_EQ(a[i], b[i]);
            }
            if (std::string_view(units) == "metric") {
                // With the name fields erased above, the file on disk is what proves that the byte
                // came through.
                EXPECT_TRUE(fs::exists(dir_.path() / "again" / "lat\xE9.KV4"));
            }
        }
    }
    // The English session kept its units and its typed texts.
    EXPECT_EQ(Retrieved("DANA.KV4").Metric, 0);
    // Retrieved reads the out folder, so these values come from the first import, not from the one
    // that followed the export.
    EXPECT_EQ(Retrieved("DANA.KV4").WalkRunText, "1.5");
    EXPECT_EQ(Retrieved("DANA.KV4").MaleWaistText, "34.5");
    EXPECT_NE(Retrieved("DANA.KV4").BodyFatPercentText, "000");
}

TEST(SessionFileName, NameAndDateInCapitalsJoinedByHyphens) {
    EXPECT_EQ(SessionFileName("Ann Lee", "2026-03-04"), "ANN-LEE-2026-03-04.KV4");
    // A run of other characters, such as the comma and space, becomes one hyphen, none is left at
    // either end, and an empty date adds nothing.
    EXPECT_EQ(SessionFileName("  o'Brien, Jo ", ""), "O-BRIEN-JO.KV4");
    // A name of dots and slashes leaves nothing to use, so SESSION stands in for it and no path
    // part reaches the file name.
    EXPECT_EQ(SessionFileName("../..", "2026-01-02"), "SESSION-2026-01-02.KV4");
}

} // namespace
} // namespace kestrova::cli
