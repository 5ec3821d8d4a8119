// Texts built and cut as the results page, the printed results and the reports need them:
// several pieces joined into one, a field's text without its blanks, a text padded to a
// column's width.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kestrova {

inline std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

// The text without its leading and trailing spaces (the blanks a record's fields carry).
inline std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text with spaces before it (PadLeft) or after it (PadRight) up to `width`; a longer
// text is kept whole.
inline std::string PadLeft(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}
inline std::string PadRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

} // namespace kestrova
