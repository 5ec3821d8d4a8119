// The results pages as the screen shows them, the printed results, the test taking form
// and the compare printout, each compared whole with its file in tests/snapshots. After
// an intended change, `cmake --build build --target refresh-snapshots` rewrites the files
// (KESTROVA_REFRESH_SNAPSHOTS=1 when running the tests does the same); review the diff.
#include "compare/compare.h"
#include "compare/print_compare.h"
#include "core/commands.h"
#include "core/compare_changes.h"
#include "reports/blank_form.h"
#include "reports/print_results.h"
#include "reports/results_view.h"
#include "tv/cp437.h"

#include "support/program_fixture.h"
#include "support/report_subject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kestrova::uitest {
namespace {

std::filesystem::path SnapshotPath(const std::string& name) {
    return std::filesystem::path(KESTROVA_FIXTURES).parent_path() / "snapshots" / (name + ".txt");
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// `diff -u` of the snapshot and what the test got.
std::string Diff(const std::filesystem::path& expected, const std::string& actual) {
    const std::filesystem::path got = std::filesystem::temp_directory_path() /
                                      ("kestrova-snapshot-" + std::to_string(::getpid()) + ".txt");
    WriteWhole(got, actual);
    const std::string command = "diff -u '" + expected.string() + "' '" + got.string() + "'";
    std::string diff;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            diff.append(buffer, n);
        ::pclose(pipe);
    }
    std::filesystem::remove(got);
    return diff;
}

::testing::AssertionResult MatchesSnapshot(const std::string& name, const std::string& actual) {
    const std::filesystem::path path = SnapshotPath(name);
    if (std::getenv("KESTROVA_REFRESH_SNAPSHOTS") != nullptr) {
        WriteWhole(path, actual);
        return ::testing::AssertionSuccess() << "rewrote " << path;
    }
    if (!std::filesystem::exists(path))
        return ::testing::AssertionFailure()
               << path << " is missing; build the target refresh-snapshots to write it";
    if (ReadWhole(path) == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " differs from its snapshot:\n"
                                         << Diff(path, actual);
}

// Printed lines as the printer's UTF-8, one line a line.
std::string AsText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += tv::toUtf8(line) + "\n";
    return text;
}

TSubjectData NewUser() {
    TSubjectData s;
    ResetSubject(s);
    s.BmiText = "N/A";
    s.WaistHipRatioText = "N/A";
    return s;
}

struct SubjectCase {
    std::string name;
    TSubjectData subject;
};

std::vector<SubjectCase> Subjects() {
    return {{"english", reporttest::FilledSubject(0)},
            {"metric", reporttest::FilledSubject(1)},
            {"new_user", NewUser()}};
}

class ResultsSnapshot : public ProgramTest {};

// Both pages through View Results on the 80 x 25 screen, menu bar and status line too.
TEST_F(ResultsSnapshot, PagesOnTheScreen) {
    for (const SubjectCase& c : Subjects()) {
        SCOPED_TRACE(c.name);
        StartApp();
        subject() = c.subject;
        Seen seen;
        for (std::size_t i = 0; i < PrepareResults(c.subject).messages.size(); ++i)
            term.key(tv::kbEnter); // each "not calculated" box before the pages
        term.checkpoint(seen.Record()).key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbEsc);
        ASSERT_TRUE(commands.Run(cmViewResults, context()));
        ASSERT_TRUE(term.scriptDone());
        ASSERT_EQ(seen.screens.size(), 2u);
        EXPECT_TRUE(MatchesSnapshot("results_page1_" + c.name, seen.screens[0] + "\n"));
        EXPECT_TRUE(MatchesSnapshot("results_page2_" + c.name, seen.screens[1] + "\n"));
    }
}

std::vector<std::string> Report(const TSubjectData& s) {
    return BuildResultsReport(s, PrepareResults(s));
}

TEST(ReportSnapshot, PrintedResults) {
    for (const SubjectCase& c : Subjects()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(MatchesSnapshot("printed_results_" + c.name, AsText(Report(c.subject))));
    }
    // A units flag from a damaged file prints the English units; only BMI differs, as it
    // takes the metric formula for every flag but 0.
    std::vector<std::string> damaged = Report(reporttest::FilledSubject(9));
    std::vector<std::string> english = Report(reporttest::FilledSubject(0));
    ASSERT_EQ(damaged.size(), english.size());
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        if (english[i].starts_with("BMI: ")) {
            EXPECT_EQ(damaged[i],
                      "BMI: 315.0    Waist/Hip Ratio:  0.80    Measurements in: English");
        } else {
            EXPECT_EQ(damaged[i], english[i]);
        }
    }
}

TEST(ReportSnapshot, TestTakingForm) {
    EXPECT_TRUE(MatchesSnapshot("test_taking_form",
                                AsText({kBlankFormLines.begin(), kBlankFormLines.end()})));
}

TEST(ReportSnapshot, PrintedComparison) {
    TSubjectData first = reporttest::FilledSubject(0);
    TSubjectData second = first;
    second.DateText = "06/07/2026";
    second.BodyWeightText = "146";
    second.BodyWeight = 146;
    second.PushUpText = "41";
    second.StepTestResultText = "88.00";
    second.CircWaistText = "31";
    second.Vo2AbsoluteText = "N/A";
    const TCompareChanges changes = ComputeCompareChanges(first, second);
    EXPECT_TRUE(MatchesSnapshot("printed_comparison",
                                AsText(CompareReportLines(first, second, changes, 0))));
}

} // namespace
} // namespace kestrova::uitest
