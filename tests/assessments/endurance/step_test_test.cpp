// Step test: the pulse text, the age bands to 65+, the norm table and the dialogs.
#include "assessments/endurance/step_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

// Checks the step test from the entered pulse to the norm rows on the results screen. An age and a
// sex select one band of six ranges through FindCategoryRanges, and BuildNormResults turns that
// band, the formatted pulse and the category line into placed lines. The dialogs are compared in
// list order, which decides the focus. This helper collects the texts of one control kind in that
// order; the views borrow the text and do not copy it, so the dialog data must stay alive while
// they are used.
std::vector<std::string_view> Texts(const DialogData& dialog, ControlKind kind) {
    std::vector<std::string_view> texts;
    for (const ControlData& c : dialog.controls)
        if (c.kind == kind) texts.push_back(c.text);
    return texts;
}

TEST(StepTestPulse, TwoDecimalsInFiveCharacters) {
    const std::pair<double, const char*> cases[] = {
        {85, "85.00"}, {112, "112.0"}, {100.5, "100.5"}, {9, " 9.00"},
        {0, " 0.00"},  {-5, "-5.00"},  {1234, "1234."},  {99.999, "100.0"},
    };
    for (const auto& [pulse, text] : cases)
        EXPECT_EQ(FormatStepTestPulse(pulse), text) << pulse;
}

// The age is a double because the limits between bands are probed with fractions. Sex is 0 for
// male and 1 for female.
struct BandCase {
    double age;
    std::uint16_t sex;
    const char* category;
    CategoryRanges ranges;
};

// The upper limit of a band is inclusive and anything above it falls into the next one: 25 is
// still in 13-25, 25.5 is already in 26-35, and 65.01 is in 65+. Ages below 13 are not rejected;
// 10 uses the first band.
TEST(StepTestNorms, BandsRunTo65AndEachGroupHasItsRanges) {
    const BandCase cases[] = {
        {10,
         0,
         "Category = Male, Age 13-25",
         {">128", "106-128", "100-105", " 90-99", " 79-89", " <79"}},
        {25,
         0,
         "Category = Male, Age 13-25",
         {">128", "106-128", "100-105", " 90-99", " 79-89", " <79"}},
        {25.5,
         0,
         "Category = Male, Age 26-35",
         {">128", "108-128", "100-107", " 90-99", " 81-89", " <81"}},
        {30,
         0,
         "Category = Male, Age 26-35",
         {">128", "108-128", "100-107", " 90-99", " 81-89", " <81"}},
        {50,
         0,
         "Category = Male, Age 46-55",
         {">132", "117-132", "106-116", " 98-105", " 87-97", " <87"}},
        {65,
         0,
         "Category = Male, Age 56-65",
         {">129", "113-129", "104-112", " 98-103", " 86-97", " <86"}},
        {65.01,
         0,
         "Category = Male, Age 65+",
         {">130", "114-130", "104-113", " 97-103", " 88-96", " <88"}},
        {20,
         1,
         "Category = Female, Age 13-25",
         {">140", "118-140", "109-117", " 99-108", " 85-98", " <85"}},
        {35,
         1,
         "Category = Female, Age 26-35",
         {">138", "120-138", "112-119", "100-111", " 88-99", " <88"}},
        {40,
         1,
         "Category = Female, Age 36-45",
         {">140", "119-140", "111-118", "103-110", " 90-102", " <90"}},
        {55,
         1,
         "Category = Female, Age 46-55",
         {">135", "121-135", "116-120", "105-115", " 94-104", " <94"}},
        {60,
         1,
         "Category = Female, Age 56-65",
         {">139", "119-139", "113-118", "105-112", " 95-104", " <95"}},
        {90,
         1,
         "Category = Female, Age 65+",
         {">134", "123-134", "116-122", "103-115", " 90-102", " <90"}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sex " << c.sex << " age " << c.age);
        const CategoryRanges* ranges = FindCategoryRanges(kStepTestNorms, c.sex, c.age);
        // The lookup returns a pointer, so the test has to stop here on null before the next line
        // reads through it.
        ASSERT_NE(ranges, nullptr);
        EXPECT_EQ(*ranges, c.ranges);
        // The category line is built by a separate call from the same sex and age. Checking both
        // for each case shows that the heading and the ranges under it belong to the same band.
        const NormResultsLines lines =
            BuildNormResultsLines(c.sex, c.age, kStepTestNorms, kRowLabels30);
        EXPECT_EQ(lines.category, c.category);
    }
}

TEST(StepTestNorms, TwoSexesSixBandsOfSixRanges) {
    // The table must refer to the step test's own bands, which split at 25, 35, 45, 55 and 65.
    // With bands split elsewhere, the same ranges would be given to the wrong ages.
    EXPECT_EQ(&kStepTestNorms.bands, &kStepTestAgeBands);
    ASSERT_EQ(kStepTestNorms.bySex.size(), 2u);
    for (const SexNorms& sex : kStepTestNorms.bySex)
        for (const CategoryRanges& band : sex) {
            // Ranges run from the highest pulse to the lowest, because a low pulse is the good
            // result here: entry 0 belongs to Novice and entry 5 to SUPER.
            EXPECT_EQ(band[0].substr(0, 1), ">") << band[0];
            EXPECT_EQ(band[5].substr(0, 2), " <") << band[5];
            // Seven characters is the length of the longest form, such as "106-128". Shorter texts
            // carry leading spaces, as in " 90-99", which keep the hundreds column free.
            for (std::string_view text : band)
                EXPECT_LE(text.size(), 7u) << text;
        }
}

// The pulse appears in the first line alone, and no row is marked as the subject's own. A pulse of
// 85 belongs to "<90", but finding that row is left to the reader.
TEST(StepTestResults, ScoreCategoryRuleAndSixRows) {
    const DialogContent content =
        BuildNormResults(kStepTestResultsLayout, "New User", "85.00", 1, 40);
    EXPECT_EQ(content.dialog.title, "Step Test Results");
    EXPECT_EQ(content.dialog.bounds, (Bounds{10, 3, 73, 22}));
    EXPECT_EQ(content.dialog.helpCtx, 1015);
    const std::vector<PlacedLine> expected = {
        {{2, 3, 53, 4}, "New User Your pulse was 85.00"},
        {{5, 5, 50, 6}, "Category = Female, Age 36-45"},
        {{5, 6, 50, 7}, std::string(37, '-')},
        {{7, 7, 50, 8}, "1. Novice                     >140"},
        {{7, 8, 50, 9}, "2. Lacking                  119-140"},
        {{7, 9, 50, 10}, "3. Adequate                 111-118"},
        {{7, 10, 50, 11}, "4. Good                     103-110"},
        {{7, 11, 50, 12}, "5. Athlete                   90-102"},
        {{7, 12, 50, 13}, "6. SUPER                       <90"},
    };
    EXPECT_EQ(content.lines, expected);
    ASSERT_EQ(content.dialog.controls.size(), 1u);
    const ControlData& ok = content.dialog.controls[0];
    EXPECT_EQ(ok.text, "~C~ontinue");
    EXPECT_EQ(ok.bounds, (Bounds{15, 15, 27, 17}));
    EXPECT_TRUE(ok.isDefault);
}

// The two lookups treat an unknown sex differently: the category line falls back to Female, while
// the range lookup yields no rows. The score, the category and the rule remain.
TEST(StepTestResults, UnknownSexShowsNoRows) {
    const DialogContent content = BuildNormResults(kStepTestResultsLayout, "X", "85.00", 7, 40);
    ASSERT_EQ(content.lines.size(), 3u);
    EXPECT_EQ(content.lines[1].text, "Category = Female, Age 36-45");
}

TEST(StepTestDialogs, EquipmentNamesTheStepInTheSubjectsUnits) {
    EXPECT_EQ(&StepTestTexts(0), &kStepTestEnglishTexts);
    EXPECT_EQ(&StepTestTexts(1), &kStepTestMetricTexts);
    EXPECT_EQ(&StepTestTexts(9), &kStepTestEnglishTexts);

    const auto english = Texts(*kStepTestEnglishTexts.equipment, ControlKind::StaticText);
    const auto metric = Texts(*kStepTestMetricTexts.equipment, ControlKind::StaticText);
    EXPECT_EQ(english,
              (std::vector<std::string_view>{
                  "Equipment Needed:", "1) 1-watch with a second hand to take your pulse",
                  "2) 1-16 or 17 inch step (i.e. chair, stair, etc.)", "3) This Program"}));
    // The size is asserted before the third text is read by index, since a shorter list would be
    // read past its end.
    ASSERT_EQ(metric.size(), 4u);
    EXPECT_EQ(metric[2], "2) 1-42 or 43 centimeter step (i.e. chair, stair, etc.)");

    for (const AssessmentTexts* texts : {&kStepTestEnglishTexts, &kStepTestMetricTexts}) {
        const DialogData& equipment = *texts->equipment;
        EXPECT_EQ(equipment.title, "Step Test");
        EXPECT_EQ(equipment.bounds, (Bounds{18, 6, 78, 22}));
        EXPECT_EQ(equipment.helpCtx, 1015);
        EXPECT_EQ(equipment.controls[0].bounds, (Bounds{1, 3, 21, 4}));
        // Both units use the same bounds, 56 columns wide. The longer metric line has 55
        // characters, so it still fits.
        EXPECT_EQ(equipment.controls[2].bounds, (Bounds{3, 5, 59, 6}));
        // Cancel, then the default Continue, which holds the focus.
        const ControlData& cancel = equipment.controls[4];
        const ControlData& next = equipment.controls[5];
        EXPECT_EQ(cancel.text, "Cancel");
        EXPECT_EQ(cancel.action, ButtonAction::Cancel);
        EXPECT_EQ(cancel.bounds, (Bounds{30, 12, 40, 14}));
        EXPECT_EQ(next.text, "~C~ontinue");
        EXPECT_TRUE(next.isDefault);
        EXPECT_EQ(next.bounds, (Bounds{15, 12, 27, 14}));
        EXPECT_TRUE(texts->checksUserInfo);
        EXPECT_TRUE(texts->commandClearsSaved);
        // Both records refer to one and the same entry dialog, as a pulse has no unit that depends
        // on the flag. A change to that dialog shows in both.
        EXPECT_EQ(&texts->entry, &kStepTestEnglishTexts.entry);
    }
}

TEST(StepTestDialogs, EntryControlsInTheirOrder) {
    const DialogData& entry = kStepTestEnglishTexts.entry;
    EXPECT_EQ(entry.title, "Step Test");
    EXPECT_EQ(entry.bounds, (Bounds{10, 3, 70, 22}));
    EXPECT_EQ(entry.helpCtx, 1015);
    EXPECT_EQ(Texts(entry, ControlKind::StaticText),
              (std::vector<std::string_view>{
                  "How to Perform the Test", "1) WARM UP PROPERLY", "2) Begin Step Test",
                  "a) Step onto chair with either foot", "b) Bring other foot up next to lead foot",
                  "c) Place lead foot back on floor", "d) Return other foot to floor",
                  "3) Repeat step 2) 24 times per minute for three minutes"}));
    // The eight static texts come first, so the buttons, the input line and its label are found at
    // indexes 8 to 11. Adding an instruction line moves all four.
    ASSERT_EQ(entry.controls.size(), 12u);
    const ControlData& next = entry.controls[8];
    const ControlData& cancel = entry.controls[9];
    const ControlData& input = entry.controls[10];
    const ControlData& label = entry.controls[11];
    EXPECT_EQ(next.text, "~C~ontinue");
    EXPECT_EQ(next.bounds, (Bounds{15, 13, 27, 15}));
    // Neither button is the default here, unlike in the equipment dialog, where Continue is.
    EXPECT_FALSE(next.isDefault);
    EXPECT_EQ(cancel.bounds, (Bounds{30, 13, 40, 15}));
    EXPECT_FALSE(cancel.isDefault);
    EXPECT_EQ(input.kind, ControlKind::InputLine); // the last selectable: holds the focus
    EXPECT_EQ(input.bounds, (Bounds{7, 10, 16, 11}));
    // Five characters is also the length to which FormatStepTestPulse cuts its text.
    EXPECT_EQ(input.maxLength, 5);
    EXPECT_TRUE(input.numeric);
    EXPECT_EQ(label.kind, ControlKind::Label);
    EXPECT_EQ(label.bounds, (Bounds{2, 9, 50, 10}));
    EXPECT_EQ(label.text, "4) Count pulse one full minute, enter result");
}

} // namespace
} // namespace kestrova
