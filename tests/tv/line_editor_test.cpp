/*
 * Drives LineEditor directly, without a view or a terminal, and checks its text, cursor and
 * selection after each edit. setText leaves the whole text selected with the cursor at its end, so
 * the tests that edit inside the text first move the cursor to drop that selection. A move either
 * drops the selection or, with true as its second argument, stretches it from a fixed anchor. The
 * maximum length given to the constructor limits setText and typing alike.
 */
#include "tv/input_line.h"

#include <gtest/gtest.h>

namespace {

using tv::LineEditor;
using Move = LineEditor::Move;

void typeAll(LineEditor& e, const std::string& s) {
    // char may be signed, so the cast keeps CP437 codes above 127 from turning negative.
    for (char c : s)
        e.type(static_cast<std::uint8_t>(c));
}

TEST(LineEditor, SetTextCutsToMaximumAndSelectsAll) {
    LineEditor e(3);
    e.setText("12345");
    EXPECT_EQ(e.text(), "123");
    EXPECT_EQ(e.selStart(), 0);
    EXPECT_EQ(e.selEnd(), 3);
    EXPECT_EQ(e.cursor(), 3);
}

TEST(LineEditor, TypingReplacesTheSelection) {
    LineEditor e(3);
    e.setText("000");
    // The "4" replaces the selected "000" as a whole, and the "5" is then inserted after it.
    typeAll(e, "45");
    EXPECT_EQ(e.text(), "45");
    EXPECT_FALSE(e.hasSelection());
}

TEST(LineEditor, CharactersBeyondTheMaximumAreRefused) {
    LineEditor e(3);
    e.setText("");
    EXPECT_TRUE(e.type('1'));
    EXPECT_TRUE(e.type('2'));
    EXPECT_TRUE(e.type('3'));
    EXPECT_FALSE(e.type('4'));
    EXPECT_EQ(e.text(), "123");
    // With a selection there is room again.
    e.move(Move::Left, true);
    EXPECT_TRUE(e.type('9'));
    EXPECT_EQ(e.text(), "129");
}

TEST(LineEditor, ControlCodesAreNotText) {
    LineEditor e(5);
    EXPECT_FALSE(e.type(7));
    // 31 is the last code below the space, so this and the space further down test both sides of
    // the limit.
    EXPECT_FALSE(e.type(31));
    EXPECT_TRUE(e.type(0xE1)); // CP437 sharp s
    EXPECT_TRUE(e.type(' '));
    EXPECT_EQ(e.text(), "\xE1 ");
}

TEST(LineEditor, MovementDropsTheSelection) {
    struct Case {
        Move move;
        int cursor;
    };
    // The cursor starts at 4, so Left gives 3, while Right and End stay at 4.
    for (const Case c :
         {Case{Move::Left, 3}, Case{Move::Right, 4}, Case{Move::Home, 0}, Case{Move::End, 4}}) {
        LineEditor e(10);
        e.setText("abcd");
        e.move(c.move, false);
        EXPECT_FALSE(e.hasSelection());
        EXPECT_EQ(e.cursor(), c.cursor);
    }
}

TEST(LineEditor, ShiftMovementExtendsFromTheAnchor) {
    LineEditor e(10);
    e.setText("abcdef");
    e.move(Move::Home, false);
    e.move(Move::Right, true);
    e.move(Move::Right, true);
    EXPECT_EQ(e.selStart(), 0);
    EXPECT_EQ(e.selEnd(), 2);
    e.move(Move::End, true);
    EXPECT_EQ(e.selEnd(), 6);
    e.move(Move::Home, true); // back over the anchor: nothing selected at the anchor
    EXPECT_FALSE(e.hasSelection());
    typeAll(e, "X");
    EXPECT_EQ(e.text(), "Xabcdef");
}

TEST(LineEditor, BackspaceAndDelete) {
    LineEditor e(10);
    e.setText("abcd");
    e.move(Move::Left, false); // cursor before d
    // The cursor is at 3, so this removes "c" and leaves the cursor before "d", which
    // deleteForward then takes.
    e.backspace();
    EXPECT_EQ(e.text(), "abd");
    e.deleteForward();
    EXPECT_EQ(e.text(), "ab");
    e.deleteForward(); // at the end: nothing
    EXPECT_EQ(e.text(), "ab");
    e.move(Move::Home, false);
    e.backspace(); // at the start: nothing
    EXPECT_EQ(e.text(), "ab");
    e.selectAll();
    e.deleteForward();
    EXPECT_EQ(e.text(), "");
}

TEST(LineEditor, OverwriteReplacesUnderTheCursorAndAppendsAtTheEnd) {
    LineEditor e(4);
    e.setText("abc");
    e.move(Move::Home, false);
    e.toggleOverwrite();
    // X, Y and Z replace the three letters. W finds nothing under the cursor and is appended,
    // which fills the maximum of 4.
    typeAll(e, "XYZW");
    EXPECT_EQ(e.text(), "XYZW");
    EXPECT_FALSE(e.type('V')); // full
    e.move(Move::Home, false);
    EXPECT_TRUE(e.type('Q')); // overwriting needs no room
    EXPECT_EQ(e.text(), "QYZW");
}

TEST(LineEditor, CtrlYClearsTheLine) {
    LineEditor e(10);
    e.setText("hello");
    e.move(Move::Left, false);
    e.clear();
    EXPECT_EQ(e.text(), "");
    EXPECT_EQ(e.cursor(), 0);
}

TEST(LineEditor, WordMovement) {
    LineEditor e(20);
    e.setText("one two  three");
    // The words start at 0, 4 and 9. WordLeft goes from 14 to 9 and then 4, and WordRight crosses
    // both blanks to reach 9.
    e.move(Move::WordLeft, false);
    EXPECT_EQ(e.cursor(), 9);
    e.move(Move::WordLeft, false);
    EXPECT_EQ(e.cursor(), 4);
    e.move(Move::WordRight, false);
    EXPECT_EQ(e.cursor(), 9);
}

TEST(LineEditor, ScrollKeepsTheCursorVisible) {
    LineEditor e(20);
    e.setText("abcdefghij"); // cursor at 10
    // Four visible columns: the cursor may stand after the last shown character.
    EXPECT_EQ(e.scrollFor(0, 4), 6);
    e.move(Move::Home, false);
    EXPECT_EQ(e.scrollFor(6, 4), 0);
    e.placeCursor(5, false);
    EXPECT_EQ(e.scrollFor(0, 4), 1);
    // With 3 as the first character, the cursor at 5 stands in column 2, so no scrolling is
    // needed.
    EXPECT_EQ(e.scrollFor(3, 4), 3); // already visible: stays
    // Short text: never scrolled.
    LineEditor s(3);
    s.setText("abc");
    EXPECT_EQ(s.scrollFor(0, 3), 0);
}

} // namespace
