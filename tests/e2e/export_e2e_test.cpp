// kestrova export on a file the real program saved: the user's entries and what the results
// view shows come out as CSV and JSON, with no banner and no screen; imported back, the
// file exports the same rows and the program retrieves it with its values.
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using kestrova::e2e::KestrovaBinary;
using kestrova::e2e::TmuxSession;

namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int code = -1;
    std::string out;
};

// The command's standard output and exit code; standard input is not a terminal.
CommandRun RunCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen((command + " </dev/null").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ExportE2E : public kestrova::e2e::ProgramSession {};

TEST_F(ExportE2E, AFileSavedByTheProgramExportsAsCsvAndJson) {
    {
        const auto session = Start();
        TmuxSession& s = *session;
        s.sendKey("M-u");
        ASSERT_TRUE(s.waitFor("Your Name")) << s.screen();
        s.sendKey("Tab");
        s.sendText("Ann Lee");
        s.sendKey("Tab");
        s.sendText("40");
        s.sendKey("Tab");
        s.sendText("65");
        s.sendKeys({"Tab", "Tab"});
        s.sendText("70");
        s.sendKey("Tab");
        s.sendText("130");
        s.sendKey("M-o");
        ASSERT_TRUE(s.waitForGone("Your Name")) << s.screen();
        // Waist and hips: the seventh and eighth lines from the neck.
        s.sendKey("M-m");
        ASSERT_TRUE(s.waitFor("Circumference Measurements")) << s.screen();
        s.sendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});
        s.sendText("32");
        s.sendKey("Tab");
        s.sendText("38");
        s.sendKey("M-o");
        ASSERT_TRUE(s.waitForGone("Circumference Measurements")) << s.screen();
        s.sendKey("F2");
        ASSERT_TRUE(s.waitFor("Save Results As")) << s.screen();
        s.sendText("ann");
        s.sendKey("Enter");
        ASSERT_TRUE(s.waitForGone("Save Results As")) << s.screen();
        s.sendKey("M-x");
        ASSERT_TRUE(s.waitForExit()) << s.screen();
    }
    ASSERT_TRUE(fs::exists(dir() / "ann.KV4"));

    const std::string cd = "cd '" + dir().string() + "' && '" + KestrovaBinary() + "' export ";
    const CommandRun csv = RunCommand(cd + "--raw ann.KV4");
    EXPECT_EQ(csv.code, 0);
    EXPECT_TRUE(csv.out.starts_with("file,male_waist_text,")) << csv.out;
    EXPECT_EQ(csv.out.find("KESTROVA v4.0"), std::string::npos);
    const std::string row = csv.out.substr(csv.out.find("\r\n") + 2);
    EXPECT_TRUE(row.starts_with("ann.KV4,")) << row;
    for (const char* field : {",Ann Lee,", ",40,", ",130,", ",21.63,", ", 0.84,", ",141.50,",
                              ",\"Right Shoulder: N/A, Left Shoulder: N/A\",", ",English\r\n"})
        EXPECT_NE(row.find(field), std::string::npos) << field << "\n" << row;

    const CommandRun json = RunCommand(cd + "--raw --format json ann.KV4 missing.KV4 2>/dev/null");
    EXPECT_EQ(json.code, 1);
    for (const char* text : {"\"user_name\": \"Ann Lee\"", "\"view_bmi_text\": \"21.63\"",
                             "\"view_waist_hip_ratio_text\": \" 0.84\"",
                             "\"view_training_heart_rate\": 141.5", "\"units\": \"english\""})
        EXPECT_NE(json.out.find(text), std::string::npos) << text << "\n" << json.out;

    // The tidy rows in the file's units, imported into another folder, export the same.
    const CommandRun tidy = RunCommand(cd + "-u english ann.KV4");
    ASSERT_EQ(tidy.code, 0);
    EXPECT_NE(tidy.out.find("ann.KV4,Ann Lee,male,40,"), std::string::npos) << tidy.out;
    EXPECT_NE(tidy.out.find(",65,130,70,14,"), std::string::npos) << tidy.out;
    fs::create_directories(dir() / "again");
    ASSERT_EQ(RunCommand(cd + "-u english -o ann.csv ann.KV4").code, 0);
    const CommandRun import = RunCommand("cd '" + dir().string() + "' && '" + KestrovaBinary() +
                                         "' import -d again ann.csv 2>&1");
    ASSERT_EQ(import.code, 0) << import.out;
    const CommandRun again = RunCommand("cd '" + (dir() / "again").string() + "' && '" +
                                        KestrovaBinary() + "' export -u english ann.KV4");
    EXPECT_EQ(again.out, tidy.out);

    // Retrieved by the program, the imported file shows its values.
    const auto session = Start({}, {KestrovaBinary(), "again/ann.KV4"});
    TmuxSession& s = *session;
    s.sendKey("M-v");
    ASSERT_TRUE(s.waitFor("Fitness Test Results from")) << s.screen();
    for (const char* text : {"Ann Lee", "21.63", "0.84"})
        EXPECT_TRUE(s.waitFor(text)) << text << "\n" << s.screen();
}

} // namespace
