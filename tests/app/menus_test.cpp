/*
 * Checks the menu bar and the status line against full written-out tables of texts, keys, commands
 * and help contexts. Flatten turns the menu tree into a plain list of rows, which is compared in
 * order and also used to find the commands a menu can issue. The status line is checked as five
 * key sets, each bound to a range of help contexts, so the current context decides which keys
 * work.
 */
#include "app/hints.h"
#include "app/menus.h"
#include "core/commands.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrova {
namespace {

// One menu entry with its place in the tree written into the path. Entries that lack a key or a
// command have zeros there.
struct Row {
    std::string path; // titles and submenus joined with '/'
    std::string keyText;
    tv::KeyCode key;
    std::uint16_t command;
    std::uint16_t helpCtx;
};

// Goes depth first and puts a submenu's own row before those of its items, so the rows follow the
// order on the screen. It adds to rows without clearing them, which the recursion relies on.
void Flatten(const tv::MenuList& items, const std::string& prefix, std::vector<Row>& rows) {
    for (const auto& item : items) {
        // At the top the prefix is empty and no slash is written; deeper down the path grows, as
        // in ~R~esults/~P~rint Results. Tildes stay in, so the marked letters are compared as
        // well.
        const std::string path = prefix.empty() ? item.text : prefix + "/" + item.text;
        if (item.isRule()) {
            // A separator line has no text or context, so it is recorded as a dash under its
            // parent. Two in one menu give equal rows, told apart by position.
            rows.push_back({prefix + "/-", "", 0, 0, 0});
        } else if (item.isSubmenu()) {
            // A submenu opens and issues nothing, so just its help context is kept.
            rows.push_back({path, "", 0, 0, item.helpCtx});
            Flatten(item.submenu, path, rows);
        } else {
            rows.push_back({path, item.keyText, item.keyCode, item.command, item.helpCtx});
        }
    }
}

TEST(MenuTree, EveryItemAsSpecified) {
    const std::string sys = "~\xF0~";
    const std::string k = "Kes~t~rova";
    // The order counts as much as the content. The item ~W~alk/Run test has a slash of its own,
    // which does no harm because paths are compared whole and never split.
    const std::vector<Row> expected = {
        {sys, "", 0, 0, 1004},
        {sys + "/~A~bout", "", 0, 100, 1005},
        {k, "", 0, 0, 1006},
        {k + "/~U~ser Information", "Alt-U", 0x1600, 122, 1007},
        {k + "/~N~ew User", "Alt-N", 0x3100, 104, 1032},
        {k + "/~S~trength", "", 0, 0, 1045},
        {k + "/~S~trength/~P~ush-Up Test", "", 0, 112, 1009},
        {k + "/~S~trength/~S~it-Up Test", "", 0, 120, 1010},
        {k + "/~S~trength/~V~ertical Jump", "", 0, 127, 1049},
        {k + "/~S~trength/~E~stimate 1RM", "", 0, 128, 1050},
        {k + "/~F~lexibility", "", 0, 0, 1011},
        {k + "/~F~lexibility/~S~it and Reach", "", 0, 119, 1012},
        {k + "/~F~lexibility/~S~houlder Flexibility", "", 0, 118, 1046},
        {k + "/~E~ndurance", "", 0, 0, 1014},
        {k + "/~E~ndurance/~S~tep test", "", 0, 121, 1015},
        {k + "/~E~ndurance/~W~alk/Run test", "", 0, 124, 1016},
        {k + "/~E~ndurance/~O~xygen Consumption", "", 0, 129, 1051},
        {k + "/~B~ody Fat Measurements", "", 0, 0, 1017},
        {k + "/~B~ody Fat Measurements/~T~ape Measure", "", 0, 103, 1018},
        {k + "/~B~ody Fat Measurements/~S~kin Calipers", "", 0, 125, 1019},
        {k + "/Circumference ~M~easurements", "Alt-M", 0x3200, 108, 1020},
        {k + "/-", "", 0, 0, 0},
        {k + "/D~a~ta Entry Form", "Alt-A", 0x1E00, 102, 1030},
        {k + "/Print test taking form", "", 0, 106, 1027},
        {k + "/-", "", 0, 0, 0},
        {k + "/E~x~it program", "Alt-X", 0x2D00, 1, 1021},
        {"~R~esults", "", 0, 0, 1022},
        {"~R~esults/~P~rint Results", "Alt-P", 0x1900, 111, 1023},
        {"~R~esults/~V~iew Results", "Alt-V", 0x2F00, 123, 1024},
        {"~R~esults/~C~ompare Results", "Alt-C", 0x2E00, 107, 1025},
        {"~R~esults/Print Compare Results", "Alt-Z", 0x2C00, 126, 1033},
        {"~R~esults/~S~ave Results", "F2", 0x3C00, 116, 1028},
        {"~R~esults/~R~etrieve Results", "F3", 0x3D00, 114, 1029},
        {"~W~indows", "", 0, 0, 1034},
        {"~W~indows/~Z~oom", "F5", 0x3F00, 5, 1036},
        {"~W~indows/~C~lose", "Alt-F3", 0x6A00, 4, 1038},
        {"~O~ptions", "", 0, 0, 1039},
        {"~O~ptions/~M~ouse", "", 0, 109, 1040},
    };
    std::vector<Row> actual;
    Flatten(BuildMenuTree(), "", actual);
    // Stops on a missing or extra entry, since the loop reads both lists with one index.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(actual[i].path, expected[i].path);
        EXPECT_EQ(actual[i].keyText, expected[i].keyText);
        EXPECT_EQ(actual[i].key, expected[i].key);
        EXPECT_EQ(actual[i].command, expected[i].command);
        EXPECT_EQ(actual[i].helpCtx, expected[i].helpCtx);
    }
}

TEST(MenuTree, ReachesEveryCommandButTheFormButtons) {
    std::vector<Row> rows;
    Flatten(BuildMenuTree(), "", rows);
    // The zeros of separators and submenus get in as well; they do not matter, as the set is asked
    // only about real commands.
    std::set<std::uint16_t> issued;
    for (const auto& row : rows)
        issued.insert(row.command);
    for (const auto& entry : kProgramCommands) {
        // These three are issued from forms. The comparison works both ways: they must be missing
        // from the menu, and any other named command must be in it.
        const bool formOnly = entry.command == cmShoulderChoice ||
                              entry.command == cmDataEntryContinue ||
                              entry.command == cmDataEntryCancel;
        EXPECT_EQ(issued.contains(entry.command), !formOnly) << entry.name;
    }
    for (const AssessmentRow& row : AssessmentRows())
        EXPECT_TRUE(issued.contains(row.command)) << row.menuText;
}

TEST(MenuTree, BarKeepsTheTopLine) {
    auto bar = InitMenuBar(tv::Rect(0, 0, 80, 25));
    // Given the whole 80 by 25 screen, the bar cuts itself down to its first line. The lower right
    // corner lies outside the rectangle, so 0 to 1 is one line.
    EXPECT_EQ(bar->getBounds(), tv::Rect(0, 0, 80, 1));
    // The top entries are the system menu, Kestrova, Results, Windows and Options.
    EXPECT_EQ(bar->menus().size(), 5u);
}

// One expected status line entry; an empty text stands for a key that works without being shown.
struct KeyRow {
    std::string text;
    tv::KeyCode key;
    std::uint16_t command;
};

// A wrong count ends this helper alone, so the caller still goes on to the next key set.
void ExpectItems(const tv::StatusDef& def, const std::vector<KeyRow>& expected) {
    ASSERT_EQ(def.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(def.items[i].text, expected[i].text);
        EXPECT_EQ(def.items[i].keyCode, expected[i].key);
        EXPECT_EQ(def.items[i].command, expected[i].command);
    }
}

TEST(StatusLine, FiveKeySetsInOrder) {
    const auto defs = BuildStatusDefs();
    ASSERT_EQ(defs.size(), 5u);
    // The ranges follow each other without gap or overlap from 0 to 65535, so any context falls
    // into exactly one set.
    const std::pair<std::uint16_t, std::uint16_t> ranges[] = {
        {0, 0}, {1, 1}, {2, 999}, {1000, 65534}, {65535, 65535}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(defs[i].min, ranges[i].first) << i;
        EXPECT_EQ(defs[i].max, ranges[i].second) << i;
    }
    // The visible entries come first and the hidden keys after them. F1 and Alt-X are in both
    // groups with the same commands, as 0x3B00 with 9 and 0x2D00 with 1.
    ExpectItems(defs[0], {{"~F1~ Help", 0x3B00, 9},
                          {"~F2~ Save Results", 0x3C00, 116},
                          {"~F3~ Retrieve Results", 0x3D00, 114},
                          {"~Alt-X~ Quit", 0x2D00, 1},
                          {"", 0x3B00, 9},
                          {"", 0x6A00, 4},
                          {"", 0x3F00, 5},
                          {"", 0x4000, 7},
                          {"", 0x5900, 8},
                          {"", 0x6200, 6},
                          {"", 0x4400, 3},
                          {"", 0x2D00, 1}});
    // Entries with key 0 and command 0 are labels that describe what the keys do while a window is
    // dragged; they issue nothing.
    ExpectItems(defs[1], {{"", 0x3B00, 9},
                          {"~\x18\x19\x1A\x1B~ Move", 0, 0},
                          {"~Shift-\x18\x19\x1A\x1B~ Resize", 0, 0},
                          {"~\x11\xC4\xD9~ Done", 0, 0},
                          {"~Esc~ Cancel", 0, 0}});
    ExpectItems(defs[2], {{"~* RESERVED *~ By TurboVision", 0, 0}});
    // The set for the program's own contexts leaves out F2 and F3, and it shows F1 alone while the
    // other keys stay hidden.
    ExpectItems(defs[3], {{"~F1~ Help", 0x3B00, 9},
                          {"", 0x3B00, 9},
                          {"", 0x6A00, 4},
                          {"", 0x3F00, 5},
                          {"", 0x4000, 7},
                          {"", 0x5900, 8},
                          {"", 0x6200, 6},
                          {"", 0x4400, 3},
                          {"", 0x2D00, 1}});
    // In the help window Escape gives command 4, the same as Alt-F3, so either key closes it.
    ExpectItems(defs[4], {{"~Esc~ Exit", 0x011B, 4},
                          {"~F5~ Zoom", 0x3F00, 5},
                          {"", 0x6A00, 4},
                          {"", 0x3F00, 5},
                          {"", 0x6200, 6}});
}

TEST(StatusLine, SaveAndRetrieveKeysOnlyOutsideDialogs) {
    const auto defs = BuildStatusDefs();
    // Context 0 is the desktop. The others are two from inside the range that starts at 1000, the
    // last of that range, and the help window's own.
    for (int ctx : {0, 1007, 1028, 65534, 65535}) {
        const tv::StatusDef* def = tv::findStatusDef(defs, static_cast<std::uint16_t>(ctx));
        // The result is a pointer that may be null, so it is asserted before it is used.
        ASSERT_NE(def, nullptr) << ctx;
        const bool bound = tv::findStatusKey(*def, tv::kbF2) != nullptr;
        EXPECT_EQ(bound, ctx == 0) << ctx;
    }
}

TEST(StatusLine, KeepsTheBottomLineAndShowsTheProgramsHints) {
    auto line = InitStatusLine(tv::Rect(0, 0, 80, 25));
    // The line takes the last of the 25 rows, 24 to 25, and leaves the rest of the rectangle it
    // was given.
    EXPECT_EQ(line->getBounds(), tv::Rect(0, 24, 80, 25));
    // Context 1028 has a row in the program's hint table and 1052 has none, so the pair shows that
    // both the table and its default reach the status line.
    EXPECT_EQ(line->hint(1028), "Save Current test scores");
    EXPECT_EQ(line->hint(1052), "Hi! :)");
}

} // namespace
} // namespace kestrova
