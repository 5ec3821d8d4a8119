/*
 * Breaks text into lines that fit a width and a line count, and draws them. The view keeps only
 * the raw text and wraps it anew on each draw, so the layout follows the current bounds.
 */
#include "tv/static_text.h"

#include <utility>

namespace tv {

namespace {

void trimTrailingBlanks(std::string& s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

} // namespace

// "one two three" at width 7 gives "one two" and "three". Empty text gives one empty line, and so
// does a '\n' at the very end.
std::vector<std::string> wrapText(std::string_view text, int width, int maxLines) {
    std::vector<std::string> lines;
    if (width <= 0 || maxLines <= 0) return lines;
    const auto w = static_cast<std::size_t>(width);
    const auto full = [&] { return lines.size() >= static_cast<std::size_t>(maxLines); };

    std::size_t start = 0;
    while (!full()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view para = text.substr(start, end - start);
        const bool centre = !para.empty() && para.front() == centreMark;
        if (centre) para.remove_prefix(1);

        std::size_t p = 0;
        // The body runs at least once, so an empty paragraph still yields its blank line.
        do {
            std::string line;
            if (para.size() - p <= w) {
                line = para.substr(p);
                p = para.size();
            } else {
                // Break at the last blank that leaves at most width columns before it.
                std::size_t brk = std::string_view::npos;
                // Starts at p + w, one past the last column, since a blank there lets a full line
                // stand; the index is valid because more than w characters remain.
                for (std::size_t k = p + w; k > p; --k) {
                    if (para[k] == ' ') {
                        brk = k;
                        break;
                    }
                }
                if (brk == std::string_view::npos) {
                    line = para.substr(p, w); // a word longer than the line
                    p += w;
                } else {
                    line = para.substr(p, brk - p);
                    p = brk;
                }
                trimTrailingBlanks(line);
                // Skipping the blanks here also keeps trailing ones from producing an extra empty
                // line.
                while (p < para.size() && para[p] == ' ')
                    ++p;
            }
            if (centre) {
                trimTrailingBlanks(line);
                // "abc" at width 10 gets (10 - 3) / 2 = 3 leading blanks; the line is never longer
                // than w, so the subtraction cannot wrap.
                line.insert(0, (w - line.size()) / 2, ' ');
            }
            lines.push_back(std::move(line));
        } while (p < para.size() && !full());

        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

StaticText::StaticText(const Rect& bounds, std::string cp437, TextLayout layout)
    : View(bounds), text_(std::move(cp437)), layout_(layout) {}

void StaticText::setText(std::string cp437) {
    text_ = std::move(cp437);
    drawView();
}

void StaticText::draw(Canvas& canvas) {
    const Attr attr = getColor(Role::StaticText);
    canvas.fill(getExtent(), ' ', attr);
    if (layout_ == TextLayout::Literal) {
        canvas.text(0, 0, text_, attr, size().x);
        return;
    }
    const auto lines = wrapText(text_, size().x, size().y);
    for (std::size_t row = 0; row < lines.size(); ++row)
        canvas.text(0, static_cast<int>(row), lines[row], attr, size().x);
}

} // namespace tv
