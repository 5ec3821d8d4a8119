// The dialog data of the tests: titles, geometry, focus, data blocks and unit variants.
#include "assessments/assessment_sequence_data.h"
#include "assessments/flexibility/shoulder_flexibility.h"
#include "assessments/flexibility/sit_and_reach.h"
#include "assessments/norms.h"
#include "assessments/strength/one_rep_max.h"
#include "assessments/strength/push_up.h"
#include "assessments/strength/sit_up.h"
#include "assessments/strength/vertical_jump.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kestrova {
namespace {

// Checks the stored dialog data of the tests without opening a dialog. AllTests pairs each set of
// texts, one per unit system where units matter, with its expected titles, bounds, help context,
// input lines and focus. The helpers walk a dialog's controls in stored order, and the checks rest
// on that order: it decides the focus, the sequence of the input lines and which control a label
// belongs to. The later tests compare wording, the choice made for a units flag and the result
// lines built from it.
bool Selectable(const ControlData& c) {
    return c.kind == ControlKind::Button || c.kind == ControlKind::InputLine ||
           c.kind == ControlKind::RadioButtons;
}

// The control that holds the focus when the dialog opens: the last selectable one.
const ControlData* Focused(const DialogData& dialog) {
    // Each match overwrites the one before, so the last one stays. In the vertical jump
    // introduction Cancel is stored before Continue, which gives Continue the focus. The result
    // points into the dialog's own controls and is null when nothing is selectable, so callers
    // assert it before use.
    const ControlData* focused = nullptr;
    for (const ControlData& c : dialog.controls)
        if (Selectable(c)) focused = &c;
    return focused;
}

// Collects the texts of one kind of control in stored order, so the tests can address a line by
// its index among its kind. The views refer to the dialog's text and are not copies.
std::vector<std::string_view> Texts(const DialogData& dialog, ControlKind kind) {
    std::vector<std::string_view> texts;
    for (const ControlData& c : dialog.controls)
        if (c.kind == kind) texts.push_back(c.text);
    return texts;
}

// Lists the input lines as pairs of maximum length and numeric flag, in stored order. The 1RM
// dialog gives {2, true}, {7, true}, {20, false} for repetitions, weight and exercise name; the
// shoulder instructions have no input line and give an empty list.
std::vector<std::pair<int, bool>> DataBlock(const DialogData& dialog) {
    std::vector<std::pair<int, bool>> block;
    for (const ControlData& c : dialog.controls)
        if (c.kind == ControlKind::InputLine) block.emplace_back(c.maxLength, c.numeric);
    return block;
}

struct TestCase {
    const char* name;
    const AssessmentTexts* texts;
    bool checksUserInfo;
    std::string_view equipmentTitle; // empty: no equipment dialog
    std::string_view entryTitle;
    Bounds entryBounds;
    std::uint16_t helpCtx;
    std::vector<std::pair<int, bool>> dataBlock;
    // Bounds of the control focused on opening: an input line where the dialog has one, otherwise,
    // as in the shoulder instructions, a button.
    Bounds entryFocus;
};

std::vector<TestCase> AllTests() {
    const std::string_view jump = "Vertical Jump/Lewis Formula";
    const std::string_view reach = "Sit-and-Reach Test";
    const std::string_view oneRm = "Estimate One Repition Max";
    // clang-format off
    return {
        {"push-up", &kPushUpTexts, true, "Push Up Test", "Push-Up Test", {10, 3, 70, 22}, 1009,
         {{5, true}}, {7, 12, 16, 13}},
        {"sit-up", &kSitUpTexts, true, "Sit-Up Test", "Sit-Up Test", {10, 3, 73, 22}, 1010,
         {{5, true}}, {7, 13, 16, 14}},
        {"sit-and-reach English", &kSitReachEnglishTexts, true, reach, reach, {10, 3, 70, 22}, 1012,
         {{5, true}}, {7, 13, 16, 14}},
        {"sit-and-reach metric", &kSitReachMetricTexts, true, reach, reach, {10, 3, 70, 22}, 1012,
         {{5, true}}, {7, 13, 16, 14}},
        {"1RM English", &kOneRmEnglishTexts, false, "", oneRm, {7, 1, 70, 22}, 1050,
         {{2, true}, {7, true}, {20, false}}, {18, 12, 40, 13}},
        {"1RM metric", &kOneRmMetricTexts, false, "", oneRm, {7, 1, 70, 22}, 1050,
         {{2, true}, {7, true}, {20, false}}, {18, 12, 40, 13}},
        {"vertical jump English", &kVerticalJumpEnglishTexts, true, jump, jump, {8, 1, 69, 21}, 1049,
         {{8, true}, {8, true}}, {15, 6, 25, 7}},
        {"vertical jump metric", &kVerticalJumpMetricTexts, true, jump, jump, {8, 1, 69, 21}, 1049,
         {{8, true}, {8, true}}, {15, 6, 25, 7}},
        {"shoulder", &kShoulderTexts, true, "Shoulder Flexibility", "Shoulder Flexibility",
         {10, 3, 70, 22}, 1046, {}, {15, 16, 27, 18}},
    };
    // clang-format on
}

TEST(AssessmentTexts, SequenceStepsTitlesAndFocus) {
    for (const TestCase& t : AllTests()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.texts->checksUserInfo, t.checksUserInfo);
        if (t.equipmentTitle.empty()) {
            EXPECT_EQ(t.texts->equipment, nullptr);
        } else {
            // Stops the whole test at a missing dialog, because the next line dereferences the
            // pointer.
            ASSERT_NE(t.texts->equipment, nullptr);
            const DialogData& equipment = *t.texts->equipment;
            EXPECT_EQ(equipment.title, t.equipmentTitle);
            EXPECT_EQ(equipment.helpCtx, t.helpCtx);
            // Continue (default, cmOK) holds the focus; Cancel ends the test.
            const ControlData* focused = Focused(equipment);
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->text, "~C~ontinue");
            EXPECT_EQ(focused->action, ButtonAction::Ok);
            EXPECT_TRUE(focused->isDefault);
        }
        const DialogData& entry = t.texts->entry;
        EXPECT_EQ(entry.title, t.entryTitle);
        EXPECT_EQ(entry.bounds, t.entryBounds);
        EXPECT_EQ(entry.helpCtx, t.helpCtx);
        EXPECT_EQ(DataBlock(entry), t.dataBlock);
        const ControlData* focused = Focused(entry);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->bounds, t.entryFocus);
        // Every entry dialog offers Continue and a way to cancel.
        int ok = 0, cancel = 0;
        // The conditional picks the counter to raise, so a button with an action other than Ok
        // counts as a way to cancel. A third button of either sort would fail the checks below.
        for (const ControlData& c : entry.controls) {
            if (c.kind != ControlKind::Button) continue;
            (c.action == ButtonAction::Ok ? ok : cancel) += 1;
        }
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(cancel, 1);
    }
}

// Gathers the dialogs of AllTests and checks by position that a label comes directly after an
// input line or a group of radio buttons. The shoulder choice is put in by hand because no row of
// AllTests has it as its equipment or entry dialog.
TEST(AssessmentTexts, EveryLabelFollowsTheControlItNames) {
    std::vector<const DialogData*> dialogs{&kShoulderChoiceDialog};
    for (const TestCase& t : AllTests()) {
        dialogs.push_back(&t.texts->entry);
        if (t.texts->equipment) dialogs.push_back(t.texts->equipment);
    }
    for (const DialogData* dialog : dialogs) {
        SCOPED_TRACE(std::string(dialog->title));
        for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
            if (dialog->controls[i].kind != ControlKind::Label) continue;
            // A label in first place has nothing before it, and i - 1 would wrap round to the
            // largest size_t.
            ASSERT_GT(i, 0u);
            const ControlKind linked = dialog->controls[i - 1].kind;
            EXPECT_TRUE(linked == ControlKind::InputLine || linked == ControlKind::RadioButtons);
        }
    }
}

TEST(AssessmentTexts, PushUpInstructionsAsWritten) {
    const std::vector<std::string_view> lines = Texts(kPushUpEntryDialog, ControlKind::StaticText);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "How to Perform the Test");
    EXPECT_EQ(lines[4], "with only the hands and toes in contact");
    EXPECT_EQ(lines[9], "4) Repeat until exhausted");
    EXPECT_EQ(Texts(kPushUpEntryDialog, ControlKind::Label),
              std::vector<std::string_view>{"4) Enter total number performed"});
    // The parentheses keep the preprocessor from splitting the braced list at its commas; the
    // one-element list above has none.
    EXPECT_EQ(Texts(kPushUpEquipmentDialog, ControlKind::StaticText),
              (std::vector<std::string_view>{"Equipment Needed:", "1) This Program"}));
    EXPECT_EQ(kPushUpEquipmentDialog.bounds, (Bounds{20, 6, 73, 22}));
}

TEST(AssessmentTexts, SitUpEquipmentAndLabel) {
    EXPECT_EQ(Texts(kSitUpEquipmentDialog, ControlKind::StaticText),
              (std::vector<std::string_view>{"Equipment Needed:", "1) Stopwatch", "2) Exercise mat",
                                             "3) This Program"}));
    EXPECT_EQ(Texts(kSitUpEntryDialog, ControlKind::Label),
              std::vector<std::string_view>{"3) Enter total number performed"});
    EXPECT_EQ(Texts(kSitUpEntryDialog, ControlKind::StaticText).size(), 11u);
}

TEST(AssessmentTexts, SitAndReachFollowsTheUnits) {
    // Compares addresses, so the function has to return the shared object itself and not an equal
    // copy.
    EXPECT_EQ(&SitReachTexts(0), &kSitReachEnglishTexts);
    EXPECT_EQ(&SitReachTexts(1), &kSitReachMetricTexts);

    const auto metricKit = Texts(*kSitReachMetricTexts.equipment, ControlKind::StaticText);
    EXPECT_EQ(metricKit,
              (std::vector<std::string_view>{"Equipment Needed:", "1) Meterstick",
                                             "2) 31 centimeter piece of tape", "3) This program"}));
    const auto englishKit = Texts(*kSitReachEnglishTexts.equipment, ControlKind::StaticText);
    EXPECT_EQ(englishKit[1], "1) Yardstick");
    EXPECT_EQ(englishKit[2], "2) 12 inch piece of tape");

    const auto metricSteps = Texts(kSitReachMetricTexts.entry, ControlKind::StaticText);
    ASSERT_EQ(metricSteps.size(), 11u);
    EXPECT_EQ(metricSteps[2], "2) Place meterstick on floor");
    EXPECT_EQ(metricSteps[4], "yardstick at 38-centimeter mark");
    EXPECT_EQ(metricSteps[10], "8) KEEP KNEES STRAIGHT, fingers in contact with stick");
    const auto englishSteps = Texts(kSitReachEnglishTexts.entry, ControlKind::StaticText);
    ASSERT_EQ(englishSteps.size(), 11u);
    EXPECT_EQ(englishSteps[6], "5) Feet should be about 12 inches apart");
    EXPECT_EQ(englishSteps[7], "heels even with tape at 15-inch mark");
}

TEST(AssessmentTexts, SitAndReachResultsInEachUnit) {
    // Sex 0 and age 35 select the group Male, 30-39. The value arrives as text and goes into the
    // sentence unchanged.
    const DialogContent english =
        BuildNormResults(*SitReachTexts(0).normResults, "New User", "14", 0, 35);
    // Nine lines are the sentence, the category, one line before the table and six norm rows, so
    // the rows start at index 3.
    ASSERT_EQ(english.lines.size(), 9u);
    EXPECT_EQ(english.lines[0], (PlacedLine{{2, 4, 60, 5}, "New User, You reached 14 inches"}));
    EXPECT_EQ(english.lines[1].text, "Category = Male, Age 30-39");
    EXPECT_EQ(english.lines[3].text, "1. Novice                      <11");
    EXPECT_EQ(english.lines[4].text, "2. Lacking                   11-13");

    const DialogContent metric =
        BuildNormResults(*SitReachTexts(1).normResults, "New User", "41", 0, 55);
    // The longer unit word gets a wider line: its right edge is 62 instead of 60.
    EXPECT_EQ(metric.lines[0], (PlacedLine{{2, 4, 62, 5}, "New User, You reached 41 centimeters"}));
    EXPECT_EQ(metric.lines[4].text, "2. Lacking                    20-25"); // shown whole
    EXPECT_EQ(metric.dialog.title, "Sit-and-Reach Test Results");
}

// A units flag of 7 yields texts that reuse the English dialogs but bring their own result data.
// The same value, sex and age gave nine lines with the English set and give three here, the six
// table rows being left out.
TEST(AssessmentTexts, SitAndReachDamagedUnitsShowEnglishTextsAndNoRows) {
    const AssessmentTexts& texts = SitReachTexts(7);
    EXPECT_EQ(texts.equipment, kSitReachEnglishTexts.equipment);
    EXPECT_EQ(&texts.entry, &kSitReachEnglishTexts.entry);
    const DialogContent results = BuildNormResults(*texts.normResults, "Ann", "14", 0, 35);
    ASSERT_EQ(results.lines.size(), 3u);
    EXPECT_EQ(results.lines[0].text, "Ann, You reached 14 inches");
    EXPECT_EQ(results.lines[1].text, "Category = Male, Age 30-39");
}

TEST(AssessmentTexts, OneRmWeightLabelFollowsTheUnits) {
    // The labels come out in the order of the input lines: repetitions, weight, name. The name is
    // last, which is why the dialog opens with the focus on it.
    EXPECT_EQ(Texts(OneRmTexts(0).entry, ControlKind::Label),
              (std::vector<std::string_view>{"Repitions Completed;",
                                             "Weight Used (pounds):", "Exercise Name:"}));
    EXPECT_EQ(Texts(OneRmTexts(1).entry, ControlKind::Label)[1], "Weight Used (kilograms):");
    // An unknown flag returns the English object itself, unlike the sit-and-reach, whose result
    // data differs for such a flag.
    EXPECT_EQ(&OneRmTexts(5), &kOneRmEnglishTexts);
    EXPECT_EQ(Texts(kOneRmEnglishEntryDialog, ControlKind::StaticText)[0],
              "This test will calculate the most weight which ");
}

TEST(AssessmentTexts, VerticalJumpLabelsFollowTheUnits) {
    // The highest point is stored first and the base height second, so the focus falls on the base
    // height and typing starts there.
    EXPECT_EQ(Texts(VerticalJumpTexts(0).entry, ControlKind::Label),
              (std::vector<std::string_view>{"Highest Point Reached (inches):",
                                             "Base Height (inches):"}));
    EXPECT_EQ(Texts(VerticalJumpTexts(1).entry, ControlKind::Label),
              (std::vector<std::string_view>{"Highest Point Reached (centimeters):",
                                             "Base Height (centimeters):"}));
    EXPECT_EQ(&VerticalJumpTexts(9), &kVerticalJumpEnglishTexts);
    const auto intro = Texts(kVerticalJumpIntroDialog, ControlKind::StaticText);
    ASSERT_EQ(intro.size(), 11u);
    EXPECT_EQ(intro[7], "arms extended overhead.  Mark highest point.");
    // Tildes mark the shortcut letter. Continue stands last and so receives the focus.
    EXPECT_EQ(Texts(kVerticalJumpIntroDialog, ControlKind::Button),
              (std::vector<std::string_view>{"C~a~ncel", "~C~ontinue"}));
}

} // namespace
} // namespace kestrova
