// Status line key sets: choice by help context, shown and hidden keys, layout, hint.
#include "tv/commands.h"
#include "tv/status_line.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Both must be non-zero and differ from each other, because the key lookups below read command 0
// as "not bound".
constexpr std::uint16_t cmSave = 116, cmRetrieve = 114;

// Sets shaped like the program's: the desktop's, drag mode's, the reserved range, the
// dialogs', the help window's.
std::vector<StatusDef> sampleDefs() {
    // The ranges run from 0 to 65535 without a gap or overlap, so every 16-bit context has exactly
    // one set. The tests refer to sets by their position here, so inserting or reordering one
    // shifts those indexes. Where a key appears both shown and hidden in a set, both entries carry
    // the same command, so either match gives the same answer.
    return {
        statusDef(0, 0,
                  {statusKey("~F1~ Help", kbF1, cmHelp), statusKey("~F2~ Save Results", kbF2, cmSave),
                   statusKey("~F3~ Retrieve Results", kbF3, cmRetrieve), statusKey("~Alt-X~ Quit", kbAltX, cmQuit),
                   hiddenKey(kbF1, cmHelp), hiddenKey(kbAltF3, cmClose), hiddenKey(kbF5, cmZoom),
                   hiddenKey(kbF6, cmNext), hiddenKey(kbShiftF6, cmPrev), hiddenKey(kbCtrlF5, cmResize),
                   hiddenKey(kbF10, cmMenu), hiddenKey(kbAltX, cmQuit)}),
        statusDef(1, 1,
                  {hiddenKey(kbF1, cmHelp), statusText("~\x18\x19\x1A\x1B~ Move"),
                   statusText("~Shift-\x18\x19\x1A\x1B~ Resize"), statusText("~\x11\xC4\xD9~ Done"),
                   statusText("~Esc~ Cancel")}),
        statusDef(2, 999, {statusText("~* RESERVED *~ By TurboVision")}),
        statusDef(1000, 65534,
                  {statusKey("~F1~ Help", kbF1, cmHelp), hiddenKey(kbF1, cmHelp), hiddenKey(kbAltF3, cmClose),
                   hiddenKey(kbF5, cmZoom), hiddenKey(kbF6, cmNext), hiddenKey(kbShiftF6, cmPrev),
                   hiddenKey(kbCtrlF5, cmResize), hiddenKey(kbF10, cmMenu), hiddenKey(kbAltX, cmQuit)}),
        statusDef(65535, 65535,
                  {statusKey("~Esc~ Exit", kbEsc, cmClose), statusKey("~F5~ Zoom", kbF5, cmZoom),
                   hiddenKey(kbAltF3, cmClose), hiddenKey(kbF5, cmZoom), hiddenKey(kbCtrlF5, cmResize)}),
    };
}

TEST(StatusKeySets, FirstSetWhoseRangeHoldsTheContext) {
    const std::vector<StatusDef> defs = sampleDefs();
    // Pairs of context and expected set index. Both ends of each range are tried, since the bounds
    // are inclusive: 999 still belongs to set 2, while 1000 starts set 3.
    const std::vector<std::pair<std::uint16_t, std::size_t>> cases = {
        {0, 0}, {1, 1}, {2, 2}, {999, 2}, {1000, 3}, {1028, 3}, {65534, 3}, {65535, 4}};
    for (auto [ctx, index] : cases) {
        // Compares addresses, not contents: the result points into the caller's vector, so it is
        // good only while that vector lives unchanged.
        EXPECT_EQ(findStatusDef(defs, ctx), &defs[index]) << "context " << ctx;
    }
    // Overlapping ranges: the first listed wins.
    const std::vector<StatusDef> overlapping = {statusDef(5, 10, {}), statusDef(0, 100, {})};
    EXPECT_EQ(findStatusDef(overlapping, 7), &overlapping[0]);
    // 200 lies outside both ranges, and there is no default set to fall back on.
    EXPECT_EQ(findStatusDef(overlapping, 200), nullptr);
}

TEST(StatusKeySets, ShownAndHiddenKeysAreBound) {
    const std::vector<StatusDef> defs = sampleDefs();
    struct Case { std::size_t set; KeyCode key; std::uint16_t command; };
    // Command 0 marks keys that must find nothing. Set 1 shows "Esc" as plain text only, so kbEsc
    // stays unbound there, and looking up kbNoKey must not match such text entries.
    for (const Case c : {Case{0, kbF2, cmSave}, Case{0, kbF3, cmRetrieve}, Case{0, kbF10, cmMenu},
                         Case{0, kbCtrlF5, cmResize}, Case{3, kbF1, cmHelp}, Case{3, kbAltX, cmQuit},
                         Case{3, kbF2, 0}, Case{3, kbF3, 0}, Case{4, kbEsc, cmClose}, Case{4, kbF1, 0},
                         Case{1, kbNoKey, 0}, Case{2, kbNoKey, 0}, Case{1, kbEsc, 0}}) {
        const StatusItem* item = findStatusKey(defs[c.set], c.key);
        EXPECT_EQ(item == nullptr ? 0 : item->command, c.command) << "set " << c.set << " key " << c.key;
    }
}

TEST(StatusLayout, ItemsFromColumnZeroHiddenOnesTakeNoRoom) {
    const std::vector<StatusDef> defs = sampleDefs();
    // Only four of the twelve entries in this set are shown, hence four spans.
    const std::vector<StatusSpan> spans = statusLayout(defs[0]);
    ASSERT_EQ(spans.size(), 4u);
    // " F1 Help " " F2 Save Results " " F3 Retrieve Results " " Alt-X Quit "
    EXPECT_EQ(spans[0].x, 0);
    // The tildes take no column, but a blank on each side does: "F1 Help" is 7 + 2 = 9. The next
    // widths are 17, 21 and 12, giving starts at 9, 26 and 47 and an end at 59.
    EXPECT_EQ(spans[0].width, 9);
    EXPECT_EQ(spans[1].x, 9);
    EXPECT_EQ(spans[2].x, 26);
    EXPECT_EQ(spans[3].x, 47);
    EXPECT_EQ(statusHintColumn(defs[0]), 59);
    EXPECT_EQ(statusHintColumn(defs[3]), 9);
    // With nothing shown, the hint starts at the left edge.
    EXPECT_EQ(statusHintColumn(statusDef(0, 0, {hiddenKey(kbF1, cmHelp)})), 0);

    // Column 9 is the first one past "F1 Help", so it belongs to the second item. The assertion
    // stops the test before the next line could dereference null.
    ASSERT_NE(statusItemAt(defs[0], 9), nullptr);
    EXPECT_EQ(statusItemAt(defs[0], 9)->command, cmSave);
    EXPECT_EQ(statusItemAt(defs[0], 58)->command, cmQuit);
    // Column 58 is the last of "Alt-X Quit"; 59 is where the hint begins, and it belongs to no
    // item.
    EXPECT_EQ(statusItemAt(defs[0], 59), nullptr);
}

} // namespace
} // namespace tv
