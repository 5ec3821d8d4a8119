// Compare Results and Print Compare Results through the file dialogs, the three pages
// and the printer.
#include "support/assessment_fixture.h"

#include "compare/compare.h"
#include "compare/print_compare.h"
#include "core/commands.h"
#include "files/results_record.h"
#include "reports/printer.h"
#include "support/env_guard.h"
#include "support/pdf_tools.h"
#include "support/special_files.h"

#include <fstream>
#include <sstream>

namespace kestrova::uitest {
namespace {

// Binary mode keeps each CR LF as it was printed. A file that cannot be opened gives an empty
// string, so a printout that was not made shows up as 0 lines where a test asks for 66.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a printout, each of which must end in CR LF.
std::vector<std::string> PrintedLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // The search starts again behind each CR LF, so the final one does not add an empty line: "a",
    // CR LF, "b", CR LF gives two lines. A missing end is reported as a failure, and the lines
    // found so far are still returned.
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF: " << bytes.substr(at);
            break;
        }
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

class CompareTest : public FitnessTest {
protected:
    // A results file of a subject tested twice: earlier and later.
    std::string SaveRun(const std::string& name, const std::string& date, double bodyWeight,
                        double stepPulse, std::uint8_t metric) {
        TSubjectData s;
        ResetSubject(s);
        s.UserName = "Ann Lee";
        s.DateText = date;
        // The texts go through int to come out as "180" and not "180.000000". The step test text
        // below gets a point at its end, "120.", which just fits the four characters the file
        // keeps for it.
        s.BodyWeightText = std::to_string(static_cast<int>(bodyWeight));
        s.BodyWeight = bodyWeight;
        s.StepTestPulse = stepPulse;
        s.StepTestResultText = std::to_string(static_cast<int>(stepPulse)) + ".";
        s.Metric = metric;
        // UnitsChoice runs opposite to Metric: a metric file has choice 0 and an English one
        // choice 1.
        s.UnitsChoice = metric == 1 ? 0 : 1;
        s.OneRmResultText = "N/A";
        std::string path = PathOf(name);
        const ResultsRecordBytes bytes = EncodeResultsRecord(s).bytes;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    void WriteBytes(const std::string& name, std::size_t size) {
        std::ofstream(PathOf(name), std::ios::binary) << std::string(size, '\0');
    }
    // Chooses a file in the file dialog on top.
    void Choose(const std::string& path) { Look().text(path).key(tv::kbEnter); }
    const DialogSeen* Find(std::string_view title, std::size_t from = 0) const {
        for (std::size_t i = from; i < seen.size(); ++i)
            if (seen[i].title == title) return &seen[i];
        return nullptr;
    }
};

TEST_F(CompareTest, FromTheMenuThroughBothFileDialogsToThePages) {
    const std::string early = SaveRun("EARLY.KV4", "01-05-2026", 180, 120, 0);
    const std::string late = SaveRun("LATE.KV4", "03-07-2026", 175, 110, 0);
    subject().UserName = "Current";
    subject().CompareViewed = 1; // from an earlier comparison: the pages still show

    // Down to RunFromMenu the input is just queued, so the whole script must stand here in the
    // order in which the dialogs will come up. Each Choose and each Step answers one dialog and
    // leaves one entry in seen.
    term.key(tv::kbAltC);
    Choose(early);
    Choose(late);
    Step(tv::kbEnter); // page 1: Next Page
    Step(tv::kbEnter); // page 2: Next Page has the focus
    Step(Alt('n'));    // page 3: Next Page (Cancel has the focus), back to page 1
    Step(tv::kbEsc);   // page 1 again: Esc leads on to page 2
    Step(tv::kbEsc);   // page 2: ends the view
    RunFromMenu();

    // Two file dialogs and five page views, in the order 1, 2, 3, 1, 2, make the seven entries;
    // seen[2] is therefore the first view of page 1.
    ASSERT_EQ(seen.size(), 7u) << ::testing::PrintToString(Titles());
    const tv::Rect dialogBounds = seen[0].bounds;
    for (int i : {0, 1}) {
        const DialogSeen& d = seen[static_cast<std::size_t>(i)];
        EXPECT_EQ(d.title, i == 0 ? "Compare File 1" : "Compare File 2");
        EXPECT_EQ(d.helpCtx, hcCompareResults);
        EXPECT_EQ(d.bounds, dialogBounds);
        for (const char* text :
             {"File Name", "OK", "Open", "Cancel", "Compare two KESTROVA v4.0 results"})
            EXPECT_TRUE(d.Shows(text)) << text;
    }
    for (std::size_t i = 2; i < 7; ++i) {
        EXPECT_EQ(seen[i].title, "Compare Results") << i;
        EXPECT_EQ(seen[i].bounds, tv::Rect(0, 0, 80, 23));
        EXPECT_EQ(seen[i].helpCtx, hcCompareResults);
        EXPECT_EQ(seen[i].At({21, 1, 42, 2}), "Ann Lee");
        EXPECT_EQ(seen[i].At({65, 1, 71, 2}), "Change");
        EXPECT_EQ(seen[i].At({21, 2, 42, 3}), "01-05-2026");
        EXPECT_EQ(seen[i].At({44, 2, 64, 3}), "03-07-2026");
    }
    const DialogSeen& page1 = seen[2];
    EXPECT_EQ(page1.At({1, 3, 12, 4}), "Bodyweight:");
    EXPECT_EQ(page1.At({32, 3, 36, 4}), "180");
    EXPECT_EQ(page1.At({47, 3, 51, 4}), "175");
    // The weight change has ten columns, 66 to 76, and shows whole. The recovery rate below has
    // five, so its text loses the last digit on the screen, while state.CompareChanges keeps
    // "10.000".
    EXPECT_EQ(page1.At({66, 3, 76, 4}), "-5.000");
    EXPECT_EQ(page1.At({1, 11, 15, 12}), "Recovery Rate:");
    EXPECT_EQ(page1.At({32, 11, 37, 12}), "120.");
    EXPECT_EQ(page1.At({47, 11, 52, 12}), "110.");
    EXPECT_EQ(page1.At({66, 11, 71, 12}), "10.00") << "10.000 cut by its five columns";
    EXPECT_EQ(page1.At({1, 13, 19, 14}), "Walk/Run (miles):");
    EXPECT_EQ(page1.focus, std::optional(tv::Rect(35, 20, 48, 22)));

    const DialogSeen& page2 = seen[3];
    EXPECT_EQ(page2.At({1, 9, 7, 10}), "Waist");
    EXPECT_EQ(page2.At({64, 3, 70, 4}), "0.000");
    EXPECT_EQ(page2.focus, std::optional(tv::Rect(37, 18, 50, 20))) << "Next Page";

    const DialogSeen& page3 = seen[4];
    EXPECT_EQ(page3.At({1, 12, 29, 13}), "One Repition Max Estimate:");
    EXPECT_EQ(page3.At({27, 14, 33, 15}), "N/A");
    EXPECT_EQ(page3.At({64, 14, 70, 15}), "N/A");
    EXPECT_EQ(page3.focus, std::optional(tv::Rect(51, 18, 63, 20))) << "Cancel";

    EXPECT_EQ(seen[5].At({1, 3, 12, 4}), "Bodyweight:") << "page 1 again";
    EXPECT_EQ(seen[6].At({1, 9, 7, 10}), "Waist") << "page 2 after Esc on page 1";

    EXPECT_EQ(subject().CompareViewed, 1);
    EXPECT_EQ(state.CompareChanges.StepTestChange, "10.000");
    EXPECT_EQ(state.CompareChanges.BodyWeightChange, "-5.000");
    // ResultsFileName holds the path chosen last, so after a comparison it names the second file.
    EXPECT_EQ(state.ResultsFileName, late);
    EXPECT_EQ(subject().UserName, "Current") << "the subject record is not touched";
    EXPECT_EQ(subject().ResultsSaved, 1);
}

TEST_F(CompareTest, CancelOnPageThreeEndsTheView) {
    const std::string early = SaveRun("EARLY.KV4", "01-05-2026", 180, 120, 0);
    // The same path answers both file dialogs, which is allowed and makes each numeric change
    // 0.000. Two dialogs and three pages give the five entries expected below.
    Choose(early);
    Choose(early);
    Step(tv::kbEnter);
    Step(tv::kbEnter);
    Step(tv::kbEnter); // Cancel has the focus on page 3
    Run(cmCompareResults);
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(subject().CompareViewed, 1);
    EXPECT_EQ(state.CompareChanges.BodyWeightChange, "0.000");
}

TEST_F(CompareTest, CancelInTheFirstDialogEndsAtOnce) {
    SaveRun("EARLY.KV4", "01-05-2026", 180, 120, 0);
    const ResultsRecordBytes before = state.CompareFile1;
    // One Esc is the whole script: had a second file dialog followed, seen would hold more than
    // one entry.
    Step(tv::kbEsc);
    Run(cmCompareResults);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "Compare File 1");
    EXPECT_EQ(state.CompareFile1, before);
    EXPECT_EQ(subject().CompareViewed, 0);
}

TEST_F(CompareTest, CancelInTheSecondDialogKeepsTheNewFirstFileAndTheOldChanges) {
    const std::string early = SaveRun("EARLY.KV4", "01-05-2026", 180, 120, 0);
    const std::string late = SaveRun("LATE.KV4", "03-07-2026", 175, 110, 0);
    Choose(early);
    Choose(late);
    // Esc on page 1 leads on to page 2 and the second Esc ends the view. This first run fills the
    // state with EARLY, LATE and their changes, against which the cancelled run is then measured.
    Step(tv::kbEsc);
    Step(tv::kbEsc);
    Run(cmCompareResults);
    const TCompareChanges old = state.CompareChanges;
    const ResultsRecordBytes oldSecond = state.CompareFile2;

    seen.clear();
    Choose(late);
    Step(tv::kbEsc);
    Run(cmCompareResults);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].title, "Compare File 2");
    // File 1 is stored as soon as it has loaded, before the second dialog is answered. After this
    // cancel CompareFile1 holds LATE, while CompareChanges still has the -5.000 worked out from
    // EARLY and LATE.
    EXPECT_EQ(CompareRecordFields(state.CompareFile1).DateText, "03-07-2026");
    EXPECT_EQ(state.CompareFile2, oldSecond);
    EXPECT_EQ(state.CompareChanges.BodyWeightChange, old.BodyWeightChange.view());
}

// A compare file that does not load ends the comparison with its message.
TEST_F(CompareTest, FilesThatDoNotLoadEndTheComparisonWithTheirMessage) {
    const std::string early = SaveRun("EARLY.KV4", "01-05-2026", 180, 120, 0);
    WriteBytes("SHORT.KV4", 100);
    WriteBytes("EMPTY.KV4", 0);
    const support::TestFifo fifo(PathOf("FIFO.KV4")); // as Retrieve says of it
    struct Case {
        const char* name;
        bool first; // the failing file is file 1
        const char* message;
    };
    for (const Case& c :
         {Case{"GONE.KV4", true, "File Not Found"}, Case{"SHORT.KV4", true, "Incompatible file"},
          Case{"SHORT.KV4", false, "Incompatible file"},
          Case{"EMPTY.KV4", false, "Incompatible file"}, Case{"FIFO.KV4", true, "File not found"},
          Case{"FIFO.KV4", false, "File not found"}}) {
        SCOPED_TRACE(std::string(c.name) + (c.first ? " as file 1" : " as file 2"));
        // The cases share one fixture, so the state is cleared for each of them. Otherwise an
        // EARLY record loaded as file 1 by one case would still be there in the next.
        state.CompareFile1 = {};
        state.CompareFile2 = {};
        state.CompareChanges = {};
        subject().CompareViewed = 0;
        seen.clear();
        if (!c.first) Choose(early);
        Choose(PathOf(c.name));
        Step(tv::kbEnter); // the message's OK
        // The run is bounded in time because a FIFO could block the open for good; the last
        // argument releases it. The lambda returns true merely so that the helper has a value to
        // hand back.
        ASSERT_TRUE(support::FinishesWithin(
            support::kBlockLimit,
            [&] {
                Run(cmCompareResults);
                return true;
            },
            [&] { fifo.unblock(); }));
        // A failing file 1 leaves one file dialog and the message, a failing file 2 leaves two
        // dialogs and the message. No page comes up in either case.
        ASSERT_EQ(seen.size(), c.first ? 2u : 3u) << ::testing::PrintToString(Titles());
        EXPECT_EQ(seen.back().title, "ERROR");
        EXPECT_TRUE(seen.back().Shows(c.message));
        EXPECT_EQ(state.CompareFile2, ResultsRecordBytes{}) << "nothing loaded into it";
        EXPECT_EQ(CompareRecordFields(state.CompareFile1).UserName, c.first ? "" : "Ann Lee");
        // An empty text means that nothing was computed, whereas a comparison of equal numbers
        // would have left "0.000".
        EXPECT_EQ(state.CompareChanges.BodyWeightChange, "") << "no changes computed";
        EXPECT_EQ(subject().CompareViewed, 0);
    }
}

// ---- Print Compare Results

class PrintCompareTest : public CompareTest {
protected:
    // A comparison viewed and closed.
    void Compared(std::uint8_t metric1, std::uint8_t metric2) {
        const std::string early = SaveRun("EARLY.KV4", "01-05-2026", 180, 120, metric1);
        const std::string late = SaveRun("LATE.KV4", "03-07-2026", 175, 110, metric2);
        term.text(early).key(tv::kbEnter).text(late).key(tv::kbEnter);
        // Enter on page 1 moves to page 2, where Esc ends the view. These keys go straight to the
        // terminal and not through Choose and Step, and seen is cleared at the end, so a test
        // starts with no dialogs on record.
        term.key(tv::kbEnter).key(tv::kbEsc);
        Run(cmCompareResults);
        // Without this flag Print Compare Results would begin with its own message and a new
        // comparison, and the scripts of the tests below would no longer match.
        ASSERT_EQ(subject().CompareViewed, 1);
        seen.clear();
    }
    std::string PrinterFile() const { return PathOf("printer.txt"); }
};

TEST_F(PrintCompareTest, AViewedComparisonPrintsAtOnce) {
    Compared(0, 0);
    subject().Metric = 1; // the current subject names the walk/run row
    // The guard has to outlive Run, since it names the printer's destination for as long as it is
    // in scope.
    const support::EnvGuard printer(kPrinterVariable, PrinterFile());
    Run(cmPrintCompareResults);
    EXPECT_TRUE(seen.empty()) << "no dialog at all";
    const std::vector<std::string> lines = PrintedLines(ReadAll(PrinterFile()));
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[1], "              Results comparison from KESTROVA v4.0.1");
    EXPECT_EQ(lines[5], "Measurements in: English");
    EXPECT_EQ(lines[6], "Bodyweight:          180              175                  -5.000");
    EXPECT_EQ(lines[18], "Step Test:          120.             110.                  10.000");
    EXPECT_EQ(lines[20].substr(0, 22), "Walk/Run (kilometers):");
    EXPECT_EQ(lines[62], "              KESTROVA v4.0.1");
}

TEST_F(PrintCompareTest, DifferentUnitsAreToldWhilePrinting) {
    Compared(1, 0);
    const support::EnvGuard printer(kPrinterVariable, PrinterFile());
    Step(tv::kbEnter);
    Run(cmPrintCompareResults);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, "ERROR");
    // The box's 25 columns wrap the message after "different".
    EXPECT_EQ(seen[0].At({4, 2, 29, 3}), "Measurements in different");
    EXPECT_EQ(seen[0].At({4, 3, 29, 4}), "units");
    // The box is a notice and does not stop the job: the full 66 lines are printed once it is
    // closed.
    const std::vector<std::string> lines = PrintedLines(ReadAll(PrinterFile()));
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[5], "Measurements in: Different measurements");
}

TEST_F(PrintCompareTest, APrinterThatFailsIsAPrinterError) {
    Compared(1, 0);
    struct Case {
        std::string destination;
        std::size_t boxes; // the units box comes only once the printer is open
    };
    // A path in a missing folder cannot be opened, so the printer error is the one box. On Linux
    // /dev/full opens normally and refuses the writes, so the units box comes first and the error
    // second. The files must differ in units for this to show, hence Compared(1, 0).
    for (const Case& c : {Case{PathOf("no-such-dir/printer.txt"), 1}, Case{"/dev/full", 2},
                          Case{PathOf("no-such-dir/report.pdf"), 1}}) {
        SCOPED_TRACE(c.destination);
        const support::EnvGuard printer(kPrinterVariable, c.destination);
        seen.clear();
        for (std::size_t i = 0; i < c.boxes; ++i)
            Step(tv::kbEnter);
        Run(cmPrintCompareResults);
        ASSERT_EQ(seen.size(), c.boxes);
        EXPECT_TRUE(seen.back().Shows("Printer Error"));
        EXPECT_EQ(seen.back().title, "ERROR");
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("no-such-dir")));
}

TEST_F(PrintCompareTest, ToAPdfDestinationTheComparisonIsAOnePagePdf) {
    Compared(0, 0);
    const std::string pdf = PathOf("comparison.pdf");
    const support::EnvGuard printer(kPrinterVariable, pdf);
    Run(cmPrintCompareResults);
    EXPECT_TRUE(seen.empty()) << "no dialog at all";
    // The expected lines are rebuilt from the state that the comparison left behind and from the
    // current subject's Metric, so the PDF is checked against the same text that a plain printout
    // would carry.
    const PdfDocument document{CompareReportLines(CompareRecordFields(state.CompareFile1),
                                                  CompareRecordFields(state.CompareFile2),
                                                  state.CompareChanges, subject().Metric),
                               {},
                               {}};
    ASSERT_EQ(document.lines.size(), 66u);
    EXPECT_EQ(support::PdfInfo(pdf, "Pages"), "1");
    EXPECT_EQ(support::ReadPdfPages(pdf, document, PdfPaper::A4),
              support::ExpectedPdfPages(document));
}

TEST_F(PrintCompareTest, WithoutAComparisonItSaysSoAndComparesFirst) {
    const support::EnvGuard printer(kPrinterVariable, PrinterFile());
    const std::string early = SaveRun("EARLY.KV4", "01-05-2026", 180, 120, 1);
    // One command runs the whole chain: the message, two file dialogs, pages 1 and 2, and then the
    // printing, with no second command. That makes five entries in seen, with page 1 at index 3.
    Step(tv::kbEnter); // the message
    Choose(early);
    Choose(early);
    Step(tv::kbEsc); // page 1
    Step(tv::kbEsc); // page 2 ends the view
    Run(cmPrintCompareResults);
    ASSERT_EQ(seen.size(), 5u) << ::testing::PrintToString(Titles());
    EXPECT_EQ(seen[0].title, "ERROR");
    EXPECT_TRUE(seen[0].Shows("No Compared Results to"));
    EXPECT_TRUE(seen[0].Shows("Print."));
    EXPECT_EQ(seen[1].title, "Compare File 1");
    EXPECT_EQ(seen[3].title, "Compare Results");
    const std::vector<std::string> lines = PrintedLines(ReadAll(PrinterFile()));
    ASSERT_EQ(lines.size(), 66u);
    EXPECT_EQ(lines[5], "Measurements in: Metric");
    EXPECT_EQ(lines[6], "Bodyweight:          180              180                   0.000");
}

TEST_F(PrintCompareTest, ACancelledComparisonStillPrintsWhatTheBuffersHold) {
    const support::EnvGuard printer(kPrinterVariable, PrinterFile());
    // Closing the message starts a comparison, and Esc in its first dialog ends that with nothing
    // loaded. Printing still goes ahead, from buffers this test has not filled.
    Step(tv::kbEnter); // the message
    Step(tv::kbEsc);   // Compare File 1
    Run(cmPrintCompareResults);
    ASSERT_EQ(seen.size(), 2u);
    const std::vector<std::string> lines = PrintedLines(ReadAll(PrinterFile()));
    ASSERT_EQ(lines.size(), 66u);
    // With both names empty just the fixed blanks remain, 17 + 14 = 31.
    EXPECT_EQ(lines[3], std::string(31, ' '));
    EXPECT_EQ(lines[6], CompareReportRow("Bodyweight:       ", "", "", ""));
    EXPECT_EQ(subject().CompareViewed, 0);
}

} // namespace
} // namespace kestrova::uitest
