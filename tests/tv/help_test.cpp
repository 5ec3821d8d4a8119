// The help window through the headless terminal: topics, the no-help text, colours,
// cross-references (Tab, Shift-Tab, Enter, double click), wrapping, Esc and its context.
#include "support/tv_harness.h"

#include "tv/commands.h"
#include "tv/help_window.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

#include <gtest/gtest.h>

using namespace tv;

namespace {

// Braces hold the shown text and the target topic, so {Compare:1025} appears in the viewer as
// "Compare". Topic 1028 has two cross-references, numbered 0 and 1, while topic 1025 has none. The
// tests rely on both facts.
const char* const source =
    ".topic 1028\n"
    "Save Results writes the results to a file. See {Retrieve Results:1029} and {Compare:1025}.\n"
    "\n"
    "  F2  Save\n"
    ".topic 1029\n"
    "Retrieve reads a results file back. Back to {Save:1028}.\n"
    ".topic 1025\n"
    "Compare two files.\n";

// The viewer's row as CP437 text, trailing blanks cut.
std::string viewerRow(const ScreenBuffer& screen, const HelpWindow& w, int row) {
    // The row is given in the viewer's own coordinates and turned into a screen position, so the
    // helper works wherever the window stands or however large it is.
    Point o = w.viewer()->makeGlobal({0, row});
    std::string text = screen.rowText(o.y).substr(static_cast<std::size_t>(o.x),
                                                  static_cast<std::size_t>(w.viewer()->size().x));
    // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0. The erase then
    // empties the text, which is why blank rows compare equal to "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The attribute at column x of the viewer's row.
Attr viewerAttr(const ScreenBuffer& screen, const HelpWindow& w, int x, int row) {
    Point p = w.viewer()->makeGlobal({x, row});
    return screen.at(p.x, p.y).attr;
}

} // namespace

TEST(HelpWindowTest, ShowsTheTopicInTheHelpColoursWithItsCrossReferences) {
    tvtest::HeadlessApp h;
    // The desktop makes the window and the pointer is still used after exec returns, so the tests
    // can inspect the viewer once the modal loop has ended.
    auto* w = h.desktop().make<HelpWindow>(HelpFile::parse(source), 1028);
    std::vector<std::string> rows;
    Attr text = 0, selected = 0, other = 0;
    std::uint16_t context = 0;
    bool title = false;
    // This only builds the script. The checkpoints run later, inside exec, and write through
    // references, so the locals above must stay alive until then.
    h.term
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            for (int r = 0; r < 4; ++r)
                rows.push_back(viewerRow(screen, *w, r));
            std::string first = viewerRow(screen, *w, 0);
            text = viewerAttr(screen, *w, 0, 0);
            // The viewer's text starts at column 0, so the offset of the word is also its column:
            // 47 characters come before "Retrieve".
            selected = viewerAttr(screen, *w, static_cast<int>(first.find("Retrieve")), 0);
            other = viewerAttr(screen, *w, 0, 1); // "Compare" begins the second row
            context = h.app->currentHelpCtx();
            title = tvtest::hasText(screen, " Help ");
        })
        .key(kbEsc);
    // The script has to end with a key that closes the window, because exec returns only when the
    // modal loop ends.
    EXPECT_EQ(h.exec(*w), cmCancel);
    // The first row has 67 characters, and adding " Compare." would make 76, more than the
    // window's initial width allows. The blank source line stays an empty row, and the indented
    // line keeps its two leading spaces instead of joining the paragraph.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Save Results writes the results to a file. See Retrieve Results and",
                        "Compare.", "", "  F2  Save"}));
    // In these attributes the high hex digit is the background and the low one the foreground, so
    // the two kinds of cross-reference below differ only in background.
    EXPECT_EQ(text, 0x30);     // black on cyan
    EXPECT_EQ(selected, 0x1E); // the selected cross-reference: yellow on blue
    EXPECT_EQ(other, 0x3E);    // another cross-reference: yellow on cyan
    EXPECT_EQ(context, hcHelpWindow);
    EXPECT_TRUE(title);
}

TEST(HelpWindowTest, AContextWithoutATopicSaysSo) {
    // Both passes ask for topic 1042, which source does not define, and must give the same
    // message. Each pass needs its own application because the script is used up by exec.
    for (const char* file : {source, ""}) {
        tvtest::HeadlessApp h;
        auto* w = h.desktop().make<HelpWindow>(HelpFile::parse(file), 1042);
        std::string first;
        h.term
            .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
                first = viewerRow(screen, *w, 0);
            })
            .key(kbEsc);
        h.exec(*w);
        EXPECT_EQ(first, " No help available in this context.");
        // An index of -1 means that no cross-reference is selected.
        EXPECT_EQ(w->viewer()->selectedRef(), -1);
    }
}

TEST(HelpWindowTest, TabMovesBetweenCrossReferencesAndEnterFollowsOne) {
    tvtest::HeadlessApp h;
    auto* w = h.desktop().make<HelpWindow>(HelpFile::parse(source), 1028);
    std::vector<int> refs;
    std::vector<std::string> firstRows;
    // Both vectors grow together, so entry i of each describes the same moment of the script.
    auto record = [&](const ScreenBuffer& screen, const CursorState&) {
        refs.push_back(w->viewer()->selectedRef());
        firstRows.push_back(viewerRow(screen, *w, 0));
    };
    // A checkpoint sees the state after the keys before it, so the first one records the window as
    // it opened.
    h.term.checkpoint(record)
        .key(kbTab) // Compare
        .checkpoint(record)
        .key(kbTab) // wraps round to Retrieve Results
        .checkpoint(record)
        .key(kbShiftTab) // back to Compare
        .checkpoint(record)
        .key(kbEnter) // follows it
        .checkpoint(record)
        .key(kbEsc);
    h.exec(*w);
    // The first cross-reference is selected on opening. Two Tabs give 1 and then 0 again,
    // Shift-Tab wraps backwards from 0 to 1, and Enter leads to a topic without cross-references,
    // hence -1.
    EXPECT_EQ(refs, (std::vector<int>{0, 1, 0, 1, -1}));
    EXPECT_EQ(firstRows.back(), "Compare two files.");
    EXPECT_EQ(w->viewer()->context(), 1025);
}

TEST(HelpWindowTest, AClickSelectsACrossReferenceAndADoubleClickFollowsIt) {
    tvtest::HeadlessApp h;
    auto* w = h.desktop().make<HelpWindow>(HelpFile::parse(source), 1028);
    // The layout is read before exec, while it still describes topic 1028. Following the
    // cross-reference later replaces the topic.
    const HelpRefSpan& compare = w->viewer()->layout().spans.at(1);
    // One column past the start puts the click inside the word, on the "o" of "Compare", rather
    // than on its edge.
    Point at = w->viewer()->makeGlobal({compare.column + 1, compare.line});
    int selected = -1;
    std::string first;
    // The long pause keeps the first click from pairing with the second. The second and third are
    // only 100 apart and form the double click.
    h.term.click(at)
        .checkpoint(
            [&](const ScreenBuffer&, const CursorState&) { selected = w->viewer()->selectedRef(); })
        .wait(900) // too slow for a double click
        .click(at)
        .wait(100)
        .click(at)
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            first = viewerRow(screen, *w, 0);
        })
        .key(kbEsc);
    h.exec(*w);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(first, "Compare two files.");
}

TEST(HelpWindowTest, EscAndTheCloseCommandEndIt) {
    // Both endings must give the same result, so a caller of exec cannot tell a key from a
    // command.
    for (Event ending : {Event::key(kbEsc), Event::command(cmClose)}) {
        tvtest::HeadlessApp h;
        // The window is a local declared after the application, so it is destroyed before the
        // application is.
        HelpWindow w(HelpFile::parse(source), 1028);
        h.term.event(ending);
        EXPECT_EQ(h.exec(w), cmCancel) << describe(ending);
        EXPECT_TRUE(h.term.scriptDone());
    }
}

TEST(HelpWindowTest, TheCloseIconEndsIt) {
    tvtest::HeadlessApp h;
    auto* w = h.desktop().make<HelpWindow>(HelpFile::parse(source), 1028);
    // The point is in the window's coordinates, where row 0 is the top edge of the frame.
    h.term.click(w->makeGlobal({3, 0}));
    EXPECT_EQ(h.exec(*w), cmCancel);
}

TEST(HelpWindowTest, ParagraphsWrapToTheWidthWhenZoomedOrResized) {
    tvtest::HeadlessApp h;
    // The explicit bounds leave room for at most 28 columns of text inside the frame. "Retrieve
    // Results and Compare." needs 29, so it has to break before "Compare.".
    auto* w = h.desktop().make<HelpWindow>(HelpFile::parse(source), 1028, Rect(0, 0, 30, 12));
    std::vector<std::string> narrow, wide;
    h.term
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            for (int r = 0; r < 3; ++r)
                narrow.push_back(viewerRow(screen, *w, r));
        })
        .event(Event::command(cmZoom))
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            for (int r = 0; r < 3; ++r)
                wide.push_back(viewerRow(screen, *w, r));
        })
        .key(kbEsc);
    h.exec(*w);
    EXPECT_EQ(narrow, (std::vector<std::string>{"Save Results writes the", "results to a file. See",
                                                "Retrieve Results and"}));
    // The whole paragraph takes 76 columns and fits on one row once zoomed, which shows that the
    // text is wrapped again after a change of size.
    EXPECT_EQ(wide[0],
              "Save Results writes the results to a file. See Retrieve Results and Compare.");
    EXPECT_EQ(wide[1], "");
    EXPECT_TRUE(w->isZoomed());
    // Masking first means that the four flags must all be set, while other flags may have either
    // value.
    EXPECT_EQ(w->flags & (wfGrow | wfZoom | wfClose | wfMove), wfGrow | wfZoom | wfClose | wfMove);
}

TEST(HelpWindowTest, ALongTopicScrollsAndTabBringsAFarCrossReferenceIntoView) {
    // The topic has just two cross-references, one on its first line and one on its last, with 60
    // paragraphs between them. Tab therefore has to scroll the full length of the text.
    std::string text = ".topic 7\n{Top:8}\n";
    for (int i = 0; i < 60; ++i)
        text += "\nParagraph " + std::to_string(i) + ".\n";
    text += "\n\nAt the end: {Bottom:8}\n.topic 8\nEight.\n";
    tvtest::HeadlessApp h;
    auto* w = h.desktop().make<HelpWindow>(HelpFile::parse(text), 7);
    std::vector<int> rows;
    auto record = [&](const ScreenBuffer&, const CursorState&) {
        rows.push_back(w->viewer()->delta().y);
    };
    h.term.key(kbPgDn)
        .checkpoint(record)
        .key(kbTab) // the last cross-reference, far below
        .checkpoint(record)
        .key(kbTab) // the first, at the top
        .checkpoint(record)
        .key(kbEsc);
    h.exec(*w);
    int lines = static_cast<int>(w->viewer()->layout().lines.size());
    int visible = w->viewer()->size().y;
    // A fatal check, because the lines below index the vector.
    ASSERT_EQ(rows.size(), 3u);
    // A page moves one row less than the view shows, so the last row of the old page becomes the
    // first row of the new one.
    EXPECT_EQ(rows[0], visible - 1);
    // This is the largest possible offset, with the last line on the last visible row. For
    // example, 124 lines in a view of 20 would give 104.
    EXPECT_EQ(rows[1], lines - visible);
    EXPECT_EQ(rows[2], 0);
}

namespace {

// Opens the help window from its event hook on F1, as the program does.
class HelpOnF1 : public Application {
public:
    explicit HelpOnF1(Terminal& terminal) : Application(terminal) {
        // Save carries help context 24, which is also the topic number parsed in getEvent below.
        setMenuBar(std::make_unique<MenuBar>(
            Rect(0, 0, 80, 1), MenuList{subMenu("~F~ile", 20,
                                                {menuItem("~O~pen", 200, 21),
                                                 menuItem("~S~ave", "F2", kbF2, 201, 24)})}));
        // The single definition covers contexts 0 to 0xFFFF, so F1 becomes cmHelp in an open menu
        // too.
        setStatusLine(std::make_unique<StatusLine>(
            Rect(0, 24, 80, 25),
            std::vector<StatusDef>{statusDef(
                0, 0xFFFF, {hiddenKey(kbF1, cmHelp), statusKey("~Alt-X~ Quit", kbAltX, cmQuit)})}));
    }
    // Help is caught where events are fetched, before the open menu sees the command. A command
    // that reached the menu would close it.
    void getEvent(Event& event) override {
        Application::getEvent(event);
        if (event.what == evCommand && event.message.command == cmHelp && !inHelp_) {
            // execView runs its own event loop, which comes back through this method. The flag
            // stops a second F1 from opening another help window over the first.
            inHelp_ = true;
            // The context is read before the window is shown, while it still belongs to the
            // highlighted menu item.
            HelpWindow w(HelpFile::parse(".topic 24\nSaving writes a file.\n"), currentHelpCtx());
            desktop->execView(&w);
            inHelp_ = false;
            // The caller receives an empty event, so the menu carries on as if nothing had been
            // pressed.
            clearEvent(event);
        }
    }

private:
    bool inHelp_ = false;
};

} // namespace

TEST(HelpWindowTest, F1InAnOpenMenuShowsHelpInFrontAndTheMenuComesBack) {
    HeadlessTerminal term;
    HelpOnF1 app(term);
    // Each flag starts at the opposite of its expected value, so a checkpoint that never ran would
    // make the test fail.
    bool helpShown = false, boxDuringHelp = true, boxAfter = false, helpAfter = true;
    std::uint16_t contextAfter = 0;
    term.keys({altCode('f'), kbDown}) // Save
        .key(kbF1)
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            // The double frame character directly before the text ties it to the help window's
            // left edge.
            helpShown = tvtest::hasText(screen, "\u2551Saving writes a file.");
            boxDuringHelp = tvtest::hasText(screen, "Open");
        })
        .key(kbEsc) // closes the help
        .checkpoint([&](const ScreenBuffer& screen, const CursorState&) {
            boxAfter = tvtest::hasText(screen, "\u2502 Open");
            helpAfter = tvtest::hasText(screen, "Saving");
            contextAfter = app.currentHelpCtx();
        })
        .keys({kbEsc, kbEsc, kbAltX});
    app.run();
    EXPECT_TRUE(term.scriptDone());
    EXPECT_TRUE(helpShown) << "the help window is in front of the menu box";
    EXPECT_FALSE(boxDuringHelp) << "the box steps aside while help is shown";
    EXPECT_TRUE(boxAfter) << "the menu is still open after help";
    EXPECT_FALSE(helpAfter);
    // Context 24 again means that the highlight is still on Save, not back on the first item.
    EXPECT_EQ(contextAfter, 24);
}
