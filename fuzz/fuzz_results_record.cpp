// A results record of arbitrary bytes: decoded into a subject record, encoded again.
#include "core/real48.h"
#include "core/subject_data.h"
#include "files/results_record.h"
#include "fuzz_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using kestrova::ResultsFieldKind;
using kestrova::TSubjectData;

// Every text and every number of the subject record.
using TextOf = const tv::TextBase& (*)(const TSubjectData&);
// A lambda without captures converts to a plain function pointer, so one table can hand out each
// text as a tv::TextBase and one loop can check them. A text left out of the table misses the size
// check below.
const TextOf kTexts[] = {
#define T(name) [](const TSubjectData& s) -> const tv::TextBase& { return s.name; }
    T(UserName),
    T(AgeText),
    T(HeightText),
    T(DateText),
    T(HeartRateText),
    T(BodyWeightText),
    T(IdealBodyFatText),
    T(PushUpText),
    T(SitUpText),
    T(OneRmRepsText),
    T(OneRmWeightText),
    T(OneRmExerciseName),
    T(OneRmResultText),
    T(JumpHighestText),
    T(JumpBaseHeightText),
    T(PowerIndexText),
    T(VerticalJumpText),
    T(SitReachText),
    T(ShoulderLeftText),
    T(ShoulderRightText),
    T(StepTestPulseText),
    T(StepTestResultText),
    T(WalkRunText),
    T(Vo2TimeText),
    T(Vo2DistanceText),
    T(Vo2AbsoluteText),
    T(Vo2RelativeText),
    T(ExerciseHeartRateText),
    T(MaleWaistText),
    T(FemaleThighText),
    T(FemaleForearmText),
    T(FemaleAbdomenText),
    T(SkinfoldAbdomenText),
    T(SkinfoldTricepsText),
    T(SkinfoldSuprailiacText),
    T(SkinfoldThighText),
    T(BodyFatPercentDisplay),
    T(LeanBodyWeightDisplay),
    T(BodyFatPercentText),
    T(LeanBodyWeightText),
    T(IdealBodyWeightText),
    T(CircRightUpperArmText),
    T(CircLeftUpperArmText),
    T(CircRightForearmText),
    T(CircLeftForearmText),
    T(CircChestText),
    T(CircWaistText),
    T(CircHipsText),
    T(CircRightThighText),
    T(CircLeftThighText),
    T(CircRightCalfText),
    T(CircLeftCalfText),
    T(CircNeckText),
    T(BmiText),
    T(WaistHipRatioText),
    T(EntryNameText),
    T(EntryAgeText),
    T(EntryHeightText),
    T(EntryDateText),
    T(EntryPulseText),
    T(EntryBodyWeightText),
    T(EntryPushUpText),
    T(EntrySitUpText),
    T(EntryJumpBaseHeightText),
    T(EntryJumpHighestText),
    T(EntryWalkRunText),
    T(EntryStepPulseText),
    T(EntryVo2TimeText),
    T(EntryVo2DistanceText),
    T(EntrySitReachText),
#undef T
};

// Pointers to members, applied to a subject with .* in the loop below. A new double in the record
// has to be added here to be checked for being finite.
constexpr double TSubjectData::*const kNumbers[] = {
    &TSubjectData::BodyWeight,
    &TSubjectData::Age,
    &TSubjectData::Height,
    &TSubjectData::HeartRate,
    &TSubjectData::IdealBodyFat,
    &TSubjectData::PushUpCount,
    &TSubjectData::SitUpCount,
    &TSubjectData::OneRmReps,
    &TSubjectData::OneRmWeight,
    &TSubjectData::OneRmPercent,
    &TSubjectData::OneRmValue,
    &TSubjectData::JumpHighest,
    &TSubjectData::JumpBaseHeight,
    &TSubjectData::PowerIndex,
    &TSubjectData::SitReachValue,
    &TSubjectData::StepTestPulse,
    &TSubjectData::WalkRunDistance,
    &TSubjectData::Vo2Distance,
    &TSubjectData::Vo2Time,
    &TSubjectData::TrainingHeartRate,
    &TSubjectData::MaleLeanWeight,
    &TSubjectData::MaleBodyFatPercent,
    &TSubjectData::MaleWaist,
    &TSubjectData::FemaleLeanWeight,
    &TSubjectData::FemaleBodyFatPercent,
    &TSubjectData::FemaleThigh,
    &TSubjectData::FemaleForearm,
    &TSubjectData::FemaleAbdomen,
    &TSubjectData::FemaleConstantA,
    &TSubjectData::FemaleConstantB,
    &TSubjectData::FemaleConstantC,
    &TSubjectData::FemaleConstantD,
    &TSubjectData::FemaleFatWeight,
    &TSubjectData::SkinfoldAbdomen,
    &TSubjectData::SkinfoldThigh,
    &TSubjectData::SkinfoldTriceps,
    &TSubjectData::SkinfoldSuprailiac,
    &TSubjectData::SkinfoldBodyFatPercent,
    &TSubjectData::SkinfoldLeanWeight,
    &TSubjectData::IdealBodyWeight,
    &TSubjectData::CircNeck,
    &TSubjectData::CircRightUpperArm,
    &TSubjectData::CircLeftUpperArm,
    &TSubjectData::CircRightForearm,
    &TSubjectData::CircLeftForearm,
    &TSubjectData::CircChest,
    &TSubjectData::CircWaist,
    &TSubjectData::CircHips,
    &TSubjectData::CircRightThigh,
    &TSubjectData::CircLeftThigh,
    &TSubjectData::CircRightCalf,
    &TSubjectData::CircLeftCalf,
    &TSubjectData::BmiValue,
    &TSubjectData::WaistHipRatioValue,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shorter inputs are padded with zeros, longer ones cut to one record.
    kestrova::ResultsRecordBytes input{};
    // The smaller of the two sizes keeps the copy inside both buffers, and the braces on the
    // declaration supply the zeros after a short input.
    std::copy_n(data, std::min(size, input.size()), input.begin());

    TSubjectData subject;
    kestrova::DecodeResultsRecord(input, subject);
    // A length byte in the input can claim up to 255 characters, so decoding has to cut the text
    // to what its member can hold.
    for (const TextOf text : kTexts)
        CHECK(text(subject).size() <= text(subject).capacity());
    // Any bit pattern in a real field must decode to an ordinary number, as later arithmetic would
    // spread a NaN or an infinity.
    for (const auto number : kNumbers)
        CHECK(std::isfinite(subject.*number));

    const kestrova::ResultsRecordEncoding encoded = kestrova::EncodeResultsRecord(subject);
    // Whatever decoding produces must fit back into its fields, so encoding has no ground to fail
    // here.
    CHECK(encoded.ok());

    // The encoding is the input made canonical: texts cut to their field with zeros after,
    // reals with a zero exponent written as zeros, everything else as it was.
    for (const kestrova::ResultsFieldLayout& field : kestrova::ResultsRecordLayout()) {
        // Input and output share one layout, so the same offset finds the field in both.
        const std::uint8_t* in = input.data() + field.offset;
        const std::uint8_t* out = encoded.bytes.data() + field.offset;
        switch (field.kind) {
        case ResultsFieldKind::Text: {
            // The first byte of a text field is its length and the characters follow, which leaves
            // size - 1 of them. In a field of 9 bytes a length byte of 200 is cut to 8, while 5
            // stays 5.
            const std::size_t length = std::min<std::size_t>(in[0], field.size - 1);
            CHECK(out[0] == length);
            CHECK(std::equal(in + 1, in + 1 + length, out + 1));
            // The input may hold leftover bytes behind the text. They are not part of it, so the
            // output must have zeros there up to the end of the field.
            CHECK(std::all_of(out + 1 + length, out + field.size,
                              [](std::uint8_t b) { return b == 0; }));
            break;
        }
        case ResultsFieldKind::Real:
            // The first byte is the exponent, and with a zero there the number is 0 whatever the
            // other five bytes say, so those are not kept. Any other real must come back byte for
            // byte: a double has 53 significant bits, more than the 48 of the whole field, so
            // nothing is rounded on the way.
            if (in[0] == 0)
                CHECK(std::all_of(out, out + 6, [](std::uint8_t b) { return b == 0; }));
            else
                CHECK(std::equal(in, in + 6, out));
            break;
        // Words and bytes have no second spelling of the same value, so they are compared as they
        // stand over the full field.
        case ResultsFieldKind::Word:
        case ResultsFieldKind::Byte:
            CHECK(std::equal(in, in + field.size, out));
            break;
        }
    }

    // Decoding what was written and writing it again changes nothing.
    TSubjectData again;
    // The second round starts from the encoded bytes, not from the input, because the input may
    // still hold the leftovers that the first round removed.
    kestrova::DecodeResultsRecord(encoded.bytes, again);
    const kestrova::ResultsRecordEncoding reencoded = kestrova::EncodeResultsRecord(again);
    CHECK(reencoded.ok());
    // This compares the whole record, including any bytes that lie outside the fields in the
    // layout.
    CHECK(reencoded.bytes == encoded.bytes);
    return 0;
}
