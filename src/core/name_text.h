// File names and other outside bytes made fit for a UTF-8 text: CSV, JSON, tables and
// messages on standard error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrova {

// The bytes as valid UTF-8: well-formed UTF-8 is kept, every other byte becomes \xNN,
// a backslash stays a backslash. With escapeControls, control characters (below 0x20 and
// 0x7F) become \n, \t, \r or \xNN too, so that a message stays on one line.
std::string EscapedName(std::string_view bytes, bool escapeControls = false);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Standard base64 (RFC 4648, with padding): JSON's way to give a name's exact bytes.
std::string Base64(std::string_view bytes);
// The bytes of a base64 text (padding optional), or nothing when a character is not base64.
std::optional<std::string> FromBase64(std::string_view text);

} // namespace kestrova
