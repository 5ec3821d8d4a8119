// The numeric entry loop and the conversion of its texts.
#include "support/program_fixture.h"

#include "forms/numeric_dialog.h"
#include "tv/button.h"
#include "tv/input_line.h"

namespace kestrova::uitest {
namespace {

// The result is 0 on success, otherwise the position, counted from 1, of the character that
// failed: the "a" in "12a" gives 3.
TEST(ConvertTexts, StopsAtTheFirstFailureAndZeroesItsNumber) {
    tv::Text<5> a("12.5"), b("12a"), c("7");
    double x = -1, y = -1, z = -1;
    // The entries point at the texts and numbers, so the new value of b below is seen without
    // rebuilding the array.
    const Conversion conversions[] = {{&a, &x}, {&b, &y}, {&c, &z}};
    EXPECT_EQ(ConvertTexts(conversions), 3);
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, -1) << "conversions after the failure are skipped";

    b = " 12";
    EXPECT_EQ(ConvertTexts(conversions), 0);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(z, 7);
}

TEST(ConvertTexts, TrailingBlankFailsLeadingBlankPasses) {
    tv::Text<3> weight("150");
    double value = 0;
    const Conversion conversion[] = {{&weight, &value}};
    weight = "15 ";
    EXPECT_EQ(ConvertTexts(conversion), 3);
    weight = " 15";
    EXPECT_EQ(ConvertTexts(conversion), 0);
    EXPECT_EQ(value, 15);
    weight = "";
    // An empty text fails too, at position 1.
    EXPECT_EQ(ConvertTexts(conversion), 1);
}

TEST_F(ProgramTest, NumericDialogCancelWithLettersComesBackUntilANumber) {
    StartApp();
    tv::Text<5> entry("abc");
    double value = -1;
    int builds = 0;
    // The dialog and the conversion share the same text: the dialog stores what was typed, and the
    // conversion reads it from there.
    const tv::DataBlock block = {&entry};
    const Conversion conversions[] = {{&entry, &value}};
    auto build = [&builds] {
        ++builds;
        auto dialog = std::make_unique<tv::Dialog>(tv::Rect(10, 5, 40, 12), "Entry");
        dialog->make<tv::InputLine>(tv::Rect(2, 2, 9, 3), 5);
        dialog->make<tv::Button>(tv::Rect(2, 4, 14, 6), "~C~ontinue", tv::cmOK, tv::bfDefault);
        dialog->make<tv::Button>(tv::Rect(15, 4, 25, 6), "Cancel", tv::cmCancel, tv::bfNormal);
        return dialog;
    };
    std::int16_t code = -1;
    // First round: Cancel leaves "abc", which does not convert, so the message appears and the
    // dialog is built again.
    term.key(tv::kbEsc).key(tv::kbEnter); // Cancel, then the message's OK
    // Second round: Cancel has the focus, so Tab goes to the entry line. Alt-C presses Continue,
    // which stores "4x", and that fails as well.
    term.key(tv::kbTab).text("4x").key(Alt('c')).key(tv::kbEnter);
    term.key(tv::kbTab).text("4.5").key(tv::kbEsc); // Cancel: the text stays "4x"
    term.key(tv::kbEnter);
    // Fourth round: "4.5" is stored and converts, so the loop ends. That makes four builds, and
    // one bell for each of the three failures.
    term.key(tv::kbTab).text("4.5").key(Alt('c'));
    const bool cancelled = RunNumericDialog(context(), build, block, conversions, &code);
    EXPECT_TRUE(term.scriptDone());
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(builds, 4);
    EXPECT_EQ(term.bellCount(), 3);
    EXPECT_EQ(entry, "4.5");
    EXPECT_EQ(value, 4.5);
    EXPECT_EQ(code, 0);
}

TEST_F(ProgramTest, NumericDialogReportsCancelOnceTheTextsConvert) {
    StartApp();
    tv::Text<5> entry("7");
    double value = 0;
    const tv::DataBlock block = {&entry};
    const Conversion conversions[] = {{&entry, &value}};
    auto build = [] {
        auto dialog = std::make_unique<tv::Dialog>(tv::Rect(10, 5, 40, 12), "Entry");
        dialog->make<tv::InputLine>(tv::Rect(2, 2, 9, 3), 5);
        return dialog;
    };
    // The only view is the entry line, so no Tab is needed. Esc drops the "9", and the old "7"
    // converts, which lets the loop end on the first round and report the cancel.
    term.text("9").key(tv::kbEsc);
    EXPECT_TRUE(RunNumericDialog(context(), build, block, conversions));
    EXPECT_EQ(entry, "7") << "Cancel reads nothing back";
    EXPECT_EQ(value, 7);
}

} // namespace
} // namespace kestrova::uitest
