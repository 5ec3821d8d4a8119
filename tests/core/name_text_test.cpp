/*
 * Checks that names holding arbitrary bytes can be shown as valid UTF-8 and that Base64 carries
 * such bytes into plain ASCII. The escaping cases share one table, whose flag decides whether
 * control characters are escaped as well.
 */
#include "core/name_text.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

TEST(NameText, EscapesWhatIsNotUtf8AndKeepsWhatIs) {
    struct Case {
        std::string bytes;
        bool controls;
        std::string expected;
    };
    const Case cases[] = {
        {"ANN.KV4", false, "ANN.KV4"},
        {"lat\xE9.KV4", false, "lat\\xE9.KV4"},
        {"caf\xC3\xA9.KV4", false, "caf\xC3\xA9.KV4"},   // é as UTF-8 stays
        {"\xC0\xAF", false, "\\xC0\\xAF"},               // overlong
        {"\xED\xA0\x80", false, "\\xED\\xA0\\x80"},      // surrogate
        {"\xF0\x9F\x98\x80", false, "\xF0\x9F\x98\x80"}, // outside the BMP
        {"\xE2\x82", false, "\\xE2\\x82"},               // cut short
        {"a\nb\tc\x01", true, "a\\nb\\tc\\x01"},
        {"a\nb", false, "a\nb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapedName(c.bytes, c.controls), c.expected) << c.bytes;
        // The output has to be valid UTF-8 even where the input was not, as with a lone 0xE9.
        EXPECT_TRUE(IsValidUtf8(EscapedName(c.bytes, c.controls)));
    }
    EXPECT_FALSE(IsValidUtf8("lat\xE9"));
}

TEST(NameText, Base64OfEachPaddingLength) {
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foo"), "Zm9v");
    // Eight bytes make two groups of three with two left over, hence one padding sign; 0xE9 goes
    // in as a raw byte.
    EXPECT_EQ(Base64("lat\xE9.KV4"), "bGF06S5LVjQ=");
}

} // namespace
} // namespace kestrova
