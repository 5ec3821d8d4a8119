// Outside bytes (file names) made fit for UTF-8 text: checked, escaped, or in base64.
#include "core/name_text.h"

#include "tv/cp437.h"

#include <array>
#include <cstdint>

namespace kestrova {

namespace {

// Turns bytes of unknown encoding into text fit for UTF-8 output, in two ways. EscapedName walks
// the input by UTF-8 sequences, with the same length test as IsValidUtf8, and stays readable, but
// cannot always be turned back because a backslash is kept as it is. Base64 and FromBase64 carry
// the exact bytes and share one alphabet, in which a character's index is its 6-bit value.
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void AppendHex(std::string& text, std::uint8_t value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    text += "\\x";
    text += kDigits[value >> 4];
    text += kDigits[value & 0xF];
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        // Length 0 marks a malformed sequence and has to be caught before the addition, or i would
        // stand still and the loop would never end.
        const std::size_t length = tv::utf8SequenceLength(bytes, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string EscapedName(std::string_view bytes, bool escapeControls) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto value = static_cast<std::uint8_t>(bytes[i]);
        const std::size_t length = tv::utf8SequenceLength(bytes, i);
        // Only this one byte is escaped and the test starts afresh at the next, so good text after
        // a bad byte survives: FF 41 becomes \xFFA.
        if (length == 0) {
            AppendHex(text, value);
            ++i;
            continue;
        }
        if (escapeControls && length == 1 && (value < 0x20 || value == 0x7F)) {
            if (value == '\n') {
                text += "\\n";
            } else if (value == '\t') {
                text += "\\t";
            } else if (value == '\r') {
                text += "\\r";
            } else {
                AppendHex(text, value);
            }
        } else {
            text.append(bytes.substr(i, length));
        }
        i += length;
    }
    return text;
}

std::string Base64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast to an unsigned byte comes first because char may be signed, and a byte from
        // 0x80 up would then spread its sign bits over the group.
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        text += kBase64Alphabet[(group >> 18) & 0x3F];
        text += kBase64Alphabet[(group >> 12) & 0x3F];
        // Missing bytes count as zero bits and their characters become padding: the single byte 4D
        // gives TQ==.
        text += left > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=';
        text += left > 2 ? kBase64Alphabet[group & 0x3F] : '=';
    }
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        if (c == '=') break;
        const auto at = kBase64Alphabet.find(c);
        if (at == std::string_view::npos) return std::nullopt;
        // Between characters fewer than 8 bits are pending; older ones shift out harmlessly. For
        // TQ==, 19 and 16 make 1232 with 12 bits, 1232 >> 4 is 4D, and the last 4 bits are
        // dropped.
        bits = (bits << 6) | static_cast<std::uint32_t>(at);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

} // namespace kestrova
