/*
 * Checks the coding between TSubjectData and the 573-byte results record in both directions. One
 * half builds a record by hand at fixed offsets, so the expected bytes do not come from the
 * encoder, and tries long length bytes, cut texts and numbers that have no 6-byte form. The other
 * half fills every field listed in kSubjectFields from a seed, encodes it, decodes it over a
 * subject filled from another seed, and compares field by field. ResultsRecordLayout links the
 * two: it tells which fields a file holds, where each one lies and how long it is.
 */
#include "files/results_record.h"

#include "core/real48.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

namespace kestrova {
namespace {

// ---- Writing a record by hand, field by field at its offset.

void PutText(TResultsFileRecord& r, std::size_t at, std::string_view text) {
    // A text is stored as a length byte followed by its characters, so a text of n characters
    // takes n + 1 bytes from at. What follows in the field is not touched and stays zero in a
    // record that starts as zeros.
    r[at] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), r.begin() + static_cast<std::ptrdiff_t>(at) + 1);
}

// Copies bytes as given, with no length byte; the numbers, words and flags are set this way.
// Multi-byte values must already be in file order, lowest byte first.
void PutBytes(TResultsFileRecord& r, std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
}

// A saved subject, written byte by byte; zeros wherever nothing is written.
TResultsFileRecord HandWrittenRecord() {
    TResultsFileRecord r{};
    PutText(r, 0, "34.5");                                  // MaleWaistText
    // In a 6-byte real the first byte is the exponent plus 129, the next five hold the fraction
    // from low to high, and the top bit of the last byte is the sign. The leading 1 is not stored.
    // Here 0x80 = 128 gives 2^-1 and the fraction is 0, hence 0.5.
    PutBytes(r, 7, {0x80, 0, 0, 0, 0, 0x00});               // MaleLeanWeight 0.5
    // 0x84 = 132 gives 2^3 = 8, and 0x60 sets the fraction bits for 1/2 and 1/4, so the value is 8
    // * 1.75 = 14.
    PutBytes(r, 13, {0x84, 0, 0, 0, 0, 0x60});              // MaleBodyFatPercent 14
    PutBytes(r, 19, {0x86, 0, 0, 0, 0, 0x0A});              // MaleWaist 34.5
    PutBytes(r, 106, {0x01, 0x02});                         // FemaleActivityChoice 0x0201
    PutText(r, 108, "92");                                  // StepTestPulseText
    PutBytes(r, 114, {0x87, 0, 0, 0, 0, 0x38});             // StepTestPulse 92
    // The ü is one byte, 0x81, so the length byte is 6. The same name in UTF-8 would take 7.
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
    // 0.1 has no exact binary form, so this one uses all five fraction bytes: 0x7D = 125 gives
    // 2^-4 = 0.0625, times about 1.6. It would show a wrong byte order that the zeros of the other
    // numbers hide.
    PutBytes(r, 395, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}); // IdealBodyWeight 0.1
    PutBytes(r, 423, {0x01, 0x01});                         // StepTestDone, UserInfoComplete
    // Four characters and the length byte fill 425 to 429 completely; Metric follows at 430 with
    // no spare byte between.
    PutText(r, 425, "92.0");                                // StepTestResultText
    PutBytes(r, 430, {0x01});                               // Metric
    // 0x82 gives 2^1 and the fraction is 0, so only the sign bit is set in the last byte: -2.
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
        // Each field has to start where the one before it ended, so a gap, an overlap or a field
        // out of order fails at the first field concerned. The sum after the loop then proves that
        // the record is covered to its end.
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
    // The size counts the length byte, so 5 means a text of at most 4 characters.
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
    // Never written by hand: a field left as zeros decodes to 0, or to an empty text as with
    // SkinfoldTricepsText below.
    EXPECT_EQ(s.ShoulderLeftChoice, 0);
    EXPECT_EQ(s.ShoulderRightChoice, 2);
    EXPECT_EQ(s.CircNeckText.str(), "15.25");
    EXPECT_EQ(s.CircRightForearmText.str(), "11.00");
    EXPECT_EQ(s.SkinfoldAbdomenText.str(), "25.0");
    EXPECT_EQ(s.SkinfoldThighText.str(), "12.5");
    EXPECT_EQ(s.SkinfoldTricepsText.str(), "");
    EXPECT_EQ(s.SkinfoldAbdomen, 25.0);
    EXPECT_EQ(s.SkinfoldThigh, 12.5);
    // The only number here compared with a tolerance. The 6-byte form keeps 40 significant bits,
    // so its 0.1 is not the double 0.1; the other values are exact in both.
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
    // Works only because the hand-written record has zeros after its texts. The encoder writes
    // zeros there, so other bytes in that place would not come back.
    const auto encoded = EncodeResultsRecord(s);
    ASSERT_TRUE(encoded.ok());
    for (std::size_t i = 0; i < record.size(); ++i)
        ASSERT_EQ(encoded.bytes[i], record[i]) << "byte " << i;
}

TEST(ResultsRecord, LengthBytesBeyondTheFieldCountAsItsSize) {
    TResultsFileRecord r{};
    // The field is 21 bytes long, 132 to 152. Taking the length 200 at its word would read into
    // AgeText and the fields after it, so it has to count as 20.
    r[132] = 200; // UserName, text 20
    for (std::size_t i = 0; i < 20; ++i)
        r[133 + i] = static_cast<std::uint8_t>('a' + i);
    PutText(r, 153, "25");
    // One more than fits. A fifth character would be byte 430, which is Metric, so the check for
    // "92.0" would see it.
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
    // The subject holds five characters here, but the file has room for four, so the last 0 is
    // lost on saving without an error.
    s.StepTestResultText = "92.00";
    const auto encoded = EncodeResultsRecord(s);
    ASSERT_TRUE(encoded.ok());
    EXPECT_EQ(encoded.bytes[132], 2);
    EXPECT_EQ(encoded.bytes[133], 'A');
    EXPECT_EQ(encoded.bytes[134], 'l');
    // From the end of "Al" to the end of the UserName field: the unused bytes are written as
    // zeros, so equal subjects give equal files.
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
    // The largest 6-byte real is a little above 1.7e38, so this finite number is out of range too
    // and is reported along with NaN and infinity.
    s.FemaleFatWeight = -1e39;
    const auto encoded = EncodeResultsRecord(s);
    EXPECT_FALSE(encoded.ok());
    std::vector<std::string_view> names, words;
    for (const ResultsFieldLayout& field : encoded.unwritableNumbers) {
        names.push_back(field.name);
        words.push_back(field.words);
    }
    // Reported in the order of the record, not in the order they were set above.
    EXPECT_EQ(names, (std::vector<std::string_view>{"MaleWaist", "FemaleFatWeight", "BmiValue"}));
    EXPECT_EQ(words,
              (std::vector<std::string_view>{"waist girth", "fat weight", "body-mass index"}));
    // After the reset the whole record encodes as zeros, so any other byte would be part of a
    // number that was reported as not written.
    EXPECT_TRUE(std::all_of(encoded.bytes.begin(), encoded.bytes.end(),
                            [](std::uint8_t b) { return b == 0; }));

    s.BmiValue = 21.5;
    s.MaleWaist = 1e-45; // far below the smallest 6-byte real: written as 0
    // Just inside the range. With the three values replaced by ones that can be written, the same
    // subject encodes without a report.
    s.FemaleFatWeight = 1.7e38;
    EXPECT_TRUE(EncodeResultsRecord(s).ok());
}

// ---- A fully filled subject record saved and retrieved.

std::string Pattern(std::size_t length, int seed) {
    // Twelve different characters, four of them above 0x7F, so a text that went through a
    // character conversion would come back changed.
    static const std::string kChars = "Az09 .-/\x81\xE1\xB0\xFE";
    std::string text;
    // Seeds step through the table by 7: seed 1 with length 4 takes characters 7 to 10, which are
    // "/", 0x81, 0xE1 and 0xB0. Neighbouring seeds differ at every position of the text.
    for (std::size_t i = 0; i < length; ++i)
        text += kChars[(static_cast<std::size_t>(seed) * 7 + i) % kChars.size()];
    return text;
}
// Values with few significant bits, so the 6-byte form holds them exactly.
double Real(int seed, int field) {
    // Odd fields are negative, so signs are tested as well: seed 1 and field 3 give -(3.75 + 1000)
    // = -1003.75.
    return (field % 2 ? -1.0 : 1.0) * (field * 1.25 + seed * 1000);
}
std::uint16_t Word(int seed, int field) {
    // The seed goes into the high byte and the field into the low one, as the table has fewer than
    // 256 entries: seed 2 and field 5 give 0x0205. Swapped bytes would show.
    return static_cast<std::uint16_t>(seed * 256 + field);
}
std::uint8_t Flag(int seed, int field) {
    // Flags stay 0 or 1, and seeds 1 and 2 always give opposite ones, so a flag that was not
    // copied cannot match by chance.
    return static_cast<std::uint8_t>((seed + field) % 2);
}
std::int16_t Code(int seed, int field) {
    return static_cast<std::int16_t>(seed * 10 + field);
}

// Every field of the subject record: how a test fills it and how it reads it back. The
// results record layout says which of them a file holds.
struct SubjectField {
    std::string_view name;
    void (*fill)(TSubjectData&, int seed, int index);
    std::string (*show)(const TSubjectData&); // texts as they are, numbers exactly
};

// Builds the entry for the member that M points to. The lambdas capture nothing, because M and T
// are known at compile time, and so they convert to the plain function pointers of SubjectField.
// The choice by type is if constexpr, since an assignment for one type need not compile for
// another. A type not named in fill falls through to Code, which gives a signed 16-bit number.
template <auto M> SubjectField FieldOf(std::string_view name) {
    using T = std::remove_cvref_t<decltype(std::declval<TSubjectData&>().*M)>;
    SubjectField field{name, nullptr, nullptr};
    field.fill = [](TSubjectData& s, int seed, int index) {
        if constexpr (std::is_base_of_v<tv::TextBase, T>)
            s.*M = Pattern(T::maxLength, seed + index);
        else if constexpr (std::is_same_v<T, double>)
            s.*M = Real(seed, index);
        else if constexpr (std::is_same_v<T, std::uint16_t>)
            s.*M = Word(seed, index);
        else if constexpr (std::is_same_v<T, std::uint8_t>)
            s.*M = Flag(seed, index);
        else
            s.*M = Code(seed, index);
    };
    // Texts are returned without a prefix, so that the save test can cut them to the file's
    // length. Reals are shown by their bits: std::to_string on the double would round to six
    // decimals and hide small differences.
    field.show = [](const TSubjectData& s) -> std::string {
        if constexpr (std::is_base_of_v<tv::TextBase, T>)
            return (s.*M).str();
        else if constexpr (std::is_same_v<T, double>)
            return "real " + std::to_string(std::bit_cast<std::uint64_t>(s.*M));
        else
            return "int " + std::to_string(s.*M);
    };
    return field;
}

// Takes the pointer and the text from the same word, so an entry's name always matches its member.
// HeldField finds a layout entry by that name.
#define SUBJECT_FIELD(name) FieldOf<&TSubjectData::name>(#name)

// Holds fields that are saved as well as fields that are not; the second kind shows that decoding
// leaves them alone. The position is only the index passed to fill and has nothing to do with
// offsets in the file. A new member of the subject has to be added by hand.
const SubjectField kSubjectFields[] = {
    SUBJECT_FIELD(UserName),
    SUBJECT_FIELD(AgeText),
    SUBJECT_FIELD(HeightText),
    SUBJECT_FIELD(DateText),
    SUBJECT_FIELD(HeartRateText),
    SUBJECT_FIELD(BodyWeightText),
    SUBJECT_FIELD(UnitsChoice),
    SUBJECT_FIELD(IdealBodyFatText),
    SUBJECT_FIELD(SexChoice),
    SUBJECT_FIELD(BodyWeight),
    SUBJECT_FIELD(Age),
    SUBJECT_FIELD(Height),
    SUBJECT_FIELD(HeartRate),
    SUBJECT_FIELD(IdealBodyFat),
    SUBJECT_FIELD(UserInfoComplete),
    SUBJECT_FIELD(ResultsSaved),
    SUBJECT_FIELD(HaveResults),
    SUBJECT_FIELD(Metric),
    SUBJECT_FIELD(ConfirmFlag),
    SUBJECT_FIELD(ShoulderTestDone),
    SUBJECT_FIELD(StepTestDone),
    SUBJECT_FIELD(CompareViewed),
    SUBJECT_FIELD(PushUpText),
    SUBJECT_FIELD(PushUpCount),
    SUBJECT_FIELD(SitUpText),
    SUBJECT_FIELD(SitUpCount),
    SUBJECT_FIELD(OneRmRepsText),
    SUBJECT_FIELD(OneRmWeightText),
    SUBJECT_FIELD(OneRmExerciseName),
    SUBJECT_FIELD(OneRmReps),
    SUBJECT_FIELD(OneRmWeight),
    SUBJECT_FIELD(OneRmPercent),
    SUBJECT_FIELD(OneRmValue),
    SUBJECT_FIELD(OneRmResultText),
    SUBJECT_FIELD(JumpHighestText),
    SUBJECT_FIELD(JumpBaseHeightText),
    SUBJECT_FIELD(JumpHighest),
    SUBJECT_FIELD(JumpBaseHeight),
    SUBJECT_FIELD(PowerIndex),
    SUBJECT_FIELD(PowerIndexText),
    SUBJECT_FIELD(VerticalJumpText),
    SUBJECT_FIELD(SitReachText),
    SUBJECT_FIELD(SitReachValue),
    SUBJECT_FIELD(ShoulderLeftChoice),
    SUBJECT_FIELD(ShoulderRightChoice),
    SUBJECT_FIELD(ShoulderLeftText),
    SUBJECT_FIELD(ShoulderRightText),
    SUBJECT_FIELD(StepTestPulseText),
    SUBJECT_FIELD(StepTestPulse),
    SUBJECT_FIELD(StepTestResultText),
    SUBJECT_FIELD(WalkRunText),
    SUBJECT_FIELD(WalkRunDistance),
    SUBJECT_FIELD(Vo2TimeText),
    SUBJECT_FIELD(Vo2DistanceText),
    SUBJECT_FIELD(Vo2Distance),
    SUBJECT_FIELD(Vo2Time),
    SUBJECT_FIELD(Vo2AbsoluteText),
    SUBJECT_FIELD(Vo2RelativeText),
    SUBJECT_FIELD(TrainingHeartRate),
    SUBJECT_FIELD(ExerciseHeartRateText),
    SUBJECT_FIELD(MaleWaistText),
    SUBJECT_FIELD(MaleLeanWeight),
    SUBJECT_FIELD(MaleBodyFatPercent),
    SUBJECT_FIELD(MaleWaist),
    SUBJECT_FIELD(FemaleThighText),
    SUBJECT_FIELD(FemaleForearmText),
    SUBJECT_FIELD(FemaleActivityChoice),
    SUBJECT_FIELD(FemaleAbdomenText),
    SUBJECT_FIELD(FemaleLeanWeight),
    SUBJECT_FIELD(FemaleBodyFatPercent),
    SUBJECT_FIELD(FemaleThigh),
    SUBJECT_FIELD(FemaleForearm),
    SUBJECT_FIELD(FemaleAbdomen),
    SUBJECT_FIELD(FemaleConstantA),
    SUBJECT_FIELD(FemaleConstantB),
    SUBJECT_FIELD(FemaleConstantC),
    SUBJECT_FIELD(FemaleConstantD),
    SUBJECT_FIELD(FemaleFatWeight),
    SUBJECT_FIELD(SkinfoldAbdomenText),
    SUBJECT_FIELD(SkinfoldTricepsText),
    SUBJECT_FIELD(SkinfoldSuprailiacText),
    SUBJECT_FIELD(SkinfoldThighText),
    SUBJECT_FIELD(SkinfoldAbdomen),
    SUBJECT_FIELD(SkinfoldThigh),
    SUBJECT_FIELD(SkinfoldTriceps),
    SUBJECT_FIELD(SkinfoldSuprailiac),
    SUBJECT_FIELD(SkinfoldBodyFatPercent),
    SUBJECT_FIELD(SkinfoldLeanWeight),
    SUBJECT_FIELD(BodyFatPercentDisplay),
    SUBJECT_FIELD(LeanBodyWeightDisplay),
    SUBJECT_FIELD(BodyFatPercentText),
    SUBJECT_FIELD(LeanBodyWeightText),
    SUBJECT_FIELD(IdealBodyWeight),
    SUBJECT_FIELD(IdealBodyWeightText),
    SUBJECT_FIELD(CircRightUpperArmText),
    SUBJECT_FIELD(CircLeftUpperArmText),
    SUBJECT_FIELD(CircRightForearmText),
    SUBJECT_FIELD(CircLeftForearmText),
    SUBJECT_FIELD(CircChestText),
    SUBJECT_FIELD(CircWaistText),
    SUBJECT_FIELD(CircHipsText),
    SUBJECT_FIELD(CircRightThighText),
    SUBJECT_FIELD(CircLeftThighText),
    SUBJECT_FIELD(CircRightCalfText),
    SUBJECT_FIELD(CircLeftCalfText),
    SUBJECT_FIELD(CircNeckText),
    SUBJECT_FIELD(CircNeck),
    SUBJECT_FIELD(CircRightUpperArm),
    SUBJECT_FIELD(CircLeftUpperArm),
    SUBJECT_FIELD(CircRightForearm),
    SUBJECT_FIELD(CircLeftForearm),
    SUBJECT_FIELD(CircChest),
    SUBJECT_FIELD(CircWaist),
    SUBJECT_FIELD(CircHips),
    SUBJECT_FIELD(CircRightThigh),
    SUBJECT_FIELD(CircLeftThigh),
    SUBJECT_FIELD(CircRightCalf),
    SUBJECT_FIELD(CircLeftCalf),
    SUBJECT_FIELD(BmiValue),
    SUBJECT_FIELD(BmiText),
    SUBJECT_FIELD(WaistHipRatioValue),
    SUBJECT_FIELD(WaistHipRatioText),
    SUBJECT_FIELD(EntryNameText),
    SUBJECT_FIELD(EntryAgeText),
    SUBJECT_FIELD(EntryHeightText),
    SUBJECT_FIELD(EntryDateText),
    SUBJECT_FIELD(EntryPulseText),
    SUBJECT_FIELD(EntryBodyWeightText),
    SUBJECT_FIELD(EntryPushUpText),
    SUBJECT_FIELD(EntrySitUpText),
    SUBJECT_FIELD(EntryJumpBaseHeightText),
    SUBJECT_FIELD(EntryJumpHighestText),
    SUBJECT_FIELD(EntryWalkRunText),
    SUBJECT_FIELD(EntryStepPulseText),
    SUBJECT_FIELD(EntryVo2TimeText),
    SUBJECT_FIELD(EntryVo2DistanceText),
    SUBJECT_FIELD(EntrySitReachText),
    SUBJECT_FIELD(UserInfoConvertCode),
    SUBJECT_FIELD(CircConvertCode),
    SUBJECT_FIELD(BodyFatConvertCode),
    SUBJECT_FIELD(EnduranceConvertCode),
};

#undef SUBJECT_FIELD

// A field gets the same index on every call, so two fills differ by their seed alone.
void FillAll(TSubjectData& s, int seed) {
    int index = 0;
    for (const SubjectField& field : kSubjectFields)
        field.fill(s, seed, index++);
}

// Null means that the file does not hold the field, which is an ordinary answer here and not an
// error.
const ResultsFieldLayout* HeldField(std::string_view name) {
    for (const ResultsFieldLayout& f : ResultsRecordLayout())
        if (f.name == name) return &f;
    return nullptr;
}

TEST(ResultsRecord, EveryFieldOfTheLayoutIsAFieldOfTheSubjectRecord) {
    std::set<std::string_view> names;
    // insert returns false in second for a name already present, so a field listed twice fails.
    for (const SubjectField& field : kSubjectFields)
        EXPECT_TRUE(names.insert(field.name).second);
    for (const ResultsFieldLayout& f : ResultsRecordLayout())
        EXPECT_TRUE(names.contains(f.name)) << f.name;
}

TEST(ResultsRecord, SaveAndRetrieveGiveBackEverySavedField) {
    TSubjectData saved;
    FillAll(saved, 1);
    const auto encoded = EncodeResultsRecord(saved);
    ASSERT_TRUE(encoded.ok());

    TSubjectData current;
    // Filled from another seed, so each saved field starts with a value different from the one
    // expected. Starting from an empty subject would not show whether the fields outside the file
    // are kept.
    FillAll(current, 2);
    const TSubjectData before = current;
    DecodeResultsRecord(encoded.bytes, current);

    int held = 0;
    for (const SubjectField& field : kSubjectFields) {
        const ResultsFieldLayout* layout = HeldField(field.name);
        if (layout == nullptr) {
            // A field the file does not hold keeps its value.
            EXPECT_EQ(field.show(current), field.show(before)) << field.name;
            continue;
        }
        ++held;
        // Taken from the saved subject, not from the bytes, so a mistake shared by a field's place
        // in the encoder and the decoder still has to give the right value.
        std::string expected = field.show(saved);
        // A text comes back cut to the file's length (StepTestResultText keeps 4).
        if (layout->kind == ResultsFieldKind::Text) expected = expected.substr(0, layout->size - 1);
        EXPECT_EQ(field.show(current), expected) << field.name;
    }
    // Guards the loop itself: if a layout name did not match the table, its field would count as
    // not held and its comparison would be skipped.
    EXPECT_EQ(held, static_cast<int>(ResultsRecordLayout().size()));
    EXPECT_EQ(current.StepTestResultText.str(), saved.StepTestResultText.str().substr(0, 4));
    // Makes sure that the seed gave a text longer than four characters; otherwise the cut would
    // not be tested at all.
    EXPECT_NE(current.StepTestResultText.str(), saved.StepTestResultText.str());

    const auto again = EncodeResultsRecord(current);
    ASSERT_TRUE(again.ok());
    // The cut text is the only loss, and it happens once: saving what was loaded gives the same
    // file again.
    EXPECT_EQ(again.bytes, encoded.bytes);
}

TEST(ResultsRecord, EveryByteOfAFullRecordIsDecodedWithoutFault) {
    TResultsFileRecord r;
    // The bytes run from 255 down to 249 and start over, so every length byte is far too big for
    // its text and no exponent byte is 0.
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<std::uint8_t>(0xFF - i % 7);
    TSubjectData s;
    DecodeResultsRecord(r, s);
    // Length byte 132 is 249, as 132 % 7 = 6, yet the text stops at the 20 characters of its
    // field.
    EXPECT_EQ(s.UserName.size(), 20u);
    EXPECT_EQ(s.StepTestResultText.size(), 4u);
    // The 6-byte form has no pattern for infinity or NaN, and its largest exponent, 255 - 129 =
    // 126, is well within a double.
    EXPECT_TRUE(std::isfinite(s.BmiValue));
    EXPECT_TRUE(EncodeResultsRecord(s).ok()); // every decoded number can be written again
}

} // namespace
} // namespace kestrova
