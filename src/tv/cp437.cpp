// Code page 437 and its Unicode glyphs, both ways.
#include "tv/cp437.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace tv {
namespace {

// Glyph of every CP437 code, in code order.
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00-0x1F: the PC glyphs of the control codes (0x00 shows as a blank).
    U' ',
    U'☺',
    U'☻',
    U'♥',
    U'♦',
    U'♣',
    U'♠',
    U'•',
    U'◘',
    U'○',
    U'◙',
    U'♂',
    U'♀',
    U'♪',
    U'♫',
    U'☼',
    U'►',
    U'◄',
    U'↕',
    U'‼',
    U'¶',
    U'§',
    U'▬',
    U'↨',
    U'↑',
    U'↓',
    U'→',
    U'←',
    U'∟',
    U'↔',
    U'▲',
    U'▼',
    // 0x20-0x7F: ASCII, with ⌂ for 0x7F.
    U' ',
    U'!',
    U'"',
    U'#',
    U'$',
    U'%',
    U'&',
    U'\'',
    U'(',
    U')',
    U'*',
    U'+',
    U',',
    U'-',
    U'.',
    U'/',
    U'0',
    U'1',
    U'2',
    U'3',
    U'4',
    U'5',
    U'6',
    U'7',
    U'8',
    U'9',
    U':',
    U';',
    U'<',
    U'=',
    U'>',
    U'?',
    U'@',
    U'A',
    U'B',
    U'C',
    U'D',
    U'E',
    U'F',
    U'G',
    U'H',
    U'I',
    U'J',
    U'K',
    U'L',
    U'M',
    U'N',
    U'O',
    U'P',
    U'Q',
    U'R',
    U'S',
    U'T',
    U'U',
    U'V',
    U'W',
    U'X',
    U'Y',
    U'Z',
    U'[',
    U'\\',
    U']',
    U'^',
    U'_',
    U'`',
    U'a',
    U'b',
    U'c',
    U'd',
    U'e',
    U'f',
    U'g',
    U'h',
    U'i',
    U'j',
    U'k',
    U'l',
    U'm',
    U'n',
    U'o',
    U'p',
    U'q',
    U'r',
    U's',
    U't',
    U'u',
    U'v',
    U'w',
    U'x',
    U'y',
    U'z',
    U'{',
    U'|',
    U'}',
    U'~',
    U'⌂',
    // 0x80-0xAF: accented letters, currency, punctuation.
    U'Ç',
    U'ü',
    U'é',
    U'â',
    U'ä',
    U'à',
    U'å',
    U'ç',
    U'ê',
    U'ë',
    U'è',
    U'ï',
    U'î',
    U'ì',
    U'Ä',
    U'Å',
    U'É',
    U'æ',
    U'Æ',
    U'ô',
    U'ö',
    U'ò',
    U'û',
    U'ù',
    U'ÿ',
    U'Ö',
    U'Ü',
    U'¢',
    U'£',
    U'¥',
    U'₧',
    U'ƒ',
    U'á',
    U'í',
    U'ó',
    U'ú',
    U'ñ',
    U'Ñ',
    U'ª',
    U'º',
    U'¿',
    U'⌐',
    U'¬',
    U'½',
    U'¼',
    U'¡',
    U'«',
    U'»',
    // 0xB0-0xDF: shades, box drawing, blocks.
    U'░',
    U'▒',
    U'▓',
    U'│',
    U'┤',
    U'╡',
    U'╢',
    U'╖',
    U'╕',
    U'╣',
    U'║',
    U'╗',
    U'╝',
    U'╜',
    U'╛',
    U'┐',
    U'└',
    U'┴',
    U'┬',
    U'├',
    U'─',
    U'┼',
    U'╞',
    U'╟',
    U'╚',
    U'╔',
    U'╩',
    U'╦',
    U'╠',
    U'═',
    U'╬',
    U'╧',
    U'╨',
    U'╤',
    U'╥',
    U'╙',
    U'╘',
    U'╒',
    U'╓',
    U'╫',
    U'╪',
    U'┘',
    U'┌',
    U'█',
    U'▄',
    U'▌',
    U'▐',
    U'▀',
    // 0xE0-0xFF: Greek letters and mathematics; 0xFF is the no-break space.
    U'α',
    U'ß',
    U'Γ',
    U'π',
    U'Σ',
    U'σ',
    U'µ',
    U'τ',
    U'Φ',
    U'Θ',
    U'Ω',
    U'δ',
    U'∞',
    U'φ',
    U'ε',
    U'∩',
    U'≡',
    U'±',
    U'≥',
    U'≤',
    U'⌠',
    U'⌡',
    U'÷',
    U'≈',
    U'°',
    U'∙',
    U'·',
    U'√',
    U'ⁿ',
    U'²',
    U'■',
    U'\u00A0',
};

struct Reverse {
    char32_t ch;
    std::uint8_t code;
};

// Look-alike characters that users type for a CP437 glyph.
constexpr std::array<Reverse, 4> kAliases = {{
    {U'\u03B2', 0xE1}, // Greek beta for sharp s
    {U'\u2211', 0xE4}, // n-ary summation for capital sigma
    {U'\u03BC', 0xE6}, // Greek mu for micro sign
    {U'\u2126', 0xEA}, // ohm sign for capital omega
}};

// Every glyph except the blank of 0x00, plus the aliases, sorted by character.
constexpr auto kReverse = [] {
    std::array<Reverse, 255 + kAliases.size()> table{};
    std::size_t n = 0;
    for (std::size_t code = 1; code < kGlyphs.size(); ++code)
        table[n++] = {kGlyphs[code], static_cast<std::uint8_t>(code)};
    for (const Reverse& alias : kAliases)
        table[n++] = alias;
    std::sort(table.begin(), table.end(), [](const Reverse& a, const Reverse& b) {
        return a.ch < b.ch || (a.ch == b.ch && a.code < b.code);
    });
    return table;
}();

bool isControl(char32_t ch) {
    return ch < 0x20 || ch == 0x7F;
}

// Length of the UTF-8 sequence a lead byte starts, 0 for a byte that cannot lead.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Decodes the sequence at s[i]; returns the character and its length, or length 0 when
// the bytes there are not well-formed UTF-8.
std::pair<char32_t, std::size_t> decodeAt(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t length = sequenceLength(lead);
    if (length == 0 || i + length > s.size()) return {0, 0};
    if (length == 1) return {lead, 1};
    char32_t ch = lead & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        ch = (ch << 6) | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
    const bool surrogate = ch >= 0xD800 && ch <= 0xDFFF;
    if (overlong || surrogate || ch > 0x10FFFF) return {0, 0};
    return {ch, length};
}

} // namespace

std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    return decodeAt(s, i).second;
}

char32_t cp437ToUnicode(std::uint8_t code) {
    return kGlyphs[code];
}

std::optional<std::uint8_t> unicodeToCp437(char32_t ch) {
    if (isControl(ch)) return std::nullopt;
    if (ch < 0x7F) return static_cast<std::uint8_t>(ch);
    const auto it = std::lower_bound(kReverse.begin(), kReverse.end(), ch,
                                     [](const Reverse& r, char32_t c) { return r.ch < c; });
    if (it == kReverse.end() || it->ch != ch) return std::nullopt;
    return it->code;
}

void appendUtf8(std::string& out, char32_t ch) {
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::string toUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size() * 3);
    for (const char c : cp437)
        appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::string fromUtf8(std::string_view utf8, std::size_t* dropped) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t lost = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto [ch, length] = decodeAt(utf8, i);
        if (length == 0) {
            ++lost; // skip one byte and look for the next sequence
            ++i;
            continue;
        }
        i += length;
        if (const auto code = unicodeToCp437(ch))
            out += static_cast<char>(*code);
        else
            ++lost;
    }
    if (dropped) *dropped = lost;
    return out;
}

std::string shownFromUtf8(std::string_view bytes, bool* exact) {
    std::string out;
    out.reserve(bytes.size());
    bool whole = true;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto [ch, length] = decodeAt(bytes, i);
        i += std::max<std::size_t>(length, 1);
        const auto code = length == 0 ? std::nullopt : unicodeToCp437(ch);
        // A look-alike maps to another glyph: typed back, it would name another file.
        if (code && cp437ToUnicode(*code) == ch) {
            out += static_cast<char>(*code);
        } else {
            out += static_cast<char>(kNoFormMark);
            whole = false;
        }
    }
    if (exact) *exact = whole;
    return out;
}

} // namespace tv
