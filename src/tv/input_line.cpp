/*
 * Edits one row of text by splitting the work between a model that knows nothing of the screen and
 * a view that shows a window onto it. Keys and mouse positions become calls on the model, after
 * which update() scrolls, places the caret and redraws, so each change to the model has to be
 * followed by it. The first and last columns are kept for scroll marks, which leaves the width
 * minus 2 for text and puts the first visible character in column 1. The selection lies between
 * anchor and cursor, and is empty when they are equal.
 */
#include "tv/input_line.h"

#include <algorithm>

namespace tv {

// Scroll marks in the first and last column.
namespace {
constexpr std::uint8_t leftMark = 0x11;  // ◄
constexpr std::uint8_t rightMark = 0x10; // ►

// Only a space separates words, so punctuation belongs to the word it touches.
bool isWordChar(char c) {
    return c != ' ';
}
} // namespace

LineEditor::LineEditor(std::size_t maxLength) : maxLength_(maxLength) {}

void LineEditor::setText(std::string_view cp437) {
    text_.assign(cp437.substr(0, maxLength_));
    selectAll();
}

void LineEditor::selectAll() {
    anchor_ = 0;
    cursor_ = length();
}

// Both ends collapse to the start of the removed range; otherwise one of them could point past the
// shortened text.
void LineEditor::eraseSelection() {
    if (!hasSelection()) return;
    const int from = selStart();
    text_.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(selEnd() - from));
    cursor_ = anchor_ = from;
}

// With a selection, the character is inserted in its place even in overwrite mode, so no further
// character is lost. Overwriting returns before the length check because it does not lengthen the
// text: with a maximum of 3, "abc" still accepts x over the a. At the end of the text, overwrite
// mode inserts and so needs room.
bool LineEditor::type(std::uint8_t ch) {
    if (ch < 32) return false;
    const char c = static_cast<char>(ch);
    if (hasSelection()) {
        eraseSelection();
    } else if (overwrite_ && cursor_ < length()) {
        text_[static_cast<std::size_t>(cursor_)] = c;
        anchor_ = ++cursor_;
        return true;
    }
    if (text_.size() >= maxLength_) return false;
    text_.insert(static_cast<std::size_t>(cursor_), 1, c);
    anchor_ = ++cursor_;
    return true;
}

void LineEditor::backspace() {
    if (hasSelection()) {
        eraseSelection();
    } else if (cursor_ > 0) {
        text_.erase(static_cast<std::size_t>(--cursor_), 1);
        anchor_ = cursor_;
    }
}

void LineEditor::deleteForward() {
    if (hasSelection())
        eraseSelection();
    else if (cursor_ < length())
        text_.erase(static_cast<std::size_t>(cursor_), 1);
}

void LineEditor::clear() {
    text_.clear();
    cursor_ = anchor_ = 0;
}

void LineEditor::placeCursor(int pos, bool extend) {
    cursor_ = std::clamp(pos, 0, length());
    if (!extend) anchor_ = cursor_;
}

// Left and Right may step to -1 or one past the end, which placeCursor() clamps. Movement starts
// from the cursor even when a selection is being dropped.
void LineEditor::move(Move where, bool extend) {
    int pos = cursor_;
    switch (where) {
    case Move::Left:
        pos = cursor_ - 1;
        break;
    case Move::Right:
        pos = cursor_ + 1;
        break;
    case Move::Home:
        pos = 0;
        break;
    case Move::End:
        pos = length();
        break;
    // Skips spaces first and then the word, so it stops at the start of a word: in "foo bar" it
    // goes from 7 to 4, then to 0. WordRight skips the word first, going from 0 to 4.
    case Move::WordLeft:
        while (pos > 0 && !isWordChar(text_[static_cast<std::size_t>(pos - 1)]))
            --pos;
        while (pos > 0 && isWordChar(text_[static_cast<std::size_t>(pos - 1)]))
            --pos;
        break;
    case Move::WordRight:
        while (pos < length() && isWordChar(text_[static_cast<std::size_t>(pos)]))
            ++pos;
        while (pos < length() && !isWordChar(text_[static_cast<std::size_t>(pos)]))
            ++pos;
        break;
    }
    placeCursor(pos, extend);
}

// Moves the first position only as far as needed. With 10 columns and 20 characters, a cursor at
// 20 gives 20 - 10 = 10. If the text then shrinks to 12 with the cursor at its end, the first
// position drops to 12 - 10 = 2, so the freed columns are filled.
int LineEditor::scrollFor(int firstPos, int visible) const {
    visible = std::max(visible, 1);
    // The cursor may stand just after the last visible character (on the right mark).
    int first = std::clamp(firstPos, 0, length());
    if (first > cursor_) first = cursor_;
    if (cursor_ - first > visible) first = cursor_ - visible;
    // Do not leave blank columns at the right while text is hidden at the left.
    first = std::min(first, std::max(0, length() - visible));
    return std::min(first, cursor_);
}

InputLine::InputLine(const Rect& bounds, int maxLen)
    : View(bounds), editor_(static_cast<std::size_t>(std::max(maxLen, 0))) {
    options |= ofSelectable | ofFirstClick;
    state |= sfCursorVis;
    setCursor(1, 0);
}

void InputLine::setText(std::string_view cp437) {
    editor_.setText(cp437);
    // Starts from the left, but setText() leaves the cursor at the end, so update() scrolls a long
    // text to show its end.
    firstPos_ = 0;
    update();
}

// Scrolling comes first because the caret column is counted from firstPos_; the 1 added skips the
// left mark. The setState() call carries neither the focus nor the selected flag, so the override
// below does not call back into update().
void InputLine::update() {
    firstPos_ = editor_.scrollFor(firstPos_, size().x - 2);
    setCursor(editor_.cursor() - firstPos_ + 1, 0);
    setState(sfCursorIns, editor_.overwrite());
    drawView();
}

void InputLine::draw(Canvas& canvas) {
    const Attr normal = getColor(Role::InputNormal);
    const Attr selected = getColor(Role::InputSelected);
    const Attr arrows = getColor(Role::InputArrows);
    canvas.fill(getExtent(), ' ', normal);
    const std::string& s = editor_.text();
    const bool focused = getState(sfFocused);
    const int visible = std::max(size().x - 2, 0);
    for (int i = 0; i < visible; ++i) {
        const int pos = firstPos_ + i;
        if (pos >= static_cast<int>(s.size())) break;
        // The selection is kept without the focus but not shown.
        const bool sel = focused && pos >= editor_.selStart() && pos < editor_.selEnd();
        canvas.put(1 + i, 0, static_cast<std::uint8_t>(s[static_cast<std::size_t>(pos)]),
                   sel ? selected : normal);
    }
    if (firstPos_ > 0) canvas.put(0, 0, leftMark, arrows);
    // With 10 visible columns, 12 characters from position 0 leave 2 hidden and show the mark;
    // from position 2 they just fit.
    if (static_cast<int>(s.size()) - firstPos_ > visible)
        canvas.put(size().x - 1, 0, rightMark, arrows);
}

int InputLine::positionAt(Point global) const {
    // Column 0 and the last column stand for the text scrolled off beyond them.
    const Point local = makeLocal(global);
    return firstPos_ + std::clamp(local.x, 0, std::max(size().x - 1, 0)) - 1;
}

void InputLine::setState(std::uint16_t flags, bool enable) {
    // Read before the base class changes the state, so that only a real gain of focus selects
    // everything; setting the flag again leaves the user's selection alone.
    const bool wasFocused = getState(sfFocused);
    View::setState(flags, enable);
    if ((flags & sfFocused) && enable && !wasFocused) {
        editor_.selectAll();
        update();
    } else if (flags & (sfFocused | sfSelected)) {
        drawView();
    }
}

void InputLine::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evMouseDown) {
        // A click puts the caret; dragging extends a selection from there.
        editor_.placeCursor(positionAt(event.mouse.where), false);
        update();
        // Stays in this loop while the button is held. The auto events repeat with the mouse
        // still, so holding it on the left mark keeps scrolling.
        while (mouseEvent(event, evMouseMove | evMouseAuto)) {
            editor_.placeCursor(positionAt(event.mouse.where), true);
            update();
        }
        clearEvent(event);
        return;
    }
    if (event.what != evKeyDown || !getState(sfFocused)) return;

    using M = LineEditor::Move;
    const bool shift = (event.keyDown.shiftState & kbShiftState) != 0;
    switch (event.keyDown.keyCode) {
    case kbLeft:
        editor_.move(M::Left, shift);
        break;
    case kbRight:
        editor_.move(M::Right, shift);
        break;
    case kbHome:
        editor_.move(M::Home, shift);
        break;
    case kbEnd:
        editor_.move(M::End, shift);
        break;
    case kbCtrlLeft:
        editor_.move(M::WordLeft, shift);
        break;
    case kbCtrlRight:
        editor_.move(M::WordRight, shift);
        break;
    case kbBack:
        editor_.backspace();
        break;
    case kbDel:
        editor_.deleteForward();
        break;
    case kbIns:
        editor_.toggleOverwrite();
        break;
    case kbCtrlY:
        editor_.clear();
        break;
    default:
        // Typed characters arrive as CP437 codes; a full line refuses them silently.
        if (event.keyDown.charCode() < 32) return;
        editor_.type(event.keyDown.charCode());
        break;
    }
    update();
    clearEvent(event);
}

} // namespace tv
