// Views, groups, dialogs and the event loop, driven through the headless terminal.
#include "support/tv_harness.h"

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/keys.h"
#include "tv/status_line.h"
#include "tv/text.h"

#include <gtest/gtest.h>

using namespace tv;
using tvtest::HeadlessApp;
using tvtest::RecorderView;

namespace {

Event quit() {
    return Event::command(cmQuit);
}

// A control carrying one text field of the data block.
class TextField : public View {
public:
    // The limit only describes the field to the data transfer: dataTextLimit() reports it, and it
    // has to equal the capacity of the Text it is paired with, so 25 accepts a Text<25> and
    // refuses a Text<10>.
    TextField(const Rect& r, std::size_t limit) : View(r), limit_(limit) {
        options |= ofSelectable;
    }
    DataKind dataKind() const override { return DataKind::Text; }
    std::size_t dataTextLimit() const override { return limit_; }
    void setTextData(std::string_view s) override { value = std::string(s); }
    // Returns the value uncut, even past limit_. The shortening happens when the dialog stores it
    // in the caller's Text, which is how 1234 comes back as 123 from a field of 3.
    std::string getTextData() const override { return value; }
    std::string value;

private:
    std::size_t limit_;
};

// A control carrying one 16-bit choice.
class ChoiceField : public View {
public:
    explicit ChoiceField(const Rect& r) : View(r) { options |= ofSelectable; }
    DataKind dataKind() const override { return DataKind::Choice; }
    void setChoiceData(std::uint16_t v) override { value = v; }
    std::uint16_t getChoiceData() const override { return value; }
    std::uint16_t value = 0;
};

// A dialog whose valid() can refuse a command.
class PickyDialog : public Dialog {
public:
    using Dialog::Dialog;
    // Refuses just the command stored in refuse and counts each refusal. Other commands get the
    // base class's answer, so Esc can still close the dialog.
    bool valid(std::uint16_t command) override {
        if (command == refuse) {
            ++refusals;
            return false;
        }
        return Dialog::valid(command);
    }
    std::uint16_t refuse = 0;
    int refusals = 0;
};

} // namespace

// An Alt code holds the scan code in the high byte and zero in the low byte: Q has scan code 0x10
// and gives 0x1000. The digits run from 0x78 for 1 to 0x80 for 9, with 0 after them at 0x81. The
// table mixes upper and lower case because altCode() ignores case.
TEST(KeysTest, AltCodesFollowPcScanCodes) {
    struct Case {
        char c;
        KeyCode code;
    };
    const Case cases[] = {{'x', kbAltX}, {'U', kbAltU}, {'n', kbAltN}, {'m', kbAltM}, {'a', kbAltA},
                          {'P', kbAltP}, {'v', kbAltV}, {'c', kbAltC}, {'z', kbAltZ}, {'1', 0x7800},
                          {'9', 0x8000}, {'0', 0x8100}, {'q', 0x1000}, {'l', 0x2600}};
    for (const auto& c : cases) {
        EXPECT_EQ(altCode(c.c), c.code) << c.c;
        // altChar() answers in upper case, so a lower-case row is raised before the comparison: x
        // becomes X, while U and 9 stay as they are.
        const char back = c.c >= 'a' && c.c <= 'z' ? static_cast<char>(c.c - 'a' + 'A') : c.c;
        EXPECT_EQ(altChar(c.code), back) << c.c;
    }
    // A character without an Alt code gives kbNoKey. In the other direction a function key gives
    // 0, although its low byte is zero like that of an Alt code.
    EXPECT_EQ(altCode('-'), kbNoKey);
    EXPECT_EQ(altChar(kbF1), 0);
    EXPECT_EQ(altChar(0x2D78), 0); // a character in the low byte is no Alt code
}

// Control characters that have a key of their own turn into that key's full code: 0x1B becomes
// kbEsc, which is 0x011B. Other characters keep their value, with zero in the high byte.
TEST(KeysTest, TypedCharactersBecomeKeyCodes) {
    EXPECT_EQ(charKey('a'), 0x0061);
    EXPECT_EQ(charKey(0x1B), kbEsc);
    EXPECT_EQ(charKey(0x0D), kbEnter);
    EXPECT_EQ(charKey(' '), kbSpace);
    EXPECT_EQ(charKey(0x08), kbBack);
    EXPECT_EQ(charKey(0x82), 0x0082); // é stays a character
}

// The recorder logs further down are compared as strings in this format, so a change here breaks
// those tests too. Key codes print in hex and commands in decimal; the shift state and the double
// click appear only when set.
TEST(EventTest, DescribeIsReadable) {
    EXPECT_EQ(describe(Event::key(kbF1)), "key 0x3B00");
    EXPECT_EQ(describe(Event::key(kbUp, kbShiftState)), "key 0x4800 shift 1");
    EXPECT_EQ(describe(Event::command(cmOK)), "command 10");
    EXPECT_EQ(describe(Event::broadcast(cmScrollBarChanged)), "broadcast 53");
    Event m = Event::mouseAt(evMouseDown, {3, 4});
    m.mouse.doubleClick = true;
    EXPECT_EQ(describe(m), "mouse down (3,4) buttons 1 double");
    EXPECT_EQ(describe(Event{}), "nothing");
}

TEST(CanvasTest, SubCanvasClipsToItsOwner) {
    ScreenBuffer screen(10, 4);
    Canvas whole(screen, {0, 0}, screen.extent());
    Canvas inner = whole.sub(Rect(2, 1, 6, 3)); // 4 x 2 at (2, 1)
    // Coordinates are local to the canvas, and right and bottom edges are exclusive. The oversized
    // fill is cut to columns 2 to 5 of screen rows 1 and 2.
    inner.fill(Rect(-5, -5, 50, 50), '#', 0x1F);
    EXPECT_EQ(screen.rowText(0), "          ");
    EXPECT_EQ(screen.rowText(1), "  ####    ");
    EXPECT_EQ(screen.rowText(2), "  ####    ");
    EXPECT_EQ(screen.rowText(3), "          ");
    Canvas nested = inner.sub(Rect(3, 0, 10, 1)); // reaches past the inner canvas
    // Column 3 of the inner canvas is screen column 5, its last one, so only the first letter
    // lands. The return value is the width of the whole text, 6, and not the number of cells
    // drawn.
    EXPECT_EQ(nested.text(0, 0, "abcdef", 0x07), 6);
    EXPECT_EQ(screen.rowText(1), "  ###a    ");
    EXPECT_EQ(whole.hotText(0, 3, "~O~K", 0x20, 0x2E), 2);
    EXPECT_EQ(screen.at(0, 3).attr, 0x2E);
    EXPECT_EQ(screen.at(1, 3).attr, 0x20);
    EXPECT_EQ(screen.rowText(3).substr(0, 2), "OK");
}

TEST(CanvasTest, HotTextHelpers) {
    EXPECT_EQ(hotTextWidth("~O~K"), 2);
    EXPECT_EQ(hotTextWidth("E~x~it program"), 12);
    // The letter comes back in upper case, 0 stands for a text without tildes, and the byte 0xF0
    // is returned unchanged.
    EXPECT_EQ(hotLetter("E~x~it"), 'X');
    EXPECT_EQ(hotLetter("Cancel"), 0);
    EXPECT_EQ(hotLetter("~\xF0~"), '\xF0');
}

TEST(PaletteTest, RolesMapIntoTheApplicationPalette) {
    for (ColorMode mode : {ColorMode::Color, ColorMode::BlackWhite, ColorMode::Monochrome})
        EXPECT_EQ(standardPalette(mode).size(), 71u);
    const AppPalette color = standardPalette(ColorMode::Color);
    // paletteIndex() counts from 1, hence the subtraction before indexing the array. The same role
    // leads to different entries in different windows: an active frame is 0x7F in Gray and 0x1F in
    // Blue.
    auto attr = [&](Role r, WindowPalette k) {
        return color[static_cast<std::size_t>(paletteIndex(r, k) - 1)];
    };
    EXPECT_EQ(attr(Role::Background, WindowPalette::Gray), 0x71);
    EXPECT_EQ(attr(Role::MenuNormal, WindowPalette::Gray), 0x70);
    EXPECT_EQ(attr(Role::MenuShortcut, WindowPalette::Gray), 0x74);
    EXPECT_EQ(attr(Role::FrameActive, WindowPalette::Gray), 0x7F);
    EXPECT_EQ(attr(Role::FramePassive, WindowPalette::Gray), 0x70);
    EXPECT_EQ(attr(Role::FrameActive, WindowPalette::Blue), 0x1F);
    EXPECT_EQ(attr(Role::ScrollerNormal, WindowPalette::Blue), 0x1E);
    EXPECT_EQ(attr(Role::InputNormal, WindowPalette::Gray), 0x1F);
    EXPECT_EQ(attr(Role::ButtonNormal, WindowPalette::Gray), 0x20);
    // The help window's entries 64..71.
    const Attr help[] = {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(color[static_cast<std::size_t>(63 + i)], help[i]);
    EXPECT_EQ(paletteIndex(Role::FramePassive, WindowPalette::Cyan), 64);
    EXPECT_EQ(paletteIndex(Role::HelpNormal, WindowPalette::Cyan), 69);
    EXPECT_EQ(paletteIndex(Role::HelpSelectedKeyword, WindowPalette::Cyan), 71);
    const Attr mono[] = {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70};
    for (ColorMode mode : {ColorMode::BlackWhite, ColorMode::Monochrome}) {
        const AppPalette p = standardPalette(mode);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(p[static_cast<std::size_t>(63 + i)], mono[i]);
    }
    // Every role has an index inside the framework's 63 entries or the help window's.
    for (int r = 0; r <= static_cast<int>(Role::Shadow); ++r)
        for (WindowPalette k : {WindowPalette::Gray, WindowPalette::Blue, WindowPalette::Cyan}) {
            // The outer loop takes Role::Shadow for the last role, so one declared after it would
            // go unchecked. The upper limit of 71 is the palette size tested above, which keeps
            // each index checked here inside the array.
            const int i = paletteIndex(static_cast<Role>(r), k);
            EXPECT_GE(i, 1);
            EXPECT_LE(i, 71);
        }
}

// Each selectable view takes the focus as it is inserted, so c ends up current. The two skipped
// views differ: label is never selectable, while off is selectable and gets disabled only after
// its insertion.
TEST(GroupTest, LastSelectableInsertedHoldsTheFocusAndTabFollowsInsertionOrder) {
    HeadlessApp h;
    Dialog d(Rect(0, 0, 40, 10), "Order");
    auto* a = d.make<RecorderView>(Rect(2, 2, 10, 3), "a", nullptr);
    auto* label = d.make<RecorderView>(Rect(2, 3, 10, 4), "label", nullptr, false);
    auto* b = d.make<RecorderView>(Rect(2, 4, 10, 5), "b", nullptr);
    auto* off = d.make<RecorderView>(Rect(2, 5, 10, 6), "off", nullptr);
    off->setState(sfDisabled, true);
    auto* c = d.make<RecorderView>(Rect(2, 6, 10, 7), "c", nullptr);
    (void)label;
    EXPECT_EQ(d.current, c);

    std::vector<View*> seen;
    // A checkpoint runs once the steps scripted before it are handled, so each note sees the focus
    // the preceding key left. The first one records the starting point, before any Tab.
    auto note = [&] { seen.push_back(d.current); };
    h.term.checkpoint([&](auto&, auto&) { note(); })
        .key(kbTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbShiftTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbShiftTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbEsc);
    EXPECT_EQ(h.exec(d), cmCancel);
    // c, then wrapping to a, b, c; backwards b, a. The label and the disabled view are skipped.
    EXPECT_EQ(seen, (std::vector<View*>{c, a, b, c, b, a}));
    EXPECT_TRUE(a->getState(sfSelected));
    EXPECT_FALSE(c->getState(sfSelected));
}

TEST(GroupTest, ShiftTabFromTheFirstControlWrapsToTheLast) {
    HeadlessApp h;
    Dialog d(Rect(0, 0, 40, 10), "Order");
    auto* a = d.make<RecorderView>(Rect(2, 2, 10, 3), "a", nullptr);
    auto* b = d.make<RecorderView>(Rect(2, 3, 10, 4), "b", nullptr);
    auto* c = d.make<RecorderView>(Rect(2, 4, 10, 5), "c", nullptr);
    // Inserted after the last control: neither can take the focus.
    auto* off = d.make<RecorderView>(Rect(2, 5, 10, 6), "off", nullptr);
    off->setState(sfDisabled, true);
    d.make<RecorderView>(Rect(2, 6, 10, 7), "label", nullptr, false);
    // Insertion leaves the focus on a later control, so the first one has to be selected
    // explicitly to start from there.
    a->select();
    ASSERT_EQ(d.current, a);

    std::vector<View*> seen;
    auto note = [&] { seen.push_back(d.current); };
    h.term.key(kbShiftTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbShiftTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbTab)
        .checkpoint([&](auto&, auto&) { note(); })
        .key(kbEsc);
    EXPECT_EQ(h.exec(d), cmCancel);
    // From the first backwards to the last (past the two that cannot take the focus), then
    // b; forwards c, and from the last on to the first.
    EXPECT_EQ(seen, (std::vector<View*>{c, b, c, a}));
    EXPECT_TRUE(a->getState(sfSelected));
    EXPECT_FALSE(c->getState(sfSelected));
}

// The children are inserted against the order of their phases (post, focused, pre), so the log can
// match only if the option flags decide the order. The bystander has neither flag and is not
// current, so it sees the broadcast but no key or command.
TEST(GroupTest, FocusedEventsGoThroughPreProcessCurrentThenPostProcess) {
    std::vector<std::string> log;
    Group g(Rect(0, 0, 20, 5));
    // The group has no owner that could pass the focus on to it, so the test sets the state
    // directly.
    g.state |= sfFocused;
    auto* post = g.make<RecorderView>(Rect(0, 0, 1, 1), "post", &log, false);
    post->options |= ofPostProcess;
    auto* focused = g.make<RecorderView>(Rect(1, 0, 2, 1), "focused", &log);
    auto* pre = g.make<RecorderView>(Rect(2, 0, 3, 1), "pre", &log, false);
    pre->options |= ofPreProcess;
    g.make<RecorderView>(Rect(3, 0, 4, 1), "bystander", &log, false);
    ASSERT_EQ(g.current, focused);
    log.clear();

    Event e = Event::key(kbF2);
    g.handleEvent(e);
    EXPECT_EQ(
        log, (std::vector<std::string>{"pre:key 0x3C00", "focused:key 0x3C00", "post:key 0x3C00"}));

    // The current view clears it: the post-process view does not see it.
    log.clear();
    focused->consume = true;
    e = Event::command(cmOK);
    g.handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"pre:command 10", "focused:command 10"}));
    // Consuming an event means clearing it: its kind becomes evNothing, and the remaining phases
    // are left out.
    EXPECT_EQ(e.what, evNothing);

    // A broadcast reaches every child (until one clears it).
    log.clear();
    focused->consume = false;
    e = Event::broadcast(cmScrollBarChanged);
    g.handleEvent(e);
    EXPECT_EQ(log.size(), 4u);
}

// The views overlap in columns 5 to 9. At (7,2) both lie under the mouse and the one inserted
// later gets the event alone; (2,2) hits only the one at the back. Neither is selectable, so no
// change of focus gets in the way.
TEST(GroupTest, MouseEventsGoToTheTopmostChildUnderTheMouse) {
    std::vector<std::string> log;
    Group g(Rect(0, 0, 20, 5));
    g.make<RecorderView>(Rect(0, 0, 10, 5), "back", &log, false);
    g.make<RecorderView>(Rect(5, 0, 15, 5), "front", &log, false);
    Event e = Event::mouseAt(evMouseDown, {7, 2});
    g.handleEvent(e);
    e = Event::mouseAt(evMouseDown, {2, 2});
    g.handleEvent(e);
    e = Event::mouseAt(evMouseDown, {17, 2}); // over no child
    g.handleEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"front:mouse down (7,2) buttons 1",
                                             "back:mouse down (2,2) buttons 1"}));
}

TEST(GroupTest, ClickingASelectableViewFocusesIt) {
    HeadlessApp h;
    Dialog d(Rect(0, 0, 40, 10), "Click");
    auto* a = d.make<RecorderView>(Rect(2, 2, 10, 3), "a", nullptr);
    auto* b = d.make<RecorderView>(Rect(2, 4, 10, 5), "b", nullptr);
    ASSERT_EQ(d.current, b);
    // Screen (3,3) is therefore (3,2) inside the dialog, which lies in the row of a and within its
    // columns 2 to 9.
    const Point onA{3, 3}; // the dialog's (0, 0) is on screen row 1
    View* after = nullptr;
    h.term.click(onA).checkpoint([&](auto&, auto&) { after = d.current; }).key(kbEsc);
    h.exec(d);
    EXPECT_EQ(after, a);
    // The selecting press is not passed on without ofFirstClick; the release is.
    std::vector<std::uint16_t> mouse;
    for (const Event& e : a->events)
        if (e.what & evMouse) mouse.push_back(e.what);
    EXPECT_EQ(mouse, (std::vector<std::uint16_t>{evMouseUp}));
}

TEST(DataTransferTest, LoadsAndReadsBackInInsertionOrder) {
    Dialog d(Rect(0, 0, 40, 10), "Data");
    auto* name = d.make<TextField>(Rect(2, 2, 20, 3), 25);
    auto* units = d.make<ChoiceField>(Rect(2, 3, 20, 5));
    auto* age = d.make<TextField>(Rect(2, 5, 20, 6), 3);

    Text<25> nameText = "Ann";
    std::uint16_t unitChoice = 1;
    Text<3> ageText = "42";
    // The block lists addresses in the order the controls were inserted. setData() reads through
    // them and getData() writes through them, so the variables have to be alive during both calls.
    d.setData({&nameText, &unitChoice, &ageText});
    EXPECT_EQ(name->value, "Ann");
    EXPECT_EQ(units->value, 1);
    EXPECT_EQ(age->value, "42");

    name->value = "Bea";
    units->value = 0;
    age->value = "1234"; // longer than the field: cut on the way back
    d.getData({&nameText, &unitChoice, &ageText});
    EXPECT_EQ(nameText, "Bea");
    EXPECT_EQ(unitChoice, 0);
    EXPECT_EQ(ageText, "123");
}

TEST(DataTransferTest, MismatchesAreCaughtBeforeAnythingChanges) {
    Dialog d(Rect(0, 0, 40, 10), "Data");
    auto* name = d.make<TextField>(Rect(2, 2, 20, 3), 25);
    d.make<ChoiceField>(Rect(2, 3, 20, 5));
    name->value = "kept";

    Text<25> nameText = "new";
    Text<10> shortText = "x";
    std::uint16_t choice = 0;
    struct Case {
        const char* what;
        DataBlock block;
    };
    const Case cases[] = {
        {"too few fields", {&nameText}},
        {"too many fields", {&nameText, &choice, &choice}},
        {"choice for a text", {&choice, &choice}},
        {"text for a choice", {&nameText, &nameText}},
        {"text capacity differs", {&shortText, &choice}},
    };
    // Each block is tried in both directions. In several cases the first entry fits and only a
    // later one is wrong, yet neither the control nor nameText changes: the whole block is checked
    // before the first value is copied.
    for (const auto& c : cases) {
        EXPECT_THROW(d.setData(c.block), std::logic_error) << c.what;
        EXPECT_EQ(name->value, "kept") << c.what;
        EXPECT_THROW(d.getData(c.block), std::logic_error) << c.what;
        EXPECT_EQ(nameText, "new") << c.what;
    }
}

TEST(DialogTest, EscCancelsAndCommandsEndTheModalState) {
    struct Case {
        KeyCode key;
        std::uint16_t command; // sent as a command when key is 0
        std::uint16_t expected;
    };
    const Case cases[] = {{kbEsc, 0, cmCancel},
                          {0, cmOK, cmOK},
                          {0, cmYes, cmYes},
                          {0, cmNo, cmNo},
                          {0, cmCancel, cmCancel}};
    // A new application for each case keeps the scripts apart. A row with key 0 sends its command
    // straight into the loop, while Esc goes in as a key and has to come out as cmCancel.
    for (const auto& c : cases) {
        HeadlessApp h;
        Dialog d(Rect(0, 0, 30, 8), "Ends");
        if (c.key != 0)
            h.term.key(c.key);
        else
            h.term.event(Event::command(c.command));
        EXPECT_EQ(h.exec(d), c.expected);
        EXPECT_EQ(d.owner(), nullptr); // taken out of the desktop again
        EXPECT_FALSE(d.getState(sfModal));
    }
}

TEST(DialogTest, OtherCommandsDoNotEndIt) {
    HeadlessApp h;
    Dialog d(Rect(0, 0, 30, 8), "Stays");
    bool open = false;
    // Both commands are handled while the dialog is modal, and the checkpoint after them still
    // finds sfModal set. The cmCancel result comes from the Esc, which is there to end the loop.
    h.term.event(Event::command(cmQuit))
        .event(Event::command(200))
        .checkpoint([&](auto&, auto&) { open = d.getState(sfModal); })
        .key(kbEsc);
    EXPECT_EQ(h.exec(d), cmCancel);
    EXPECT_TRUE(open);
}

TEST(DialogTest, InvalidEndingKeepsItOpenButCancelAlwaysCloses) {
    HeadlessApp h;
    PickyDialog d(Rect(0, 0, 30, 8), "Picky");
    d.refuse = cmOK;
    // The dialog asks valid() whenever a command would end it. Both cmOK events are turned down,
    // which gives two refusals with the loop still running; Esc then arrives as cmCancel, which is
    // not the refused command.
    h.term.event(Event::command(cmOK)).event(Event::command(cmOK)).key(kbEsc);
    EXPECT_EQ(h.exec(d), cmCancel);
    EXPECT_EQ(d.refusals, 2);
}

TEST(DialogTest, EnterPressesTheDefaultButtonAndAFocusedButtonActsAsDefault) {
    {
        HeadlessApp h;
        Dialog d(Rect(0, 0, 40, 10), "Default");
        d.make<RecorderView>(Rect(2, 2, 20, 3), "field", nullptr); // takes no Enter
        d.make<Button>(Rect(5, 6, 15, 8), "O~K~", cmOK, bfDefault);
        d.make<Button>(Rect(20, 6, 30, 8), "~N~o", cmNo, bfNormal);
        // The last button took the focus on insertion. Moving it back to the field lets Enter pass
        // a view that does not use it and reach the default button.
        d.selectFirst();
        h.term.key(kbEnter);
        EXPECT_EQ(h.exec(d), cmOK);
    }
    {
        HeadlessApp h;
        Dialog d(Rect(0, 0, 40, 10), "Default");
        d.make<Button>(Rect(5, 6, 15, 8), "O~K~", cmOK, bfDefault);
        d.make<Button>(Rect(20, 6, 30, 8), "~N~o", cmNo, bfNormal); // holds the focus
        h.term.key(kbEnter);
        // The focused button comes before the default one: the result is cmNo although the other
        // button carries bfDefault.
        EXPECT_EQ(h.exec(d), cmNo);
    }
}

TEST(DialogTest, CentredOnTheDesktop) {
    HeadlessApp h;
    Dialog d(Rect(0, 0, 40, 11), "About");
    d.options |= ofCentered;
    Rect bounds;
    h.term.checkpoint([&](auto&, auto&) { bounds = d.getBounds(); }).key(kbEsc);
    h.exec(d);
    // Desktop 80 x 23 (rows 1..23 of the screen).
    EXPECT_EQ(bounds, Rect(20, 6, 60, 17));
}

TEST(DialogTest, ClicksOutsideAModalDialogDoNothing) {
    HeadlessApp h;
    auto* behind = h.desktop().make<Window>(Rect(0, 0, 30, 10), "Behind", 1);
    Dialog d(Rect(40, 5, 70, 15), "Modal");
    View* current = nullptr;
    // This point lies over the window behind and left of the dialog, which starts at column 40.
    // The checkpoint has to come before Esc, because closing the dialog changes the desktop's
    // current view.
    h.term.click({5, 3})
        .checkpoint([&](auto&, auto&) { current = h.desktop().current; })
        .key(kbEsc);
    h.exec(d);
    EXPECT_EQ(current, &d);
    EXPECT_EQ(h.desktop().current, behind); // focus returns after the dialog
}

TEST(ApplicationTest, RunEndsOnQuitAndCanRunAgain) {
    HeadlessApp h;
    h.term.event(Event::command(cmQuit));
    EXPECT_EQ(h.app->run(), cmQuit);
    // The script can be extended between runs. The F2 in front shows that the second run really
    // reads on: had it ended early, scriptDone() would be false.
    h.term.key(kbF2).event(Event::command(cmQuit));
    EXPECT_EQ(h.app->run(), cmQuit);
    EXPECT_TRUE(h.term.scriptDone());
}

// Tab does not close the dialog, so the loop asks for an event the script no longer has. The
// exception passes through exec(), and afterwards neither the dialog's owner nor the modal view
// may be left set.
TEST(ApplicationTest, ScriptRunningOutThrowsInsteadOfHanging) {
    HeadlessApp h;
    Dialog d(Rect(0, 0, 30, 8), "Waits");
    h.term.key(kbTab);
    EXPECT_THROW(h.exec(d), ScriptExhausted);
    EXPECT_EQ(d.owner(), nullptr); // the loop cleaned up on the way out
    EXPECT_EQ(h.app->modalView(), nullptr);
}

TEST(ApplicationTest, IdleLoopBlocksInsteadOfPolling) {
    HeadlessApp h;
    h.term.key(kbF2).key(kbF3).press({10, 10}).release({10, 10}).event(Event::command(cmQuit));
    h.app->run();
    // Only while a button is held does the loop wait with a timeout (auto-repeat).
    EXPECT_EQ(h.term.waitTimeouts(), (std::vector<int>{-1, -1, -1, mouseAutoRepeatMs, -1}));
}

TEST(ApplicationTest, OnlyChangedFramesArePresented) {
    HeadlessApp h;
    h.term.key(kbF2).key(kbF3).event(Event::command(cmQuit));
    h.app->run();
    // Nothing changed after the first frame: the unchanged screen is not presented again.
    EXPECT_EQ(h.term.presentCount(), 1);
    // The one frame presented is the full first paint: more than 1600 of the screen's 2000 cells
    // changed.
    EXPECT_GT(h.term.lastChangedCells(), 80 * 20);
}

TEST(ApplicationTest, PutEventComesBackFirst) {
    HeadlessApp h;
    // No script is set, so the loop would throw ScriptExhausted if it asked the terminal first.
    // The cmQuit result shows that the event put back is taken before a new one is read.
    h.app->putEvent(Event::command(cmQuit));
    EXPECT_EQ(h.app->run(), cmQuit);
}

namespace {

// The help context picks the set: the first covers context 0 alone, the second 1000 to 65534. Row
// 24 is the last of the screen, just below the desktop's rows 1 to 23.
std::unique_ptr<StatusLine> twoSetStatusLine() {
    return std::make_unique<StatusLine>(
        Rect(0, 24, 80, 25),
        std::vector<StatusDef>{statusDef(0, 0, {statusKey("~F2~ Save", kbF2, 116)}),
                               statusDef(1000, 65534, {statusKey("~F1~ Help", kbF1, cmHelp)})});
}

// Keeps key presses and commands and drops the rest, such as mouse events and broadcasts, so that
// the expected lists do not depend on them.
std::vector<std::string> messagesOf(const RecorderView& v) {
    std::vector<std::string> out;
    for (const Event& e : v.events)
        if (e.what & (evKeyDown | evCommand)) out.push_back(describe(e));
    return out;
}

} // namespace

TEST(StatusKeysTest, KeysOfTheCurrentSetBecomeCommandsInsideModalDialogs) {
    HeadlessApp h;
    h.app->setStatusLine(twoSetStatusLine());
    Dialog d(Rect(0, 0, 30, 8), "Ctx");
    // Context 1000 picks the second set, so F1 turns into cmHelp, command 9. Esc shows up twice in
    // the log: first as key 0x011B, then as command 11, with which the dialog ends.
    d.helpCtx = 1000;
    auto* v = d.make<RecorderView>(Rect(2, 2, 20, 3), "v", nullptr);
    h.term.key(kbF2).key(kbF1).key(kbEsc);
    h.exec(d);
    // F2 belongs to the set of context 0 only: inside the dialog it stays a key.
    EXPECT_EQ(messagesOf(*v),
              (std::vector<std::string>{"key 0x3C00", "command 9", "key 0x011B", "command 11"}));
}

TEST(StatusKeysTest, LeftClickOnAnItemSendsItsCommandOtherButtonsDoNothing) {
    HeadlessApp h;
    h.app->setStatusLine(twoSetStatusLine());
    auto* w = h.desktop().make<Window>(Rect(0, 0, 30, 10), "W", 1);
    auto* v = w->make<RecorderView>(Rect(1, 1, 20, 2), "v", nullptr);
    // F2 and the left click each give command 116 and the right click gives nothing, so four
    // inputs leave three messages. The last is cmQuit, command 1, which passes the focused view
    // before it ends run().
    h.term.key(kbF2).click({2, 24}).click({2, 24}, mbRightButton).event(quit());
    h.app->run();
    EXPECT_EQ(messagesOf(*v),
              (std::vector<std::string>{"command 116", "command 116", "command 1"}));
}
