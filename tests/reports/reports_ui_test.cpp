// The results view, the printed results and the test taking form through the headless
// terminal: from the menus to the pages and back, Next Page and Cancel, the BMI and
// waist/hip ratio messages, printing to a file, a full device and a path that cannot be
// opened, a PDF destination, and "No Results to Print".
#include "support/assessment_fixture.h"

#include "assessments/prepare_results.h"
#include "core/commands.h"
#include "reports/blank_form.h"
#include "reports/print_results.h"
#include "reports/printer.h"
#include "support/env_guard.h"
#include "support/pdf_tools.h"

namespace kestrova::uitest {
namespace {

// Rectangles are left, top, right, bottom, with right and bottom exclusive. This one covers 80
// columns and 23 rows, the 25-row screen less the menu bar and the status line.
const tv::Rect kFullScreen{0, 0, 80, 23};
const tv::Rect kContinueButton{28, 20, 42, 22};
const tv::Rect kCancelButton{51, 18, 63, 20};
constexpr tv::KeyCode kNextPage = 0x3100; // Alt-N

// Binary mode keeps CR LF pairs as they were written. A file that cannot be opened gives an empty
// string, so a missing printout shows up as a mismatch in the comparisons.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReportsTest : public FitnessTest {
protected:
    // A subject whose BMI and waist/hip ratio can be computed.
    void FilledSubject(std::uint8_t metric) {
        // Starts from a reset record, so results not set below keep their new-user values. Numbers
        // and their texts are separate fields and must be set to agree, as with BodyWeight and
        // BodyWeightText.
        ResetSubject(subject());
        subject().UserInfoComplete = 1;
        // Printing needs this flag; NoResultsToPrintBeforeUserInformation clears it again.
        subject().HaveResults = 1;
        subject().UserName = "Dana Whitfield";
        subject().DateText = "03/07/2026";
        subject().Metric = metric;
        subject().Age = 40;
        subject().HeartRate = 70;
        subject().HeartRateText = "70";
        subject().BodyWeight = 150;
        subject().BodyWeightText = "150";
        // Read as inches when metric is 0, giving 150 * 703 / (70 * 70) = 21.52 for the BMI. Waist
        // 32 over hips 40 gives the ratio 0.80.
        subject().Height = 70;
        subject().CircWaistText = "32";
        subject().CircHipsText = "40";
        subject().PushUpText = "35";
        subject().ShoulderTestDone = 1;
        subject().ShoulderRightChoice = 1;
        subject().ShoulderLeftChoice = 2;
        subject().OneRmExerciseName = "Bench Press";
        subject().OneRmResultText = "185.0";
    }
    // The one path used both as the printer destination and for reading the output back.
    std::string Printed() const { return PathOf("printer.txt"); }
};

TEST_F(ReportsTest, ViewFromTheMenuPagesUntilPageTwoIsCancelled) {
    FilledSubject(0);
    // Keys are queued before the program runs and are used in order: these two open the view from
    // the menu, and the steps after them answer one dialog apiece.
    term.key(Alt('r')).key('v');
    Step(tv::kbEsc);   // page 1: Esc still leads to page 2
    Step(kNextPage);   // page 2: Next Page shows page 1 again
    Step(tv::kbEnter); // page 1: Continue
    Step(tv::kbEsc);   // page 2: Cancel ends the view
    RunFromMenu();

    // Pairs a place in the dialog with the exact text expected there. Shoulder choice 1 reads
    // "Fair" and 2 reads "Poor", while results not recorded appear as "0" or "000". The heart rate
    // agrees with (220 - 40 - 70) * 0.65 + 70 = 141.50.
    const std::vector<std::pair<Place, std::string>> page1 = {
        {{2, 2, 60, 3}, "Dana Whitfield, Fitness Test Results from 03/07/2026"},
        {{51, 4, 78, 5}, "Training Heart Rate: 141.50"},
        {{8, 5, 23, 6}, "BMI: 21.52"},
        {{25, 5, 49, 6}, "Waist/Hip Ratio:  0.80"},
        {{51, 5, 78, 6}, "Measurements in: English"},
        {{8, 7, 28, 8}, "Push-Up Test: 35"},
        {{48, 10, 75, 11}, "Walk/Run (in miles): 0"},
        {{8, 14, 70, 15}, "Shoulders: Right Shoulder: Fair, Left Shoulder: Poor"},
        {{20, 18, 55, 19}, "Ideal Bodyweight (at 14%): 000"},
    };
    const std::vector<std::pair<Place, std::string>> page2 = {
        {{21, 1, 42, 2}, "Dana Whitfield"},         {{21, 2, 42, 3}, "03/07/2026 Page 2"},
        {{1, 8, 26, 9}, "Vertical Jump (inches):"}, {{27, 13, 53, 14}, "Bench Press"},
        {{5, 14, 25, 15}, "Result (pounds):"},      {{27, 14, 33, 15}, "185.0"},
    };
    const ExpectDialog first{"Fitness Test Results", kFullScreen, kContinueButton, 1024, page1};
    const ExpectDialog second{"Kestrova Results", kFullScreen, kCancelButton, 1024, page2};
    // Two rounds of both pages: Esc on page 1 went forward, Next Page on page 2 went back, and the
    // last Esc closed the view.
    ExpectDialogsSeen({first, second, first, second});
    // Viewing stores the computed training heart rate in the record, which FilledSubject left
    // unset, yet the saved flag must still read 1.
    EXPECT_EQ(subject().ResultsSaved, 1);
    EXPECT_EQ(subject().ExerciseHeartRateText, "141.50");
    // The bell goes with the "not calculated" messages, and this subject has both figures.
    EXPECT_EQ(term.bellCount(), 0);
}

TEST_F(ReportsTest, MetricLabelsOnThePages) {
    FilledSubject(1);
    // The metric formula would take the fixture's 70 and 150 as centimeters and kilograms, a BMI
    // of about 306, so both are replaced with plausible metric figures.
    subject().Height = 178;
    subject().BodyWeight = 68;
    Step(tv::kbEnter);
    Step(tv::kbEsc);
    Run(cmViewResults);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].At({51, 5, 78, 6}), "Measurements in: Metric");
    EXPECT_EQ(seen[0].At({48, 10, 75, 11}), "Walk/Run (in kilometers): 0");
    EXPECT_EQ(seen[0].At({8, 13, 50, 14}), "Sit and Reach (in centimeters): 0");
    EXPECT_EQ(seen[1].At({1, 8, 32, 9}), "Vertical Jump (centimeters):");
    EXPECT_EQ(seen[1].At({5, 14, 25, 15}), "Result (kilograms):");
}

// A reset record lacks the figures for both BMI and ratio, so two message boxes precede the pages.
// The pages are therefore seen[2] and seen[3].
TEST_F(ReportsTest, AfterNewUserTheMessagesComeFirstThenNotAvailable) {
    ResetSubject(subject());
    Step(tv::kbEnter); // "BMI not calculated"
    Step(tv::kbEnter); // "Waist Hip Ratio not calculated"
    Step(tv::kbEnter);
    Step(tv::kbEsc);
    Run(cmViewResults);
    ASSERT_EQ(seen.size(), 4u) << ::testing::PrintToString(Titles());
    EXPECT_TRUE(seen[0].Shows("BMI not calculated"));
    EXPECT_TRUE(seen[1].Shows("Waist Hip Ratio not calculated"));
    // One bell for each of the two messages.
    EXPECT_EQ(term.bellCount(), 2);
    EXPECT_EQ(seen[2].At({8, 5, 23, 6}), "BMI: N/A");
    EXPECT_EQ(seen[2].At({25, 5, 49, 6}), "Waist/Hip Ratio: N/A");
    // The heart rate falls back to zeros, unlike its neighbours, which read "N/A".
    EXPECT_EQ(seen[2].At({51, 4, 78, 5}), "Training Heart Rate: 000");
    EXPECT_EQ(seen[2].At({8, 10, 40, 11}), "Step Test Result: N/A");
    EXPECT_EQ(seen[2].At({8, 14, 70, 15}), "Shoulders: Right Shoulder: N/A, Left Shoulder: N/A");
    EXPECT_EQ(seen[3].At({27, 13, 53, 14}), "N/A");
    EXPECT_EQ(seen[3].At({27, 14, 33, 15}), "N/A");
    EXPECT_EQ(subject().ResultsSaved, 1);
}

TEST_F(ReportsTest, PrintShowsTheViewAndPrintsOnlyAfterPageTwoIsCancelled) {
    // Set before the command runs, so the report goes to a file the test can read.
    const support::EnvGuard printer(kPrinterVariable, Printed());
    FilledSubject(0);
    term.key(Alt('r')).key('p');
    Step(tv::kbEnter);
    Step(kNextPage);
    // Back on page 1: nothing printed yet.
    term.checkpoint([this](const tv::ScreenBuffer&, const tv::CursorState&) {
        // Has to be checked from inside the script, because the file does exist by the time
        // RunFromMenu returns.
        EXPECT_FALSE(std::filesystem::exists(Printed()));
    });
    Step(tv::kbEnter);
    Step(tv::kbEsc);
    RunFromMenu();
    ASSERT_EQ(seen.size(), 4u) << ::testing::PrintToString(Titles());

    const std::string bytes = ReadFile(Printed());
    // Rebuilt from the record after printing, so this compares the file with the report builder's
    // own output. The literal lines further down pin the actual wording and figures.
    const std::vector<std::string> report =
        BuildResultsReport(subject(), PrepareResults(subject()));
    EXPECT_EQ(bytes, PrinterBytes(report));
    // Counts CR LF pairs, moving two bytes past each match. Equality with the number of report
    // lines means the last line is ended as well and none is split.
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
         at = bytes.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, report.size()) << "one CR LF a line";
    // The line ends on both sides make this match a whole line, not part of a longer one.
    EXPECT_NE(
        bytes.find("\r\nBMI: 21.52    Waist/Hip Ratio:  0.80    Measurements in: English\r\n"),
        std::string::npos);
    EXPECT_NE(bytes.find("\r\nLean Body Weight: 000 pounds,  Exercise heart rate: 141.50\r\n"),
              std::string::npos);
    EXPECT_EQ(subject().ResultsSaved, 1);
}

TEST_F(ReportsTest, PrintFailuresShowPrinterError) {
    // The two destinations fail at different points: /dev/full can be opened but refuses the data,
    // while a file in a missing directory cannot be opened at all.
    for (const std::string& destination :
         {std::string("/dev/full"), PathOf("no-such-dir/report")}) {
        SCOPED_TRACE(destination);
        const support::EnvGuard printer(kPrinterVariable, destination);
        FilledSubject(0);
        // Both passes share one fixture, so dialogs from the first must be dropped for the count
        // of three and the index 2 to hold.
        seen.clear();
        Step(tv::kbEnter);
        Step(tv::kbEsc);
        Step(tv::kbEnter); // the error box
        Run(cmPrintResults);
        ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(Titles());
        EXPECT_EQ(seen[2].title, "ERROR");
        EXPECT_TRUE(seen[2].Shows("Printer Error"));
    }
}

TEST_F(ReportsTest, NoResultsToPrintBeforeUserInformation) {
    const support::EnvGuard printer(kPrinterVariable, Printed());
    FilledSubject(0);
    // With the flag cleared both pages are still shown. The refusal comes after page 2 is
    // cancelled, as the third dialog.
    subject().HaveResults = 0;
    Step(tv::kbEnter);
    Step(tv::kbEsc);
    Step(tv::kbEnter);
    Run(cmPrintResults);
    ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(Titles());
    EXPECT_EQ(seen[0].title, "Fitness Test Results");
    EXPECT_EQ(seen[2].title, "ERROR");
    EXPECT_TRUE(seen[2].Shows("No Results to Print"));
    // The refusal comes before the destination is opened, so not even an empty file may appear.
    EXPECT_FALSE(std::filesystem::exists(Printed()));
}

TEST_F(ReportsTest, TestFormFromTheMenuRightAfterStartUp) {
    const support::EnvGuard printer(kPrinterVariable, Printed());
    ResetSubject(subject());
    // A copy taken before printing, to compare the record with afterwards.
    const TSubjectData before = subject();
    // Up from the first item wraps to Exit; once more reaches the form.
    term.key(Alt('t')).key(tv::kbUp).key(tv::kbUp).key(tv::kbEnter);
    RunFromMenu();
    // PrinterBytes is given a vector of lines, so the fixed form is copied into one.
    const std::vector<std::string> lines(kBlankFormLines.begin(), kBlankFormLines.end());
    EXPECT_EQ(ReadFile(Printed()), PrinterBytes(lines));

    // The same 70 lines every time, and the record is left alone.
    std::filesystem::remove(Printed());
    // The second print goes straight through the command, so the menu route and the direct one
    // must give the same bytes.
    Run(cmPrintTestForm);
    EXPECT_EQ(ReadFile(Printed()), PrinterBytes(lines));
    EXPECT_EQ(subject().UserName, before.UserName.view());
    EXPECT_EQ(subject().ResultsSaved, 1);
}

TEST_F(ReportsTest, TestFormToAFullDeviceShowsPrinterError) {
    const support::EnvGuard printer(kPrinterVariable, "/dev/full");
    // The form has no pages to view first, so the single scripted key is for the error box.
    Step(tv::kbEnter);
    Run(cmPrintTestForm);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "ERROR");
    EXPECT_TRUE(seen[0].Shows("Printer Error"));
}

TEST_F(ReportsTest, PrintToAPdfDestinationWritesTheReportAsAPdf) {
    const std::string pdf = PathOf("report.pdf");
    const support::EnvGuard printer(kPrinterVariable, pdf);
    FilledSubject(1);
    // The record holds code page 437 bytes: 0x81 is ü, and the last three are box-drawing
    // characters. A hex escape takes in every hex digit after it, so the "r" is what ends \x81; a
    // name with a letter from a to f there would need the literal split.
    subject().UserName = "J\x81rgen \xC9\xCD\xBB"; // Jürgen ╔═╗
    term.key(Alt('r')).key('p');
    Step(tv::kbEnter);
    Step(tv::kbEsc);
    RunFromMenu();
    ASSERT_EQ(seen.size(), 2u) << ::testing::PrintToString(Titles());

    // Built after the run from the same record, to serve as the expected content of the PDF.
    const std::vector<std::string> report =
        BuildResultsReport(subject(), PrepareResults(subject()));
    const PdfDocument document{report, {}, {}};
    EXPECT_EQ(support::PdfInfo(pdf, "Pages"), "1");
    // A4 is 210 x 297 mm, which at 72 points to the inch gives these two figures.
    EXPECT_EQ(support::PdfInfo(pdf, "Page size"), "595.28 x 841.89 pts (A4)");
    // Compares the text read back from the PDF with the pages laid out from the same document, so
    // lost, moved or changed characters show up here.
    EXPECT_EQ(support::ReadPdfPages(pdf, document, PdfPaper::A4),
              support::ExpectedPdfPages(document));
    const auto pages = support::ReadPdfPages(pdf, document, PdfPaper::A4);
    // Guards the indexing below, which would be undefined on an empty result.
    ASSERT_FALSE(pages.empty());
    ASSERT_FALSE(pages[0].empty());
    // The fourth line of the page carries the name, now in UTF-8, which shows that the code page
    // bytes were converted on the way to the PDF.
    EXPECT_EQ(pages[0][3], "Jürgen ╔═╗, Kestrova v4.0.1 results from 03/07/2026");
}

// The PDF route must report a destination it cannot write in the same box as the plain file route.
TEST_F(ReportsTest, APdfThatCannotBeWrittenShowsPrinterError) {
    const support::EnvGuard printer(kPrinterVariable, PathOf("no-such-dir/report.pdf"));
    Step(tv::kbEnter);
    Run(cmPrintTestForm);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "ERROR");
    EXPECT_TRUE(seen[0].Shows("Printer Error"));
    // The failed print must not create the missing directory either.
    EXPECT_FALSE(std::filesystem::exists(PathOf("no-such-dir")));
}

} // namespace
} // namespace kestrova::uitest
