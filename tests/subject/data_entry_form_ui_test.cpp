// The data entry form through the headless terminal: opening it with Alt-A, its controls,
// focus and Tab order, typing, Continue, an entry that is not a number, a time of 0,
// Cancel and the other ways it closes, the test buttons, a second Alt-A, F5 and Alt-F3.
#include "support/program_fixture.h"

#include "assessments/endurance/oxygen_consumption.h"
#include "assessments/strength/vertical_jump.h"
#include "core/commands.h"
#include "forms/numeric_dialog.h"
#include "subject/data_entry_form.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/static_text.h"

#include <algorithm>

namespace kestrova::uitest {
namespace {

// The form's controls as they should be inserted.
enum class Kind { Label, Line, Static, Button };
// One expected control of the form. An entry sets only what its kind is checked for: a line its
// length, a button its title, command and default flag, a label or static text its words. What is
// left at its default is not compared.
struct Control {
    Kind kind;
    // Relative to the form, with the right and bottom edges excluded, so {1, 1, 7, 2} is one row
    // high and six columns wide.
    tv::Rect bounds;
    std::string text; // label, static text, button title
    int maxLength = 0;
    std::uint16_t command = 0;
    bool isDefault = false;
};

// The entries stand in insertion order, and that order carries meaning. A label must come directly
// before its line, because the comparison expects its link to be the next view. Tab follows the
// same order, so moving a line or button here also means changing Stop and the list in the Tab
// test. Continue comes last, which is why it holds the focus on opening.
std::vector<Control> ExpectedControls(const std::string& sex, const std::string& units) {
    using enum Kind;
    // clang-format off
    return {
        {Label, {1, 1, 7, 2}, "Name:"},          {Line, {3, 2, 25, 3}, "", 20},
        {Label, {25, 1, 30, 2}, "Age:"},         {Line, {27, 2, 32, 3}, "", 3},
        {Label, {32, 1, 40, 2}, "Height:"},      {Line, {34, 2, 39, 3}, "", 3},
        {Label, {41, 1, 47, 2}, "Date:"},        {Line, {42, 2, 54, 3}, "", 10},
        {Label, {54, 1, 61, 2}, "Pulse:"},       {Line, {56, 2, 61, 3}, "", 3},
        {Label, {62, 1, 75, 2}, "Body Weight:"}, {Line, {63, 2, 68, 3}, "", 3},
        {Static, {4, 4, 9, 5}, "Sex:"},          {Static, {4, 5, 16, 7}, sex},
        {Static, {19, 4, 37, 5}, "Measurement Type:"},
        {Static, {19, 5, 32, 7}, units},
        {Button, {42, 5, 59, 7}, "Circumference", 0, cmCircumference},
        {Label, {5, 11, 15, 12}, "Push-Ups:"},   {Line, {7, 12, 14, 13}, "", 5},
        {Label, {5, 13, 14, 14}, "Sit-Ups:"},    {Line, {7, 14, 14, 15}, "", 5},
        {Label, {5, 16, 18, 17}, "Base Height:"}, {Line, {7, 17, 17, 18}, "", 8},
        {Label, {5, 18, 19, 19}, "Highest Jump:"}, {Line, {7, 19, 17, 20}, "", 8},
        {Label, {22, 11, 31, 12}, "Walk/Run"},   {Line, {24, 12, 31, 13}, "", 5},
        {Label, {22, 13, 33, 14}, "Step Test:"}, {Line, {24, 14, 31, 15}, "", 5},
        {Label, {24, 16, 30, 17}, "Time:"},      {Line, {25, 17, 35, 18}, "", 8},
        {Label, {24, 18, 34, 19}, "Distance:"},  {Line, {25, 19, 35, 20}, "", 8},
        {Label, {40, 11, 55, 12}, "Sit and Reach:"}, {Line, {42, 12, 49, 13}, "", 5},
        {Button, {40, 14, 57, 16}, "Shoulder Flex", 0, cmShoulderChoice},
        {Button, {60, 12, 76, 14}, "Tape Measure", 0, cmTapeMeasure},
        {Button, {60, 15, 72, 17}, "Skinfold", 0, cmSkinCalipers},
        {Static, {21, 15, 39, 16}, "Oxygen Consumption"},
        {Static, {4, 10, 19, 11}, "Strength Tests:"},
        {Static, {21, 10, 37, 11}, "Endurance Tests:"},
        {Static, {39, 10, 57, 11}, "Flexibility Tests:"},
        {Static, {59, 10, 76, 11}, "Body Composition:"},
        {Static, {4, 15, 17, 16}, "Vertical Jump"},
        {Button, {59, 19, 71, 21}, "C~a~ncel", 0, cmDataEntryCancel},
        {Button, {42, 19, 56, 21}, "~C~ontinue", 0, cmDataEntryContinue, true},
    };
    // clang-format on
}

// Where a control of the form is on the screen (the form fills the desktop, row 1 on).
tv::Point OnScreen(tv::Point inForm) {
    // Only y moves, since the desktop starts at column 0: the Cancel button's form row 19 is
    // screen row 20.
    return {inForm.x, inForm.y + 1};
}

// Tab presses from Continue (which holds the focus on opening) to an input line or button.
enum Stop {
    // Counting starts at 1 because no Tab at all leaves the focus on Continue. Labels and static
    // texts take no focus and so have no number, while the buttons between the lines do:
    // Circumference is 7, and Push-Ups follows as 8.
    Name = 1,
    Age,
    Height,
    Date,
    Pulse,
    BodyWeight,
    Circumference,
    PushUps,
    SitUps,
    BaseHeight,
    Highest,
    WalkRun,
    StepTest,
    Time,
    Distance,
    SitReach,
    ShoulderFlex,
    TapeMeasure,
    Skinfold,
    Cancel,
    // This is 21, one full round: as many Tabs from Continue lead back to Continue, which lets
    // TypeInto subtract a stop from it.
    Continue
};

// Calls on term only queue input and checkpoints, and app->run() plays them in that order. A
// checkpoint's lambda therefore runs long after the line that wrote it, and the locals it captures
// by reference must still exist when run() is called.
class DataEntryFormTest : public ProgramTest {
protected:
    // The program's own pointer to the open form, null when there is none. Tests compare it with
    // FormsOnDesktop(), which looks at the real views, so that a stale pointer or a second form
    // shows up.
    tv::Window* Form() const { return state.DataEntryForm; }
    // The forms on the desktop, found by their title.
    int FormsOnDesktop() const {
        const auto& children = app->desktop->children();
        // The desktop may hold views that are not windows; the cast gives null for those and they
        // are not counted.
        return static_cast<int>(std::count_if(children.begin(), children.end(), [](tv::View* v) {
            auto* w = dynamic_cast<tv::Window*>(v);
            return w != nullptr && w->title == kDataEntryFormTitle;
        }));
    }
    // Gives an empty rectangle when no form is open or nothing in it is current, so a checkpoint
    // that comes at the wrong moment fails a comparison instead of dereferencing null.
    tv::Rect FocusedBounds() const {
        return Form() != nullptr && Form()->current != nullptr ? Form()->current->getBounds()
                                                               : tv::Rect{};
    }
    // Alt-A, then Esc on the user information dialog: the form is open.
    void OpenForm() { term.key(tv::kbAltA).key(tv::kbEsc); }
    // The count is relative to whatever has the focus when the keys are played. The values of Stop
    // are right only if that is Continue.
    void TabTo(int stop) {
        for (int i = 0; i < stop; ++i)
            term.key(tv::kbTab);
    }
    // Types into the line of `stop` (counted from Continue) and comes back to Continue.
    void TypeInto(int stop, std::string_view text) {
        // For Age this is 2 Tabs, the text, then 21 - 2 = 19 Tabs. Because the focus ends where it
        // began, calls can follow each other in any order. The typed text takes the place of what
        // the line held: "Dana" replaces "New User" rather than being added to it.
        TabTo(stop);
        term.text(text);
        TabTo(Continue - stop);
    }
};

// Alt-A is a two-step path: the user information dialog runs first, and the form is built only
// after that dialog has closed, whichever way it was closed. The two recorded screens show one
// step each.
TEST_F(DataEntryFormTest, AltAShowsTheUserInformationThenTheFormWithContinueFocused) {
    StartApp();
    Seen seen;
    tv::Rect focus, bounds;
    std::uint16_t helpCtx = 0;
    term.key(tv::kbAltA)
        .checkpoint(seen.Record())
        .key(tv::kbEsc) // Cancel still completes the user information
        .checkpoint(seen.Record())
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            // Copied while the form is on top, before Alt-X ends the program.
            focus = FocusedBounds();
            bounds = Form() != nullptr ? Form()->getBounds() : tv::Rect{};
            helpCtx = app->currentHelpCtx();
        })
        .key(tv::kbAltX);
    app->run();
    // An assertion and not an expectation, because screens[1] is read below and would be out of
    // range if a checkpoint had not run.
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "Your Name"));
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(FormsOnDesktop(), 1);
    // The screen has 25 rows; the form leaves the top and the bottom one free and takes the 23
    // between.
    EXPECT_EQ(bounds, tv::Rect(0, 0, 80, 23));
    EXPECT_EQ(focus, tv::Rect(42, 19, 56, 21)) << "Continue, the last selectable one inserted";
    EXPECT_EQ(helpCtx, hcDataEntryForm);
    const std::string& screen = seen.screens[1];
    for (const char* text : {"Kestrova v4.0.1 - Data Entry",
                             "Name:",
                             "New User",
                             "Age:",
                             "Height:",
                             "Date:",
                             "03-07-2026",
                             "Pulse:",
                             "70",
                             "Body Weight:",
                             "Sex:",
                             "Male",
                             "Measurement Type:",
                             "English",
                             "Circumference",
                             "Strength Tests:",
                             "Push-Ups:",
                             "Sit-Ups:",
                             "Vertical Jump",
                             "Base Height:",
                             "Highest Jump:",
                             "Endurance Tests:",
                             "Walk/Run",
                             "Step Test:",
                             "Oxygen Consumption",
                             "Time:",
                             "Distance:",
                             "Flexibility Tests:",
                             "Sit and Reach:",
                             "Shoulder Flex",
                             "Body Composition:",
                             "Tape Measure",
                             "Skinfold",
                             "Cancel",
                             "Continue",
                             "Hi! :)"})
        EXPECT_NE(screen.find(text), std::string::npos) << text;
    EXPECT_EQ(screen.find("Your Name"), std::string::npos) << "the user information is closed";
    // Set although the dialog was left with Esc, so the tests that need user information can run
    // from the form.
    EXPECT_EQ(subject().UserInfoComplete, 1);
    EXPECT_EQ(subject().HaveResults, 1);
    EXPECT_EQ(subject().Metric, 0) << "units choice 1 is English";
}

// Builds the form without its command and without inserting it in the desktop, so the record can
// be set by hand and the views compared one by one. The two rounds cover both sexes and both
// units.
TEST_F(DataEntryFormTest, ControlsInInsertionOrderWithLabelsLinkedToTheLineAfterThem) {
    for (const auto& [sexChoice, unitsChoice, sex, units] :
         {std::tuple{0, 0, "Male", "Metric"}, std::tuple{1, 1, "Female", "English"}}) {
        StartApp();
        subject().SexChoice = static_cast<std::uint16_t>(sexChoice);
        subject().UnitsChoice = static_cast<std::uint16_t>(unitsChoice);
        // The dialog that derives Metric from the units choice is not run here, so the test keeps
        // the two in step: choice 0 is metric and gives 1, choice 1 is English and gives 0.
        subject().Metric = unitsChoice == 0 ? 1 : 0;
        const auto form = BuildDataEntryForm(context());
        EXPECT_EQ(form->getBounds(), tv::Rect(0, 0, 80, 23));
        EXPECT_EQ(form->title, "Kestrova v4.0.1 - Data Entry");
        EXPECT_EQ(form->helpCtx, hcDataEntryForm);

        std::vector<tv::View*> views = form->insertionOrder();
        // The frame is inserted before the controls. Were it left in, each view would be compared
        // with the entry one place off.
        views.erase(views.begin()); // the frame
        const std::vector<Control> expected = ExpectedControls(sex, units);
        // The loop indexes both vectors with the same i, so it must not start when the sizes
        // differ.
        ASSERT_EQ(views.size(), expected.size());
        for (std::size_t i = 0; i < views.size(); ++i) {
            const Control& want = expected[i];
            tv::View* view = views[i];
            SCOPED_TRACE(testing::Message() << "control " << i + 1 << " " << want.text);
            EXPECT_EQ(view->getBounds(), want.bounds);
            EXPECT_EQ(view->helpCtx, 0) << "the form's context covers every control";
            switch (want.kind) {
            case Kind::Label: {
                auto* label = dynamic_cast<tv::Label*>(view);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), want.text);
                // Reading i + 1 stays in range because no label is the last entry; the table ends
                // with the Continue button.
                EXPECT_EQ(label->link(), views[i + 1]);
                break;
            }
            case Kind::Line: {
                auto* line = dynamic_cast<tv::InputLine*>(view);
                ASSERT_NE(line, nullptr);
                // The number of characters the line accepts, which is independent of its width on
                // screen: the Name line is 22 columns wide and takes 20.
                EXPECT_EQ(line->dataTextLimit(), static_cast<std::size_t>(want.maxLength));
                break;
            }
            case Kind::Static: {
                auto* text = dynamic_cast<tv::StaticText*>(view);
                ASSERT_NE(text, nullptr);
                EXPECT_EQ(text->text(), want.text);
                break;
            }
            case Kind::Button: {
                auto* button = dynamic_cast<tv::Button*>(view);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->title(), want.text);
                EXPECT_EQ(button->command(), want.command);
                // Masked, as other flags may be set as well. Continue is the one entry with
                // isDefault, so this also makes sure that no second button answers Enter.
                EXPECT_EQ((button->flags() & tv::bfDefault) != 0, want.isDefault);
                break;
            }
            }
        }
    }
}

TEST_F(DataEntryFormTest, TabVisitsTheLinesAndButtonsInInsertionOrder) {
    StartApp();
    std::vector<tv::Rect> visited;
    OpenForm();
    // Each of the 21 Tabs gets its own checkpoint, so a stop that is skipped or visited twice
    // shows at its place in the list. The last Tab comes round to Continue.
    for (int i = 0; i < Continue; ++i)
        term.key(tv::kbTab).checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            visited.push_back(FocusedBounds());
        });
    // Pressed on Continue, so it must step back by one, to Cancel, which makes the 22nd entry.
    term.key(tv::kbShiftTab)
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            visited.push_back(FocusedBounds());
        })
        .key(tv::kbAltX);
    app->run();
    const std::vector<tv::Rect> expected = {
        {3, 2, 25, 3},    {27, 2, 32, 3},   {34, 2, 39, 3},   {42, 2, 54, 3},   {56, 2, 61, 3},
        {63, 2, 68, 3},   {42, 5, 59, 7},   {7, 12, 14, 13},  {7, 14, 14, 15},  {7, 17, 17, 18},
        {7, 19, 17, 20},  {24, 12, 31, 13}, {24, 14, 31, 15}, {25, 17, 35, 18}, {25, 19, 35, 20},
        {42, 12, 49, 13}, {40, 14, 57, 16}, {60, 12, 76, 14}, {60, 15, 72, 17}, {59, 19, 71, 21},
        {42, 19, 56, 21}, {59, 19, 71, 21}, // Shift-Tab goes back to Cancel
    };
    EXPECT_EQ(visited, expected);
}

TEST_F(DataEntryFormTest, ClickingALabelFocusesItsLine) {
    StartApp();
    tv::Rect focus;
    OpenForm();
    // The point lies in the label {5, 16, 18, 17}, outside the line one row below it, so the focus
    // can reach the line only through the label's link.
    term.click(OnScreen({7, 16})) // "Base Height:"
        .checkpoint(
            [&](const tv::ScreenBuffer&, const tv::CursorState&) { focus = FocusedBounds(); })
        .key(tv::kbAltX);
    app->run();
    EXPECT_EQ(focus, tv::Rect(7, 17, 17, 18));
}

// The full path of a good form: each line is filled, Continue converts the texts to numbers,
// stores both, computes the results that depend on them and closes the form.
TEST_F(DataEntryFormTest, ContinueStoresEveryEntryComputesAndCloses) {
    StartApp();
    Seen seen;
    OpenForm();
    // No two entries are alike, so a text that lands in the wrong field cannot pass unnoticed.
    // 104.5 and 5.75 show that fractions survive the conversion.
    const std::pair<int, const char*> typed[] = {
        {Name, "Dana"},     {Age, "41"},         {Height, "66"},    {Date, "12-22-2026"},
        {Pulse, "62"},      {BodyWeight, "180"}, {PushUps, "25"},   {SitUps, "33"},
        {BaseHeight, "84"}, {Highest, "104.5"},  {WalkRun, "2640"}, {StepTest, "112"},
        {Time, "5.75"},     {Distance, "1760"},  {SitReach, "14"},
    };
    for (const auto& [stop, text] : typed)
        TypeInto(stop, text);
    // Recorded before Continue is pressed, to show that the lines hold the typed texts at that
    // moment.
    term.checkpoint(seen.Record());
    // Leaves Continue on purpose: Enter has to reach the default button from an input line.
    TabTo(SitReach);
    term.key(tv::kbEnter) // an input line has the focus: Enter presses Continue, the default
        .checkpoint(seen.Record())
        .key(tv::kbAltX);
    app->run();
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 2u);
    for (const auto& [stop, text] : typed)
        EXPECT_TRUE(seen.Shows(0, text)) << text;
    EXPECT_EQ(seen.screens[1].find("Data Entry"), std::string::npos) << "the form is gone";
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(FormsOnDesktop(), 0);

    const TSubjectData& s = subject();
    EXPECT_EQ(s.UserName, "Dana");
    EXPECT_EQ(s.DateText, "12-22-2026");
    EXPECT_EQ(s.AgeText, "41");
    EXPECT_EQ(s.Age, 41);
    EXPECT_EQ(s.Height, 66);
    EXPECT_EQ(s.HeartRate, 62);
    EXPECT_EQ(s.BodyWeight, 180);
    EXPECT_EQ(s.PushUpText, "25");
    EXPECT_EQ(s.PushUpCount, 25);
    EXPECT_EQ(s.SitUpCount, 33);
    EXPECT_EQ(s.JumpBaseHeight, 84);
    EXPECT_EQ(s.JumpHighestText, "104.5");
    EXPECT_EQ(s.JumpHighest, 104.5);
    EXPECT_EQ(s.WalkRunDistance, 2640);
    EXPECT_EQ(s.StepTestPulseText, "112");
    EXPECT_EQ(s.StepTestPulse, 112);
    // Typing a pulse into the form stores the number but does not mark the step test as done.
    EXPECT_EQ(s.StepTestDone, 0);
    EXPECT_EQ(s.Vo2Time, 5.75);
    EXPECT_EQ(s.Vo2Distance, 1760);
    EXPECT_EQ(s.SitReachText, "14");
    EXPECT_EQ(s.SitReachValue, 14);
    // The outcome of the conversion: 0 when each text was a number. The test that types "2x" finds
    // 2 here, the place of the wrong character.
    EXPECT_EQ(s.CircConvertCode, 0);
    // The oxygen consumption and the vertical jump, in English units.
    const Vo2Estimate vo2 = EstimateVo2(1760, 5.75, 180, 0);
    // The expected texts come from the same function the assessment offers, so this checks which
    // values reach it and in which order (distance, time, weight, metric flag), not the formula.
    EXPECT_EQ(s.Vo2AbsoluteText, vo2.absoluteText);
    EXPECT_EQ(s.Vo2RelativeText, vo2.relativeText);
    // The highest point comes before the base, a jump of 104.5 - 84 = 20.5. Swapped, the result
    // would not be valid and the assertion below would stop the test.
    const VerticalJumpResult jump = ComputeVerticalJump(104.5, 84, 180, 0);
    ASSERT_TRUE(jump.valid);
    EXPECT_EQ(s.PowerIndexText, jump.powerIndexText);
    EXPECT_EQ(s.VerticalJumpText, jump.verticalJumpText);
    // New results count as unsaved, which makes New User ask before it discards them.
    EXPECT_EQ(s.ResultsSaved, 0);
}

// A jump of 80 - 90 is negative, yet both entries are proper numbers. That is a warning and not a
// refusal: the message appears, the values are stored, the power index stays 0 and the form
// closes.
TEST_F(DataEntryFormTest, AHighestPointBelowTheBaseIsStoredButGivesNoPowerIndex) {
    StartApp();
    Seen seen;
    OpenForm();
    TypeInto(BaseHeight, "90");
    TypeInto(Highest, "80");
    // The "c" presses Continue, the Enter dismisses the message. No Esc is queued for a user
    // information dialog, since the form does not come back in this case.
    term.text("c").checkpoint(seen.Record()).key(tv::kbEnter).key(tv::kbAltX);
    app->run();
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_TRUE(seen.Shows(0, "Highest point reached is below the")) << seen.screens[0];
    EXPECT_EQ(term.bellCount(), 1);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(subject().JumpBaseHeight, 90);
    EXPECT_EQ(subject().JumpHighest, 80);
    EXPECT_EQ(subject().PowerIndex, 0);
    EXPECT_EQ(subject().PowerIndexText, "0");
    EXPECT_EQ(subject().Vo2Time, 1) << "the rest is stored as usual";
}

// Storing is all or nothing: one bad text keeps even the good ones out of the record. The way back
// leads through the message and the user information dialog to a new form, hence the three
// screens.
TEST_F(DataEntryFormTest, AnEntryThatIsNotANumberChangesNothingAndTheFormComesBack) {
    StartApp();
    Seen seen;
    int bellsAtMessage = -1;
    OpenForm();
    TypeInto(Name, "Dana");
    TypeInto(BodyWeight, "180");
    // The wrong character is the second one, which is the 2 expected in CircConvertCode at the
    // end. Body Weight is filled before it and Sit-Ups after it, to show that neither is stored.
    TypeInto(PushUps, "2x");
    TypeInto(SitUps, "33");
    term.text("c") // Continue has the focus: its plain hot letter presses it
        .checkpoint(seen.Record())
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            // Read while the message is up, to tie the one ring to the message and not to anything
            // shown later.
            bellsAtMessage = term.bellCount();
        })
        .key(tv::kbEnter)
        .checkpoint(seen.Record()) // the user information again
        .key(tv::kbEsc)
        .checkpoint(seen.Record())
        .key(tv::kbAltX);
    app->run();
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 3u);
    EXPECT_TRUE(seen.Shows(0, "Enter all numbers using real")) << seen.screens[0];
    EXPECT_TRUE(seen.Shows(0, "Error"));
    EXPECT_EQ(bellsAtMessage, 1);
    EXPECT_TRUE(seen.Shows(1, "Your Name"));
    // Back: the user information texts in the first lines, the tests as typed.
    EXPECT_TRUE(seen.Shows(2, "Data Entry"));
    EXPECT_TRUE(seen.Shows(2, "2x"));
    EXPECT_TRUE(seen.Shows(2, "33"));
    EXPECT_TRUE(seen.Shows(2, "New User"));
    // The new form takes the name from the record, where "Dana" never arrived, while the test
    // lines come back as they were typed.
    EXPECT_FALSE(seen.Shows(2, "Dana"));
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(FormsOnDesktop(), 1);

    const TSubjectData& s = subject();
    EXPECT_EQ(s.UserName, "New User");
    EXPECT_EQ(s.BodyWeightText, "000");
    EXPECT_EQ(s.BodyWeight, 0) << "converted before the failure, yet not stored";
    EXPECT_EQ(s.PushUpText, "0");
    EXPECT_EQ(s.SitUpText, "0");
    EXPECT_EQ(s.SitUpCount, 0);
    // The Entry fields hold what the form's lines show and are kept even after a failure.
    // PushUpText, the accepted value, is still "0", and this difference is what brings "2x" back.
    EXPECT_EQ(s.EntryPushUpText, "2x");
    EXPECT_EQ(s.CircConvertCode, 2);
}

TEST_F(DataEntryFormTest, ATimeOfZeroGivesItsMessageAndChangesNothing) {
    StartApp();
    Seen seen;
    OpenForm();
    TypeInto(PushUps, "25");
    // "0" converts without trouble, so it is a check of its own that stops Continue. The effect is
    // the same as for a bad number: the 25 push-ups are not stored either.
    TypeInto(Time, "0");
    term.text("c")
        .checkpoint(seen.Record())
        .key(tv::kbEnter)
        .key(tv::kbEsc) // the user information
        .checkpoint(seen.Record())
        .key(tv::kbAltX);
    app->run();
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "Enter time in minutes")) << seen.screens[0];
    EXPECT_EQ(term.bellCount(), 1);
    EXPECT_TRUE(seen.Shows(1, "Data Entry"));
    EXPECT_NE(Form(), nullptr);
    EXPECT_EQ(subject().PushUpText, "0");
    EXPECT_EQ(subject().PushUpCount, 0);
    EXPECT_EQ(subject().Vo2TimeText, "0") << "the New User value";
    EXPECT_EQ(subject().EntryVo2TimeText, "0");
}

// Four ways to close the form, each played in a fresh program. Each round types an entry, tries
// Esc, closes the form, and opens a second one to see that the entry left no trace.
TEST_F(DataEntryFormTest, CancelCloseBoxAndAltF3CloseWithoutReadingEscDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(tv::HeadlessTerminal&)> close;
    };
    const Case cases[] = {
        {"Cancel button",
         [](tv::HeadlessTerminal& t) {
             // Inside the Cancel button {59, 19, 71, 21}.
             t.click(OnScreen({64, 19}));
         }},
        {"plain letter a", [](tv::HeadlessTerminal& t) { t.text("a"); }},
        {"close box",
         [](tv::HeadlessTerminal& t) {
             // The close box sits in the top line of the window's frame, near its left corner.
             t.click(OnScreen({3, 0}));
         }},
        {"Alt-F3", [](tv::HeadlessTerminal& t) { t.key(tv::kbAltF3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.reset(); // one application at a time on the terminal
        StartApp();
        Seen seen;
        bool openAfterEsc = false;
        OpenForm();
        TypeInto(PushUps, "12");
        // The form is not modal, so Esc has no dialog to end and must leave it open. Without this
        // check, a form closed by Esc would make the closing step after it look successful.
        term.key(tv::kbEsc).checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            openAfterEsc = Form() != nullptr;
        });
        // This too only queues input; nothing closes until run().
        c.close(term);
        term.checkpoint(seen.Record());
        // Passes through the user information dialog again, since the first form is gone.
        OpenForm();
        term.checkpoint(seen.Record()).key(tv::kbAltX);
        app->run();
        EXPECT_TRUE(term.scriptDone());
        EXPECT_TRUE(openAfterEsc);
        ASSERT_EQ(seen.screens.size(), 2u);
        EXPECT_FALSE(seen.Shows(0, "Data Entry")) << seen.screens[0];
        EXPECT_EQ(subject().EntryPushUpText, "0") << "nothing was read";
        EXPECT_EQ(subject().PushUpText, "0");
        // A meaningful search because the fixed date on the form, 03-07-2026, contains no "12" of
        // its own.
        EXPECT_FALSE(seen.Shows(1, "12")) << "the next form shows what was there before";
        EXPECT_EQ(FormsOnDesktop(), 1);
    }
}

// Each button is reached by Tab and pressed with Space, which works on the focused button. The
// help context tells which view is on top: the test's dialog first, and the form again after Esc.
TEST_F(DataEntryFormTest, TheTestButtonsOpenTheirDialogsOnTopOfTheForm) {
    struct Case {
        int stop;
        std::uint16_t helpCtx;
        const char* shows;
    };
    // Tape Measure expects the male dialog because the program starts with the New User record,
    // whose sex is Male.
    const Case cases[] = {
        {Circumference, hcCircumference, "Circumference Measurements"},
        {ShoulderFlex, hcShoulderFlexibility, "Shoulder Flexibility Test Results"},
        {TapeMeasure, hcMaleMeasurements, "Male Measurements"},
        {Skinfold, hcSkinCalipers, "Skinfold Measurements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        app.reset(); // one application at a time on the terminal
        StartApp();
        Seen seen;
        std::uint16_t helpCtx = 0, helpCtxAfter = 0;
        OpenForm();
        TabTo(c.stop);
        term.key(tv::kbSpace)
            .checkpoint(seen.Record())
            .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
                // Has to be read while the dialog is open; after the Esc it is the form's context
                // again.
                helpCtx = app->currentHelpCtx();
            })
            .key(tv::kbEsc)
            .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
                helpCtxAfter = app->currentHelpCtx();
            })
            .key(tv::kbAltX);
        app->run();
        EXPECT_TRUE(term.scriptDone());
        ASSERT_EQ(seen.screens.size(), 1u);
        EXPECT_TRUE(seen.Shows(0, c.shows)) << seen.screens[0];
        EXPECT_EQ(helpCtx, c.helpCtx);
        EXPECT_EQ(helpCtxAfter, hcDataEntryForm) << "the form is still there";
        EXPECT_NE(Form(), nullptr);
    }
}

TEST_F(DataEntryFormTest, ShoulderFlexNeedsNoUserInformationBuildingTheFormGaveIt) {
    // The form is built directly, without its command: the record's flag stays clear.
    StartApp();
    // Cleared by hand, so that a check of the flag would put a message in front of the choices and
    // the help context would differ.
    subject().UserInfoComplete = 0;
    app->desktop->insert(BuildDataEntryForm(context()));
    std::uint16_t helpCtx = 0;
    // Inside the Shoulder Flex button {40, 14, 57, 16}; a click needs no particular focus
    // beforehand.
    term.click(OnScreen({45, 14}))
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            helpCtx = app->currentHelpCtx();
        })
        .key(tv::kbEsc)
        .key(tv::kbAltX);
    app->run();
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(helpCtx, hcShoulderFlexibility) << "the choices at once, no precondition";
}

TEST_F(DataEntryFormTest, ASecondAltABringsTheOpenFormToTheFront) {
    StartApp();
    // Queued ahead of the direct call below, which runs the user information dialog itself and
    // needs this key to get out of it.
    term.key(tv::kbEsc);
    DataEntryFormCommand(context());
    tv::Window* form = Form();
    ASSERT_NE(form, nullptr);
    // Inserted after the form, so it lies in front and is current, which gives the second Alt-A
    // something to change.
    auto* other = app->desktop->make<tv::Window>(tv::Rect(10, 5, 50, 15), "Notes", 1);
    ASSERT_EQ(app->desktop->current, other);

    Seen seen;
    tv::View* front = nullptr;
    tv::View* current = nullptr;
    term.key(tv::kbAltA) // no user information dialog: the script would run out
        .checkpoint(seen.Record())
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            // children() runs from back to front, so the last one is the frontmost.
            front = app->desktop->children().back();
            current = app->desktop->current;
        })
        .key(tv::kbAltX);
    app->run();
    EXPECT_TRUE(term.scriptDone());
    // The same pointer as before: the open form is reused and not replaced by a new one.
    EXPECT_EQ(Form(), form);
    EXPECT_EQ(FormsOnDesktop(), 1);
    EXPECT_EQ(front, form);
    EXPECT_EQ(current, form);
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_FALSE(seen.Shows(0, "Notes")) << "the full-screen form covers the other window";
}

TEST_F(DataEntryFormTest, F5LeavesTheFullScreenFormAsItIs) {
    StartApp();
    tv::Rect bounds;
    OpenForm();
    // F5 is the zoom key. The form already has its full size, and zooming must not shrink it.
    term.key(tv::kbF5)
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            bounds = Form() != nullptr ? Form()->getBounds() : tv::Rect{};
        })
        .key(tv::kbAltX);
    app->run();
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(bounds, tv::Rect(0, 0, 80, 23));
}

TEST_F(DataEntryFormTest, AWomanWithEnglishUnitsSeesFemaleAndEnglish) {
    StartApp();
    // Set before Alt-A: the dialog starts from these choices, Esc leaves them alone, and the form
    // is built from them.
    subject().SexChoice = 1;
    subject().UnitsChoice = 1;
    std::string row;
    OpenForm();
    // Row 6 of the screen is the form's row 5: the sex and the units.
    term.checkpoint([&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            row = screen.rowUtf8(6);
        })
        .key(tv::kbAltX);
    app->run();
    EXPECT_NE(row.find("Female"), std::string::npos) << row;
    EXPECT_NE(row.find("English"), std::string::npos) << row;
}

TEST_F(DataEntryFormTest, TheFormGoingAwayWithTheProgramLeavesNoReference) {
    StartApp();
    OpenForm();
    term.key(tv::kbAltX);
    app->run();
    // Leaving run() does not destroy the form; it belongs to the desktop and lives as long as the
    // application.
    ASSERT_NE(Form(), nullptr);
    // Destroys the form together with the application, while state lives on in the fixture. The
    // pointer must be cleared on this path too, where no close command is ever handled.
    app.reset();
    EXPECT_EQ(state.DataEntryForm, nullptr);
}

} // namespace
} // namespace kestrova::uitest
