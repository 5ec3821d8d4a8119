// The cell buffer views draw into, and the clipped canvas onto it.
#include "tv/screen.h"

#include "tv/cp437.h"

#include <cctype>

namespace tv {

// Negative sizes count as 0. Each cell is reset to the default, so the old contents are lost even
// when the size stays the same.
void ScreenBuffer::resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Cell{});
}

std::string ScreenBuffer::rowText(int y) const {
    std::string s;
    if (y < 0 || y >= height_) return s;
    s.reserve(static_cast<std::size_t>(width_));
    for (int x = 0; x < width_; ++x)
        s.push_back(static_cast<char>(at(x, y).ch));
    return s;
}

std::string ScreenBuffer::rowUtf8(int y) const {
    return toUtf8(rowText(y));
}

std::string ScreenBuffer::textUtf8() const {
    std::string s;
    for (int y = 0; y < height_; ++y) {
        // The separator goes before each row but the first, so the text has no trailing newline.
        if (y > 0) s.push_back('\n');
        s += rowUtf8(y);
    }
    return s;
}

// The child's clip is cut by this canvas's clip, so nested views cannot draw outside their owners.
// With origin (10, 5), a child at (2, 1) gets origin (12, 6).
Canvas Canvas::sub(const Rect& r) const {
    Point o = origin_ + r.a;
    Rect c{o, o + Point{r.width(), r.height()}};
    c.intersect(clip_);
    return Canvas(screen_, o, c);
}

void Canvas::put(int x, int y, std::uint8_t ch, Attr attr) {
    const Point p{origin_.x + x, origin_.y + y};
    // This is the only bounds check: ScreenBuffer::at makes none, so the clip must lie within the
    // buffer.
    if (!clip_.contains(p)) return;
    Cell& cell = screen_.at(p.x, p.y);
    cell.ch = ch;
    cell.attr = attr;
}

void Canvas::putAttr(int x, int y, Attr attr) {
    const Point p{origin_.x + x, origin_.y + y};
    if (!clip_.contains(p)) return;
    screen_.at(p.x, p.y).attr = attr;
}

void Canvas::fill(const Rect& r, std::uint8_t ch, Attr attr) {
    Rect g{r.a + origin_, r.b + origin_};
    g.intersect(clip_);
    for (int y = g.a.y; y < g.b.y; ++y)
        for (int x = g.a.x; x < g.b.x; ++x)
            screen_.at(x, y) = Cell{ch, attr};
}

int Canvas::text(int x, int y, std::string_view cp437, Attr attr, int maxWidth) {
    int n = static_cast<int>(cp437.size());
    if (maxWidth >= 0 && n > maxWidth) n = maxWidth;
    const int gy = origin_.y + y;
    if (gy >= clip_.a.y && gy < clip_.b.y) {
        for (int i = 0; i < n; ++i) {
            const int gx = origin_.x + x + i;
            // Columns left of the clip are skipped one by one, as later ones may be visible; past
            // the right edge none can be.
            if (gx < clip_.a.x) continue;
            if (gx >= clip_.b.x) break;
            screen_.at(gx, gy) =
                Cell{static_cast<std::uint8_t>(cp437[static_cast<std::size_t>(i)]), attr};
        }
    }
    // Counts the columns after the maxWidth cut but before clipping, so a caller can advance by it
    // even when nothing was visible.
    return n;
}

// Each tilde flips between the two attributes and takes no column. "~O~K" at x = 5 puts a hot O in
// column 5 and a plain K in column 6, and returns 2.
int Canvas::hotText(int x, int y, std::string_view tildeText, Attr attr, Attr hotAttr,
                    int maxWidth) {
    int col = 0;
    bool hot = false;
    for (char c : tildeText) {
        if (c == '~') {
            hot = !hot;
            continue;
        }
        if (maxWidth >= 0 && col >= maxWidth) break;
        put(x + col, y, static_cast<std::uint8_t>(c), hot ? hotAttr : attr);
        ++col;
    }
    return col;
}

void Canvas::shadow(const Rect& r, Attr shadowAttr) {
    Rect g{r.a + origin_, r.b + origin_};
    g.intersect(clip_);
    for (int y = g.a.y; y < g.b.y; ++y)
        for (int x = g.a.x; x < g.b.x; ++x)
            screen_.at(x, y).attr = shadowAttr;
}

// Has to count as hotText does, since menuBoxWidth sizes the boxes with it.
int hotTextWidth(std::string_view tildeText) {
    int n = 0;
    for (char c : tildeText)
        if (c != '~') ++n;
    return n;
}

char hotLetter(std::string_view tildeText) {
    const auto p = tildeText.find('~');
    // Only the first tilde is looked at; one that ends the text or is followed by another tilde
    // gives no hot letter.
    if (p == std::string_view::npos || p + 1 >= tildeText.size() || tildeText[p + 1] == '~')
        return 0;
    const auto c = static_cast<unsigned char>(tildeText[p + 1]);
    // std::toupper needs a value in unsigned char range, hence the cast above. Codes from 0x80 up
    // are returned unchanged.
    return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
}

} // namespace tv
