// One text made of several pieces, as the results page and the printed results build
// their lines.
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

} // namespace kestrova
