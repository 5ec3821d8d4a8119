// The norm tables against the published rows, and their shape.
#include "assessments/flexibility/sit_and_reach.h"
#include "assessments/norms.h"
#include "assessments/strength/push_up.h"
#include "assessments/strength/sit_up.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

struct RowCase {
    const NormTable* table;
    std::uint16_t sex;
    // One age inside the band is enough to select its row; 44 picks the norms for 40-49.
    double age;
    CategoryRanges ranges;
};

// Cells are compared as exact text with their leading blanks, so " 4-18" and "4-18" differ. Each
// table is sampled with three of its six bands for each sex.
TEST(NormTables, RowsAsPublished) {
    const RowCase cases[] = {
        // push-up, male
        {&kPushUpNorms, 0, 16, {"<3", " 4-18", "19-34", "35-50", "51-65", ">65"}},
        {&kPushUpNorms, 0, 44, {" 0", " 1-10", "11-20", "21-30", "31-40", ">40"}},
        {&kPushUpNorms, 0, 70, {" ", " 0-5", " 6-16", "17-26", "27-36", ">36"}},
        // push-up, female
        {&kPushUpNorms, 1, 13, {" ", " 0-10", "11-20", "21-31", "32-42", ">42"}},
        {&kPushUpNorms, 1, 45, {" ", " 0-7", " 8-17", "18-27", "28-37", ">37"}},
        {&kPushUpNorms, 1, 55, {" ", " 0-6", " 7-14", "15-22", "23-30", ">30"}},
        // sit-up, male
        {&kSitUpNorms, 0, 29, {"<28", "29-30", "31-34", "35-39", "40-45", ">45"}},
        {&kSitUpNorms, 0, 52, {"<12", "13-16", "17-20", "21-24", "25-31", ">31"}},
        {&kSitUpNorms, 0, 60, {"<10", "11-14", "15-18", "19-21", "22-28", ">28"}},
        // sit-up, female
        {&kSitUpNorms, 1, 19, {"<24", "24-28", "29-32", "33-36", "37-43", ">43"}},
        {&kSitUpNorms, 1, 41, {"<9", "10-13", "14-17", "18-21", "22-27", ">27"}},
        {&kSitUpNorms, 1, 55, {"<6", " 7-9", "10-12", "13-17", "18-24", ">24"}},
        // sit-and-reach, English, male
        {&kSitReachEnglishNorms, 0, 17, {"<12", "13-14", "15-16", "17-18", "18-20", ">20"}},
        {&kSitReachEnglishNorms, 0, 35, {"<11", "11-13", "13-15", "15-17", "17-19", ">19"}},
        {&kSitReachEnglishNorms, 0, 61, {"<7", " 8-9", " 9-11", "11-13", "13-16", ">17"}},
        // sit-and-reach, English, female
        {&kSitReachEnglishNorms, 1, 22, {"<16", "16-17", "18-19", "19-20", "20-22", ">23"}},
        {&kSitReachEnglishNorms, 1, 48, {"<13", "14-15", "15-16", "17-18", "18-20", ">21"}},
        {&kSitReachEnglishNorms, 1, 80, {"<11", "12-13", "14-15", "16-17", "18-19", ">20"}},
        // sit-and-reach, metric, male
        {&kSitReachMetricNorms, 0, 15, {"<30", "33-36", "37-42", "43-46", "46-51", ">51"}},
        {&kSitReachMetricNorms, 0, 55, {"<20", " 20-25", "25-30", "30-36", "36-43", ">43"}},
        {&kSitReachMetricNorms, 0, 66, {"<18", " 19-23", " 23-28", "28-33", "33-41", ">43"}},
        // sit-and-reach, metric, female
        {&kSitReachMetricNorms, 1, 17, {"<43", "43-46", "46-50", "51-53", "53-58", ">61"}},
        {&kSitReachMetricNorms, 1, 33, {"<33", "34-38", "39-43", "43-48", "48-53", ">56"}},
        {&kSitReachMetricNorms, 1, 59, {"<30", "30-36", "36-40", "41-43", "44-50", ">51"}},
    };
    for (const auto& c : cases) {
        const CategoryRanges* ranges = FindCategoryRanges(*c.table, c.sex, c.age);
        // A null result means that the table has no such group; the test has to stop before the
        // pointer is read.
        ASSERT_NE(ranges, nullptr);
        EXPECT_EQ(*ranges, c.ranges) << "sex " << c.sex << " age " << c.age;
    }
}

struct ShapeCase {
    const char* name;
    const NormTable* table;
    std::size_t otherWidth; // the Novice range holds at most 3 characters
};

TEST(NormTables, TwoSexesSixBandsSixShortTexts) {
    const ShapeCase cases[] = {
        {"push-up", &kPushUpNorms, 5},
        {"sit-up", &kSitUpNorms, 5},
        {"sit-and-reach English", &kSitReachEnglishNorms, 6},
        {"sit-and-reach metric", &kSitReachMetricNorms, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares addresses: the table has to refer to the shared kAgeBands object itself, and an
        // equal copy of the bands would fail.
        EXPECT_EQ(&c.table->bands, &kAgeBands);
        ASSERT_EQ(c.table->bySex.size(), 2u);
        for (const SexNorms& sex : c.table->bySex) {
            for (const CategoryRanges& band : sex) {
                // The Novice label is padded two characters wider than those of the middle rows,
                // so its text has to be two shorter than a 5-character cell to end in the same
                // column.
                EXPECT_LE(band[0].size(), 3u) << band[0];
                for (std::string_view text : band) {
                    // A group without a Novice range has to hold a single blank, as the push-up
                    // rows for women do, and not an empty text.
                    EXPECT_FALSE(text.empty());
                    EXPECT_LE(text.size(), c.otherWidth) << text;
                }
            }
        }
    }
}

// The loop counts over both sexes. The three cells are " 20-25", " 19-23" and " 23-28", which
// RowsAsPublished lists for men of 55 and 66; dropping one of their leading blanks would make the
// count 2.
TEST(NormTables, OnlyTheThreeMetricMaleCellsHaveSixCharacters) {
    int sixWide = 0;
    for (const SexNorms& sex : kSitReachMetricNorms.bySex)
        for (const CategoryRanges& band : sex)
            for (std::string_view text : band)
                sixWide += text.size() == 6;
    EXPECT_EQ(sixWide, 3);
}

TEST(SitReachNorms, UnitsFlagChoosesTheTable) {
    // Addresses are compared, so the function has to return a reference to the table itself and
    // not a copy.
    EXPECT_EQ(&SitReachNorms(0), &kSitReachEnglishNorms);
    EXPECT_EQ(&SitReachNorms(1), &kSitReachMetricNorms);
    // Damaged flags give a table with no groups instead of falling back to inches or centimeters.
    // The lookup in it then ends in null, which callers have to expect for any sex and age.
    for (const std::uint8_t damaged : {std::uint8_t{2}, std::uint8_t{255}}) {
        EXPECT_TRUE(SitReachNorms(damaged).bySex.empty());
        EXPECT_EQ(FindCategoryRanges(SitReachNorms(damaged), 0, 30), nullptr);
    }
}

} // namespace
} // namespace kestrova
