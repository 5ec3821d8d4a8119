// Texts built and cut as the results page, the printed results and the reports need them:
// several pieces joined into one, and a field's text without its blanks.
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

} // namespace kestrova
