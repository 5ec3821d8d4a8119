// Dialog controls driven through the headless terminal: static text, labels, input lines,
// buttons, radio buttons, check boxes and scroll bars.
#include "support/tv_harness.h"

#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "tv/text.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tv;
using tvtest::HeadlessApp;

namespace {

// A dialog at the desktop's top-left, inserted so that controls know their screen places.
struct DialogFixture : ::testing::Test {
    // Holds the headless terminal and the application. Input is queued on h.term first and is
    // played back once the dialog runs.
    HeadlessApp h;
    // Made on the desktop in SetUp; the tests keep this plain pointer and do not delete it.
    Dialog* dialog = nullptr;

    // The default argument lets googletest build the fixture without arguments, while a derived
    // fixture can still pick another colour mode.
    explicit DialogFixture(ColorMode mode = ColorMode::Color) : h(80, 25, mode) {}

    void SetUp() override { dialog = make(Rect(0, 0, 50, 16)); }
    // Every scripted step, checkpoints included, was used.
    void TearDown() override {
        // Most expectations sit inside checkpoint lambdas. If the dialog closed early, the
        // remaining ones would not run and the test would pass without having checked them;
        // counting the leftover steps catches that.
        EXPECT_TRUE(h.term.scriptDone()) << h.term.stepsLeft() << " steps left";
    }
    Dialog* make(const Rect& r) { return h.desktop().make<Dialog>(r, "Test"); }
    // Runs the dialog modally on the queued script and returns the command that closed it. The
    // script must therefore be complete before the call and must contain a step that ends the
    // dialog.
    std::uint16_t run() { return h.exec(*dialog); }
    // Screen position of (x, y) inside a control.
    static Point at(const View& v, int x = 0, int y = 0) { return v.makeGlobal({x, y}); }
    // Goes from role to palette index to the application's attribute, so that expectations name a
    // role and hold no colour numbers of their own.
    Attr color(Role role) const { return h.app->mapColor(paletteIndex(role, WindowPalette::Gray)); }
    // Reads one row of the control from the last drawn frame, over the control's full width.
    // Trailing blanks are part of the result, so expected strings have to be padded to that width.
    std::string row(const View& v, int y = 0) {
        const Point p = at(v, 0, y);
        return tvtest::snapshot(h.term.lastFrame(), Rect(p.x, p.y, p.x + v.size().x, p.y + 1));
    }
};

// ---- Static text --------------------------------------------------------------------

TEST_F(DialogFixture, StaticTextWrapsAndCutsInTheErrorBoxBounds) {
    // 25 columns by 2 rows. "Print." would need 29 columns on the first row, so it wraps;
    // "different" would need 32 on the second, and as there is no third row the rest of the text
    // is dropped.
    auto* t = dialog->make<StaticText>(
        Rect(4, 2, 29, 4), "No Compared Results to Print. Measurements in different units");
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*t, 0), "No Compared Results to   ");
        EXPECT_EQ(row(*t, 1), "Print. Measurements in   ");
        // Nothing spills below the bounds.
        EXPECT_EQ(tvtest::charAt(h.term.lastFrame(), at(*t, 0, 2)), ' ');
        EXPECT_EQ(tvtest::attrAt(h.term.lastFrame(), at(*t, 0, 0)), color(Role::StaticText));
    });
    // Esc ends the modal run with cmCancel. It is queued after the checkpoint because steps are
    // played in order.
    h.term.key(kbEsc);
    EXPECT_EQ(run(), cmCancel);
}

TEST_F(DialogFixture, StaticTextCentresMarkedLines) {
    // The leading newline leaves the first row empty. The marked text has 15 characters in 38
    // columns, so 23 blanks remain: 11 go to the left and the odd one to the right, making 12.
    auto* t = dialog->make<StaticText>(Rect(1, 1, 39, 7),
                                       std::string("\n") + centreMark + "Kestrova v4.0.1");
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*t, 0), std::string(38, ' '));
        EXPECT_EQ(row(*t, 1), std::string(11, ' ') + "Kestrova v4.0.1" + std::string(12, ' '));
    });
    h.term.key(kbEsc);
    run();
}

TEST_F(DialogFixture, LiteralStaticTextDrawsEveryByteAsItsGlyphOnOneRow) {
    // The literal is split after \x03 because a hex escape takes in as many hex digits as follow,
    // and the A would become part of it. The six bytes, line feed and carriage return included,
    // give six glyphs and leave 5 of the 11 columns blank.
    auto* marks = dialog->make<StaticText>(Rect(1, 1, 12, 3),
                                           std::string("\x03"
                                                       "A\nB\rC"),
                                           TextLayout::Literal);
    // Seven characters in six columns: the last 5 is cut off, not rounded into the digit before
    // it.
    auto* value =
        dialog->make<StaticText>(Rect(1, 4, 7, 5), std::string("  56.85"), TextLayout::Literal);
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*marks, 0), "♥A◙B♪C     ");
        EXPECT_EQ(row(*marks, 1), std::string(11, ' ')) << "never a second row";
        EXPECT_EQ(row(*value), "  56.8") << "cut at the right, never wrapped out of view";
    });
    h.term.key(kbEsc);
    run();
}

// ---- Input lines --------------------------------------------------------------------

TEST_F(DialogFixture, InputLineRefusesCharactersBeyondItsMaximum) {
    // Five columns wide for three characters: the outer column on either side is kept free of
    // text, where a longer text would show its scroll marks.
    auto* age = dialog->make<InputLine>(Rect(3, 7, 8, 8), 3);
    EXPECT_EQ(age->dataKind(), DataKind::Text);
    EXPECT_EQ(age->dataTextLimit(), 3u);
    // Text that the first typed character has to replace: if "00" stayed, only one more character
    // would fit into the limit of 3.
    Text<3> ageText = "00";
    dialog->setData({&ageText});
    // "1", "2" and "a" fill the line and the "4" is refused without a bell. The "a" shows that the
    // limit concerns length, not the kind of character. The caret stands at column 4, one blank
    // column plus three characters.
    h.term.text("12a4").checkpoint([&](const ScreenBuffer&, const CursorState& cursor) {
        EXPECT_EQ(row(*age), " 12a ");
        EXPECT_EQ(cursor.where, at(*age, 4)); // after the last character
        EXPECT_EQ(cursor.shape, CursorShape::Underline);
        EXPECT_EQ(h.term.bellCount(), 0);
    });
    // With no default button in the dialog, Enter does not close it, so the cmOK command is queued
    // to end the run.
    h.term.key(kbEnter);
    h.term.event(Event::command(cmOK));
    EXPECT_EQ(run(), cmOK);
    // The dialog and its controls outlive the run, so the data can be read back after it has
    // closed.
    dialog->getData({&ageText});
    EXPECT_EQ(ageText.str(), "12a");
}

TEST_F(DialogFixture, ReceivingTheFocusSelectsAllSoTypingReplaces) {
    // The focus starts on the control made last, here the second line. Tests below rely on this
    // when they make an input line at the end to draw the focus away from the buttons.
    auto* name = dialog->make<InputLine>(Rect(20, 3, 42, 4), 20);
    auto* other = dialog->make<InputLine>(Rect(3, 7, 8, 8), 3);
    name->setText("New User");
    other->setText("000");
    h.term.checkpoint([&](const ScreenBuffer& s, const CursorState&) {
        // Selection shows in the focused line only.
        EXPECT_EQ(tvtest::attrAt(s, at(*other, 1)), color(Role::InputSelected));
        EXPECT_EQ(tvtest::attrAt(s, at(*name, 1)), color(Role::InputNormal));
    });
    // Tab wraps from the last control to the first. "Anna" replaces "New User", and after the next
    // Tab "4" replaces "000". Closing with Esc does not undo the typing.
    h.term.key(kbTab).text("Anna").key(kbTab).text("4").key(kbEsc);
    run();
    EXPECT_EQ(name->text(), "Anna");
    EXPECT_EQ(other->text(), "4");
}

TEST_F(DialogFixture, InputLineEditingKeys) {
    struct Case {
        const char* name;
        std::vector<Event> keys;
        const char* expected;
    };
    // The shift state travels in the event beside the key code, so Shift+Right is kbRight with
    // kbShiftState.
    const auto k = [](KeyCode c, std::uint8_t shift = 0) { return Event::key(c, shift); };
    // The cast keeps a byte of 128 or more from becoming negative where char is signed.
    const auto ch = [](char c) { return Event::key(charKey(static_cast<std::uint8_t>(c))); };
    // Each case starts with "abcd" fully selected and the caret behind the d. Left therefore drops
    // the selection and steps to before the d, which gives "abcXd", while Backspace at once
    // empties the line. In "shift selection", Home and two shifted Rights select "ab", and Z
    // replaces both.
    const std::vector<Case> cases = {
        {"left drops the selection", {k(kbLeft), ch('X')}, "abcXd"},
        {"home", {k(kbHome), ch('X')}, "Xabcd"},
        {"end", {k(kbEnd), ch('X')}, "abcdX"},
        {"right at the end", {k(kbRight), ch('X')}, "abcdX"},
        {"backspace deletes the selection", {k(kbBack)}, ""},
        {"backspace", {k(kbEnd), k(kbBack)}, "abc"},
        {"delete", {k(kbHome), k(kbDel)}, "bcd"},
        {"shift selection",
         {k(kbHome), k(kbRight, kbShiftState), k(kbRight, kbShiftState), ch('Z')},
         "Zcd"},
        {"shift end", {k(kbHome), k(kbRight), k(kbEnd, kbShiftState), k(kbDel)}, "a"},
        {"ctrl-y", {k(kbLeft), k(kbCtrlY), ch('Q')}, "Q"},
        {"overwrite", {k(kbHome), k(kbIns), ch('X'), ch('Y')}, "XYcd"},
        {"overwrite at the end appends", {k(kbEnd), k(kbIns), ch('X')}, "abcdX"},
        {"cp437 character", {k(kbEnd), Event::key(0x0082)}, "abcd\x82"},
    };
    for (const Case& c : cases) {
        // A new application for each case keeps the selection, the caret and the overwrite mode of
        // one case out of the next. The fixture's own dialog is not run here, and its empty script
        // satisfies TearDown.
        HeadlessApp app;
        auto* d = app.desktop().make<Dialog>(Rect(0, 0, 30, 8), "Edit");
        // The limit of 10 leaves room behind the four characters, so no case fails for lack of
        // space.
        auto* line = d->make<InputLine>(Rect(2, 2, 20, 3), 10);
        line->setText("abcd");
        for (const Event& e : c.keys)
            app.term.event(e);
        // Added after the keys of the case, as the line has to handle them before the dialog
        // closes.
        app.term.key(kbEsc);
        app.exec(*d);
        EXPECT_EQ(line->text(), c.expected) << c.name;
    }
}

TEST_F(DialogFixture, InsertKeyChangesTheCursorShape) {
    auto* line = dialog->make<InputLine>(Rect(2, 2, 20, 3), 10);
    // A checkpoint sees the state after the steps before it, here the first Insert: overwrite mode
    // with a block cursor. The second Insert switches back to inserting and to the underline.
    h.term.key(kbIns).checkpoint([&](const ScreenBuffer&, const CursorState& c) {
        EXPECT_EQ(c.shape, CursorShape::Block);
        EXPECT_TRUE(line->editor().overwrite());
    });
    h.term.key(kbIns).checkpoint([&](const ScreenBuffer&, const CursorState& c) {
        EXPECT_EQ(c.shape, CursorShape::Underline);
    });
    h.term.key(kbEsc);
    run();
}

TEST_F(DialogFixture, LongTextScrollsWithMarks) {
    // The caret starts behind the h, so the view shows the last four characters and the left mark
    // tells that "abcd" is hidden. The caret is at column 5, one mark column plus four of text.
    auto* line = dialog->make<InputLine>(Rect(2, 2, 8, 3), 10); // four columns of text
    line->setText("abcdefgh");
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState& c) {
        EXPECT_EQ(row(*line), "◄efgh ");
        EXPECT_EQ(c.where, at(*line, 5));
        EXPECT_EQ(tvtest::attrAt(h.term.lastFrame(), at(*line, 0)), color(Role::InputArrows));
    });
    // Home scrolls back to the start. Nothing is hidden on the left any more, so that column is
    // blank and the mark moves to the right.
    h.term.key(kbHome).checkpoint([&](const ScreenBuffer&, const CursorState& c) {
        EXPECT_EQ(row(*line), " abcd►");
        EXPECT_EQ(c.where, at(*line, 1));
    });
    // End puts the caret at 8 with the view starting at 4. Five Lefts bring it to 3, which pulls
    // the view back by just one character: "defg", with text hidden on both sides.
    h.term.key(kbEnd).key(kbLeft).key(kbLeft).key(kbLeft).key(kbLeft).key(kbLeft);
    h.term.checkpoint(
        [&](const ScreenBuffer&, const CursorState&) { EXPECT_EQ(row(*line), "◄defg►"); });
    h.term.key(kbEsc);
    run();
}

TEST_F(DialogFixture, CaretOnlyInTheFocusedLineAndClicksPlaceIt) {
    auto* first = dialog->make<InputLine>(Rect(2, 2, 12, 3), 8);
    auto* second = dialog->make<InputLine>(Rect(2, 4, 12, 3 + 2), 8);
    first->setText("abcdef");
    second->setText("xy");
    // The second line was made last and has the focus: its caret stands at 1 + 2, behind "xy".
    h.term.checkpoint(
        [&](const ScreenBuffer&, const CursorState& c) { EXPECT_EQ(c.where, at(*second, 3)); });
    // Clicking the first line focuses it and puts the caret under the mouse (after "ab").
    h.term.click(at(*first, 3)).checkpoint([&](const ScreenBuffer& s, const CursorState& c) {
        EXPECT_EQ(c.where, at(*first, 3));
        EXPECT_TRUE(first->getState(sfFocused));
        // Focus gained by a click does not select the text, unlike focus gained by Tab. This is
        // why the X typed next is inserted and does not replace "abcdef".
        EXPECT_FALSE(first->editor().hasSelection());
        EXPECT_EQ(tvtest::attrAt(s, at(*first, 1)), color(Role::InputNormal));
    });
    // The line becomes "abXcdef". The drag from column 1 to column 3 then covers "ab", and the
    // dash replaces these two, leaving "-Xcdef".
    h.term.text("X");
    // A drag selects; typing replaces the selection.
    h.term.press(at(*first, 1))
        .move(at(*first, 2))
        .move(at(*first, 3))
        .release(at(*first, 3))
        .text("-");
    h.term.key(kbEsc);
    run();
    EXPECT_EQ(first->text(), "-Xcdef");
    EXPECT_EQ(second->text(), "xy");
}

// ---- Labels -------------------------------------------------------------------------

TEST_F(DialogFixture, LabelsFocusTheirLinksAndLightUp) {
    auto* name = dialog->make<InputLine>(Rect(20, 3, 42, 4), 20);
    // The label gets a pointer to the line it serves, so the line has to be made first.
    auto* nameLabel = dialog->make<Label>(Rect(20, 2, 39, 3), "~N~ame", name);
    auto* age = dialog->make<InputLine>(Rect(3, 7, 8, 8), 3);
    auto* ageLabel = dialog->make<Label>(Rect(3, 6, 10, 7), "~A~ge", age);
    auto* ok = dialog->make<Button>(Rect(15, 10, 25, 12), "O~K~", cmOK, bfNormal);
    // Moves the focus from the button, which was made last, to the name line, so that the first
    // checkpoint finds the name label lit.
    dialog->selectFirst();

    h.term.checkpoint([&](const ScreenBuffer& s, const CursorState&) {
        EXPECT_EQ(row(*nameLabel).substr(0, 6), " Name ");
        EXPECT_TRUE(nameLabel->highlighted());
        // Column 0 is blank and column 1 holds the hot letter with its own colour, so the label's
        // plain colour is read from column 2.
        EXPECT_EQ(tvtest::attrAt(s, at(*nameLabel, 2)), color(Role::LabelHighlight));
        EXPECT_EQ(tvtest::attrAt(s, at(*nameLabel, 1)), color(Role::LabelShortcut));
        EXPECT_EQ(tvtest::attrAt(s, at(*ageLabel, 2)), color(Role::LabelNormal));
    });
    // Alt+letter from an input line.
    h.term.key(altCode('a')).checkpoint([&](const ScreenBuffer& s, const CursorState&) {
        EXPECT_TRUE(age->getState(sfFocused));
        EXPECT_EQ(tvtest::attrAt(s, at(*ageLabel, 2)), color(Role::LabelHighlight));
        EXPECT_EQ(tvtest::attrAt(s, at(*nameLabel, 2)), color(Role::LabelNormal));
    });
    // A plain letter goes into the focused input line instead.
    h.term.text("n").checkpoint([&](const ScreenBuffer&, const CursorState&) {
        // The focused line gets the letter before the label's hot letter is considered; otherwise
        // the focus would have jumped to the name line.
        EXPECT_TRUE(age->getState(sfFocused));
        EXPECT_EQ(age->text(), "n");
    });
    // From a button (which takes no text) the plain letter focuses the link.
    h.term.key(kbTab).checkpoint(
        [&](const ScreenBuffer&, const CursorState&) { EXPECT_TRUE(ok->getState(sfFocused)); });
    h.term.text("n").checkpoint(
        [&](const ScreenBuffer&, const CursorState&) { EXPECT_TRUE(name->getState(sfFocused)); });
    // A click on a label focuses its link.
    h.term.click(at(*ageLabel, 4)).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_TRUE(age->getState(sfFocused));
    });
    h.term.key(kbEsc);
    EXPECT_EQ(run(), cmCancel);
}

TEST_F(DialogFixture, LabelWithoutHotLetterOnlyReactsToClicks) {
    auto* name = dialog->make<InputLine>(Rect(20, 3, 42, 4), 20);
    // No ~ marks, hence no hot letter. The "y" is not the button's letter either, so it must leave
    // the focus where it is.
    auto* label = dialog->make<Label>(Rect(20, 2, 39, 3), "Your Name", name);
    auto* ok = dialog->make<Button>(Rect(15, 10, 25, 12), "O~K~", cmOK, bfNormal);
    h.term.text("y").checkpoint(
        [&](const ScreenBuffer&, const CursorState&) { EXPECT_TRUE(ok->getState(sfFocused)); });
    h.term.click(at(*label, 1)).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_TRUE(name->getState(sfFocused));
    });
    h.term.key(kbEsc);
    run();
}

// ---- Buttons ------------------------------------------------------------------------

TEST_F(DialogFixture, ButtonIsDrawnWithItsShadow) {
    // Ten columns by two rows, of which the face takes nine columns of the upper row; the right
    // column and the lower row belong to the shadow.
    auto* ok = dialog->make<Button>(Rect(9, 6, 19, 8), "O~K~", cmOK, bfDefault);
    // Made last to take the focus. With the focus on the button itself, it would be drawn in the
    // selected colour instead of the default one.
    dialog->make<InputLine>(Rect(2, 2, 20, 3), 10);
    h.term.checkpoint([&](const ScreenBuffer& s, const CursorState&) {
        EXPECT_EQ(row(*ok, 0), "   OK    ▄");
        EXPECT_EQ(row(*ok, 1), " ▀▀▀▀▀▀▀▀▀");
        // Column 0 is plain face, column 4 the hot letter K and column 9 the shadow at the right
        // edge.
        EXPECT_EQ(tvtest::attrAt(s, at(*ok, 0)), color(Role::ButtonDefault));
        EXPECT_EQ(tvtest::attrAt(s, at(*ok, 4)), color(Role::ButtonShortcut));
        EXPECT_EQ(tvtest::attrAt(s, at(*ok, 9)), color(Role::ButtonShadow));
    });
    // Held down: one column to the right, no shadow; released outside: nothing fires.
    h.term.press(at(*ok, 2)).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*ok, 0), "    OK    ");
        EXPECT_EQ(row(*ok, 1), "          ");
        EXPECT_TRUE(ok->isPressedDown());
    });
    // Column 12 is outside the ten columns. The button is drawn raised again while the mouse
    // button is still down, and it would go down again if the mouse came back.
    h.term.move(at(*ok, 12)).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*ok, 0), "   OK    ▄");
    });
    h.term.release(at(*ok, 12)).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_FALSE(ok->isPressedDown());
    });
    h.term.key(kbEsc);
    // cmCancel comes from the Esc. Had the release outside fired the button, the run would have
    // ended with cmOK and left the Esc unused.
    EXPECT_EQ(run(), cmCancel);
}

TEST_F(DialogFixture, ButtonFiresOnReleaseInside) {
    auto* yes = dialog->make<Button>(Rect(9, 6, 19, 8), "~Y~es", cmYes, bfNormal);
    // The mouse leaves the button and comes back before the release. What counts is where the
    // release happens, not whether the mouse stayed inside.
    h.term.press(at(*yes, 2)).move(at(*yes, 12)).move(at(*yes, 3)).release(at(*yes, 3));
    EXPECT_EQ(run(), cmYes);
}

TEST_F(DialogFixture, SpacePressesTheFocusedButton) {
    dialog->make<Button>(Rect(9, 6, 19, 8), "~Y~es", cmYes, bfNormal);
    dialog->make<Button>(Rect(21, 6, 31, 8), "~N~o", cmNo, bfNormal);
    // The second button was made last and has the focus, so Space gives cmNo. Pressing it also
    // ends the modal run, and no Esc is needed.
    h.term.key(kbSpace);
    EXPECT_EQ(run(), cmNo);
}

TEST_F(DialogFixture, HotLettersPressButtons) {
    struct Case {
        const char* name;
        std::vector<Event> keys;
        std::uint16_t expected;
    };
    // The input line is made last and starts with the focus. In the third case Shift+Tab moves to
    // "No", and "y" still presses "Yes": a hot letter reaches a button that is not focused itself.
    const std::vector<Case> cases = {
        // Alt+letter from an input line; the plain letter is typed there.
        {"alt from input", {Event::key(altCode('n'))}, cmNo},
        {"plain into input", {Event::key(charKey('y')), Event::key(kbEsc)}, cmCancel},
        // From a button the plain letter presses.
        {"plain from button", {Event::key(kbShiftTab), Event::key(charKey('y'))}, cmYes},
    };
    for (const Case& c : cases) {
        HeadlessApp app;
        auto* d = app.desktop().make<Dialog>(Rect(0, 0, 40, 10), "Keys");
        d->make<Button>(Rect(9, 6, 19, 8), "~Y~es", cmYes, bfNormal);
        d->make<Button>(Rect(21, 6, 31, 8), "~N~o", cmNo, bfNormal);
        d->make<InputLine>(Rect(2, 2, 20, 3), 10);
        // Two of the cases end through the button's command; the one that types into the line
        // brings its own Esc.
        for (const Event& e : c.keys)
            app.term.event(e);
        EXPECT_EQ(app.exec(*d), c.expected) << c.name;
    }
}

TEST_F(DialogFixture, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    // OK is the default by its flag, but a focused button takes this role over for as long as it
    // has the focus, so that just one of the two answers Enter.
    auto* ok = dialog->make<Button>(Rect(9, 6, 19, 8), "O~K~", cmOK, bfDefault);
    auto* cancel = dialog->make<Button>(Rect(21, 6, 31, 8), "Cancel", cmCancel, bfNormal);
    auto* line = dialog->make<InputLine>(Rect(2, 2, 20, 3), 10);
    (void)line;
    // Focus on Cancel: it is the default while focused.
    h.term.key(kbShiftTab).checkpoint([&](const ScreenBuffer& s, const CursorState&) {
        EXPECT_TRUE(cancel->isDefault());
        EXPECT_FALSE(ok->isDefault());
        EXPECT_EQ(tvtest::attrAt(s, at(*cancel, 1)), color(Role::ButtonSelected));
        EXPECT_EQ(tvtest::attrAt(s, at(*ok, 1)), color(Role::ButtonNormal));
    });
    // Back on the input line no button is focused, and the role returns to the button with the
    // flag.
    h.term.key(kbTab).checkpoint([&](const ScreenBuffer& s, const CursorState&) {
        EXPECT_FALSE(cancel->isDefault());
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(tvtest::attrAt(s, at(*ok, 1)), color(Role::ButtonDefault));
    });
    // The focus is on the input line again at this point, so Shift+Tab leads to Cancel, and Enter
    // then presses it in spite of OK's flag.
    h.term.key(kbShiftTab).key(kbEnter);
    EXPECT_EQ(run(), cmCancel);

    // From the input line Enter goes to the default button.
    h.term.key(kbTab).key(kbEnter);
    // A second run of the same dialog. The focus was left on Cancel by the first, which is why the
    // script begins with a Tab to the input line.
    EXPECT_EQ(run(), cmOK);
}

TEST_F(DialogFixture, EnterWithoutDefaultButtonDoesNothing) {
    // Made without bfDefault, so Enter in the input line finds no button to press. The dialog
    // stays open, and the "ok" typed next lands in the line, even though O is this button's hot
    // letter.
    dialog->make<Button>(Rect(15, 18 - 8, 25, 12), "~O~K", cmOK, bfNormal);
    auto* line = dialog->make<InputLine>(Rect(2, 2, 20, 3), 10);
    h.term.key(kbEnter).text("ok").key(kbEsc);
    EXPECT_EQ(run(), cmCancel);
    EXPECT_EQ(line->text(), "ok");
}

// Runs the same fixture in monochrome, where colour cannot show the focus or the default button.
// The mode has to be handed to the base constructor, because the application is built there.
class MonochromeDialog : public DialogFixture {
public:
    MonochromeDialog() : DialogFixture(ColorMode::Monochrome) {}
};

TEST_F(MonochromeDialog, ButtonsShowMarkersInsteadOfShadows) {
    // Arrows mark the default button, angle quotes the focused one, and other buttons have blanks
    // in these places. The last column and the lower row stay blank where a colour screen would
    // show the shadow.
    auto* ok = dialog->make<Button>(Rect(9, 6, 19, 8), "O~K~", cmOK, bfDefault);
    auto* cancel = dialog->make<Button>(Rect(21, 6, 31, 8), "Cancel", cmCancel, bfNormal);
    dialog->make<InputLine>(Rect(2, 2, 20, 3), 10);
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*ok, 0), "→  OK   ← ");
        EXPECT_EQ(row(*cancel, 0), " Cancel   ");
        EXPECT_EQ(row(*ok, 1), "          ");
    });
    h.term.key(kbShiftTab).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*cancel, 0), "»Cancel « ");
        // OK loses its arrows while Cancel has the focus, as the default role has moved to Cancel.
        EXPECT_EQ(row(*ok, 0), "   OK     ");
    });
    h.term.key(kbEsc);
    run();
}

TEST_F(MonochromeDialog, FocusedLabelAndClusterItemShowAMarker) {
    auto* sex = dialog->make<RadioButtons>(Rect(3, 3, 18, 5),
                                           std::vector<std::string>{"~M~ale", "~F~emale"});
    auto* label = dialog->make<Label>(Rect(2, 2, 6, 3), "Sex", sex);
    // Takes the focus first, so that the label and the cluster are seen without markers before
    // Shift+Tab reaches them.
    dialog->make<InputLine>(Rect(20, 3, 30, 4), 5);
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*label), " Sex");
        EXPECT_EQ(row(*sex, 0), " (•) Male      ");
    });
    h.term.key(kbShiftTab).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*label), "»Sex");
        EXPECT_EQ(row(*sex, 0), "»(•) Male      ");
        // The marker goes with the current item, not with the whole cluster, so the second row has
        // none.
        EXPECT_EQ(row(*sex, 1), " ( ) Female    ");
    });
    h.term.key(kbEsc);
    run();
}

// A command from a modeless window's button reaches the application.
TEST(ModelessButton, CommandReachesTheApplication) {
    HeadlessApp h;
    std::vector<std::string> log;
    auto recorder = std::make_unique<tvtest::RecorderView>(Rect(0, 0, 1, 1), "app", &log, false);
    // Post-processing lets the recorder see what the focused views leave unhandled. This is how it
    // stands in for an application that acts on the button's command.
    recorder->options |= ofPostProcess;
    // Hidden, it cannot cover the window or catch the click, but it still receives the command.
    recorder->hide();
    h.app->insert(std::move(recorder));
    // A plain window on the desktop, run by the application's own loop. There is no modal call to
    // return the button's command, so it has to travel on as an event.
    auto* w = h.desktop().make<Window>(Rect(5, 2, 40, 12), "Form", wnNoNumber);
    auto* b = w->make<Button>(Rect(2, 2, 14, 4), "~P~rint", std::uint16_t{300}, bfNormal);
    const Point p = b->makeGlobal({3, 0});
    // The click presses and releases on the button's face; cmQuit then ends run(), which would
    // otherwise wait for more input.
    h.term.click(p).event(Event::command(cmQuit));
    h.app->run();
    ASSERT_FALSE(log.empty());
    // Searches the whole log, as other events may have been recorded before or after the command.
    EXPECT_NE(std::find(log.begin(), log.end(), "app:command 300"), log.end());
}

// ---- Radio buttons and check boxes ---------------------------------------------------

TEST_F(DialogFixture, RadioButtonsKeysAndData) {
    auto* line = dialog->make<InputLine>(Rect(20, 3, 42, 4), 20);
    // These items have no ~ marks and so no hot letters; the letters below concern the other
    // cluster.
    auto* units = dialog->make<RadioButtons>(Rect(28, 10, 43, 13),
                                             std::vector<std::string>{"Metric", "English"});
    auto* sex = dialog->make<RadioButtons>(Rect(3, 3, 18, 6),
                                           std::vector<std::string>{"~M~ale", "~F~emale"});
    std::uint16_t unitsChoice = 1;
    std::uint16_t sexChoice = 0;
    Text<20> name = "New User";
    // The records are matched to the controls by position, in the order in which the controls were
    // made: line, units, sex. Swapping two here would load a value into the wrong control.
    dialog->setData({&name, &unitsChoice, &sexChoice});
    h.term.checkpoint([&](const ScreenBuffer& s, const CursorState& c) {
        EXPECT_EQ(row(*sex, 0), " (•) Male      ");
        EXPECT_EQ(row(*sex, 1), " ( ) Female    ");
        EXPECT_EQ(row(*units, 1), " (•) English   ");
        // Column 2 is the mark between the brackets, where the cursor of a focused cluster stands.
        EXPECT_EQ(c.where, at(*sex, 2));
        EXPECT_EQ(tvtest::attrAt(s, at(*sex, 6)), color(Role::ClusterSelected));
        // Row 1 is not the current item: its text has the normal colour, apart from the hot letter
        // F at column 5.
        EXPECT_EQ(tvtest::attrAt(s, at(*sex, 6, 1)), color(Role::ClusterNormal));
        EXPECT_EQ(tvtest::attrAt(s, at(*sex, 7, 1)), color(Role::ClusterNormal));
        EXPECT_EQ(tvtest::attrAt(s, at(*sex, 5, 1)), color(Role::ClusterShortcut));
    });
    // In radio buttons, moving is choosing: the arrow changes the value together with the current
    // item. The next Down wraps from the last item to the first.
    h.term.key(kbDown).checkpoint([&](const ScreenBuffer&, const CursorState& c) {
        EXPECT_EQ(sex->value, 1);
        EXPECT_EQ(c.where, at(*sex, 2, 1));
    });
    h.term.key(kbDown).checkpoint(
        [&](const ScreenBuffer&, const CursorState&) { EXPECT_EQ(sex->value, 0); });
    h.term.text("f").checkpoint(
        [&](const ScreenBuffer&, const CursorState&) { EXPECT_EQ(sex->value, 1); });
    // Alt+letter from elsewhere chooses and focuses.
    h.term.key(kbTab).key(altCode('m')).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(sex->value, 0);
        EXPECT_TRUE(sex->getState(sfFocused));
    });
    // A click chooses the item under the mouse.
    h.term.click(at(*units, 8, 0)).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        // The data had set this cluster to 1, so 0 can only come from the click on its first row.
        EXPECT_EQ(units->value, 0);
        EXPECT_TRUE(units->getState(sfFocused));
    });
    h.term.click(at(*units, 3, 2)); // the empty third row: nothing
    h.term.event(Event::command(cmOK));
    EXPECT_EQ(run(), cmOK);
    dialog->getData({&name, &unitsChoice, &sexChoice});
    EXPECT_EQ(unitsChoice, 0);
    EXPECT_EQ(sexChoice, 0);
    EXPECT_EQ(name.str(), "New User");
    (void)line;
}

TEST_F(DialogFixture, RadioValueOutsideTheItemsMarksNone) {
    auto* sex = dialog->make<RadioButtons>(Rect(3, 3, 18, 6),
                                           std::vector<std::string>{"~M~ale", "~F~emale"});
    // The cluster has items 0 and 1. A value of 7 marks neither of them, and it is handed back
    // unchanged rather than clamped, so stored data survives a visit to the dialog.
    std::uint16_t choice = 7;
    dialog->setData({&choice});
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*sex, 0), " ( ) Male      ");
        EXPECT_EQ(row(*sex, 1), " ( ) Female    ");
    });
    h.term.key(kbEsc);
    run();
    dialog->getData({&choice});
    EXPECT_EQ(choice, 7);
}

TEST_F(DialogFixture, CheckBoxesToggleAndCarryABitMask) {
    auto* boxes = dialog->make<CheckBoxes>(
        Rect(3, 6, 30, 8), std::vector<std::string>{"~R~everse mouse buttons", "~B~eep"});
    // Item n is bit n of the value: 2 is bit 1, so the second box starts checked and the first
    // does not.
    std::uint16_t mask = 2;
    dialog->setData({&mask});
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*boxes, 0), " [ ] Reverse mouse buttons ");
        EXPECT_EQ(row(*boxes, 1), " [X] Beep" + std::string(18, ' '));
    });
    // Space toggles the current item, which is the first: bit 0 joins bit 1 and the value goes
    // from 2 to 3.
    h.term.key(kbSpace).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(row(*boxes, 0).substr(0, 5), " [X] ");
        EXPECT_EQ(boxes->value, 3);
    });
    // Moving does not toggle.
    h.term.key(kbDown).checkpoint([&](const ScreenBuffer&, const CursorState&) {
        EXPECT_EQ(boxes->value, 3);
        EXPECT_EQ(boxes->current(), 1);
    });
    // Starting from 3, every one of these three steps toggles a single bit, whether by plain
    // letter, Alt+letter or click.
    h.term.text("b").key(altCode('r')).click(at(*boxes, 10, 1));
    h.term.event(Event::command(cmOK));
    EXPECT_EQ(run(), cmOK);
    dialog->getData({&mask});
    EXPECT_EQ(mask, 2); // b: 1, Alt-R: 0, click on Beep: 2
}

TEST_F(DialogFixture, ClusterWithMoreItemsThanRowsUsesColumns) {
    // Two rows for five items give three columns. They start at 0, at 5 + 3 + 1 = 9 and at 9 + 5 +
    // 5 + 1 = 20.
    auto* r = dialog->make<RadioButtons>(
        Rect(2, 2, 40, 4), std::vector<std::string>{"One", "Two", "Three", "Four", "Five"});
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        // Columns of One/Two, Three/Four, Five, each " ( ) " + widest + a blank.
        EXPECT_EQ(row(*r, 0), " (•) One  ( ) Three  ( ) Five" + std::string(9, ' '));
        EXPECT_EQ(row(*r, 1), " ( ) Two  ( ) Four" + std::string(20, ' '));
    });
    // Right moves along the row, from item 0 to item 2. Its mark is at 9 + 2 = 11.
    h.term.key(kbRight).checkpoint([&](const ScreenBuffer&, const CursorState& c) {
        EXPECT_EQ(r->value, 2);
        EXPECT_EQ(c.where, at(*r, 11, 0));
    });
    // Column 25 lies in the third column, on the first letter of "Five", which is item 4.
    h.term.click(at(*r, 25, 0));
    h.term.key(kbEsc);
    run();
    EXPECT_EQ(r->value, 4);
}

TEST_F(DialogFixture, ClusterHelpContextIsItsOwnPlusTheCurrentItem) {
    // The context that shows while the focused control has none of its own.
    dialog->helpCtx = 500;
    auto* boxes = dialog->make<CheckBoxes>(Rect(3, 6, 30, 8),
                                           std::vector<std::string>{"~R~everse", "~B~eep"});
    auto* five = dialog->make<RadioButtons>(
        Rect(2, 2, 40, 4), std::vector<std::string>{"One", "Two", "Three", "Four", "Five"});
    // Item n of this cluster answers to 2000 + n, so the contexts of a cluster need consecutive
    // numbers in item order.
    five->helpCtx = 2000;
    auto* units = dialog->make<RadioButtons>(Rect(28, 10, 43, 13),
                                             std::vector<std::string>{"Metric", "English"});
    units->helpCtx = 1043;
    std::uint16_t mask = 0, fiveChoice = 0, unitsChoice = 1;
    // Starts the last cluster on item 1, which makes its context 1043 + 1 before the dialog has
    // run at all.
    dialog->setData({&mask, &fiveChoice, &unitsChoice});
    EXPECT_EQ(units->getHelpCtx(), 1044) << "loading the data moves the current item";

    std::vector<std::uint16_t> seen;
    // Asks the application, not the cluster, so the list also shows the fallback to the dialog's
    // context.
    auto note = [&](const ScreenBuffer&, const CursorState&) {
        seen.push_back(h.app->currentHelpCtx());
    };
    h.term.checkpoint(note)
        .key(kbUp)
        .checkpoint(note) // Metric
        .key(kbDown)
        .checkpoint(note) // English
        .key(kbTab)
        .checkpoint(note) // the check boxes: no context of their own
        .keys({kbDown, kbSpace})
        .checkpoint(note)
        .key(kbTab)
        .checkpoint(note) // five items in three columns
        .key(kbRight)
        .checkpoint(note) // Three
        .click(at(*five, 25, 0))
        .checkpoint(note) // Five
        .text("t")
        .checkpoint(note) // no hot letters: nothing moves
        .event(Event::command(cmOK));
    EXPECT_EQ(run(), cmOK);
    // Up and Down switch between 1043 and 1044. The check boxes give the dialog's 500 before and
    // after moving. The five items give 2000 for One, 2002 for Three and 2004 for Five, and 2004
    // again after the letter that matches nothing.
    EXPECT_EQ(seen,
              (std::vector<std::uint16_t>{1044, 1043, 1044, 500, 500, 2000, 2002, 2004, 2004}));
    // The current item is added just to a context that was set. Adding it to hcNoContext would
    // give the number of some unrelated topic and hide the dialog's 500.
    EXPECT_EQ(boxes->getHelpCtx(), hcNoContext);
    EXPECT_EQ(boxes->current(), 1) << "it moved, its context did not";
}

// ---- Scroll bars ---------------------------------------------------------------------

// Records the scroll bar broadcasts its controls send.
class BarDialog : public Dialog {
public:
    using Dialog::Dialog;
    void handleEvent(Event& event) override {
        // The dialog's own handling comes first; the broadcast is recorded as it comes out of
        // that.
        Dialog::handleEvent(event);
        if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) {
            // The cast depends on this command carrying its ScrollBar in infoPtr, hence the check
            // of both event type and command before it.
            auto* bar = static_cast<ScrollBar*>(event.message.infoPtr);
            // The bar already has its new value when the broadcast arrives, so the list shows the
            // values in the order in which they were reached.
            values.push_back(bar->value);
            sender = bar;
            // Marks the broadcast as handled.
            clearEvent(event);
        }
    }
    std::vector<int> values;
    ScrollBar* sender = nullptr;
};

struct ScrollBarTest : ::testing::Test {
    HeadlessApp h;
    BarDialog* dialog = nullptr;
    ScrollBar* bar = nullptr;

    void SetUp() override {
        dialog = h.desktop().make<BarDialog>(Rect(0, 0, 34, 12), "Mouse options");
        bar = dialog->make<ScrollBar>(Rect(3, 4, 30, 5));
        // The arguments are value, minimum, maximum, page step and arrow step. A page of 20 is
        // larger than the range, so one page leads from anywhere to an end.
        bar->setParams(1, 1, 20, 20, 1);
        // Makes the bar a control that can take the focus, so that keys reach it directly.
        bar->options |= ofSelectable;
        bar->setValue(8);
        dialog->make<CheckBoxes>(Rect(3, 6, 30, 7),
                                 std::vector<std::string>{"~R~everse mouse buttons"});
        // The check boxes were made last and hold the focus; this gives it to the bar.
        dialog->selectFirst();
        // Drops what setting up the bar may have broadcast, so the tests compare just the changes
        // their own scripts cause.
        dialog->values.clear();
    }
    void TearDown() override { EXPECT_TRUE(h.term.scriptDone()); }
    Point at(int x) const { return bar->makeGlobal({x, 0}); }
    std::string drawn() {
        const Point p = at(0);
        return tvtest::snapshot(h.term.lastFrame(), Rect(p.x, p.y, p.x + 27, p.y + 1));
    }
};

TEST_F(ScrollBarTest, DrawsArrowsTrackAndThumb) {
    EXPECT_FALSE(bar->vertical());
    h.term.checkpoint([&](const ScreenBuffer&, const CursorState&) {
        // Value 8 of 1..20: the thumb at 10 of the 25 track cells.
        std::string expected = "◄";
        // The track runs from cell 1 to cell 25, between the arrows at 0 and 26.
        for (int p = 1; p <= 25; ++p)
            expected += p == 10 ? "■" : "▒";
        EXPECT_EQ(drawn(), expected + "►");
    });
    h.term.key(kbEsc);
    h.exec(*dialog);
}

TEST_F(ScrollBarTest, KeysMoveTheValueAndBroadcast) {
    h.term.key(kbRight).key(kbLeft).key(kbLeft).key(kbHome).key(kbHome).key(kbEnd).key(kbPgUp).key(
        kbPgDn);
    h.term.key(kbUp); // not for a horizontal bar
    h.term.key(kbEsc);
    h.exec(*dialog);
    // Eight keys give seven values from the start at 8: the second Home finds the bar at 1
    // already, and no change means no broadcast. PgUp from 20 would reach 0 and is held at 1; PgDn
    // from 1 would reach 21 and is held at 20.
    EXPECT_EQ(dialog->values, (std::vector<int>{9, 8, 7, 1, 20, 1, 20}));
    EXPECT_EQ(dialog->sender, bar);
}

TEST_F(ScrollBarTest, MouseArrowsTrackThumbAndWheel) {
    h.term.click(at(0))
        .click(at(26))
        .click(at(20)) // right of the thumb: a page
        .click(at(3))  // left of it: a page back
        .press(at(1))
        .move(at(13))
        .release(at(13)) // drag the thumb from its place at 1
        .wheel(at(5), 1);
    // Position 13 of 25 for 20 values gives 11 (whose thumb stands at 14).
    h.term.key(kbEsc);
    h.exec(*dialog);
    // From 8, the arrows give 7 and 8. The page at 20 is held at the maximum of 20, and the page
    // back at 1. The drag to cell 13 covers 12 of 24 steps, 9.5 of the 19 values, taken as 10,
    // hence 11. The wheel adds one.
    EXPECT_EQ(dialog->values, (std::vector<int>{7, 8, 20, 1, 11, 12}));
    EXPECT_EQ(bar->value, 12);
}

TEST_F(ScrollBarTest, HoldingTheButtonRepeats) {
    // Four repeats while the arrow is held (every 50 ms).
    h.term.press(at(26)).wait(220).release(at(26)).key(kbEsc);
    h.exec(*dialog);
    // The press itself steps from 8 to 9, and the repeats at 50, 100, 150 and 200 ms add four
    // more.
    EXPECT_EQ(bar->value, 13);

    // Page steps of 2 towards the mouse at 16 stop once the thumb has passed it.
    bar->setParams(8, 1, 20, 2, 1);
    // The first half has filled the list, and setParams may have added to it.
    dialog->values.clear();
    h.term.press(at(16)).wait(220).release(at(16)).key(kbEsc);
    h.exec(*dialog);
    // The thumb stands at cell 12 for value 10, at 15 for 12 and at 17 for 14. That is beyond the
    // mouse at 16, so the remaining repeats do nothing, though the button is still held.
    EXPECT_EQ(dialog->values, (std::vector<int>{10, 12, 14}));
}

TEST_F(ScrollBarTest, VerticalBarAndRangeChanges) {
    // One column by ten rows: the direction follows from the shape of the bounds.
    auto* v = dialog->make<ScrollBar>(Rect(32, 1, 33, 11));
    EXPECT_TRUE(v->vertical());
    v->setParams(50, 0, 10, 5, 1); // value clamped to the maximum
    EXPECT_EQ(v->value, 10);
    // Narrowing the range pulls the value along, from 10 down to the new maximum of 4.
    v->setRange(0, 4);
    EXPECT_EQ(v->value, 4);
    h.term.checkpoint([&](const ScreenBuffer& s, const CursorState&) {
        const Point top = v->makeGlobal({0, 0});
        std::string column;
        // Joins ten one-cell snapshots from top to bottom. With the value at the maximum, the
        // thumb is in the last track cell, right above the lower arrow.
        for (int y = 0; y < 10; ++y)
            column += tvtest::snapshot(s, Rect(top.x, top.y + y, top.x + 1, top.y + y + 1));
        EXPECT_EQ(column, "▲▒▒▒▒▒▒▒■▼");
    });
    h.term.click(v->makeGlobal({0, 0})).key(kbEsc);
    h.exec(*dialog);
    // The upper arrow lowers the value by the arrow step, from 4 to 3.
    EXPECT_EQ(v->value, 3);
    EXPECT_EQ(dialog->values.back(), 3);
}

// A window's bars see the keys its focused view leaves: each takes its own direction's.
TEST(WindowScrollBars, PostProcessBarsShareTheKeys) {
    HeadlessApp h;
    auto* w = h.desktop().make<Window>(Rect(5, 2, 45, 14), "Text", 1);
    // The first argument chooses the direction, false for the horizontal bar and true for the
    // vertical one. Neither bar needs the focus to get its keys.
    ScrollBar* hBar = w->standardScrollBar(false, true);
    ScrollBar* vBar = w->standardScrollBar(true, true);
    hBar->setParams(0, 0, 50, 10, 1);
    vBar->setParams(0, 0, 50, 10, 1);
    // PgDn and Down take the vertical bar from 0 to 10 and 11. End takes the horizontal bar to 50,
    // where Right finds it at its maximum already.
    h.term.keys({kbPgDn, kbDown, kbEnd, kbRight}).event(Event::command(cmQuit));
    h.app->run();
    EXPECT_EQ(vBar->value, 11);
    EXPECT_EQ(hBar->value, 50);
    // The bars keep their values between the two runs: Home returns the horizontal one to 0, and
    // PgUp takes the vertical one from 11 to 1.
    h.term.keys({kbHome, kbPgUp}).event(Event::command(cmQuit));
    h.app->run();
    EXPECT_EQ(hBar->value, 0);
    EXPECT_EQ(vBar->value, 1);
}

} // namespace
