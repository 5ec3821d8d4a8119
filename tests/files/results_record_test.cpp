#include "files/results_record.h"

#include "core/real48.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>

namespace kestrova {
namespace {

// ---- Writing a record by hand, field by field at its offset.

void PutText(TResultsFileRecord& r, std::size_t at, std::string_view text) {
    r[at] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), r.begin() + static_cast<std::ptrdiff_t>(at) + 1);
}

void PutBytes(TResultsFileRecord& r, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
}

// A saved subject, written byte by byte; zeros wherever nothing is written.
TResultsFileRecord HandWrittenRecord() {
    TResultsFileRecord r{};
    PutText(r, 0, "34.5");                                  // MaleWaistText
    PutBytes(r, 7, {0x80, 0, 0, 0, 0, 0x00});               // MaleLeanWeight 0.5
    PutBytes(r, 13, {0x84, 0, 0, 0, 0, 0x60});              // MaleBodyFatPercent 14
    PutBytes(r, 19, {0x86, 0, 0, 0, 0, 0x0A});              // MaleWaist 34.5
    PutBytes(r, 106, {0x01, 0x02});                         // FemaleActivityChoice 0x0201
    PutText(r, 108, "92");                                  // StepTestPulseText
    PutBytes(r, 114, {0x87, 0, 0, 0, 0, 0x38});             // StepTestPulse 92
    PutText(r, 132, "J\x81rgen");                           // UserName (ü)
    PutText(r, 153, "25");                                  // AgeText
    PutText(r, 157, "70");                                  // HeightText
    PutText(r, 161, "12-22-2026");                          // DateText
    PutText(r, 172, "60");                                  // HeartRateText
    PutText(r, 176, "180");                                 // BodyWeightText
    PutBytes(r, 180, {0x01, 0x00});                         // SexChoice 1
    PutBytes(r, 182, {0x00, 0x00});                         // UnitsChoice 0
    PutBytes(r, 184, {0x88, 0, 0, 0, 0, 0x34});             // BodyWeight 180
    PutBytes(r, 190, {0x85, 0, 0, 0, 0, 0x48});             // Age 25
    PutBytes(r, 196, {0x86, 0, 0, 0, 0, 0x70});             // HeartRate 60
    PutBytes(r, 202, {0x87, 0, 0, 0, 0, 0x0C});             // Height 70
    PutBytes(r, 246, {0x02, 0x00});                         // ShoulderRightChoice 2
    PutText(r, 248, "15.25");                               // CircNeckText
    PutText(r, 318, "11.00");                               // CircRightForearmText
    PutText(r, 332, "25.0");                                // SkinfoldAbdomenText
    PutText(r, 337, "12.5");                                // SkinfoldThighText
    PutBytes(r, 352, {0x85, 0, 0, 0, 0, 0x48});             // SkinfoldAbdomen 25
    PutBytes(r, 358, {0x84, 0, 0, 0, 0, 0x48});             // SkinfoldThigh 12.5
    PutBytes(r, 395, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}); // IdealBodyWeight 0.1
    PutBytes(r, 423, {0x01, 0x01});                         // StepTestDone, UserInfoComplete
    PutText(r, 425, "92.0");                                // StepTestResultText
    PutBytes(r, 430, {0x01});                               // Metric
    PutBytes(r, 431, {0x82, 0, 0, 0, 0, 0x80});             // BmiValue -2
    PutText(r, 502, "Bench Press");                         // OneRmExerciseName
    PutText(r, 567, "14");                                  // IdealBodyFatText
    return r;
}

TEST(ResultsRecord, LayoutCoversTheRecordInOrder) {
    const auto layout = ResultsRecordLayout();
    ASSERT_EQ(layout.size(), 91u);
    std::size_t next = 0;
    std::set<std::string_view> names;
    for (const auto& f : layout) {
        EXPECT_EQ(f.offset, next) << f.name;
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        next += f.size;
    }
    EXPECT_EQ(next, 573u);
    auto find = [&](std::string_view name) {
        return *std::find_if(layout.begin(), layout.end(),
                             [&](const ResultsFieldLayout& f) { return f.name == name; });
    };
    EXPECT_EQ(find("HeartRate").offset, 196u);
    EXPECT_EQ(find("Height").offset, 202u);
    EXPECT_EQ(find("StepTestResultText").size, 5u);
    EXPECT_EQ(find("StepTestResultText").kind, ResultsFieldKind::Text);
    EXPECT_EQ(find("FemaleActivityChoice").kind, ResultsFieldKind::Word);
    EXPECT_EQ(find("Metric").kind, ResultsFieldKind::Byte);
    EXPECT_EQ(find("BmiValue").kind, ResultsFieldKind::Real);
    EXPECT_EQ(find("IdealBodyFatText").offset, 567u);
}

TEST(ResultsRecord, HandWrittenRecordDecodesIntoItsFields) {
    const TResultsFileRecord record = HandWrittenRecord();
    TSubjectData s;
    DecodeResultsRecord(record, s);
    EXPECT_EQ(s.MaleWaistText.str(), "34.5");
    EXPECT_EQ(s.MaleLeanWeight, 0.5);
    EXPECT_EQ(s.MaleBodyFatPercent, 14.0);
    EXPECT_EQ(s.MaleWaist, 34.5);
    EXPECT_EQ(s.FemaleActivityChoice, 0x0201); // copied as it is, little-endian
    EXPECT_EQ(s.StepTestPulseText.str(), "92");
    EXPECT_EQ(s.StepTestPulse, 92.0);
    EXPECT_EQ(s.UserName.str(), "J\x81rgen");
    EXPECT_EQ(s.AgeText.str(), "25");
    EXPECT_EQ(s.HeightText.str(), "70");
    EXPECT_EQ(s.DateText.str(), "12-22-2026");
    EXPECT_EQ(s.HeartRateText.str(), "60");
    EXPECT_EQ(s.BodyWeightText.str(), "180");
    EXPECT_EQ(s.SexChoice, 1);
    EXPECT_EQ(s.UnitsChoice, 0);
    EXPECT_EQ(s.BodyWeight, 180.0);
    EXPECT_EQ(s.Age, 25.0);
    EXPECT_EQ(s.HeartRate, 60.0);
    EXPECT_EQ(s.Height, 70.0);
    EXPECT_EQ(s.ShoulderLeftChoice, 0);
    EXPECT_EQ(s.ShoulderRightChoice, 2);
    EXPECT_EQ(s.CircNeckText.str(), "15.25");
    EXPECT_EQ(s.CircRightForearmText.str(), "11.00");
    EXPECT_EQ(s.SkinfoldAbdomenText.str(), "25.0");
    EXPECT_EQ(s.SkinfoldThighText.str(), "12.5");
    EXPECT_EQ(s.SkinfoldTricepsText.str(), "");
    EXPECT_EQ(s.SkinfoldAbdomen, 25.0);
    EXPECT_EQ(s.SkinfoldThigh, 12.5);
    EXPECT_NEAR(s.IdealBodyWeight, 0.1, 1e-12);
    EXPECT_EQ(s.StepTestDone, 1);
    EXPECT_EQ(s.UserInfoComplete, 1);
    EXPECT_EQ(s.ShoulderTestDone, 0);
    EXPECT_EQ(s.StepTestResultText.str(), "92.0");
    EXPECT_EQ(s.Metric, 1);
    EXPECT_EQ(s.BmiValue, -2.0);
    EXPECT_EQ(s.OneRmExerciseName.str(), "Bench Press");
    EXPECT_EQ(s.IdealBodyFatText.str(), "14");
    EXPECT_EQ(s.PushUpText.str(), "");
}

TEST(ResultsRecord, HandWrittenRecordEncodesBackToTheSameBytes) {
    const TResultsFileRecord record = HandWrittenRecord();
    TSubjectData s;
    DecodeResultsRecord(record, s);
    const auto encoded = EncodeResultsRecord(s);
    ASSERT_TRUE(encoded.ok());
    for (std::size_t i = 0; i < record.size(); ++i)
        ASSERT_EQ(encoded.bytes[i], record[i]) << "byte " << i;
}

TEST(ResultsRecord, LengthBytesBeyondTheFieldCountAsItsSize) {
    TResultsFileRecord r{};
    r[132] = 200; // UserName, text 20
    for (std::size_t i = 0; i < 20; ++i)
        r[133 + i] = static_cast<std::uint8_t>('a' + i);
    PutText(r, 153, "25");
    r[425] = 5; // StepTestResultText, text 4 in the file
    PutBytes(r, 426, {'9', '2', '.', '0'});
    r[430] = 1; // Metric, just after it
    TSubjectData s;
    DecodeResultsRecord(r, s);
    EXPECT_EQ(s.UserName.str(), "abcdefghijklmnopqrst");
    EXPECT_EQ(s.AgeText.str(), "25");
    EXPECT_EQ(s.StepTestResultText.str(), "92.0");
    EXPECT_EQ(s.Metric, 1);
}

TEST(ResultsRecord, BytesAfterATextAreIgnored) {
    TResultsFileRecord r{};
    PutText(r, 153, "25");
    r[156] = 0xFF; // AgeText is a text 3: its third character byte means nothing
    TSubjectData s;
    DecodeResultsRecord(r, s);
    EXPECT_EQ(s.AgeText.str(), "25");
}

TEST(ResultsRecord, WritesZerosAfterATextAndCutsTheStepTestText) {
    TSubjectData s;
    s.UserName = "Al";
    s.StepTestResultText = "92.00";
    const auto encoded = EncodeResultsRecord(s);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.bytes[132], 2);
    EXPECT_EQ(encoded.bytes[133], 'A');
    EXPECT_EQ(encoded.bytes[134], 'l');
    for (std::size_t i = 135; i < 153; ++i)
        EXPECT_EQ(encoded.bytes[i], 0) << i;
    EXPECT_EQ(encoded.bytes[425], 4);
    EXPECT_EQ(std::string(encoded.bytes.begin() + 426, encoded.bytes.begin() + 430), "92.0");

    TSubjectData back;
    DecodeResultsRecord(encoded.bytes, back);
    EXPECT_EQ(back.StepTestResultText.str(), "92.0");
}

TEST(ResultsRecord, NumbersWithoutASixByteFormAreReportedNotWritten) {
    TSubjectData s;
    ResetSubject(s);
    s.BmiValue = std::numeric_limits<double>::quiet_NaN();
    s.MaleWaist = std::numeric_limits<double>::infinity();
    s.FemaleFatWeight = -1e39;
    const auto encoded = EncodeResultsRecord(s);
    EXPECT_FALSE(encoded.ok());
    std::vector<std::string_view> names, words;
    for (const ResultsFieldLayout& field : encoded.unwritableNumbers) {
        names.push_back(field.name);
        words.push_back(field.words);
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"MaleWaist", "FemaleFatWeight", "BmiValue"}));
    EXPECT_EQ(words,
              (std::vector<std::string_view>{"waist girth", "fat weight", "body-mass index"}));
    EXPECT_TRUE(std::all_of(encoded.bytes.begin(), encoded.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));

    s.BmiValue = 21.5;
    s.MaleWaist = 1e-45; // far below the smallest 6-byte real: written as 0
    s.FemaleFatWeight = 1.7e38;
    EXPECT_TRUE(EncodeResultsRecord(s).ok());
}

// ---- A fully filled subject record saved and retrieved.

std::string Pattern(std::size_t length, int seed) {
    static const std::string kChars = "Az09 .-/\x81\xE1\xB0\xFE";
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += kChars[(static_cast<std::size_t>(seed) * 7 + i) % kChars.size()];
    return text;
}
// Values with few significant bits, so the 6-byte form holds them exactly.
double Real(int seed, int field) {
    return (field % 2 ? -1.0 : 1.0) * (field * 1.25 + seed * 1000);
}
std::uint16_t Word(int seed, int field) {
    return static_cast<std::uint16_t>(seed * 256 + field);
}
std::uint8_t Flag(int seed, int field) {
    return static_cast<std::uint8_t>((seed + field) % 2);
}
std::int16_t Code(int seed, int field) {
    return static_cast<std::int16_t>(seed * 10 + field);
}

void FillAll(TSubjectData& s, int seed) {
    s.UserName = Pattern(20, seed + 0);
    s.AgeText = Pattern(3, seed + 1);
    s.HeightText = Pattern(3, seed + 2);
    s.DateText = Pattern(10, seed + 3);
    s.HeartRateText = Pattern(3, seed + 4);
    s.BodyWeightText = Pattern(3, seed + 5);
    s.UnitsChoice = Word(seed, 6);
    s.IdealBodyFatText = Pattern(5, seed + 7);
    s.SexChoice = Word(seed, 8);
    s.BodyWeight = Real(seed, 9);
    s.Age = Real(seed, 10);
    s.Height = Real(seed, 11);
    s.HeartRate = Real(seed, 12);
    s.IdealBodyFat = Real(seed, 13);
    s.UserInfoComplete = Flag(seed, 14);
    s.ResultsSaved = Flag(seed, 15);
    s.HaveResults = Flag(seed, 16);
    s.Metric = Flag(seed, 17);
    s.ConfirmFlag = Flag(seed, 18);
    s.ShoulderTestDone = Flag(seed, 19);
    s.StepTestDone = Flag(seed, 20);
    s.CompareViewed = Flag(seed, 21);
    s.PushUpText = Pattern(5, seed + 22);
    s.PushUpCount = Real(seed, 23);
    s.SitUpText = Pattern(5, seed + 24);
    s.SitUpCount = Real(seed, 25);
    s.OneRmRepsText = Pattern(2, seed + 26);
    s.OneRmWeightText = Pattern(7, seed + 27);
    s.OneRmExerciseName = Pattern(20, seed + 28);
    s.OneRmReps = Real(seed, 29);
    s.OneRmWeight = Real(seed, 30);
    s.OneRmPercent = Real(seed, 31);
    s.OneRmValue = Real(seed, 32);
    s.OneRmResultText = Pattern(7, seed + 33);
    s.JumpHighestText = Pattern(8, seed + 34);
    s.JumpBaseHeightText = Pattern(8, seed + 35);
    s.JumpHighest = Real(seed, 36);
    s.JumpBaseHeight = Real(seed, 37);
    s.PowerIndex = Real(seed, 38);
    s.PowerIndexText = Pattern(8, seed + 39);
    s.VerticalJumpText = Pattern(8, seed + 40);
    s.SitReachText = Pattern(5, seed + 41);
    s.SitReachValue = Real(seed, 42);
    s.ShoulderLeftChoice = Word(seed, 43);
    s.ShoulderRightChoice = Word(seed, 44);
    s.ShoulderLeftText = Pattern(4, seed + 45);
    s.ShoulderRightText = Pattern(4, seed + 46);
    s.StepTestPulseText = Pattern(5, seed + 47);
    s.StepTestPulse = Real(seed, 48);
    s.StepTestResultText = Pattern(5, seed + 49);
    s.WalkRunText = Pattern(5, seed + 50);
    s.WalkRunDistance = Real(seed, 51);
    s.Vo2TimeText = Pattern(8, seed + 52);
    s.Vo2DistanceText = Pattern(8, seed + 53);
    s.Vo2Distance = Real(seed, 54);
    s.Vo2Time = Real(seed, 55);
    s.Vo2AbsoluteText = Pattern(8, seed + 56);
    s.Vo2RelativeText = Pattern(8, seed + 57);
    s.TrainingHeartRate = Real(seed, 58);
    s.ExerciseHeartRateText = Pattern(6, seed + 59);
    s.MaleWaistText = Pattern(6, seed + 60);
    s.MaleLeanWeight = Real(seed, 61);
    s.MaleBodyFatPercent = Real(seed, 62);
    s.MaleWaist = Real(seed, 63);
    s.FemaleThighText = Pattern(6, seed + 64);
    s.FemaleForearmText = Pattern(6, seed + 65);
    s.FemaleActivityChoice = Word(seed, 66);
    s.FemaleAbdomenText = Pattern(6, seed + 67);
    s.FemaleLeanWeight = Real(seed, 68);
    s.FemaleBodyFatPercent = Real(seed, 69);
    s.FemaleThigh = Real(seed, 70);
    s.FemaleForearm = Real(seed, 71);
    s.FemaleAbdomen = Real(seed, 72);
    s.FemaleConstantA = Real(seed, 73);
    s.FemaleConstantB = Real(seed, 74);
    s.FemaleConstantC = Real(seed, 75);
    s.FemaleConstantD = Real(seed, 76);
    s.FemaleFatWeight = Real(seed, 77);
    s.SkinfoldAbdomenText = Pattern(4, seed + 78);
    s.SkinfoldTricepsText = Pattern(4, seed + 79);
    s.SkinfoldSuprailiacText = Pattern(4, seed + 80);
    s.SkinfoldThighText = Pattern(4, seed + 81);
    s.SkinfoldAbdomen = Real(seed, 82);
    s.SkinfoldThigh = Real(seed, 83);
    s.SkinfoldTriceps = Real(seed, 84);
    s.SkinfoldSuprailiac = Real(seed, 85);
    s.SkinfoldBodyFatPercent = Real(seed, 86);
    s.SkinfoldLeanWeight = Real(seed, 87);
    s.BodyFatPercentDisplay = Pattern(20, seed + 88);
    s.LeanBodyWeightDisplay = Pattern(20, seed + 89);
    s.BodyFatPercentText = Pattern(6, seed + 90);
    s.LeanBodyWeightText = Pattern(6, seed + 91);
    s.IdealBodyWeight = Real(seed, 92);
    s.IdealBodyWeightText = Pattern(6, seed + 93);
    s.CircRightUpperArmText = Pattern(6, seed + 94);
    s.CircLeftUpperArmText = Pattern(6, seed + 95);
    s.CircRightForearmText = Pattern(6, seed + 96);
    s.CircLeftForearmText = Pattern(6, seed + 97);
    s.CircChestText = Pattern(6, seed + 98);
    s.CircWaistText = Pattern(6, seed + 99);
    s.CircHipsText = Pattern(6, seed + 100);
    s.CircRightThighText = Pattern(6, seed + 101);
    s.CircLeftThighText = Pattern(6, seed + 102);
    s.CircRightCalfText = Pattern(6, seed + 103);
    s.CircLeftCalfText = Pattern(6, seed + 104);
    s.CircNeckText = Pattern(6, seed + 105);
    s.CircNeck = Real(seed, 106);
    s.CircRightUpperArm = Real(seed, 107);
    s.CircLeftUpperArm = Real(seed, 108);
    s.CircRightForearm = Real(seed, 109);
    s.CircLeftForearm = Real(seed, 110);
    s.CircChest = Real(seed, 111);
    s.CircWaist = Real(seed, 112);
    s.CircHips = Real(seed, 113);
    s.CircRightThigh = Real(seed, 114);
    s.CircLeftThigh = Real(seed, 115);
    s.CircRightCalf = Real(seed, 116);
    s.CircLeftCalf = Real(seed, 117);
    s.BmiValue = Real(seed, 118);
    s.BmiText = Pattern(5, seed + 119);
    s.WaistHipRatioValue = Real(seed, 120);
    s.WaistHipRatioText = Pattern(5, seed + 121);
    s.EntryNameText = Pattern(20, seed + 122);
    s.EntryAgeText = Pattern(3, seed + 123);
    s.EntryHeightText = Pattern(3, seed + 124);
    s.EntryDateText = Pattern(10, seed + 125);
    s.EntryPulseText = Pattern(3, seed + 126);
    s.EntryBodyWeightText = Pattern(3, seed + 127);
    s.EntryPushUpText = Pattern(5, seed + 128);
    s.EntrySitUpText = Pattern(5, seed + 129);
    s.EntryJumpBaseHeightText = Pattern(8, seed + 130);
    s.EntryJumpHighestText = Pattern(8, seed + 131);
    s.EntryWalkRunText = Pattern(5, seed + 132);
    s.EntryStepPulseText = Pattern(5, seed + 133);
    s.EntryVo2TimeText = Pattern(8, seed + 134);
    s.EntryVo2DistanceText = Pattern(8, seed + 135);
    s.EntrySitReachText = Pattern(5, seed + 136);
    s.UserInfoConvertCode = Code(seed, 137);
    s.CircConvertCode = Code(seed, 138);
    s.BodyFatConvertCode = Code(seed, 139);
    s.EnduranceConvertCode = Code(seed, 140);
}

void ExpectHeldFieldsEqual(const TSubjectData& a, const TSubjectData& b) {
    EXPECT_EQ(a.UserName.str(), b.UserName.str());
    EXPECT_EQ(a.AgeText.str(), b.AgeText.str());
    EXPECT_EQ(a.HeightText.str(), b.HeightText.str());
    EXPECT_EQ(a.DateText.str(), b.DateText.str());
    EXPECT_EQ(a.HeartRateText.str(), b.HeartRateText.str());
    EXPECT_EQ(a.BodyWeightText.str(), b.BodyWeightText.str());
    EXPECT_EQ(a.UnitsChoice, b.UnitsChoice);
    EXPECT_EQ(a.IdealBodyFatText.str(), b.IdealBodyFatText.str());
    EXPECT_EQ(a.SexChoice, b.SexChoice);
    EXPECT_EQ(a.BodyWeight, b.BodyWeight);
    EXPECT_EQ(a.Age, b.Age);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.HeartRate, b.HeartRate);
    EXPECT_EQ(a.UserInfoComplete, b.UserInfoComplete);
    EXPECT_EQ(a.Metric, b.Metric);
    EXPECT_EQ(a.ShoulderTestDone, b.ShoulderTestDone);
    EXPECT_EQ(a.StepTestDone, b.StepTestDone);
    EXPECT_EQ(a.PushUpText.str(), b.PushUpText.str());
    EXPECT_EQ(a.PushUpCount, b.PushUpCount);
    EXPECT_EQ(a.SitUpText.str(), b.SitUpText.str());
    EXPECT_EQ(a.SitUpCount, b.SitUpCount);
    EXPECT_EQ(a.OneRmRepsText.str(), b.OneRmRepsText.str());
    EXPECT_EQ(a.OneRmWeightText.str(), b.OneRmWeightText.str());
    EXPECT_EQ(a.OneRmExerciseName.str(), b.OneRmExerciseName.str());
    EXPECT_EQ(a.OneRmResultText.str(), b.OneRmResultText.str());
    EXPECT_EQ(a.JumpHighestText.str(), b.JumpHighestText.str());
    EXPECT_EQ(a.JumpBaseHeightText.str(), b.JumpBaseHeightText.str());
    EXPECT_EQ(a.PowerIndexText.str(), b.PowerIndexText.str());
    EXPECT_EQ(a.VerticalJumpText.str(), b.VerticalJumpText.str());
    EXPECT_EQ(a.SitReachText.str(), b.SitReachText.str());
    EXPECT_EQ(a.SitReachValue, b.SitReachValue);
    EXPECT_EQ(a.ShoulderLeftChoice, b.ShoulderLeftChoice);
    EXPECT_EQ(a.ShoulderRightChoice, b.ShoulderRightChoice);
    EXPECT_EQ(a.StepTestPulseText.str(), b.StepTestPulseText.str());
    EXPECT_EQ(a.StepTestPulse, b.StepTestPulse);
    EXPECT_EQ(a.WalkRunText.str(), b.WalkRunText.str());
    EXPECT_EQ(a.WalkRunDistance, b.WalkRunDistance);
    EXPECT_EQ(a.Vo2TimeText.str(), b.Vo2TimeText.str());
    EXPECT_EQ(a.Vo2DistanceText.str(), b.Vo2DistanceText.str());
    EXPECT_EQ(a.Vo2AbsoluteText.str(), b.Vo2AbsoluteText.str());
    EXPECT_EQ(a.Vo2RelativeText.str(), b.Vo2RelativeText.str());
    EXPECT_EQ(a.ExerciseHeartRateText.str(), b.ExerciseHeartRateText.str());
    EXPECT_EQ(a.MaleWaistText.str(), b.MaleWaistText.str());
    EXPECT_EQ(a.MaleLeanWeight, b.MaleLeanWeight);
    EXPECT_EQ(a.MaleBodyFatPercent, b.MaleBodyFatPercent);
    EXPECT_EQ(a.MaleWaist, b.MaleWaist);
    EXPECT_EQ(a.FemaleThighText.str(), b.FemaleThighText.str());
    EXPECT_EQ(a.FemaleForearmText.str(), b.FemaleForearmText.str());
    EXPECT_EQ(a.FemaleActivityChoice, b.FemaleActivityChoice);
    EXPECT_EQ(a.FemaleAbdomenText.str(), b.FemaleAbdomenText.str());
    EXPECT_EQ(a.FemaleLeanWeight, b.FemaleLeanWeight);
    EXPECT_EQ(a.FemaleBodyFatPercent, b.FemaleBodyFatPercent);
    EXPECT_EQ(a.FemaleThigh, b.FemaleThigh);
    EXPECT_EQ(a.FemaleForearm, b.FemaleForearm);
    EXPECT_EQ(a.FemaleAbdomen, b.FemaleAbdomen);
    EXPECT_EQ(a.FemaleConstantA, b.FemaleConstantA);
    EXPECT_EQ(a.FemaleConstantB, b.FemaleConstantB);
    EXPECT_EQ(a.FemaleConstantC, b.FemaleConstantC);
    EXPECT_EQ(a.FemaleConstantD, b.FemaleConstantD);
    EXPECT_EQ(a.FemaleFatWeight, b.FemaleFatWeight);
    EXPECT_EQ(a.SkinfoldAbdomenText.str(), b.SkinfoldAbdomenText.str());
    EXPECT_EQ(a.SkinfoldTricepsText.str(), b.SkinfoldTricepsText.str());
    EXPECT_EQ(a.SkinfoldSuprailiacText.str(), b.SkinfoldSuprailiacText.str());
    EXPECT_EQ(a.SkinfoldThighText.str(), b.SkinfoldThighText.str());
    EXPECT_EQ(a.SkinfoldAbdomen, b.SkinfoldAbdomen);
    EXPECT_EQ(a.SkinfoldThigh, b.SkinfoldThigh);
    EXPECT_EQ(a.SkinfoldTriceps, b.SkinfoldTriceps);
    EXPECT_EQ(a.SkinfoldSuprailiac, b.SkinfoldSuprailiac);
    EXPECT_EQ(a.SkinfoldBodyFatPercent, b.SkinfoldBodyFatPercent);
    EXPECT_EQ(a.SkinfoldLeanWeight, b.SkinfoldLeanWeight);
    EXPECT_EQ(a.BodyFatPercentText.str(), b.BodyFatPercentText.str());
    EXPECT_EQ(a.LeanBodyWeightText.str(), b.LeanBodyWeightText.str());
    EXPECT_EQ(a.IdealBodyWeight, b.IdealBodyWeight);
    EXPECT_EQ(a.IdealBodyWeightText.str(), b.IdealBodyWeightText.str());
    EXPECT_EQ(a.CircRightUpperArmText.str(), b.CircRightUpperArmText.str());
    EXPECT_EQ(a.CircLeftUpperArmText.str(), b.CircLeftUpperArmText.str());
    EXPECT_EQ(a.CircRightForearmText.str(), b.CircRightForearmText.str());
    EXPECT_EQ(a.CircLeftForearmText.str(), b.CircLeftForearmText.str());
    EXPECT_EQ(a.CircChestText.str(), b.CircChestText.str());
    EXPECT_EQ(a.CircWaistText.str(), b.CircWaistText.str());
    EXPECT_EQ(a.CircHipsText.str(), b.CircHipsText.str());
    EXPECT_EQ(a.CircRightThighText.str(), b.CircRightThighText.str());
    EXPECT_EQ(a.CircLeftThighText.str(), b.CircLeftThighText.str());
    EXPECT_EQ(a.CircRightCalfText.str(), b.CircRightCalfText.str());
    EXPECT_EQ(a.CircLeftCalfText.str(), b.CircLeftCalfText.str());
    EXPECT_EQ(a.CircNeckText.str(), b.CircNeckText.str());
    EXPECT_EQ(a.BmiValue, b.BmiValue);
    EXPECT_EQ(a.BmiText.str(), b.BmiText.str());
    EXPECT_EQ(a.WaistHipRatioValue, b.WaistHipRatioValue);
    EXPECT_EQ(a.WaistHipRatioText.str(), b.WaistHipRatioText.str());
}

void ExpectFieldsNotHeldEqual(const TSubjectData& a, const TSubjectData& b) {
    EXPECT_EQ(a.IdealBodyFat, b.IdealBodyFat);
    EXPECT_EQ(a.ResultsSaved, b.ResultsSaved);
    EXPECT_EQ(a.HaveResults, b.HaveResults);
    EXPECT_EQ(a.ConfirmFlag, b.ConfirmFlag);
    EXPECT_EQ(a.CompareViewed, b.CompareViewed);
    EXPECT_EQ(a.OneRmReps, b.OneRmReps);
    EXPECT_EQ(a.OneRmWeight, b.OneRmWeight);
    EXPECT_EQ(a.OneRmPercent, b.OneRmPercent);
    EXPECT_EQ(a.OneRmValue, b.OneRmValue);
    EXPECT_EQ(a.JumpHighest, b.JumpHighest);
    EXPECT_EQ(a.JumpBaseHeight, b.JumpBaseHeight);
    EXPECT_EQ(a.PowerIndex, b.PowerIndex);
    EXPECT_EQ(a.ShoulderLeftText.str(), b.ShoulderLeftText.str());
    EXPECT_EQ(a.ShoulderRightText.str(), b.ShoulderRightText.str());
    EXPECT_EQ(a.Vo2Distance, b.Vo2Distance);
    EXPECT_EQ(a.Vo2Time, b.Vo2Time);
    EXPECT_EQ(a.TrainingHeartRate, b.TrainingHeartRate);
    EXPECT_EQ(a.BodyFatPercentDisplay.str(), b.BodyFatPercentDisplay.str());
    EXPECT_EQ(a.LeanBodyWeightDisplay.str(), b.LeanBodyWeightDisplay.str());
    EXPECT_EQ(a.CircNeck, b.CircNeck);
    EXPECT_EQ(a.CircRightUpperArm, b.CircRightUpperArm);
    EXPECT_EQ(a.CircLeftUpperArm, b.CircLeftUpperArm);
    EXPECT_EQ(a.CircRightForearm, b.CircRightForearm);
    EXPECT_EQ(a.CircLeftForearm, b.CircLeftForearm);
    EXPECT_EQ(a.CircChest, b.CircChest);
    EXPECT_EQ(a.CircWaist, b.CircWaist);
    EXPECT_EQ(a.CircHips, b.CircHips);
    EXPECT_EQ(a.CircRightThigh, b.CircRightThigh);
    EXPECT_EQ(a.CircLeftThigh, b.CircLeftThigh);
    EXPECT_EQ(a.CircRightCalf, b.CircRightCalf);
    EXPECT_EQ(a.CircLeftCalf, b.CircLeftCalf);
    EXPECT_EQ(a.EntryNameText.str(), b.EntryNameText.str());
    EXPECT_EQ(a.EntryAgeText.str(), b.EntryAgeText.str());
    EXPECT_EQ(a.EntryHeightText.str(), b.EntryHeightText.str());
    EXPECT_EQ(a.EntryDateText.str(), b.EntryDateText.str());
    EXPECT_EQ(a.EntryPulseText.str(), b.EntryPulseText.str());
    EXPECT_EQ(a.EntryBodyWeightText.str(), b.EntryBodyWeightText.str());
    EXPECT_EQ(a.EntryPushUpText.str(), b.EntryPushUpText.str());
    EXPECT_EQ(a.EntrySitUpText.str(), b.EntrySitUpText.str());
    EXPECT_EQ(a.EntryJumpBaseHeightText.str(), b.EntryJumpBaseHeightText.str());
    EXPECT_EQ(a.EntryJumpHighestText.str(), b.EntryJumpHighestText.str());
    EXPECT_EQ(a.EntryWalkRunText.str(), b.EntryWalkRunText.str());
    EXPECT_EQ(a.EntryStepPulseText.str(), b.EntryStepPulseText.str());
    EXPECT_EQ(a.EntryVo2TimeText.str(), b.EntryVo2TimeText.str());
    EXPECT_EQ(a.EntryVo2DistanceText.str(), b.EntryVo2DistanceText.str());
    EXPECT_EQ(a.EntrySitReachText.str(), b.EntrySitReachText.str());
    EXPECT_EQ(a.UserInfoConvertCode, b.UserInfoConvertCode);
    EXPECT_EQ(a.CircConvertCode, b.CircConvertCode);
    EXPECT_EQ(a.BodyFatConvertCode, b.BodyFatConvertCode);
    EXPECT_EQ(a.EnduranceConvertCode, b.EnduranceConvertCode);
}

TEST(ResultsRecord, SaveAndRetrieveGiveBackEverySavedField) {
    TSubjectData saved;
    FillAll(saved, 1);
    const auto encoded = EncodeResultsRecord(saved);
    ASSERT_TRUE(encoded.ok());

    TSubjectData current;
    FillAll(current, 2);
    const TSubjectData before = current;
    DecodeResultsRecord(encoded.bytes, current);

    ExpectHeldFieldsEqual(saved, current);
    EXPECT_EQ(current.StepTestResultText.str(), saved.StepTestResultText.str().substr(0, 4));
    ExpectFieldsNotHeldEqual(before, current);

    const auto again = EncodeResultsRecord(current);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.bytes, encoded.bytes);
}

TEST(ResultsRecord, EveryByteOfAFullRecordIsDecodedWithoutFault) {
    TResultsFileRecord r;
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<std::uint8_t>(0xFF - i % 7);
    TSubjectData s;
    DecodeResultsRecord(r, s);
    EXPECT_EQ(s.UserName.size(), 20u);
    EXPECT_EQ(s.StepTestResultText.size(), 4u);
    EXPECT_TRUE(std::isfinite(s.BmiValue));
    EXPECT_TRUE(EncodeResultsRecord(s).ok()); // every decoded number can be written again
}

} // namespace
} // namespace kestrova
