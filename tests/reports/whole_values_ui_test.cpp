// Values on the results pages, the comparison pages and the vertical jump results are shown
// whole: a value wider than its field widens the field from its left edge, leading blanks
// never push a number out of view, and bytes of a retrieved name are drawn as their glyphs
// instead of breaking or centring the line.
#include "support/assessment_fixture.h"

#include "compare/compare.h"
#include "compare/compare_view.h"
#include "core/commands.h"
#include "files/results_record.h"
#include "forms/dialog_builder.h"
#include "reports/print_results.h"

namespace kestrova::uitest {
namespace {

constexpr tv::KeyCode kNextPage = 0x3100; // Alt-N

TEST(ComputedLinePlacement, WidensFromTheLeftEdgeAndMovesLeftOnlyWhenTheFrameStopsIt) {
    struct Case {
        Bounds bounds;
        std::size_t length;
        int dialogWidth;
        Bounds placed;
    } cases[] = {
        {{27, 14, 33, 15}, 5, 80, {27, 14, 33, 15}},  // fits: the rectangle as it is
        {{27, 14, 33, 15}, 7, 80, {27, 14, 34, 15}},  // " 127.58" in a 6-column field
        {{48, 10, 75, 11}, 31, 80, {48, 10, 79, 11}}, // metric walk/run up to the frame
        {{7, 5, 49, 6}, 45, 56, {7, 5, 52, 6}},       // vertical jump in inches
        {{7, 5, 49, 6}, 50, 56, {5, 5, 55, 6}},       // in centimeters: moved left by two
        {{7, 5, 49, 6}, 70, 56, {1, 5, 55, 6}},       // longer than the interior: cut
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceComputedLine(c.bounds, c.length, c.dialogWidth), c.placed) << c.length;
}

class WholeValuesTest : public FitnessTest {
protected:
    // A subject whose page values are 7 characters wide, with leading blanks.
    void WideValues(std::uint8_t metric) {
        ResetSubject(subject());
        subject().UserInfoComplete = 1;
        subject().HaveResults = 1;
        subject().UserName = "New User";
        subject().Metric = metric;
        subject().UnitsChoice = metric == 1 ? 0 : 1;
        subject().Vo2AbsoluteText = " 127.58";
        subject().Vo2RelativeText = "   3.41";
        subject().VerticalJumpText = "  56.85";
        subject().PowerIndexText = "  97.49";
        subject().OneRmExerciseName = "Bench Press";
        subject().OneRmResultText = "  56.85";
        subject().WalkRunText = "2.5";
        // BMI and waist/hip ratio can be computed, so no message comes before the pages.
        subject().BodyWeight = 150;
        subject().Height = 70;
        subject().CircWaistText = "32";
        subject().CircHipsText = "40";
    }
    // Views the results: page 1, page 2, then Cancel.
    void ViewResults() {
        Step(tv::kbEnter);
        Step(tv::kbEsc);
        Run(cmViewResults);
        ASSERT_EQ(seen.size(), 2u);
    }
};

TEST_F(WholeValuesTest, PageTwoShowsSevenCharacterValuesInBothUnits) {
    for (std::uint8_t metric : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(metric);
        seen.clear();
        WideValues(metric);
        ViewResults();
        const DialogSeen& page2 = seen[1];
        EXPECT_EQ(page2.At({27, 5, 34, 6}), " 127.58");
        EXPECT_EQ(page2.At({27, 6, 34, 7}), "   3.41");
        EXPECT_EQ(page2.At({34, 8, 41, 9}), "  56.85");
        EXPECT_EQ(page2.At({27, 10, 34, 11}), "  97.49");
        EXPECT_EQ(page2.At({27, 14, 34, 15}), "  56.85");
        EXPECT_EQ(page2.At({5, 14, 25, 15}), metric ? "Result (kilograms):" : "Result (pounds):");
    }
}

TEST_F(WholeValuesTest, PageOneShowsTheWholeWalkRunLineInBothUnits) {
    for (std::uint8_t metric : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(metric);
        seen.clear();
        WideValues(metric);
        ViewResults();
        const std::string line =
            std::string(metric ? "Walk/Run (in kilometers): " : "Walk/Run (in miles): ") + "2.5";
        EXPECT_EQ(seen[0].At({48, 10, 79, 11}), line);
    }
}

TEST_F(WholeValuesTest, VerticalJumpLineShowsItsUnitWordInBothUnits) {
    struct Case {
        std::uint8_t metric;
        double base, highest;
        Place place;
        const char* line;
    } cases[] = {
        {0, 90, 110, {7, 5, 52, 6}, "New User, your vertical jump was 20.00 inches"},
        {1, 200, 250, {5, 5, 55, 6}, "New User, your vertical jump was 50.00 centimeters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        seen.clear();
        Subject(30, 0, c.metric, 150);
        subject().UserName = "New User";
        term.key(tv::kbEnter)
            .text(std::to_string(static_cast<int>(c.base)))
            .key(tv::kbTab)
            .text(std::to_string(static_cast<int>(c.highest)))
            .key(kContinue);
        Step(tv::kbEnter);
        Run(cmVerticalJump);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].At(c.place), c.line);
    }
}

TEST_F(WholeValuesTest, ComparePageThreeShowsSevenCharacterValuesAndChanges) {
    TSubjectData a, b;
    ResetSubject(a);
    ResetSubject(b);
    a.UserName = "Ann Lee";
    b.UserName = "Ann Lee";
    a.Vo2AbsoluteText = "  97.49";
    b.Vo2AbsoluteText = " 127.58";
    a.PowerIndexText = "  56.85";
    b.PowerIndexText = " 101.25";
    a.OneRmResultText = "  56.85";
    b.OneRmResultText = "  60.00";
    state.CompareFile1 = EncodeResultsRecord(a).bytes;
    state.CompareFile2 = EncodeResultsRecord(b).bytes;
    state.CompareChanges = ComputeCompareChanges(state.CompareFile1, state.CompareFile2);
    Step(tv::kbEnter); // page 1
    Step(kNextPage);   // page 2
    Step(tv::kbEsc);   // page 3: Cancel
    ShowComparison(context());
    ASSERT_EQ(seen.size(), 3u);
    const DialogSeen& page3 = seen[2];
    EXPECT_EQ(page3.At({27, 5, 34, 6}), "  97.49");
    EXPECT_EQ(page3.At({44, 5, 51, 6}), " 127.58");
    EXPECT_EQ(page3.At({64, 5, 71, 6}), std::string(state.CompareChanges.Vo2AbsoluteChange.view()));
    EXPECT_NE(page3.At({64, 5, 71, 6}), "");
    EXPECT_EQ(page3.At({27, 10, 34, 11}), "  56.85");
    EXPECT_EQ(page3.At({44, 10, 51, 11}), " 101.25");
    EXPECT_EQ(page3.At({27, 14, 34, 15}), "  56.85");
}

// A name read from a file may hold any byte; 0x0A, 0x0D and 0x03 are drawn as ◙ ♪ ♥.
constexpr const char* kOddName = "\x03"
                                 "Ann\nLee\rX";
constexpr const char* kOddNameGlyphs = "♥Ann◙Lee♪X";

TEST_F(WholeValuesTest, ARetrievedNameWithControlBytesIsShownAsTextEverywhere) {
    WideValues(0);
    subject().UserName = kOddName;
    ViewResults();
    EXPECT_TRUE(seen[0].Shows(std::string(kOddNameGlyphs) + ", Fitness Test Results from"));
    EXPECT_TRUE(seen[1].Shows(kOddNameGlyphs));

    seen.clear();
    TSubjectData a;
    ResetSubject(a);
    a.UserName = kOddName;
    state.CompareFile1 = EncodeResultsRecord(a).bytes;
    state.CompareFile2 = EncodeResultsRecord(a).bytes;
    Step(tv::kbEsc);
    Step(tv::kbEsc);
    ShowComparison(context());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].Shows(kOddNameGlyphs));

    seen.clear();
    Subject(30, 0, 0, 150);
    subject().UserName = kOddName;
    term.key(tv::kbEnter).text("90").key(tv::kbTab).text("110").key(kContinue);
    Step(tv::kbEnter);
    Run(cmVerticalJump);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].Shows(std::string(kOddNameGlyphs) + ", your vertical jump was 20.00"));
}

} // namespace
} // namespace kestrova::uitest
