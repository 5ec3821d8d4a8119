// Static text: wrapped at word boundaries inside its bounds, or shown as it stands.
#pragma once

#include "tv/view.h"

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// A line beginning with this character is centred.
inline constexpr char centreMark = '\x03';

// Lays the text out in at most maxLines lines of at most width columns: '\n' starts a
// new line, a line too long breaks at its last blank (a word longer than the width is
// broken), blanks at a break are dropped, a paragraph that begins with the centring mark
// is centred (returned with its leading blanks). Lines beyond maxLines are dropped.
std::vector<std::string> wrapText(std::string_view cp437, int width, int maxLines);

// How a static text lays out its text.
enum class TextLayout {
    Wrapped, // word wrap, '\n' starts a line, the centring mark centres
    Literal, // one row, every byte drawn as its glyph, cut at the right edge
};

class StaticText : public View {
public:
    StaticText(const Rect& bounds, std::string cp437, TextLayout layout = TextLayout::Wrapped);

    const std::string& text() const { return text_; }
    void setText(std::string cp437);

    void draw(Canvas& canvas) override;

protected:
    std::string text_;
    TextLayout layout_;
};

} // namespace tv
