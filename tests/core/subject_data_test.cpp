/*
 * Checks the record of one subject: its state when constructed, what a reset to a new user
 * changes, and what the reset leaves alone. Three tables list the fields, so that a single loop
 * covers each group and a failure names the field. Two of them hand out pointers into the record,
 * through which the tests fill it before calling the reset and compare it afterwards. Flags,
 * choices and conversion codes are checked one by one.
 */
#include "core/subject_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrova {
namespace {

// Ties a text field to its expected capacity and to its content after a reset. The text is held by
// reference, so a row shows the current state of the record and must not outlive it.
struct TextField {
    const char* name;
    const tv::TextBase& text;
    std::size_t capacity;
    std::string newUser;
};

// Lists the texts that a reset rewrites. BmiText and WaistHipRatioText are absent because the
// reset keeps them; adding them here would make the reset test fail.
std::vector<TextField> TextFields(const TSubjectData& s) {
    // Each reset text fits its capacity, some exactly, such as "000" in 3 characters and "00.0" in
    // 4. A longer default would be cut on assignment and no longer match its row. Similar fields
    // can differ: Vo2TimeText goes to "0" but EntryVo2TimeText to "1".
    return {
        {"UserName", s.UserName, 20, "New User"},
        {"AgeText", s.AgeText, 3, "00"},
        {"HeightText", s.HeightText, 3, "000"},
        {"DateText", s.DateText, 10, "never"},
        {"HeartRateText", s.HeartRateText, 3, "70"},
        {"BodyWeightText", s.BodyWeightText, 3, "000"},
        {"IdealBodyFatText", s.IdealBodyFatText, 5, "14"},
        {"PushUpText", s.PushUpText, 5, "0"},
        {"SitUpText", s.SitUpText, 5, "0"},
        {"OneRmRepsText", s.OneRmRepsText, 2, "3"},
        {"OneRmWeightText", s.OneRmWeightText, 7, "100"},
        {"OneRmExerciseName", s.OneRmExerciseName, 20, "Exercise Name"},
        {"OneRmResultText", s.OneRmResultText, 7, "ERROR"},
        {"JumpHighestText", s.JumpHighestText, 8, "0"},
        {"JumpBaseHeightText", s.JumpBaseHeightText, 8, "0"},
        {"PowerIndexText", s.PowerIndexText, 8, "0"},
        {"VerticalJumpText", s.VerticalJumpText, 8, "0"},
        {"SitReachText", s.SitReachText, 5, "0"},
        {"ShoulderLeftText", s.ShoulderLeftText, 4, "N/A"},
        {"ShoulderRightText", s.ShoulderRightText, 4, "N/A"},
        {"StepTestPulseText", s.StepTestPulseText, 5, "0"},
        {"StepTestResultText", s.StepTestResultText, 5, "N/A"},
        {"WalkRunText", s.WalkRunText, 5, "0"},
        {"Vo2TimeText", s.Vo2TimeText, 8, "0"},
        {"Vo2DistanceText", s.Vo2DistanceText, 8, "0"},
        {"Vo2AbsoluteText", s.Vo2AbsoluteText, 8, "0"},
        {"Vo2RelativeText", s.Vo2RelativeText, 8, "0"},
        {"ExerciseHeartRateText", s.ExerciseHeartRateText, 6, "000"},
        {"MaleWaistText", s.MaleWaistText, 6, "000.0"},
        {"FemaleThighText", s.FemaleThighText, 6, "00.0"},
        {"FemaleForearmText", s.FemaleForearmText, 6, "00.0"},
        {"FemaleAbdomenText", s.FemaleAbdomenText, 6, "00.0"},
        {"SkinfoldAbdomenText", s.SkinfoldAbdomenText, 4, "00.0"},
        {"SkinfoldTricepsText", s.SkinfoldTricepsText, 4, "00.0"},
        {"SkinfoldSuprailiacText", s.SkinfoldSuprailiacText, 4, "00.0"},
        {"SkinfoldThighText", s.SkinfoldThighText, 4, "00.0"},
        {"BodyFatPercentDisplay", s.BodyFatPercentDisplay, 20, "N/A"},
        {"LeanBodyWeightDisplay", s.LeanBodyWeightDisplay, 20, "N/A"},
        {"BodyFatPercentText", s.BodyFatPercentText, 6, "000"},
        {"LeanBodyWeightText", s.LeanBodyWeightText, 6, "000"},
        {"IdealBodyWeightText", s.IdealBodyWeightText, 6, "000"},
        {"CircRightUpperArmText", s.CircRightUpperArmText, 6, "00.00"},
        {"CircLeftUpperArmText", s.CircLeftUpperArmText, 6, "00.00"},
        {"CircRightForearmText", s.CircRightForearmText, 6, "00.00"},
        {"CircLeftForearmText", s.CircLeftForearmText, 6, "00.00"},
        {"CircChestText", s.CircChestText, 6, "00.00"},
        {"CircWaistText", s.CircWaistText, 6, "00.00"},
        {"CircHipsText", s.CircHipsText, 6, "00.00"},
        {"CircRightThighText", s.CircRightThighText, 6, "00.00"},
        {"CircLeftThighText", s.CircLeftThighText, 6, "00.00"},
        {"CircRightCalfText", s.CircRightCalfText, 6, "00.00"},
        {"CircLeftCalfText", s.CircLeftCalfText, 6, "00.00"},
        {"CircNeckText", s.CircNeckText, 6, "00.00"},
        {"EntryNameText", s.EntryNameText, 20, "New User"},
        {"EntryAgeText", s.EntryAgeText, 3, "00"},
        {"EntryHeightText", s.EntryHeightText, 3, "000"},
        {"EntryDateText", s.EntryDateText, 10, "never"},
        {"EntryPulseText", s.EntryPulseText, 3, "70"},
        {"EntryBodyWeightText", s.EntryBodyWeightText, 3, "000"},
        {"EntryPushUpText", s.EntryPushUpText, 5, "0"},
        {"EntrySitUpText", s.EntrySitUpText, 5, "0"},
        {"EntryJumpBaseHeightText", s.EntryJumpBaseHeightText, 8, "0"},
        {"EntryJumpHighestText", s.EntryJumpHighestText, 8, "0"},
        {"EntryWalkRunText", s.EntryWalkRunText, 5, "0"},
        {"EntryStepPulseText", s.EntryStepPulseText, 5, "0"},
        {"EntryVo2TimeText", s.EntryVo2TimeText, 8, "1"},
        {"EntryVo2DistanceText", s.EntryVo2DistanceText, 8, "0"},
        {"EntrySitReachText", s.EntrySitReachText, 5, "0"},
    };
}

// Numbers the reset sets (to 0, except IdealBodyFat).
std::vector<std::pair<const char*, double*>> ResetNumbers(TSubjectData& s) {
    // The pointers give write access to the record, so the same list serves to plant old results
    // before the reset and to look for zeros after it. IdealBodyFat is left out since it ends at
    // 14, and the loops expect 0 throughout.
    return {
        {"BodyWeight", &s.BodyWeight},
        {"Age", &s.Age},
        {"Height", &s.Height},
        {"HeartRate", &s.HeartRate},
        {"PushUpCount", &s.PushUpCount},
        {"SitUpCount", &s.SitUpCount},
        {"OneRmReps", &s.OneRmReps},
        {"OneRmWeight", &s.OneRmWeight},
        {"OneRmPercent", &s.OneRmPercent},
        {"OneRmValue", &s.OneRmValue},
        {"JumpHighest", &s.JumpHighest},
        {"JumpBaseHeight", &s.JumpBaseHeight},
        {"PowerIndex", &s.PowerIndex},
        {"SitReachValue", &s.SitReachValue},
        {"StepTestPulse", &s.StepTestPulse},
        {"WalkRunDistance", &s.WalkRunDistance},
        {"Vo2Distance", &s.Vo2Distance},
        {"Vo2Time", &s.Vo2Time},
        {"MaleLeanWeight", &s.MaleLeanWeight},
        {"MaleBodyFatPercent", &s.MaleBodyFatPercent},
        {"MaleWaist", &s.MaleWaist},
        {"FemaleLeanWeight", &s.FemaleLeanWeight},
        {"FemaleBodyFatPercent", &s.FemaleBodyFatPercent},
        {"FemaleThigh", &s.FemaleThigh},
        {"FemaleForearm", &s.FemaleForearm},
        {"FemaleAbdomen", &s.FemaleAbdomen},
        {"SkinfoldAbdomen", &s.SkinfoldAbdomen},
        {"SkinfoldThigh", &s.SkinfoldThigh},
        {"SkinfoldTriceps", &s.SkinfoldTriceps},
        {"SkinfoldSuprailiac", &s.SkinfoldSuprailiac},
        {"SkinfoldBodyFatPercent", &s.SkinfoldBodyFatPercent},
        {"SkinfoldLeanWeight", &s.SkinfoldLeanWeight},
        {"IdealBodyWeight", &s.IdealBodyWeight},
    };
}

// Numbers the reset keeps.
std::vector<std::pair<const char*, double*>> KeptNumbers(TSubjectData& s) {
    // Order matters only in that it is the same on each call: the test that uses this list gives
    // each field a number according to its place. A field moved here from ResetNumbers changes the
    // expected behaviour from cleared to kept.
    return {
        {"TrainingHeartRate", &s.TrainingHeartRate},
        {"FemaleConstantA", &s.FemaleConstantA},
        {"FemaleConstantB", &s.FemaleConstantB},
        {"FemaleConstantC", &s.FemaleConstantC},
        {"FemaleConstantD", &s.FemaleConstantD},
        {"FemaleFatWeight", &s.FemaleFatWeight},
        {"CircNeck", &s.CircNeck},
        {"CircRightUpperArm", &s.CircRightUpperArm},
        {"CircLeftUpperArm", &s.CircLeftUpperArm},
        {"CircRightForearm", &s.CircRightForearm},
        {"CircLeftForearm", &s.CircLeftForearm},
        {"CircChest", &s.CircChest},
        {"CircWaist", &s.CircWaist},
        {"CircHips", &s.CircHips},
        {"CircRightThigh", &s.CircRightThigh},
        {"CircLeftThigh", &s.CircLeftThigh},
        {"CircRightCalf", &s.CircRightCalf},
        {"CircLeftCalf", &s.CircLeftCalf},
        {"BmiValue", &s.BmiValue},
        {"WaistHipRatioValue", &s.WaistHipRatioValue},
    };
}

TEST(SubjectData, StartsEmptyAndZero) {
    TSubjectData s;
    // Before any reset the texts are empty, not filled with the new-user defaults, so only the
    // capacity column of the table is used here. Capacity counts characters, and the reset and
    // cutting tests rely on it.
    for (const auto& f : TextFields(s)) {
        EXPECT_TRUE(f.text.empty()) << f.name;
        EXPECT_EQ(f.text.capacity(), f.capacity) << f.name;
    }
    for (const auto& [name, value] : ResetNumbers(s))
        EXPECT_EQ(*value, 0.0) << name;
    EXPECT_EQ(s.IdealBodyFat, 0.0);
    // A fresh record differs from a reset one here: these three start at 0 and the reset raises
    // each of them to 1.
    EXPECT_EQ(s.UnitsChoice, 0);
    EXPECT_EQ(s.ResultsSaved, 0);
    EXPECT_EQ(s.ConfirmFlag, 0);
    EXPECT_TRUE(s.BmiText.empty());
    EXPECT_EQ(s.BmiText.capacity(), 5u);
    EXPECT_EQ(s.WaistHipRatioText.capacity(), 5u);
}

TEST(SubjectData, ResetGivesTheNewUserValues) {
    // The record is filled with values that differ from the expected ones, because a fresh one
    // already has zeros, and a reset that skipped a number would go unnoticed.
    TSubjectData s;
    // Results of an earlier subject.
    for (const auto& [name, value] : ResetNumbers(s))
        *value = 42.5;
    s.UserName = "Earlier";
    s.PushUpText = "35";
    // Each choice starts away from its reset value: the units go from 0 to 1, the others from 1 or
    // 2 to 0.
    s.UnitsChoice = 0;
    s.SexChoice = 1;
    s.ShoulderLeftChoice = 2;
    s.ShoulderRightChoice = 1;
    s.FemaleActivityChoice = 1;
    s.UserInfoComplete = s.HaveResults = s.Metric = 1;
    s.ShoulderTestDone = s.StepTestDone = s.CompareViewed = 1;
    s.ResultsSaved = s.ConfirmFlag = 0;

    ResetSubject(s);

    // The table is built again after the reset and compared by content, which covers texts planted
    // above, such as "Earlier", as well as those that were still empty.
    for (const auto& f : TextFields(s))
        EXPECT_EQ(f.text.str(), f.newUser) << f.name;
    for (const auto& [name, value] : ResetNumbers(s))
        EXPECT_EQ(*value, 0.0) << name;
    // The number agrees with its text, "14", the one default in ResetNumbers' neighbourhood that
    // is not zero.
    EXPECT_EQ(s.IdealBodyFat, 14.0);
    EXPECT_EQ(s.UnitsChoice, 1);
    EXPECT_EQ(s.SexChoice, 0);
    EXPECT_EQ(s.ShoulderLeftChoice, 0);
    EXPECT_EQ(s.ShoulderRightChoice, 0);
    EXPECT_EQ(s.FemaleActivityChoice, 0);
}

TEST(SubjectData, ResetLeavesOnlyResultsSavedAndConfirmFlagSet) {
    TSubjectData s;
    // These six are raised first so that a 0 afterwards proves they were cleared. ResultsSaved and
    // ConfirmFlag need no preparation: they start at 0, so a 1 can only come from the reset.
    s.UserInfoComplete = s.HaveResults = s.Metric = 1;
    s.ShoulderTestDone = s.StepTestDone = s.CompareViewed = 1;
    ResetSubject(s);
    EXPECT_EQ(s.ResultsSaved, 1);
    EXPECT_EQ(s.ConfirmFlag, 1);
    EXPECT_EQ(s.UserInfoComplete, 0);
    EXPECT_EQ(s.HaveResults, 0);
    EXPECT_EQ(s.Metric, 0);
    EXPECT_EQ(s.ShoulderTestDone, 0);
    EXPECT_EQ(s.StepTestDone, 0);
    EXPECT_EQ(s.CompareViewed, 0);
}

TEST(SubjectData, ResetKeepsTheRecomputedValues) {
    TSubjectData s;
    // Each field gets a number of its own, 2.5 for the first, 3.5 for the second and so on up to
    // 21.5. With one shared value, a reset that copied one kept field over another would pass.
    double sentinel = 1.5;
    for (const auto& [name, value] : KeptNumbers(s))
        *value = (sentinel += 1.0);
    // Both texts fit their capacity of 5, "23.10" exactly, so a difference after the reset cannot
    // come from cutting.
    s.BmiText = "23.10";
    s.WaistHipRatioText = "0.85";
    // Four different nonzero codes, so that both clearing and mixing them up would show.
    s.UserInfoConvertCode = 3;
    s.CircConvertCode = 4;
    s.BodyFatConvertCode = 5;
    s.EnduranceConvertCode = 6;

    ResetSubject(s);

    // The count starts over so that the second walk expects the same series as the first one
    // wrote.
    sentinel = 1.5;
    // The expected value advances inside the check, which works because EXPECT_EQ evaluates its
    // arguments once.
    for (const auto& [name, value] : KeptNumbers(s))
        EXPECT_EQ(*value, sentinel += 1.0) << name;
    EXPECT_EQ(s.BmiText.str(), "23.10");
    EXPECT_EQ(s.WaistHipRatioText.str(), "0.85");
    EXPECT_EQ(s.UserInfoConvertCode, 3);
    EXPECT_EQ(s.CircConvertCode, 4);
    EXPECT_EQ(s.BodyFatConvertCode, 5);
    EXPECT_EQ(s.EnduranceConvertCode, 6);
}

TEST(SubjectData, TextsAreCutToTheirFieldLength) {
    TSubjectData s;
    // Assigning a text that is too long keeps its left part without an error and without rounding:
    // "123.456" in 5 characters becomes "123.4". For a whole number this changes the magnitude, as
    // "1234" turns into "123".
    s.StepTestResultText = "123.456";
    s.AgeText = "1234";
    s.UserName = "A name much longer than twenty";
    EXPECT_EQ(s.StepTestResultText.str(), "123.4");
    EXPECT_EQ(s.AgeText.str(), "123");
    EXPECT_EQ(s.UserName.str(), "A name much longer t");
}

} // namespace
} // namespace kestrova
