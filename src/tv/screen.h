// Cell buffer the views draw into, and a clipped canvas onto it.
#pragma once

#include "tv/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// A PC colour attribute: foreground in the low nibble, background in the high nibble.
using Attr = std::uint8_t;

struct Cell {
    std::uint8_t ch = ' '; // CP437 code
    Attr attr = 0x07;
    friend bool operator==(Cell, Cell) = default;
};

enum class CursorShape : std::uint8_t { Hidden, Underline, Block };

struct CursorState {
    Point where;
    CursorShape shape = CursorShape::Hidden;
    friend bool operator==(const CursorState&, const CursorState&) = default;
};

class ScreenBuffer {
public:
    ScreenBuffer() = default;
    ScreenBuffer(int width, int height) { resize(width, height); }

    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    Rect extent() const { return {0, 0, width_, height_}; }

    Cell& at(int x, int y) {
        return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(x)];
    }
    const Cell& at(int x, int y) const {
        return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                      static_cast<std::size_t>(x)];
    }
    const std::vector<Cell>& cells() const { return cells_; }

    // Row y as CP437 bytes, and as UTF-8 (for tests comparing screen text).
    std::string rowText(int y) const;
    std::string rowUtf8(int y) const;
    // Every row in UTF-8, joined with '\n'.
    std::string textUtf8() const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

// Drawing surface of one view: coordinates are the view's own, output is clipped to
// the part of the view that its owners leave visible.
class Canvas {
public:
    Canvas(ScreenBuffer& screen, Point origin, Rect clip)
        : screen_(screen), origin_(origin), clip_(clip) {}

    // Canvas for a child view whose bounds (in this canvas's coordinates) are r.
    Canvas sub(const Rect& r) const;

    void put(int x, int y, std::uint8_t ch, Attr attr);
    void putAttr(int x, int y, Attr attr);
    void fill(const Rect& r, std::uint8_t ch, Attr attr);
    // Writes CP437 text from (x, y); stops at maxWidth characters when maxWidth >= 0.
    // Returns the number of columns written (clipped or not).
    int text(int x, int y, std::string_view cp437, Attr attr, int maxWidth = -1);
    // Writes text with a hot letter between tildes ("~O~K") in hotAttr; returns columns.
    int hotText(int x, int y, std::string_view tildeText, Attr attr, Attr hotAttr,
                int maxWidth = -1);
    // Darkens the cells of r for a drop shadow (characters kept).
    void shadow(const Rect& r, Attr shadowAttr);

    Point origin() const { return origin_; }
    const Rect& clip() const { return clip_; }

private:
    ScreenBuffer& screen_;
    Point origin_; // screen position of the view's (0, 0)
    Rect clip_;    // visible screen rectangle
};

// Width of a tilde text on screen ("~O~K" is 2).
int hotTextWidth(std::string_view tildeText);
// The hot letter of a tilde text, upper-cased; 0 when there is none.
char hotLetter(std::string_view tildeText);

} // namespace tv
