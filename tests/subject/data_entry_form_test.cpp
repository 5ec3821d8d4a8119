// Storing the data entry form's entries: all of them or none.
#include "core/subject_data.h"
#include "subject/data_entry_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kestrova {
namespace {

// One line of the form: its entry text, the record text and number it goes into, a
// typed value and the number it reads as.
struct Field {
    // The pointers lead into the subject given to Fields, so a Field may be used only while that
    // subject exists.
    tv::TextBase* entry;
    tv::TextBase* text;
    double* number; // null: name and date
    const char* typed;
    // Stays 0 for name and date, where number is null and the value is not compared.
    double value;
};

// The rows stand in the order of the input lines, the same order the DataEntryBlock test expects.
// Tests call this repeatedly and pick a row by index, so the order must not depend on the contents
// of s.
std::vector<Field> Fields(TSubjectData& s) {
    return {
        {&s.EntryNameText, &s.UserName, nullptr, "Dana Ortiz", 0},
        {&s.EntryAgeText, &s.AgeText, &s.Age, "41", 41},
        {&s.EntryHeightText, &s.HeightText, &s.Height, "170", 170},
        {&s.EntryDateText, &s.DateText, nullptr, "12-22-2026", 0},
        {&s.EntryPulseText, &s.HeartRateText, &s.HeartRate, "62", 62},
        {&s.EntryBodyWeightText, &s.BodyWeightText, &s.BodyWeight, "81", 81},
        {&s.EntryPushUpText, &s.PushUpText, &s.PushUpCount, "25", 25},
        {&s.EntrySitUpText, &s.SitUpText, &s.SitUpCount, "33", 33},
        {&s.EntryJumpBaseHeightText, &s.JumpBaseHeightText, &s.JumpBaseHeight, "210.5", 210.5},
        {&s.EntryJumpHighestText, &s.JumpHighestText, &s.JumpHighest, "262", 262},
        {&s.EntryWalkRunText, &s.WalkRunText, &s.WalkRunDistance, "2400", 2400},
        {&s.EntryStepPulseText, &s.StepTestPulseText, &s.StepTestPulse, "112", 112},
        {&s.EntryVo2TimeText, &s.Vo2TimeText, &s.Vo2Time, "5.75", 5.75},
        {&s.EntryVo2DistanceText, &s.Vo2DistanceText, &s.Vo2Distance, "1500", 1500},
        {&s.EntrySitReachText, &s.SitReachText, &s.SitReachValue, "-3", -3},
    };
}

// The record side of every line, to see that nothing changed.
struct RecordSide {
    // Entry texts are left out on purpose of the comparison: a test can change an entry and still
    // find the two sides equal.
    std::vector<std::string> texts;
    std::vector<double> numbers;
    friend bool operator==(const RecordSide&, const RecordSide&) = default;
};

// Copies the values, so a side taken before StoreDataEntries can be compared with one taken after
// it.
RecordSide RecordOf(TSubjectData& s) {
    RecordSide side;
    for (const Field& f : Fields(s)) {
        side.texts.push_back(f.text->str());
        // Lines without a number still add an element, which keeps index i of numbers on the same
        // form line as index i of texts.
        side.numbers.push_back(f.number != nullptr ? *f.number : std::nan(""));
    }
    // NaN never equals itself: mark the lines without a number another way.
    for (double& n : side.numbers)
        if (std::isnan(n)) n = -12345;
    return side;
}

class StoreDataEntriesTest : public ::testing::Test {
protected:
    // Fills only the entry side; the record side keeps its reset values until StoreDataEntries
    // runs. Some tests call this again midway to start over from the same state.
    void SetUp() override {
        ResetSubject(s);
        for (const Field& f : Fields(s))
            f.entry->assign(f.typed);
    }
    TSubjectData s;
};

TEST_F(StoreDataEntriesTest, EveryEntryGoesIntoItsTextAndNumber) {
    EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::Stored);
    // Code 0 means that every numeric entry was converted.
    EXPECT_EQ(s.CircConvertCode, 0);
    for (const Field& f : Fields(s)) {
        EXPECT_EQ(f.text->str(), f.typed) << f.typed;
        if (f.number != nullptr) {
            EXPECT_DOUBLE_EQ(*f.number, f.value) << f.typed;
        }
    }
}

TEST_F(StoreDataEntriesTest, TheResetValuesPass) {
    // Replaces the entries typed in SetUp with the reset ones. The reset time reads as 1, so an
    // untouched form is not refused with ZeroTime.
    ResetSubject(s);
    EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::Stored);
    EXPECT_EQ(s.Vo2Time, 1);
    EXPECT_EQ(s.PushUpText, "0");
    EXPECT_EQ(s.UserName, "New User");
}

TEST_F(StoreDataEntriesTest, AnEntryThatIsNotANumberChangesNothing) {
    // One snapshot serves all passes below, because each SetUp brings the record back to this
    // state.
    const RecordSide before = RecordOf(s);
    // Each numeric line in turn holds something that is not a number.
    const struct {
        const char* typed;
        // The position, counted from 1, of the first character that cannot be read: "1x" and "5 "
        // fail at 2, "abc" at 1. An empty text gives 1.
        std::int16_t code;
    } bad[] = {{"", 1}, {"1x", 2}, {"abc", 1}, {"5 ", 2}};
    for (std::size_t line = 0; line < Fields(s).size(); ++line) {
        // Name and date take any text, so they cannot fail conversion.
        if (Fields(s)[line].number == nullptr) continue;
        for (const auto& entry : bad) {
            // Leaves exactly one bad entry per pass, so the code can only come from this line.
            SetUp();
            const std::string good = Fields(s)[line].typed;
            Fields(s)[line].entry->assign(entry.typed);
            EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::NotANumber) << line << entry.typed;
            EXPECT_EQ(s.CircConvertCode, entry.code) << line << entry.typed;
            EXPECT_TRUE(RecordOf(s) == before) << "line " << line << " '" << entry.typed << "'";
            EXPECT_EQ(Fields(s)[line].entry->str(), entry.typed)
                << "the entry keeps what was typed";
            Fields(s)[line].entry->assign(good);
        }
    }
}

TEST_F(StoreDataEntriesTest, NameAndDateAreKeptAsTyped) {
    s.EntryNameText = "";
    s.EntryDateText = "yesterday";
    EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::Stored);
    EXPECT_EQ(s.UserName, "");
    EXPECT_EQ(s.DateText, "yesterday");
}

TEST_F(StoreDataEntriesTest, TheCodeIsTheFirstFailureInConversionOrder) {
    // Bodyweight is converted before age, the highest jump before the base height.
    s.EntryAgeText = "x";
    // Alone, "x" gives code 1 and "8x" gives 2, so the expected 2 shows which of the two was
    // converted first.
    s.EntryBodyWeightText = "8x";
    EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::NotANumber);
    EXPECT_EQ(s.CircConvertCode, 2);

    // Without a fresh start the bad bodyweight from above would still be in its entry and could
    // decide the code.
    SetUp();
    s.EntryJumpBaseHeightText = "x";
    // Here the third character is the bad one, so code 3 points to the highest jump and code 1
    // would point to the base height.
    s.EntryJumpHighestText = "26x";
    EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::NotANumber);
    EXPECT_EQ(s.CircConvertCode, 3);

    SetUp();
    s.EntrySitReachText = "x";
    s.EntryVo2TimeText = "0"; // a number: the bad sit-and-reach decides
    EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::NotANumber);
    EXPECT_EQ(s.CircConvertCode, 1);
}

TEST_F(StoreDataEntriesTest, AZeroTimeChangesNothingANegativeOneIsStored) {
    const RecordSide before = RecordOf(s);
    // A leading blank is accepted, while a trailing one is not a number. 1e-40 must count as zero
    // although a double can hold it, so a plain comparison of a double with 0 would not be enough.
    for (const char* zero : {"0", "0.0", "-0", " 0", "1e-40"}) {
        s.EntryVo2TimeText = zero;
        EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::ZeroTime) << zero;
        // The conversion itself succeeded; only the status tells the caller that the time was
        // refused.
        EXPECT_EQ(s.CircConvertCode, 0) << zero;
        EXPECT_TRUE(RecordOf(s) == before) << zero;
    }
    s.EntryVo2TimeText = "-2";
    EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::Stored);
    EXPECT_EQ(s.Vo2Time, -2);
    EXPECT_EQ(s.Vo2TimeText, "-2");
}

TEST_F(StoreDataEntriesTest, TheStepTestIsNotMarkedDone) {
    // Set here so that the check below does not rest on the reset value. Storing a pulse of 112
    // must leave the flag alone.
    s.StepTestDone = 0;
    EXPECT_EQ(StoreDataEntries(s), DataEntryStatus::Stored);
    EXPECT_EQ(s.StepTestPulse, 112);
    EXPECT_EQ(s.StepTestDone, 0);
}

TEST(DataEntryBlock, TheFifteenEntryTextsInTheOrderOfTheInputLines) {
    TSubjectData s;
    const tv::DataBlock block = DataEntryBlock(s);
    // The block is compared by address, not by text: it has to refer to the entries of this very
    // subject, and two swapped items would fail even while their texts are equal.
    const std::vector<tv::TextBase*> expected = {
        &s.EntryNameText,        &s.EntryAgeText,         &s.EntryHeightText,
        &s.EntryDateText,        &s.EntryPulseText,       &s.EntryBodyWeightText,
        &s.EntryPushUpText,      &s.EntrySitUpText,       &s.EntryJumpBaseHeightText,
        &s.EntryJumpHighestText, &s.EntryWalkRunText,     &s.EntryStepPulseText,
        &s.EntryVo2TimeText,     &s.EntryVo2DistanceText, &s.EntrySitReachText,
    };
    // Must hold before the loop, which uses the block's size to index expected.
    ASSERT_EQ(block.size(), expected.size());
    for (std::size_t i = 0; i < block.size(); ++i)
        EXPECT_EQ(std::get<tv::TextBase*>(block[i]), expected[i]) << i;
}

} // namespace
} // namespace kestrova
