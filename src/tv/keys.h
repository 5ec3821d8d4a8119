// 16-bit keyboard codes: PC scan code in the high byte, character in the low byte.
#pragma once

#include <cstdint>

namespace tv {

using KeyCode = std::uint16_t;

inline constexpr KeyCode kbNoKey = 0x0000;
inline constexpr KeyCode kbEsc = 0x011B;
inline constexpr KeyCode kbEnter = 0x1C0D;
inline constexpr KeyCode kbTab = 0x0F09;
inline constexpr KeyCode kbShiftTab = 0x0F00;
inline constexpr KeyCode kbBack = 0x0E08;
inline constexpr KeyCode kbSpace = 0x3920;
inline constexpr KeyCode kbUp = 0x4800;
inline constexpr KeyCode kbDown = 0x5000;
inline constexpr KeyCode kbLeft = 0x4B00;
inline constexpr KeyCode kbRight = 0x4D00;
inline constexpr KeyCode kbHome = 0x4700;
inline constexpr KeyCode kbEnd = 0x4F00;
inline constexpr KeyCode kbPgUp = 0x4900;
inline constexpr KeyCode kbPgDn = 0x5100;
inline constexpr KeyCode kbIns = 0x5200;
inline constexpr KeyCode kbDel = 0x5300;
inline constexpr KeyCode kbCtrlY = 0x1519;
inline constexpr KeyCode kbCtrlZ = 0x2C1A;
inline constexpr KeyCode kbCtrlLeft = 0x7300;
inline constexpr KeyCode kbCtrlRight = 0x7400;
inline constexpr KeyCode kbCtrlPgUp = 0x8400;
inline constexpr KeyCode kbCtrlPgDn = 0x7600;

inline constexpr KeyCode kbF1 = 0x3B00;
inline constexpr KeyCode kbF2 = 0x3C00;
inline constexpr KeyCode kbF3 = 0x3D00;
inline constexpr KeyCode kbF4 = 0x3E00;
inline constexpr KeyCode kbF5 = 0x3F00;
inline constexpr KeyCode kbF6 = 0x4000;
inline constexpr KeyCode kbF7 = 0x4100;
inline constexpr KeyCode kbF8 = 0x4200;
inline constexpr KeyCode kbF9 = 0x4300;
inline constexpr KeyCode kbF10 = 0x4400;
inline constexpr KeyCode kbShiftF6 = 0x5900;
inline constexpr KeyCode kbCtrlF5 = 0x6200;
inline constexpr KeyCode kbAltF3 = 0x6A00;

// Alt+letter and Alt+digit codes are the PC scan codes with no character.
inline constexpr KeyCode kbAltX = 0x2D00;
inline constexpr KeyCode kbAltU = 0x1600;
inline constexpr KeyCode kbAltN = 0x3100;
inline constexpr KeyCode kbAltM = 0x3200;
inline constexpr KeyCode kbAltA = 0x1E00;
inline constexpr KeyCode kbAltP = 0x1900;
inline constexpr KeyCode kbAltV = 0x2F00;
inline constexpr KeyCode kbAltC = 0x2E00;
inline constexpr KeyCode kbAltZ = 0x2C00;
// Alt-Space: the key of the system menu, whose title is the character ≡ (0xF0).
inline constexpr KeyCode kbAltSpace = 0x0200;
inline constexpr char systemMenuLetter = '\xF0';

// Alt+letter code for 'a'..'z' / 'A'..'Z', Alt+digit for '0'..'9'; kbNoKey otherwise.
KeyCode altCode(char c);
// The letter (upper case) or digit of an Alt code, systemMenuLetter for Alt-Space; 0 when
// the code is none.
char altChar(KeyCode code);
// Key code of a plain typed CP437 character (scan code 0 except the keys above).
KeyCode charKey(std::uint8_t ch);

// Shift-state bits carried by a key event.
inline constexpr std::uint8_t kbShiftState = 0x01;
inline constexpr std::uint8_t kbCtrlState = 0x04;
inline constexpr std::uint8_t kbAltState = 0x08;

} // namespace tv
