// The user information dialog, its precondition, and New User.
#include "support/program_fixture.h"

#include "files/save_retrieve.h"
#include "forms/user_info_required.h"
#include "subject/new_user.h"
#include "subject/user_info_dialog.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/radio_buttons.h"

namespace kestrova::uitest {
namespace {

// Tab presses from the sex buttons (which hold the focus) to a control.
enum Field { Name = 1, Age, Height, Date, HeartRate, BodyWeight, Units, IdealBodyFat };

// Relative to the focus at the time the keys are played, so it fits only a dialog that has just
// opened. A test that reopens the dialog has to count from the sex buttons again.
void TabTo(tv::HeadlessTerminal& term, int field) {
    for (int i = 0; i < field; ++i)
        term.key(tv::kbTab);
}

TEST_F(ProgramTest, DialogShowsTheNewUserValuesAndTheSexButtonsHoldTheFocus) {
    StartApp();
    std::string focusedFirstItem;
    Seen seen;
    // The whole script is queued first, because UserInfoDialog() is modal and returns only when a
    // key in the script has closed it.
    term.checkpoint(seen.Record())
        .checkpoint([&](const tv::ScreenBuffer&, const tv::CursorState&) {
            const tv::View* focused = app->desktop->current;
            // The desktop's current view is the dialog, not the control. One step further down,
            // its own current view is the control that has the focus.
            if (auto* group = dynamic_cast<const tv::Group*>(focused)) focused = group->current;
            if (auto* radio = dynamic_cast<const tv::RadioButtons*>(focused))
                focusedFirstItem = radio->items().front();
        })
        .key(tv::kbEsc);
    UserInfoDialog(context());
    ASSERT_EQ(seen.screens.size(), 1u);
    const std::string& screen = seen.screens[0];
    for (const char* text :
         {"Kestrova", "Your Name", "New User", "Today's Date (MM-DD-YY)", "03-07-2026",
          "Heart Rate", "70", "Bodyweight", "Measurements in", "Metric", "English",
          "Ideal Body Fat %:", "14", "Male", "Female", "Sex", "OK", "Cancel"})
        EXPECT_NE(screen.find(text), std::string::npos) << text;
    // The tildes mark the hot letter. Finding this item also tells the sex buttons from the units
    // buttons, which start with Metric.
    EXPECT_EQ(focusedFirstItem, "~M~ale");
}

TEST_F(ProgramTest, DialogGeometryAndHelpContexts) {
    StartApp();
    // Built but not run, so no script is needed.
    const auto dialog = BuildUserInfoDialog(context());
    EXPECT_EQ(dialog->getBounds(), tv::Rect(15, 1, 65, 22));
    EXPECT_EQ(dialog->title, "Kestrova");
    EXPECT_EQ(dialog->helpCtx, 1007);
    struct Expect {
        tv::Rect bounds;
        int maxLength;
        std::uint16_t helpCtx;
    };
    // In insertion order: name, age, height, date, heart rate, bodyweight, ideal body fat. Height
    // and ideal body fat have a help context of their own; the others share the dialog's 1007.
    const Expect inputs[] = {
        {{20, 3, 42, 4}, 20, 1007},  {{3, 7, 8, 8}, 3, 1007},   {{10, 7, 15, 8}, 3, 1042},
        {{20, 7, 32, 8}, 10, 1007},  {{3, 10, 8, 11}, 3, 1007}, {{15, 10, 21, 11}, 3, 1007},
        {{10, 15, 17, 16}, 5, 1053},
    };
    // Sorting by type keeps the insertion order within each type, which the indexes below depend
    // on.
    std::vector<const tv::InputLine*> lines;
    std::vector<const tv::RadioButtons*> clusters;
    std::vector<const tv::Button*> buttons;
    // children() runs back to front, which is insertion order.
    for (const tv::View* child : dialog->children()) {
        if (auto* line = dynamic_cast<const tv::InputLine*>(child)) lines.push_back(line);
        if (auto* radio = dynamic_cast<const tv::RadioButtons*>(child)) clusters.push_back(radio);
        if (auto* button = dynamic_cast<const tv::Button*>(child)) buttons.push_back(button);
    }
    ASSERT_EQ(lines.size(), std::size(inputs));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->getBounds(), inputs[i].bounds) << i;
        EXPECT_EQ(lines[i]->dataTextLimit(), static_cast<std::size_t>(inputs[i].maxLength)) << i;
        EXPECT_EQ(lines[i]->helpCtx, inputs[i].helpCtx) << i;
    }
    ASSERT_EQ(clusters.size(), 2u);
    // The units buttons are inserted before the sex buttons, so index 0 is the group lower down in
    // the dialog.
    EXPECT_EQ(clusters[0]->getBounds(), tv::Rect(28, 10, 43, 13));
    EXPECT_EQ(clusters[0]->helpCtx, 1043);
    EXPECT_EQ(clusters[1]->getBounds(), tv::Rect(3, 3, 18, 6));
    EXPECT_EQ(clusters[1]->helpCtx, 1007);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getBounds(), tv::Rect(15, 18, 25, 20));
    EXPECT_EQ(buttons[0]->command(), tv::cmOK);
    EXPECT_EQ(buttons[1]->getBounds(), tv::Rect(28, 18, 38, 20));
    EXPECT_EQ(buttons[1]->command(), tv::cmCancel);
    // Neither button is the default, so the tests press OK with Alt-O and not with Enter.
    EXPECT_FALSE(buttons[0]->flags() & tv::bfDefault);
    EXPECT_FALSE(buttons[1]->flags() & tv::bfDefault);
}

TEST_F(ProgramTest, TwelveAAsAgeRingsComplainsAndComesBack) {
    StartApp();
    Seen seen;
    // Starts at -1 so that the 0 expected later proves the checkpoint ran.
    double ageMeanwhile = -1;
    TabTo(term, Age);
    term.text("12a")
        .key(Alt('o'))
        .checkpoint(seen.Record()) // the message
        .key(tv::kbEnter)
        .checkpoint(seen.Record()) // the dialog again
        .checkpoint(
            [&](const tv::ScreenBuffer&, const tv::CursorState&) { ageMeanwhile = subject().Age; });
    // The dialog has opened anew with the focus on the sex buttons, so the same two Tabs lead to
    // Age again.
    TabTo(term, Age);
    term.text("35").key(Alt('o'));
    UserInfoDialog(context());
    EXPECT_TRUE(term.scriptDone());
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "Enter all numbers using real"));
    EXPECT_TRUE(seen.Shows(0, "Error"));
    EXPECT_TRUE(seen.Shows(1, "12a"));
    EXPECT_TRUE(seen.Shows(1, "Your Name"));
    // Between the two attempts the bad text is kept for correction, but no number is taken from
    // it: not even the 12 in front of the "a".
    EXPECT_EQ(ageMeanwhile, 0);
    EXPECT_EQ(term.bellCount(), 1);
    EXPECT_EQ(subject().AgeText, "35");
    EXPECT_EQ(subject().Age, 35);
    EXPECT_EQ(subject().UserInfoConvertCode, 0);
    EXPECT_EQ(subject().UserInfoComplete, 1);
}

TEST_F(ProgramTest, BodyweightWithATrailingBlankIsRefusedWithALeadingBlankTaken) {
    StartApp();
    TabTo(term, BodyWeight);
    // The Enter closes the message; the dialog that follows is served by the keys queued next.
    term.text("15 ").key(Alt('o')).key(tv::kbEnter); // the message
    TabTo(term, BodyWeight);
    term.text(" 15").key(Alt('o'));
    UserInfoDialog(context());
    EXPECT_TRUE(term.scriptDone());
    EXPECT_EQ(term.bellCount(), 1);
    // The text is stored as typed, blank included; only the number is free of it.
    EXPECT_EQ(subject().BodyWeightText, " 15");
    EXPECT_EQ(subject().BodyWeight, 15);
}

TEST_F(ProgramTest, InputLinesLimitTheirLengths) {
    StartApp();
    TabTo(term, Name);
    // The 20 characters allowed end after "Montgomery"; the rest is dropped as it is typed.
    term.text("Alexandra Montgomery-Smythe");
    term.key(tv::kbTab).text("1234");
    // Two Tabs, to pass over Height. The 12 characters are cut to 10, and the result is taken
    // although the year comes first: the date is stored as plain text.
    term.key(tv::kbTab).key(tv::kbTab).text("2026-03-07-X");
    term.key(Alt('o'));
    UserInfoDialog(context());
    EXPECT_EQ(subject().UserName, "Alexandra Montgomery");
    EXPECT_EQ(subject().AgeText, "123");
    EXPECT_EQ(subject().DateText, "2026-03-07");
}

TEST_F(ProgramTest, UnitsSetMetric) {
    StartApp();
    // The units buttons: Up chooses Metric, Down English.
    TabTo(term, Units);
    term.key(tv::kbUp).key(Alt('o'));
    UserInfoDialog(context());
    EXPECT_EQ(subject().UnitsChoice, 0);
    // Metric is the reverse of the choice: item 0, Metric, sets it to 1.
    EXPECT_EQ(subject().Metric, 1);

    // The second dialog opens with Metric chosen, as the first one stored it, so Down really has
    // to move to English.
    TabTo(term, Units);
    term.key(tv::kbDown).key(Alt('o'));
    UserInfoDialog(context());
    EXPECT_EQ(subject().UnitsChoice, 1);
    EXPECT_EQ(subject().Metric, 0);
}

TEST_F(ProgramTest, HintFollowsTheCurrentItemOfTheSexAndUnitsButtons) {
    StartApp();
    // Hides the fixture's type of the same name inside this test; here the help context is needed
    // along with the text.
    struct Seen {
        std::uint16_t ctx;
        std::string hint;
    };
    std::vector<Seen> seen;
    // Takes the hint from the bottom row: what follows the bar and a blank, without the padding on
    // the right. No bar gives an empty hint.
    auto look = [&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
        const std::string bottom = screen.rowUtf8(24);
        const auto bar = bottom.find("│ ");
        std::string hint =
            bar == std::string::npos ? "" : bottom.substr(bar + std::string("│ ").size());
        // For a hint of blanks only, the search gives npos, and npos + 1 is 0, so the whole text
        // is erased.
        hint.erase(hint.find_last_not_of(' ') + 1);
        seen.push_back({app->currentHelpCtx(), hint});
    };
    term.checkpoint(look) // Male
        .key(tv::kbDown)
        .checkpoint(look) // Female
        .key(tv::kbUp)
        .checkpoint(look); // Male
    TabTo(term, Units);
    term.key(tv::kbUp)
        .checkpoint(look) // Metric
        .key(tv::kbDown)
        .checkpoint(look) // English
        .key(tv::kbTab)
        .checkpoint(look) // the ideal body fat line
        .key(tv::kbEsc);
    UserInfoDialog(context());
    const char* userInfo = "Set user information, do this first";
    // Each group adds the item's number to its base context: Female is 1007 + 1, English 1043 + 1.
    // Male and Female share one hint, so for them only the context shows the change.
    const std::vector<std::pair<std::uint16_t, std::string>> expected = {
        {1007, userInfo},
        {1008, userInfo},
        {1007, userInfo},
        {1043, "Enter all data using the metric system"},
        {1044, "Enter all data using the English system (i.e. miles, pounds)"},
        {1053, "Enter desired body fat percentage (eg 14% = 14)"},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].ctx, expected[i].first) << i;
        EXPECT_EQ(seen[i].hint, expected[i].second) << i;
    }
}

TEST_F(ProgramTest, FemaleChosenWithTheHotLetter) {
    StartApp();
    // A plain letter is enough because the sex buttons have the focus; in an input line it would
    // be typed.
    term.key('f').key(Alt('o'));
    UserInfoDialog(context());
    EXPECT_EQ(subject().SexChoice, 1);
}

// Cancel drops what was typed but still converts the texts the record already holds, marks the
// information complete and so lets the assessments go on.
TEST_F(ProgramTest, CancelKeepsTheTextsButStillCompletes) {
    StartApp();
    TabTo(term, Name);
    term.text("Zed").key(tv::kbEsc);
    UserInfoDialog(context());
    EXPECT_EQ(subject().UserName, "New User");
    EXPECT_EQ(subject().ResultsSaved, 0);
    EXPECT_EQ(subject().UserInfoComplete, 1);
    EXPECT_EQ(subject().HaveResults, 1);
    EXPECT_EQ(subject().Age, 0);
    EXPECT_EQ(subject().IdealBodyFat, 14);
    EXPECT_EQ(subject().Metric, 0) << "English by default";
}

TEST_F(ProgramTest, TheDateAlwaysOpensAsToday) {
    StartApp();
    // Differs from the fixed today, so the screen shows which of the two the dialog uses.
    subject().DateText = "01-01-1990"; // as Retrieve would leave it
    std::string shown;
    term.checkpoint([&](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            shown = screen.textUtf8();
        })
        .key(tv::kbEsc);
    UserInfoDialog(context());
    EXPECT_NE(shown.find("03-07-2026"), std::string::npos);
    EXPECT_EQ(shown.find("01-01-1990"), std::string::npos);
    EXPECT_EQ(subject().DateText, "01-01-1990") << "Cancel keeps the record's date";
}

// The date a results file holds after a Save, read back the way Retrieve reads it.
std::string SavedDate(const std::string& path, const TSubjectData& subject) {
    // Expectations and not assertions, as the ASSERT macros need a function that returns nothing.
    EXPECT_EQ(SaveResultsFile(path, subject).outcome, SaveOutcome::Saved);
    // A record of its own, so the date returned can only have come from the file.
    TSubjectData read;
    ResetSubject(read);
    EXPECT_EQ(RetrieveResultsFile(path, read), "");
    return std::string(read.DateText.view());
}

// One record goes through four steps, and each depends on the state the one before it left. The
// dialog shows today each time, but the date moves into the record only with OK, or with Cancel
// when the record has just been reset.
TEST_F(ProgramTest, OnlyOkOrAFreshSubjectTakesTodaysDate) {
    StartApp();
    TSubjectData old;
    ResetSubject(old);
    old.DateText = "11-30-2019";
    const std::string path = PathOf("OLD.KV4");
    ASSERT_EQ(SaveResultsFile(path, old).outcome, SaveOutcome::Saved);

    RetrieveResultsFrom(context(), path);
    term.key(tv::kbEsc);
    UserInfoDialog(context());
    EXPECT_EQ(SavedDate(PathOf("A.KV4"), subject()), "11-30-2019") << "Retrieve, Cancel, Save";

    term.key(Alt('o'));
    UserInfoDialog(context());
    EXPECT_EQ(SavedDate(PathOf("B.KV4"), subject()), "03-07-2026") << "OK";

    // The dialog asks for today on each opening, so replacing the function is enough to move on a
    // day. A date taken by mistake would now be the 8th.
    context().today = [] { return CivilDate{2026, 3, 8}; }; // the next day
    term.key(tv::kbEsc);
    UserInfoDialog(context());
    EXPECT_EQ(subject().DateText, "03-07-2026") << "Cancel keeps the date of the earlier OK";

    // The reset puts "never" in the date. There is no earlier date to keep, so Cancel fills in
    // today's.
    ResetSubject(subject()); // what New User leaves
    term.key(tv::kbEsc);
    UserInfoDialog(context());
    EXPECT_EQ(SavedDate(PathOf("C.KV4"), subject()), "03-08-2026") << "New User, Cancel";
}

TEST_F(ProgramTest, RequireUserInfoShowsTheMessageThenTheDialog) {
    StartApp();
    Seen seen;
    // One Enter for the message and one Esc for the dialog. Leaving the dialog with Esc is enough
    // to satisfy the requirement.
    term.checkpoint(seen.Record()).key(tv::kbEnter).checkpoint(seen.Record()).key(tv::kbEsc);
    EXPECT_EQ(RequireUserInfo(context()), UserInfoCheck::JustCompleted);
    ASSERT_EQ(seen.screens.size(), 2u);
    EXPECT_TRUE(seen.Shows(0, "The User Information Box must be"));
    EXPECT_TRUE(seen.Shows(1, "Your Name"));
    EXPECT_EQ(subject().UserInfoComplete, 1);
    // Returns at once without asking for input, as the script has nothing left to give.
    EXPECT_EQ(RequireUserInfo(context()), UserInfoCheck::AlreadyComplete);
    EXPECT_TRUE(term.scriptDone());
}

TEST_F(ProgramTest, NewUserWithNothingUnsavedResetsAtOnce) {
    StartApp();
    subject().UserName = "Old";
    // Marks the results as saved, so New User has nothing to ask about and the first screen is
    // already the dialog with fresh values.
    subject().ResultsSaved = 1;
    Seen seen;
    term.checkpoint(seen.Record()).key(tv::kbEsc);
    NewUserCommand(context());
    ASSERT_EQ(seen.screens.size(), 1u);
    EXPECT_FALSE(seen.Shows(0, "ERROR"));
    EXPECT_TRUE(seen.Shows(0, "New User"));
    EXPECT_TRUE(seen.Shows(0, "03-07-2026"));
    EXPECT_EQ(subject().UserName, "New User");
    // The reset clears the mark again: the new subject's results have not been saved yet.
    EXPECT_EQ(subject().ResultsSaved, 0);
    EXPECT_EQ(subject().ConfirmFlag, 1);
}

TEST_F(ProgramTest, NewUserWithUnsavedResultsAsksFirst) {
    StartApp();
    struct Case {
        tv::KeyCode answer;
        bool reset;
    };
    // OK is the one answer that resets; Esc counts as a refusal, like Cancel.
    for (const auto& c : {Case{Alt('o'), true}, Case{Alt('c'), false}, Case{tv::kbEsc, false}}) {
        subject().UserName = "Old";
        subject().StepTestResultText = "92.0";
        subject().ResultsSaved = 0;
        Seen seen;
        // The answer goes to the question. The Esc after it must be used up in all three cases, as
        // scriptDone() checks below, so it is queued whether or not the record is reset.
        term.checkpoint(seen.Record()).key(c.answer).key(tv::kbEsc);
        NewUserCommand(context());
        ASSERT_EQ(seen.screens.size(), 1u);
        EXPECT_TRUE(seen.Shows(0, "Current results will be")); // wrapped in 25 columns
        EXPECT_TRUE(seen.Shows(0, "ERROR"));
        EXPECT_EQ(subject().UserName == "New User", c.reset) << c.answer;
        // "N/A" is what a reset leaves here. Two fields are compared to show that the old results
        // go along with the name, or stay along with it.
        EXPECT_EQ(subject().StepTestResultText == "N/A", c.reset) << c.answer;
        EXPECT_EQ(subject().ResultsSaved, 0);
        EXPECT_EQ(subject().ConfirmFlag, 1);
        EXPECT_TRUE(term.scriptDone());
    }
}

} // namespace
} // namespace kestrova::uitest
