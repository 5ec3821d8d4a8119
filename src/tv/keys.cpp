// 16-bit key codes: the Alt codes of letters and digits, and plain characters.
#include "tv/keys.h"

#include <array>

namespace tv {

namespace {

// PC scan codes of the letter keys, 'A'..'Z'.
constexpr std::array<std::uint8_t, 26> letterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Alt+1 .. Alt+9 are scan codes 0x78..0x80, Alt+0 is 0x81.
constexpr std::uint8_t altDigitScan(char digit) {
    return digit == '0' ? std::uint8_t{0x81} : static_cast<std::uint8_t>(0x78 + (digit - '1'));
}

} // namespace

KeyCode altCode(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return static_cast<KeyCode>(letterScan[static_cast<std::size_t>(c - 'A')] << 8);
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(altDigitScan(c) << 8);
    return kbNoKey;
}

char altChar(KeyCode code) {
    if (code == kbNoKey || (code & 0xFF) != 0) return 0;
    if (code == kbAltSpace) return systemMenuLetter;
    const auto scan = static_cast<std::uint8_t>(code >> 8);
    for (std::size_t i = 0; i < letterScan.size(); ++i)
        if (letterScan[i] == scan) return static_cast<char>('A' + i);
    if (scan >= 0x78 && scan <= 0x80) return static_cast<char>('1' + (scan - 0x78));
    if (scan == 0x81) return '0';
    return 0;
}

KeyCode charKey(std::uint8_t ch) {
    switch (ch) {
    case 0x1B:
        return kbEsc;
    case 0x0D:
        return kbEnter;
    case 0x09:
        return kbTab;
    case 0x08:
        return kbBack;
    case 0x20:
        return kbSpace;
    case 0x19:
        return kbCtrlY;
    default:
        return ch;
    }
}

} // namespace tv
