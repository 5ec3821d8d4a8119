/*
 * Reads a screen buffer back as UTF-8 text for comparison in tests. Searches go row by row and
 * turn byte offsets into cell positions, while snapshots collect the raw cell bytes of a rectangle
 * and convert them a row at a time.
 */
#include "support/tv_harness.h"

#include "tv/cp437.h"

namespace tvtest {

std::string rowText(const tv::ScreenBuffer& screen, int y) {
    return screen.rowUtf8(y);
}

namespace {

// Number of code points in a UTF-8 prefix.
int codePoints(std::string_view s) {
    // Continuation bytes have the form 10xxxxxx and are not counted.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

std::optional<tv::Point> findText(const tv::ScreenBuffer& screen, std::string_view utf8) {
    for (int y = 0; y < screen.height(); ++y) {
        const std::string row = screen.rowUtf8(y);
        // pos is in bytes: in "│File" the text File is at byte 3 but in cell 1. A text that spans
        // two rows is not found.
        const auto pos = row.find(utf8);
        if (pos != std::string::npos)
            return tv::Point{codePoints(std::string_view(row).substr(0, pos)), y};
    }
    return std::nullopt;
}

std::string snapshot(const tv::ScreenBuffer& screen, const tv::Rect& r) {
    std::string out;
    for (int y = r.a.y; y < r.b.y; ++y) {
        // Separates rows without a newline after the last one; cells outside the screen read as
        // blanks.
        if (y > r.a.y) out.push_back('\n');
        std::string bytes;
        for (int x = r.a.x; x < r.b.x; ++x)
            bytes.push_back(x >= 0 && y >= 0 && x < screen.width() && y < screen.height()
                                ? static_cast<char>(screen.at(x, y).ch)
                                : ' ');
        out += tv::toUtf8(bytes);
    }
    return out;
}

::testing::AssertionResult snapshotIs(const tv::ScreenBuffer& screen, const tv::Rect& r,
                                      std::string_view expected) {
    if (!expected.empty() && expected.front() == '\n') expected.remove_prefix(1);
    const std::string actual = snapshot(screen, r);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "screen rectangle differs.\nexpected:\n"
                                         << expected << "\nactual:\n"
                                         << actual;
}

} // namespace tvtest
