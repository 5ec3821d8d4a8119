// Matching a key event against a control's hot letter.
#pragma once

#include "tv/event.h"

#include <cctype>

namespace tv {

// Alt+letter always matches; the plain letter (either case) only when plainAllowed.
// hot is the upper-case letter from hotLetter(); 0 never matches.
inline bool matchesHotKey(const KeyEvent& key, char hot, bool plainAllowed) {
    if (hot == 0) return false;
    if (altChar(key.keyCode) == hot) return true;
    if (!plainAllowed) return false;
    const std::uint8_t ch = key.charCode();
    return ch >= 32 && ch < 128 && std::toupper(ch) == static_cast<unsigned char>(hot);
}

} // namespace tv
