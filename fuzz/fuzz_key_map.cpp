// What a terminal reports, as arbitrary bytes, through the key and mouse mapping.
#include "fuzz_check.h"
#include "tv/cp437.h"
#include "tv/event.h"
#include "tv/keys.h"
#include "tv/terminal/key_map.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::uint8_t kAllStates = tv::kbShiftState | tv::kbCtrlState | tv::kbAltState;

void checkKey(const tv::MappedKey& k) {
    CHECK((k.shift & ~kAllStates) == 0);
    if (!k.valid()) CHECK(k.shift == 0);
}

void checkMouse(const tv::MouseReport& r) {
    using Kind = tv::MouseReport::Kind;
    if (r.kind == Kind::None) return;
    CHECK(r.where.x >= 0 && r.where.y >= 0);
    if (r.kind == Kind::WheelUp || r.kind == Kind::WheelDown) {
        CHECK(r.button == 0);
    } else {
        CHECK(r.button == 0 || r.button == tv::mbLeftButton || r.button == tv::mbRightButton ||
              r.button == tv::mbMiddleButton);
    }
}

// Every fallback sequence is bound to a code that maps as the sequence itself does.
void checkFallbacks() {
    const auto& sequences = tv::fallbackSequences();
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        const tv::MappedKey bySequence = tv::mapSequence(sequences[i]);
        CHECK(bySequence.valid());
        CHECK(tv::mapCursesKey(tv::fallbackKeyBase + static_cast<int>(i)) == bySequence);
    }
}

void checkCharacter(char32_t ch) {
    const tv::MappedKey plain = tv::mapCharacter(ch, false);
    checkKey(plain);
    if (ch >= 0x20 && ch < 0x7F) {
        CHECK(plain.valid() && plain.shift == 0 && (plain.code & 0xFF) == ch);
    } else if (ch >= 0x80 && plain.valid()) {
        // A character taken as typed is one of the upper half of the PC character set
        // (or a look-alike of one).
        const auto code = static_cast<std::uint8_t>(plain.code & 0xFF);
        CHECK(code >= 0x80 && tv::unicodeToCp437(tv::cp437ToUnicode(code)) == code);
        CHECK(tv::unicodeToCp437(ch) == code);
    }
    const tv::MappedKey alt = tv::mapCharacter(ch, true);
    checkKey(alt);
    if (alt.valid()) CHECK((alt.shift & tv::kbAltState) != 0);
    if (plain.valid()) CHECK(alt.valid());
}

// Reports built from the bytes, with typed characters between them, fed one character at
// a time and cut anywhere (a copy of the reader carries a report whose rest is late, as
// the backend keeps it): each report comes out once, whole, at its last character, and
// nothing of it is input; every typed character is.
void checkSplitReports(const std::uint8_t* data, std::size_t size) {
    tv::MouseReportReader reader;
    std::size_t i = 0;
    while (i + 4 <= size) {
        const bool x10 = (data[i] & 0x80) != 0;
        const auto form = x10 ? tv::MouseReportReader::Form::X10 : tv::MouseReportReader::Form::Sgr;
        std::string report;
        if (x10) {
            for (int k = 1; k <= 3; ++k)
                report += static_cast<char>(32 + data[i + k] % 224);
        } else {
            report = std::to_string(data[i] & 0x7F) + ";" + std::to_string(data[i + 1] + 1) + ";" +
                     std::to_string(data[i + 2] + 1) + ((data[i + 3] & 1) ? "m" : "M");
        }
        const unsigned cut = data[i + 3] >> 1;
        reader.begin(form);
        for (std::size_t k = 0; k < report.size(); ++k) {
            if (k == cut % report.size()) {
                const tv::MouseReportReader late = reader;
                reader = late;
            }
            const auto ch = static_cast<char32_t>(static_cast<unsigned char>(report[k]));
            const tv::MouseReportReader::Step step = reader.feed(ch);
            const bool last = k + 1 == report.size();
            CHECK(step ==
                  (last ? tv::MouseReportReader::Step::Done : tv::MouseReportReader::Step::More));
        }
        const tv::MouseReport expected =
            x10 ? tv::parseX10Mouse(static_cast<unsigned char>(report[0]),
                                    static_cast<unsigned char>(report[1]),
                                    static_cast<unsigned char>(report[2]))
                : tv::parseSgrMouse(report);
        CHECK(reader.report() == expected);
        checkMouse(reader.report());
        // Typed between reports: a letter is the user's.
        CHECK(reader.feed(static_cast<char32_t>('a' + data[i + 1] % 12)) ==
              tv::MouseReportReader::Step::Refused);
        i += 4;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool fallbacksChecked = (checkFallbacks(), true);
    (void)fallbacksChecked;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as a whole sequence, and behind the starts the backend sees.
    for (const std::string_view prefix : {"", "\x1b", "\x1b[", "\x1bO"}) {
        const std::string seq = std::string(prefix) + std::string(bytes);
        checkKey(tv::mapSequence(seq));
    }
    if (size == 1 && data[0] != 0x1b) CHECK(tv::mapSequence(bytes) == tv::mapCharacter(data[0]));
    if (size == 2 && data[0] == 0x1b)
        CHECK(tv::mapSequence(bytes) == tv::mapCharacter(data[1], true));

    checkSplitReports(data, size);
    checkKey(tv::mapKeyName(bytes));
    checkMouse(tv::parseSgrMouse(bytes));

    if (size >= 3) {
        const tv::MouseReport r = tv::parseX10Mouse(data[0], data[1], data[2]);
        checkMouse(r);
        if (r.kind != tv::MouseReport::Kind::None)
            CHECK((r.where == tv::Point{data[1] - 33, data[2] - 33}));
    }

    if (size >= 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, data, sizeof word);
        checkKey(tv::mapCursesKey(static_cast<int>(word)));
        checkKey(
            tv::mapCursesKey(static_cast<int>(word & 0x3FFF))); // the curses and fallback range
        checkCharacter(static_cast<char32_t>(word));
        checkCharacter(static_cast<char32_t>(word & 0xFFFF));
    }
    if (size >= 2) {
        const int n = static_cast<signed char>(data[0]);
        const auto mods = static_cast<std::uint8_t>(data[1] & 0x07);
        const tv::MappedKey f = tv::functionKey(n, mods);
        checkKey(f);
        CHECK(f.valid() == (n >= 1 && n <= 12));
        const tv::MappedKey nav = tv::navigationKey(static_cast<tv::NavKey>(data[1] % 10), mods);
        checkKey(nav);
        CHECK(nav.valid());
    }
    return 0;
}
