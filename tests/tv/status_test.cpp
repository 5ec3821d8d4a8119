// Status line key sets: choice by help context, shown and hidden keys, layout, hint.
#include "support/tv_harness.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/status_line.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// The recorder views log commands by number, so these two values come back in the expected logs
// below as command 116 and command 114.
constexpr std::uint16_t cmSave = 116, cmRetrieve = 114;

// Sets shaped like the program's: the desktop's, drag mode's, the reserved range, the
// dialogs', the help window's.
std::vector<StatusDef> sampleDefs() {
    // Tests pick these sets by position, 0 to 4, and count on the exact item texts for columns, so
    // reordering a set or rewording an item breaks expectations further down. The ranges meet
    // without gaps (0, 1, 2 to 999, 1000 to 65534, 65535), so every 16-bit context finds a set.
    return {
        statusDef(0, 0,
                  {statusKey("~F1~ Help", kbF1, cmHelp),
                   statusKey("~F2~ Save Results", kbF2, cmSave),
                   statusKey("~F3~ Retrieve Results", kbF3, cmRetrieve),
                   statusKey("~Alt-X~ Quit", kbAltX, cmQuit), hiddenKey(kbF1, cmHelp),
                   hiddenKey(kbAltF3, cmClose), hiddenKey(kbF5, cmZoom), hiddenKey(kbF6, cmNext),
                   hiddenKey(kbShiftF6, cmPrev), hiddenKey(kbCtrlF5, cmResize),
                   hiddenKey(kbF10, cmMenu), hiddenKey(kbAltX, cmQuit)}),
        statusDef(1, 1,
                  {hiddenKey(kbF1, cmHelp), statusText("~\x18\x19\x1A\x1B~ Move"),
                   statusText("~Shift-\x18\x19\x1A\x1B~ Resize"), statusText("~\x11\xC4\xD9~ Done"),
                   statusText("~Esc~ Cancel")}),
        statusDef(2, 999, {statusText("~* RESERVED *~ By TurboVision")}),
        statusDef(1000, 65534,
                  {statusKey("~F1~ Help", kbF1, cmHelp), hiddenKey(kbF1, cmHelp),
                   hiddenKey(kbAltF3, cmClose), hiddenKey(kbF5, cmZoom), hiddenKey(kbF6, cmNext),
                   hiddenKey(kbShiftF6, cmPrev), hiddenKey(kbCtrlF5, cmResize),
                   hiddenKey(kbF10, cmMenu), hiddenKey(kbAltX, cmQuit)}),
        statusDef(65535, 65535,
                  {statusKey("~Esc~ Exit", kbEsc, cmClose), statusKey("~F5~ Zoom", kbF5, cmZoom),
                   hiddenKey(kbAltF3, cmClose), hiddenKey(kbF5, cmZoom),
                   hiddenKey(kbCtrlF5, cmResize)}),
    };
}

// The contexts sit on the edges of the ranges, both ends being inclusive: 999 still belongs to set
// 2 and 1000 already to set 3.
TEST(StatusKeySets, FirstSetWhoseRangeHoldsTheContext) {
    const std::vector<StatusDef> defs = sampleDefs();
    const std::vector<std::pair<std::uint16_t, std::size_t>> cases = {
        {0, 0}, {1, 1}, {2, 2}, {999, 2}, {1000, 3}, {1028, 3}, {65534, 3}, {65535, 4}};
    for (auto [ctx, index] : cases) {
        // Addresses are compared, so the result has to point into the vector passed in; an equal
        // copy would fail.
        EXPECT_EQ(findStatusDef(defs, ctx), &defs[index]) << "context " << ctx;
    }
    // Overlapping ranges: the first listed wins.
    const std::vector<StatusDef> overlapping = {statusDef(5, 10, {}), statusDef(0, 100, {})};
    // 7 lies in both 5 to 10 and 0 to 100, so only the list order decides.
    EXPECT_EQ(findStatusDef(overlapping, 7), &overlapping[0]);
    // 200 lies beyond both ranges, and a context without a set gives null, not the nearest set.
    EXPECT_EQ(findStatusDef(overlapping, 200), nullptr);
}

TEST(StatusKeySets, ShownAndHiddenKeysAreBound) {
    const std::vector<StatusDef> defs = sampleDefs();
    // A command of 0 stands for a key that the set does not bind.
    struct Case {
        std::size_t set;
        KeyCode key;
        std::uint16_t command;
    };
    // Sets 1 and 2 contain display-only texts, and looking up kbNoKey there must not match one of
    // them. Esc in set 1 is likewise only named in a text, so it is unbound although the user sees
    // it.
    for (const Case c :
         {Case{0, kbF2, cmSave}, Case{0, kbF3, cmRetrieve}, Case{0, kbF10, cmMenu},
          Case{0, kbCtrlF5, cmResize}, Case{3, kbF1, cmHelp}, Case{3, kbAltX, cmQuit},
          Case{3, kbF2, 0}, Case{3, kbF3, 0}, Case{4, kbEsc, cmClose}, Case{4, kbF1, 0},
          Case{1, kbNoKey, 0}, Case{2, kbNoKey, 0}, Case{1, kbEsc, 0}}) {
        // A null result is folded into 0, so one comparison serves bound and unbound keys.
        const StatusItem* item = findStatusKey(defs[c.set], c.key);
        EXPECT_EQ(item == nullptr ? 0 : item->command, c.command)
            << "set " << c.set << " key " << c.key;
    }
}

TEST(StatusLayout, ItemsFromColumnZeroHiddenOnesTakeNoRoom) {
    const std::vector<StatusDef> defs = sampleDefs();
    const std::vector<StatusSpan> spans = statusLayout(defs[0]);
    // Asserted, not just expected, because the lines below index the spans. Of the set's twelve
    // items the eight hidden ones get no span.
    ASSERT_EQ(spans.size(), 4u);
    // " F1 Help " " F2 Save Results " " F3 Retrieve Results " " Alt-X Quit "
    EXPECT_EQ(spans[0].x, 0);
    // The tildes take no column and each item has a blank on both sides: 7 characters of F1 Help
    // plus 2 give 9. The next items are 17, 21 and 12 wide, which puts the starts at 9, 26 and 47
    // and the hint at 59.
    EXPECT_EQ(spans[0].width, 9);
    EXPECT_EQ(spans[1].x, 9);
    EXPECT_EQ(spans[2].x, 26);
    EXPECT_EQ(spans[3].x, 47);
    EXPECT_EQ(statusHintColumn(defs[0]), 59);
    EXPECT_EQ(statusHintColumn(defs[3]), 9);
    // With nothing shown the hint moves to the left edge.
    EXPECT_EQ(statusHintColumn(statusDef(0, 0, {hiddenKey(kbF1, cmHelp)})), 0);

    // Spans are half-open: the first item covers columns 0 to 8, so 9 already hits the second.
    // Likewise 58 is the last column of the quit item and 59, where the hint starts, hits nothing.
    ASSERT_NE(statusItemAt(defs[0], 9), nullptr);
    EXPECT_EQ(statusItemAt(defs[0], 9)->command, cmSave);
    EXPECT_EQ(statusItemAt(defs[0], 58)->command, cmQuit);
    EXPECT_EQ(statusItemAt(defs[0], 59), nullptr);
}

// ---- The status line in a running application ----

class HintLine : public StatusLine {
public:
    using StatusLine::StatusLine;
    // Putting the context number in the hint lets a test read from the screen row which context
    // the line was drawn for.
    std::string hint(std::uint16_t ctx) override {
        return ctx == 0 ? "Hi, :)" : "ctx " + std::to_string(ctx);
    }
};

std::string trimmedRow(const ScreenBuffer& s, int y) {
    std::string row = tvtest::rowText(s, y);
    // The empty check has to come first, since back() on an empty string is undefined; a wholly
    // blank row ends as an empty string. Leading blanks stay, because the first item starts with
    // one.
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    return row;
}

// Each test gets a fresh application with the sample sets on its bottom row, and one recorder view
// on the desktop. Input is scripted on h.term first and consumed when the application or a dialog
// runs; what reaches a recorder is then read from the shared log.
class StatusLineTest : public ::testing::Test {
protected:
    StatusLineTest() {
        h.app->setStatusLine(std::make_unique<HintLine>(Rect(0, 24, 80, 25), sampleDefs()));
        // One cell above the status row at the right edge, clear of the dialog that execDialog
        // opens at columns 10 to 49.
        desktopLog = h.desktop().make<tvtest::RecorderView>(Rect(79, 22, 80, 23), "desktop", &log);
    }

    // Runs a dialog with the help context on the desktop; it ends on a cmOK from the script.
    void execDialog(std::uint16_t ctx) {
        Dialog dialog(Rect(10, 3, 50, 13), "Dialog");
        dialog.helpCtx = ctx;
        dialog.make<tvtest::RecorderView>(Rect(2, 2, 10, 3), "dialog", &log);
        // Queued behind whatever the test has scripted already, so keys, clicks and checkpoints
        // must be set up before this call. It is also why logs from a dialog run end with command
        // 10.
        h.term.event(Event::command(cmOK));
        h.exec(dialog);
    }

    // Looks the colour up through the application's own mapping, so the expectations name roles
    // and not attribute bytes.
    Attr role(Role r) const { return h.app->mapColor(paletteIndex(r, WindowPalette::Gray)); }

    // Keys and commands the recorders saw (focus broadcasts left out).
    std::vector<std::string> keysAndCommands() const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.find("broadcast") == std::string::npos) out.push_back(line);
        return out;
    }

    std::vector<std::string> log; // outlives the views that write to it
    // Members are destroyed in reverse order, so the application and its views go before the log;
    // swapping the two declarations would leave the recorders with a dangling pointer.
    tvtest::HeadlessApp h;
    tvtest::RecorderView* desktopLog = nullptr;
};

TEST_F(StatusLineTest, ShownItemsFromColumnZeroThenTheHint) {
    const ScreenBuffer& s = h.frame();
    EXPECT_EQ(trimmedRow(s, 24),
              " F1 Help  F2 Save Results  F3 Retrieve Results  Alt-X Quit \u2502 Hi, :)");
    // Column 0 is the blank before the item, 1 and 2 are the F1 between tildes, and 4 is the H of
    // Help. Column 79 lies right of the hint and shows that the bar is filled to the edge.
    EXPECT_EQ(s.at(0, 24).attr, role(Role::MenuNormal));
    EXPECT_EQ(s.at(1, 24).attr, role(Role::MenuShortcut));
    EXPECT_EQ(s.at(2, 24).attr, role(Role::MenuShortcut));
    EXPECT_EQ(s.at(4, 24).attr, role(Role::MenuNormal));
    EXPECT_EQ(s.at(79, 24).attr, role(Role::MenuNormal));
}

TEST_F(StatusLineTest, SetAndHintFollowTheHelpContext) {
    struct Case {
        std::uint16_t ctx;
        const char* row;
        int hintColumn;
    };
    // The hint column is the sum of the item widths, each text plus two blanks. For context 1 that
    // is 11 + 19 + 10 + 12 = 52, with an arrow counting as one column.
    const std::vector<Case> cases = {
        {1,
         " \u2191\u2193\u2192\u2190 Move  Shift-\u2191\u2193\u2192\u2190 Resize  "
         "\u25C4\u2500\u2518 Done  Esc Cancel \u2502 ctx 1",
         52},
        {500, " * RESERVED * By TurboVision \u2502 ctx 500", 29},
        {1028, " F1 Help \u2502 ctx 1028", 9},
        {65534, " F1 Help \u2502 ctx 65534", 9},
        {65535, " Esc Exit  F5 Zoom \u2502 ctx 65535", 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ctx);
        // Only queued here; it runs inside execDialog below, while the dialog is open. The
        // captured c is still alive then, because the call happens in the same loop pass.
        h.term.checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_EQ(trimmedRow(s, 24), c.row);
            const auto at = tvtest::findText(s, "\u2502 ctx");
            // The column is taken from the screen cells, since byte offsets in the row string
            // would be wrong after the multi-byte arrows.
            ASSERT_TRUE(at.has_value());
            EXPECT_EQ(at->x, c.hintColumn);
            EXPECT_EQ(h.app->statusLine->shownHelpCtx(), c.ctx);
        });
        execDialog(c.ctx);
    }
    // Back on the desktop: the first set again.
    h.app->statusLine->update();
    EXPECT_EQ(h.app->statusLine->currentDef(), &h.app->statusLine->defs()[0]);
    // Ten characters are needed to tell the sets apart: set 3 also starts with F1 Help and one
    // blank, but then draws the separator, while here the opening blank of the F2 item follows.
    EXPECT_EQ(trimmedRow(h.frame(), 24).substr(0, 10), " F1 Help  ");
}

TEST_F(StatusLineTest, InsideADialogOnlyItsSetsKeysBecomeCommands) {
    // The dialogs' set binds F1 (shown and hidden) and F10 (hidden), not F2 and F3.
    h.term.keys({kbF2, kbF3, kbF1, kbF10});
    execDialog(1028);
    // F2 and F3 arrive as plain keys 0x3C00 and 0x3D00. F1 is listed twice in the set but gives a
    // single command 9, and F10 gives command 3.
    EXPECT_EQ(keysAndCommands(), (std::vector<std::string>{"dialog:key 0x3C00", "dialog:key 0x3D00",
                                                           "dialog:command 9", "dialog:command 3",
                                                           "dialog:command 10"}));
    log.clear();
    // With the desktop's context the same keys save and retrieve.
    h.term.keys({kbF2, kbF3});
    execDialog(0);
    EXPECT_EQ(keysAndCommands(),
              (std::vector<std::string>{"dialog:command 116", "dialog:command 114",
                                        "dialog:command 10"}));
}

TEST_F(StatusLineTest, ClickOnAShownItemSendsItsCommand) {
    // Column 12 falls in the second item (9 to 25), column 1 in the first (0 to 8), and column 70
    // lies beyond the items, which end at 58.
    h.term
        .click({12, 24})  // F2 Save Results
        .click({1, 24})   // F1 Help
        .click({70, 24}); // the hint: nothing
    // Bound to cmQuit by the desktop's set, this ends run(); without it the loop would have no
    // scripted end. It shows up as the closing command 1.
    h.term.key(kbAltX);
    h.app->run();
    std::vector<std::string> commands;
    for (const std::string& line : log)
        if (line.find("command") != std::string::npos) commands.push_back(line);
    EXPECT_EQ(commands, (std::vector<std::string>{"desktop:command 116", "desktop:command 9",
                                                  "desktop:command 1"}));

    // Display-only items of the drag set send nothing.
    log.clear();
    // Column 3 is in the Move text (0 to 10) and column 20 in the Resize text (11 to 29), so both
    // clicks hit an item and still send nothing.
    h.term.click({3, 24}).click({20, 24});
    execDialog(1);
    EXPECT_EQ(keysAndCommands(), (std::vector<std::string>{"dialog:command 10"}));
}

TEST_F(StatusLineTest, ItemsOfDisabledCommandsAreDimmedAndTheirKeysStayKeys) {
    const std::vector<std::uint16_t> save{cmSave};
    h.app->disableCommands(save);
    h.term
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            // The item spans columns 9 to 25, and its text without the outer blanks 10 to 24.
            // Shortcut and label are dimmed alike.
            for (int x = 10; x < 25; ++x) // "F2 Save Results" between its blanks
                EXPECT_EQ(s.at(x, 24).attr, role(Role::MenuDisabled)) << "column " << x;
            EXPECT_EQ(s.at(27, 24).attr, role(Role::MenuShortcut)) << "F3 is enabled";
        })
        .key(kbF2)
        .click({12, 24})
        .key(kbF3);
    execDialog(0);
    // The disabled F2 is passed on as key 0x3C00 instead of being swallowed, the click leaves no
    // entry at all, and F3 keeps working beside it.
    EXPECT_EQ(
        keysAndCommands(),
        (std::vector<std::string>{"dialog:key 0x3C00", "dialog:command 114", "dialog:command 10"}));

    // Enabled again: drawn and bound as before.
    h.app->enableCommands(save);
    log.clear();
    h.term
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_EQ(s.at(10, 24).attr, role(Role::MenuShortcut));
        })
        .click({12, 24});
    execDialog(0);
    EXPECT_EQ(keysAndCommands(),
              (std::vector<std::string>{"dialog:command 116", "dialog:command 10"}));
}

TEST_F(StatusLineTest, HelpSetShowsZoomDimmedForAWindowThatDoesNotZoom) {
    // The dialog closes (cmClose enabled) but cannot zoom.
    h.term
        .checkpoint([&](const ScreenBuffer& s, const CursorState&) {
            EXPECT_EQ(trimmedRow(s, 24), " Esc Exit  F5 Zoom \u2502 ctx 65535");
            EXPECT_EQ(s.at(1, 24).attr, role(Role::MenuShortcut));  // Esc
            // The first item takes columns 0 to 9, so F5 starts at 11 after its blank, and Zoom at
            // 14.
            EXPECT_EQ(s.at(11, 24).attr, role(Role::MenuDisabled)); // F5
            EXPECT_EQ(s.at(14, 24).attr, role(Role::MenuDisabled)); // Zoom
        })
        .key(kbF5);
    execDialog(65535);
    // With cmZoom unavailable, F5 reaches the dialog as key 0x3F00, as for any disabled command.
    EXPECT_EQ(keysAndCommands(),
              (std::vector<std::string>{"dialog:key 0x3F00", "dialog:command 10"}));
}

} // namespace
} // namespace tv
