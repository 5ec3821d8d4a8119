// The PC character set (code page 437) and its Unicode glyphs.
// Texts are CP437 bytes in memory and in files; UTF-8 appears only at the terminal and
// printer edges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// The glyph of a CP437 code. 0x01-0x1F and 0x7F are the PC glyphs (☺ ☻ ♥ … ▼, ⌂);
// 0x00 has no glyph of its own and shows as a blank (U+0020).
char32_t cp437ToUnicode(std::uint8_t code);

// The CP437 code of a character, or nothing when the PC character set has no form for it.
// Control characters (U+0000-U+001F, U+007F) have none: they are not typed text.
// A few look-alikes are accepted too (β for ß, μ for µ, Ω ohm sign for Ω, ∑ for Σ).
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

// Appends ch encoded as UTF-8 (an invalid code point becomes U+FFFD).
void appendUtf8(std::string& out, char32_t ch);

// Length of the well-formed UTF-8 sequence at s[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

// CP437 bytes to UTF-8.
std::string toUtf8(std::string_view cp437);

// UTF-8 to CP437 bytes. Characters without a CP437 form and malformed UTF-8 sequences
// are dropped; `dropped`, when given, receives how many characters were dropped.
std::string fromUtf8(std::string_view utf8, std::size_t* dropped = nullptr);

// The cell shown for a character of a name that the PC character set cannot show exactly.
inline constexpr std::uint8_t kNoFormMark = 0xFE; // ■

// Bytes from the system (file names: UTF-8, or anything at all) as CP437 to show. Nothing
// is dropped: a character without an exact CP437 form (one toUtf8 would not give back,
// such as Ł, 日 or a look-alike), a control character and each byte that is not part of
// a well-formed UTF-8 sequence show as kNoFormMark. `exact`, when given, tells whether
// toUtf8 of the result gives the bytes back.
std::string shownFromUtf8(std::string_view bytes, bool* exact = nullptr);

} // namespace tv
