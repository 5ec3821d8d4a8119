// A fixture for the fitness tests through the headless terminal: the modal dialog on top
// recorded at each checkpoint (title, place, focus, help context, screen), keys for the
// steps, and the comparison of what was seen with what each step should show.
#pragma once

#include "support/program_fixture.h"

#include "tv/dialog.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::uitest {

// A control's place inside its dialog.
struct Place {
    int left, top, right, bottom;
};

// What a checkpoint saw of the modal dialog on top.
struct DialogSeen {
    std::string title;
    tv::Rect bounds;               // desktop coordinates
    std::optional<tv::Rect> focus; // the focused control, dialog coordinates
    std::uint16_t helpCtx = 0;     // the application's current help context
    tv::ScreenBuffer screen;

    // The CP437 text the screen shows inside a control's bounds (first row), trailing
    // blanks cut. The desktop starts below the menu bar.
    std::string At(Place p) const {
        const int y = 1 + bounds.a.y + p.top;
        const int x = bounds.a.x + p.left;
        std::string row = screen.rowText(y).substr(static_cast<std::size_t>(x),
                                                   static_cast<std::size_t>(p.right - p.left));
        row.erase(row.find_last_not_of(' ') + 1);
        return row;
    }
    bool Shows(std::string_view text) const {
        return screen.textUtf8().find(text) != std::string::npos;
    }
};

// Keys for the steps: Continue (every one has the hot letter C), Cancel, a results box's
// default button.
constexpr tv::KeyCode kContinue = 0x2E00; // Alt-C
constexpr tv::KeyCode kCancel = tv::kbEsc;

// A dialog a run should show.
struct ExpectDialog {
    std::string title;
    tv::Rect bounds;
    tv::Rect focus;
    std::uint16_t helpCtx;
    std::vector<std::pair<Place, std::string>> lines{}; // shown inside the dialog
};

// The subject a case runs with.
struct Who {
    double age;
    std::uint16_t sex;
    std::uint8_t metric;
    double bodyWeight = 0;
};

// A test from its menu item to its results.
struct MenuCase {
    const char* name;
    Who who;
    std::vector<tv::KeyCode> menuKeys; // after Alt-T
    // Keys for each dialog up to the results; a Look is taken before each entry.
    std::vector<std::vector<tv::KeyCode>> steps;
    std::vector<ExpectDialog> dialogs; // every dialog, the results last
};

class FitnessTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        StartApp();
        subject().UserInfoComplete = 1;
        subject().ResultsSaved = 1;
    }

    void Subject(double age, std::uint16_t sex, std::uint8_t metric, double bodyWeight = 0) {
        subject().Age = age;
        subject().SexChoice = sex;
        subject().Metric = metric;
        subject().BodyWeight = bodyWeight;
    }

    // Records the dialog on top when the program next waits for input.
    tv::HeadlessTerminal& Look() {
        return term.checkpoint([this](const tv::ScreenBuffer& screen, const tv::CursorState&) {
            DialogSeen d;
            d.screen = screen;
            d.helpCtx = app->currentHelpCtx();
            if (auto* dialog = dynamic_cast<const tv::Dialog*>(app->modalView())) {
                d.title = dialog->title;
                d.bounds = dialog->getBounds();
                if (dialog->current != nullptr) d.focus = dialog->current->getBounds();
            }
            seen.push_back(std::move(d));
        });
    }
    // Look, then press key.
    void Step(tv::KeyCode key) { Look().key(key); }

    // Runs one command's handler, as the menus would, to the end of the script.
    void Run(std::uint16_t command) {
        ASSERT_TRUE(commands.Run(command, context()));
        EXPECT_TRUE(term.scriptDone()) << term.stepsLeft() << " steps left";
    }
    // Runs the program's event loop: keys choose the menu item, Alt-X ends the loop.
    void RunFromMenu() {
        term.key(tv::kbAltX);
        app->run();
        EXPECT_TRUE(term.scriptDone()) << term.stepsLeft() << " steps left";
    }

    // Every dialog seen against what it should show, in order.
    void ExpectDialogsSeen(const std::vector<ExpectDialog>& dialogs) const {
        ASSERT_EQ(seen.size(), dialogs.size()) << ::testing::PrintToString(Titles());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const DialogSeen& d = seen[i];
            const ExpectDialog& e = dialogs[i];
            SCOPED_TRACE(e.title + " #" + std::to_string(i));
            EXPECT_EQ(d.title, e.title);
            EXPECT_EQ(d.bounds, e.bounds);
            EXPECT_EQ(d.focus, std::optional<tv::Rect>(e.focus));
            EXPECT_EQ(d.helpCtx, e.helpCtx);
            for (const auto& [place, text] : e.lines)
                EXPECT_EQ(d.At(place), text);
        }
    }

    // A fresh subject with the user information completed, the menu keys, the steps, and
    // every dialog seen as the case says; the results leave ResultsSaved at 0.
    void RunMenuCase(const MenuCase& c) {
        ResetSubject(subject());
        subject().UserInfoComplete = 1;
        Subject(c.who.age, c.who.sex, c.who.metric, c.who.bodyWeight);
        seen.clear();
        term.key(Alt('t'));
        for (tv::KeyCode k : c.menuKeys)
            term.key(k);
        for (const auto& keys : c.steps) {
            Look();
            for (tv::KeyCode k : keys)
                term.key(k);
        }
        RunFromMenu();

        ExpectDialogsSeen(c.dialogs);
        EXPECT_EQ(subject().ResultsSaved, 0);
    }

    // On a fresh subject with the user information completed: the keys that reach a step
    // (a Look before each Enter), then Cancel there. A results dialog would have waited
    // for a key the script does not have.
    void RunCancelledAt(std::uint16_t command, const std::vector<tv::KeyCode>& before,
                        std::size_t dialogsSeen) {
        ResetSubject(subject());
        subject().UserInfoComplete = 1;
        seen.clear();
        for (tv::KeyCode k : before) {
            if (k == tv::kbEnter) Look();
            term.key(k);
        }
        Step(kCancel);
        Run(command);
        EXPECT_EQ(seen.size(), dialogsSeen) << ::testing::PrintToString(Titles());
    }

    // Without user information: the message, the user information dialog (Cancel still
    // completes it), then the test's first dialog, cancelled.
    void ExpectPreconditionThenFirstDialog(std::uint16_t command, std::string_view firstTitle) {
        subject().UserInfoComplete = 0;
        subject().ResultsSaved = 1;
        seen.clear();
        Step(tv::kbEnter); // the message
        Step(kCancel);     // the user information dialog
        Step(kCancel);     // the test's first dialog
        Run(command);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].title, "Error");
        EXPECT_TRUE(seen[0].Shows("The User Information Box must be"));
        EXPECT_EQ(seen[1].title, "Kestrova");
        EXPECT_EQ(seen[2].title, firstTitle);
        EXPECT_EQ(subject().UserInfoComplete, 1);
        EXPECT_EQ(subject().ResultsSaved, 0) << "cleared by the user information dialog";
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const DialogSeen& d : seen)
            titles.push_back(d.title);
        return titles;
    }

    std::vector<DialogSeen> seen;
};

inline std::vector<tv::KeyCode> Typed(std::string_view text, std::vector<tv::KeyCode> then = {}) {
    std::vector<tv::KeyCode> keys;
    for (char c : text)
        keys.push_back(tv::charKey(static_cast<std::uint8_t>(c)));
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

inline const std::string kRule(37, '-');

inline std::vector<std::pair<Place, std::string>> NormRows(int left,
                                                           std::vector<std::string> rows) {
    std::vector<std::pair<Place, std::string>> lines;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        lines.push_back({{left, 7 + i, 50, 8 + i}, rows[static_cast<std::size_t>(i)]});
    return lines;
}

inline std::vector<std::pair<Place, std::string>>
Join(std::vector<std::pair<Place, std::string>> a,
     const std::vector<std::pair<Place, std::string>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace kestrova::uitest
