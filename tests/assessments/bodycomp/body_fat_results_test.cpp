/*
 * Checks how a lean body weight and a fat percentage turn into an ideal body weight, the texts
 * kept on the subject and the lines of the Results dialog. Data runs one way:
 * ComputeIdealBodyWeight sets the number, StoreBodyFatTexts formats it beside the other two
 * values, and BuildBodyFatResults reads what they left, so the cases call them in that order.
 * Subjects start from ResetSubject, which is where the N/A and 000 texts expected before an
 * estimate come from.
 */
#include "assessments/bodycomp/body_fat_results.h"
#include "core/subject_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrova {
namespace {

TSubjectData FreshSubject() {
    TSubjectData subject;
    ResetSubject(subject);
    return subject;
}

TEST(IdealBodyWeight, LeanMassAtTheIdealShareOfTheBody) {
    // The divisor is the share of the body that is not fat: 129 / (1 - 14/100) = 129 / 0.86 = 150.
    // An ideal of 120 makes it -0.2, so 100 comes out as -500.
    EXPECT_DOUBLE_EQ(*IdealBodyWeightOf(129, 14), 150);
    EXPECT_DOUBLE_EQ(*IdealBodyWeightOf(140.5, 14), 140.5 / 0.86);
    EXPECT_DOUBLE_EQ(*IdealBodyWeightOf(100, 120), -500); // above 100: negative, as it comes out
    EXPECT_DOUBLE_EQ(*IdealBodyWeightOf(0, 14), 0);
}

TEST(IdealBodyWeight, NoneAtAnIdealBodyFatOf100OrOutOfScale) {
    EXPECT_FALSE(IdealBodyWeightOf(129, 100).has_value());
    EXPECT_FALSE(IdealBodyWeightOf(0, 100).has_value());      // 0 / 0
    // The divisor is 0.0001, so the quotient is about 1e42. A double still holds that, so the
    // refusal has to come from the smaller range of the 6-byte real.
    EXPECT_FALSE(IdealBodyWeightOf(1e38, 99.99).has_value()); // beyond a 6-byte real

    TSubjectData subject = FreshSubject();
    // A leftover weight shows that a failed calculation overwrites the field with 0 instead of
    // leaving the previous result in place.
    subject.IdealBodyWeight = 77;
    subject.IdealBodyFat = 100;
    ComputeIdealBodyWeight(subject, 129);
    EXPECT_EQ(subject.IdealBodyWeight, 0);
    StoreBodyFatTexts(subject, 18, 129);
    EXPECT_EQ(subject.IdealBodyWeightText, "N/A");
}

TEST(BodyFatTexts, WorkedExampleInPounds) {
    TSubjectData subject = FreshSubject();
    subject.IdealBodyFat = 14;
    // Set beforehand so that the last check can see StoreBodyFatTexts clear it.
    subject.ResultsSaved = 1;
    ComputeIdealBodyWeight(subject, 140.5);
    StoreBodyFatTexts(subject, 18.456, 140.5);
    EXPECT_EQ(subject.BodyFatPercentDisplay, "18.46");
    EXPECT_EQ(subject.LeanBodyWeightDisplay, "140.50");
    EXPECT_EQ(subject.IdealBodyWeightText, "163.37");
    EXPECT_EQ(subject.BodyFatPercentText, "18.46");
    EXPECT_EQ(subject.LeanBodyWeightText, "140.50");
    EXPECT_EQ(subject.ResultsSaved, 0);
}

TEST(BodyFatTexts, WidthFiveAndKeptTextsCutToSix) {
    struct Case {
        double percent, lean, idealFat;
        const char *display, *kept, *leanKept, *ideal;
    };
    // An ideal fat of 0 divides by 1, so the ideal weight equals the lean weight. The display text
    // keeps all seven characters of 1234.56, while the kept texts hold six; -500.00 loses its last
    // zero the same way.
    const Case cases[] = {
        {5, 50, 0, " 5.00", " 5.00", "50.00", "50.00"},
        {1234.56, 1234.56, 0, "1234.56", "1234.5", "1234.5", "1234.5"},
        {-2.5, 100, 120, "-2.50", "-2.50", "100.00", "-500.0"}, // no range check
    };
    for (const Case& c : cases) {
        TSubjectData subject = FreshSubject();
        subject.IdealBodyFat = c.idealFat;
        ComputeIdealBodyWeight(subject, c.lean);
        StoreBodyFatTexts(subject, c.percent, c.lean);
        EXPECT_EQ(subject.BodyFatPercentDisplay, c.display);
        EXPECT_EQ(subject.BodyFatPercentText, c.kept);
        EXPECT_EQ(subject.LeanBodyWeightText, c.leanKept);
        EXPECT_EQ(subject.IdealBodyWeightText, c.ideal);
    }
}

TEST(BodyFatTexts, RestoreCopiesTheLastDisplayTexts) {
    TSubjectData subject = FreshSubject();
    subject.ResultsSaved = 1;
    RestoreBodyFatTexts(subject); // after New User the displays read N/A
    EXPECT_EQ(subject.BodyFatPercentText, "N/A");
    EXPECT_EQ(subject.LeanBodyWeightText, "N/A");
    EXPECT_EQ(subject.IdealBodyWeightText, "000") << "not touched";
    EXPECT_EQ(subject.ResultsSaved, 0);

    // Seven characters fit the display text but not the kept one, so restoring cuts just as
    // storing does.
    subject.BodyFatPercentDisplay = "1234.56";
    subject.LeanBodyWeightDisplay = "140.50";
    RestoreBodyFatTexts(subject);
    EXPECT_EQ(subject.BodyFatPercentText, "1234.5");
    EXPECT_EQ(subject.LeanBodyWeightText, "140.50");
}

TEST(BodyFatClassification, MenForZeroWomenForAnyOtherValue) {
    // Addresses are compared, so the function has to return a reference to the constant table
    // itself; an equal copy would fail.
    EXPECT_EQ(&BodyFatClassRowsFor(0), &kMenBodyFatRows);
    EXPECT_EQ(&BodyFatClassRowsFor(1), &kWomenBodyFatRows);
    EXPECT_EQ(&BodyFatClassRowsFor(7), &kWomenBodyFatRows);
    // The rows carry their own padding, which right-aligns the class names. A row of another
    // length would break the column in the dialog.
    for (std::string_view row : kMenBodyFatRows)
        EXPECT_EQ(row.size(), 34u) << row;
    for (std::string_view row : kWomenBodyFatRows)
        EXPECT_EQ(row.size(), 33u) << row;
}

TEST(BodyFatResultsDialog, LinesInInsertionOrder) {
    TSubjectData subject = FreshSubject();
    subject.IdealBodyFat = 14;
    ComputeIdealBodyWeight(subject, 140.5);
    StoreBodyFatTexts(subject, 18.456, 140.5);
    const DialogContent content = BuildBodyFatResults(subject);
    EXPECT_EQ(content.dialog.title, "Results");
    EXPECT_EQ(content.dialog.bounds, (Bounds{10, 3, 73, 22}));
    EXPECT_EQ(content.dialog.helpCtx, 1041);
    // The comparison is ordered: the ideal weight sentence is inserted after the heading and the
    // dashes, although it stands above them on the screen.
    const std::vector<PlacedLine> expected = {
        {{2, 1, 55, 2}, "New User, Your Body Fat Percentage is 18.46."},
        {{2, 2, 55, 3}, "Your Lean Body Weight is 140.50."},
        {{15, 5, 50, 6}, "Body Fat%          Classification"},
        {{15, 6, 50, 7}, "----------------------------------"},
        {{2, 3, 63, 4}, "Your Ideal Body Weight (at 14% Body fat) is 163.37."},
        {{15, 7, 50, 8}, "   < 8%                       Lean"},
        {{15, 8, 50, 9}, " 8% - 15%                  Optimal"},
        {{15, 9, 50, 10}, "16% - 20%         Slightly overfat"},
        {{15, 10, 50, 11}, "21% - 24%                      Fat"},
        {{15, 11, 50, 12}, "    > 25%          Obese (overfat)"},
    };
    EXPECT_EQ(content.lines, expected);
    ASSERT_EQ(content.dialog.controls.size(), 1u);
    const ControlData& ok = content.dialog.controls[0];
    EXPECT_EQ(ok.bounds, (Bounds{30, 15, 40, 17}));
    EXPECT_EQ(ok.text, "~O~K");
    EXPECT_TRUE(ok.isDefault);

    // The texts stay as they were and the table alone changes. Index 5 is the first class row,
    // after the two sentences, the heading, the dashes and the ideal weight.
    subject.SexChoice = 1;
    const DialogContent women = BuildBodyFatResults(subject);
    EXPECT_EQ(women.lines[5].text, "   < 13%                     Lean");
    EXPECT_EQ(women.lines[7].text, "21% - 25%            Slightly Fat");
    EXPECT_EQ(women.lines[9].text, "    > 32%         Obese (overfat)");
}

} // namespace
} // namespace kestrova
