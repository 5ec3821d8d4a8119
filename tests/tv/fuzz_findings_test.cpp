// Faults the fuzz targets in fuzz/ found, kept so they stay mended.
#include "tv/dir_listing.h"

#include <gtest/gtest.h>

namespace {

// A '*' of the pattern is a wildcard even where the name holds a '*' too.
TEST(FuzzFindings, StarInPatternMatchesNamesHoldingStars) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"*", "*", true},           {"**", "*", true},   {"*x.kv4", "*.KV4", true},
        {"a*b.kv4", "*.KV4", true}, {"*a", "*a", true},  {"*?", "*", true},
        {"?", "*", true},           {"*x", "*y", false}, {"x*", "x*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tv::matchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

} // namespace
