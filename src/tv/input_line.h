// Input line: one row of editable text with a maximum length.
#pragma once

#include "tv/view.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// The editing model of an input line, without a screen. Positions are byte offsets
// 0..length; the selection is [selStart, selEnd).
class LineEditor {
public:
    explicit LineEditor(std::size_t maxLength);

    const std::string& text() const { return text_; }
    std::size_t maxLength() const { return maxLength_; }
    int cursor() const { return cursor_; }
    int selStart() const { return std::min(anchor_, cursor_); }
    int selEnd() const { return std::max(anchor_, cursor_); }
    bool hasSelection() const { return anchor_ != cursor_; }
    bool overwrite() const { return overwrite_; }

    // Replaces the text (cut to the maximum length) and selects all of it.
    void setText(std::string_view cp437);
    // Selects the whole text, cursor at its end.
    void selectAll();
    void deselect() { anchor_ = cursor_; }

    // Types a character: replaces the selection, or overwrites the character under the
    // cursor in overwrite mode, or inserts. Returns false when refused (no room, or not
    // a printable character).
    bool type(std::uint8_t ch);
    void backspace();     // the selection, else the character before the cursor
    void deleteForward(); // the selection, else the character under the cursor
    void clear();         // Ctrl-Y: the whole line
    void toggleOverwrite() { overwrite_ = !overwrite_; }

    enum class Move : std::uint8_t { Left, Right, Home, End, WordLeft, WordRight };
    // Moves the cursor; extend keeps the anchor (Shift), otherwise the selection is dropped.
    void move(Move where, bool extend);
    // Puts the cursor at pos (clamped); extend as for move.
    void placeCursor(int pos, bool extend);

    // First text position to show so that the cursor stays inside a window of visible
    // columns, starting from the current first position.
    int scrollFor(int firstPos, int visible) const;

private:
    void eraseSelection();
    int length() const { return static_cast<int>(text_.size()); }

    std::string text_;
    std::size_t maxLength_;
    int cursor_ = 0;
    int anchor_ = 0;
    bool overwrite_ = false;
};

class InputLine : public View {
public:
    InputLine(const Rect& bounds, int maxLen);

    const std::string& text() const { return editor_.text(); }
    void setText(std::string_view cp437);
    const LineEditor& editor() const { return editor_; }
    int firstPos() const { return firstPos_; }

    DataKind dataKind() const override { return DataKind::Text; }
    std::size_t dataTextLimit() const override { return editor_.maxLength(); }
    void setTextData(std::string_view cp437) override { setText(cp437); }
    std::string getTextData() const override { return editor_.text(); }

    void draw(Canvas& canvas) override;
    void handleEvent(Event& event) override;
    // Receiving the focus selects the whole text.
    void setState(std::uint16_t flags, bool enable) override;

private:
    void update(); // scrolls to the cursor, places the caret, redraws
    int positionAt(Point global) const;
    LineEditor editor_;
    int firstPos_ = 0;
};

} // namespace tv
