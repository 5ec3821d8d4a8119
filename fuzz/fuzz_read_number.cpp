// ReadNumber on arbitrary bytes, checked against a plain reading of the number syntax,
// and FormatNumber of whatever it reads.
#include "core/numbers.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Blanks, sign, digits with an optional point (at least the point), an exponent of at
// most 63 with at least one digit, nothing after.
bool wellFormed(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < s.size() && digit(s[i]))
        ++i;
    const bool integer = i > start;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i]))
            ++i;
    } else if (!integer) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size() || !digit(s[i])) return false;
        long exponent = 0;
        while (i < s.size() && digit(s[i])) {
            exponent = exponent * 10 + (s[i++] - '0');
            if (exponent > 63) return false;
        }
    }
    return i == s.size();
}

// strtod's reading of a well-formed text ("." and "-." read as 0).
double referenceValue(std::string_view s) {
    std::string text(s);
    const auto point = text.find('.');
    if (point != std::string::npos) {
        const bool digitBefore = point > 0 && digit(text[point - 1]);
        const bool digitAfter = point + 1 < text.size() && digit(text[point + 1]);
        if (!digitBefore && !digitAfter) text.insert(point, "0");
    }
    return std::strtod(text.c_str(), nullptr);
}

bool hasNanOrInf(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s.find("nan") != std::string::npos || s.find("inf") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const kestrova::NumberReading r = kestrova::ReadNumber(text);
    const std::size_t pastEnd = std::min<std::size_t>(size + 1, 32767);

    CHECK(std::isfinite(r.value));
    if (r.code != 0) {
        CHECK(r.value == 0);
        CHECK(r.code >= 1 && static_cast<std::size_t>(r.code) <= pastEnd);
    }
    if (!wellFormed(text)) {
        CHECK(r.code != 0);
    } else {
        const double expected = referenceValue(text);
        if (r.code != 0) {
            // Only a number beyond the 6-byte range fails, just past the text.
            CHECK(static_cast<std::size_t>(r.code) == pastEnd);
            CHECK(std::fabs(expected) >= 1.7e38);
        } else if (std::fabs(expected) < 0x1.fffp-130) {
            CHECK(r.value == 0); // nearer to 0 than to the smallest 6-byte real
        } else if (std::fabs(expected) < 0x1.001p-129) {
            CHECK(r.value == 0 || r.value == expected);
        } else {
            CHECK(std::fabs(expected) <= 1.71e38);
            CHECK(r.value == expected);
        }
    }

    for (int width = 0; width <= 15; ++width) {
        for (int decimals = 0; decimals <= 11; ++decimals) {
            for (int maxLength = 0; maxLength <= 20; ++maxLength) {
                const std::string s = kestrova::FormatNumber(r.value, width, decimals, maxLength);
                CHECK(s.size() <= static_cast<std::size_t>(maxLength));
                CHECK(s.size() >= static_cast<std::size_t>(std::min(width, maxLength)));
                CHECK(!hasNanOrInf(s));
            }
        }
    }
    // The uncut text of what was read reads back as the same number, to its 11 decimals.
    const kestrova::NumberReading back =
        kestrova::ReadNumber(kestrova::FormatNumber(r.value, 0, 11, 100));
    CHECK(back.code == 0);
    CHECK(std::fabs(back.value - r.value) <= 5.01e-12 + std::fabs(r.value) * 1e-15);
    return 0;
}
