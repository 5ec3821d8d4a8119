/*
 * Converts the subject record to and from its fixed-size file form by walking one constant table,
 * which pairs each field's place in the file with the way to reach it in memory. Encoding,
 * decoding and reading a single value all visit the same entries, so a field changed in the table
 * changes for all three together. Compile-time checks hold the table to the record's size and to
 * its rule for wording numbers. Nothing here opens a file or keeps state between calls.
 */
#include "files/results_record.h"

#include "core/real48.h"

#include <algorithm>
#include <array>
#include <variant>

namespace kestrova {
namespace {

// How a file field reaches its subject record field.
struct TextAccess {
    // A pointer to a member of a derived type does not convert to a pointer to a member of its
    // base, so a plain member pointer to TextBase could not name these fields. Functions returning
    // the base reference let one type serve texts of every length.
    const tv::TextBase& (*read)(const TSubjectData&);
    tv::TextBase& (*write)(TSubjectData&);
};
using Member = std::variant<TextAccess, double TSubjectData::*, std::uint16_t TSubjectData::*,
                            std::uint8_t TSubjectData::*>;

// Encoding and decoding choose their branch by the type held in member, not by layout.kind, so the
// macros must keep kind, size and member type in step. A one-byte member listed with KV_WORD would
// still compile, but only the first of its two file bytes would be used.
struct Field {
    ResultsFieldLayout layout;
    Member member;
};

// The member is a template argument, so each text field gets a function of its own whose address
// fits the plain pointers in TextAccess.
template <auto M> const tv::TextBase& ReadText(const TSubjectData& s) {
    return s.*M;
}
template <auto M> tv::TextBase& WriteText(TSubjectData& s) {
    return s.*M;
}

// A text n of the file (n + 1 bytes), a 6-byte real, a word, a byte.
#define KV_TEXT(offset, n, name)                                                                   \
    Field {                                                                                        \
        {#name, offset, (n) + 1, ResultsFieldKind::Text}, TextAccess {                             \
            &ReadText<&TSubjectData::name>, &WriteText<&TSubjectData::name>                        \
        }                                                                                          \
    }
// The words follow "the" in the message that refuses a save, so they carry no article of their
// own.
#define KV_REAL(offset, name, words)                                                               \
    Field {                                                                                        \
        {#name, offset, 6, ResultsFieldKind::Real, words}, &TSubjectData::name                     \
    }
#define KV_WORD(offset, name)                                                                      \
    Field {                                                                                        \
        {#name, offset, 2, ResultsFieldKind::Word}, &TSubjectData::name                            \
    }
#define KV_BYTE(offset, name)                                                                      \
    Field {                                                                                        \
        {#name, offset, 1, ResultsFieldKind::Byte}, &TSubjectData::name                            \
    }

// The record in file order. StepTestResultText is a text 4 here, a text 5 in the subject.
// Each number carries its name in a coach's words, for the message that it cannot be saved.
constexpr std::array kFields = {
    KV_TEXT(0, 6, MaleWaistText),
    KV_REAL(7, MaleLeanWeight, "lean body weight"),
    KV_REAL(13, MaleBodyFatPercent, "body fat percentage"),
    KV_REAL(19, MaleWaist, "waist girth"),
    KV_TEXT(25, 6, FemaleThighText),
    KV_TEXT(32, 6, FemaleForearmText),
    KV_TEXT(39, 6, FemaleAbdomenText),
    KV_REAL(46, FemaleLeanWeight, "lean body weight"),
    KV_REAL(52, FemaleBodyFatPercent, "body fat percentage"),
    KV_REAL(58, FemaleThigh, "thigh girth"),
    KV_REAL(64, FemaleForearm, "forearm girth"),
    KV_REAL(70, FemaleAbdomen, "abdomen girth"),
    KV_REAL(76, FemaleConstantA, "abdomen constant"),
    KV_REAL(82, FemaleConstantB, "thigh constant"),
    KV_REAL(88, FemaleConstantC, "forearm constant"),
    KV_REAL(94, FemaleConstantD, "activity and age constant"),
    KV_REAL(100, FemaleFatWeight, "fat weight"),
    KV_WORD(106, FemaleActivityChoice),
    KV_TEXT(108, 5, StepTestPulseText),
    KV_REAL(114, StepTestPulse, "step test pulse"),
    KV_TEXT(120, 5, WalkRunText),
    KV_REAL(126, WalkRunDistance, "walk/run distance"),
    KV_TEXT(132, 20, UserName),
    KV_TEXT(153, 3, AgeText),
    KV_TEXT(157, 3, HeightText),
    KV_TEXT(161, 10, DateText),
    KV_TEXT(172, 3, HeartRateText),
    KV_TEXT(176, 3, BodyWeightText),
    KV_WORD(180, SexChoice),
    KV_WORD(182, UnitsChoice),
    KV_REAL(184, BodyWeight, "bodyweight"),
    KV_REAL(190, Age, "age"),
    KV_REAL(196, HeartRate, "resting heart rate"),
    KV_REAL(202, Height, "height"),
    KV_TEXT(208, 5, PushUpText),
    KV_TEXT(214, 5, SitUpText),
    KV_REAL(220, PushUpCount, "push-up count"),
    KV_REAL(226, SitUpCount, "sit-up count"),
    KV_TEXT(232, 5, SitReachText),
    KV_REAL(238, SitReachValue, "sit-and-reach distance"),
    KV_WORD(244, ShoulderLeftChoice),
    KV_WORD(246, ShoulderRightChoice),
    KV_TEXT(248, 6, CircNeckText),
    KV_TEXT(255, 6, CircRightUpperArmText),
    KV_TEXT(262, 6, CircLeftUpperArmText),
    KV_TEXT(269, 6, CircChestText),
    KV_TEXT(276, 6, CircWaistText),
    KV_TEXT(283, 6, CircHipsText),
    KV_TEXT(290, 6, CircRightThighText),
    KV_TEXT(297, 6, CircLeftThighText),
    KV_TEXT(304, 6, CircRightCalfText),
    KV_TEXT(311, 6, CircLeftCalfText),
    KV_TEXT(318, 6, CircRightForearmText),
    KV_TEXT(325, 6, CircLeftForearmText),
    KV_TEXT(332, 4, SkinfoldAbdomenText),
    KV_TEXT(337, 4, SkinfoldThighText),
    KV_TEXT(342, 4, SkinfoldTricepsText),
    KV_TEXT(347, 4, SkinfoldSuprailiacText),
    KV_REAL(352, SkinfoldAbdomen, "abdomen skinfold"),
    KV_REAL(358, SkinfoldThigh, "thigh skinfold"),
    KV_REAL(364, SkinfoldTriceps, "triceps skinfold"),
    KV_REAL(370, SkinfoldSuprailiac, "suprailiac skinfold"),
    KV_REAL(376, SkinfoldBodyFatPercent, "body fat percentage"),
    KV_REAL(382, SkinfoldLeanWeight, "lean body weight"),
    KV_TEXT(388, 6, ExerciseHeartRateText),
    KV_REAL(395, IdealBodyWeight, "ideal body weight"),
    KV_TEXT(401, 6, BodyFatPercentText),
    KV_TEXT(408, 6, LeanBodyWeightText),
    KV_TEXT(415, 6, IdealBodyWeightText),
    KV_BYTE(422, ShoulderTestDone),
    KV_BYTE(423, StepTestDone),
    KV_BYTE(424, UserInfoComplete),
    KV_TEXT(425, 4, StepTestResultText),
    KV_BYTE(430, Metric),
    KV_REAL(431, BmiValue, "body-mass index"),
    KV_TEXT(437, 5, BmiText),
    KV_REAL(443, WaistHipRatioValue, "waist/hip ratio"),
    KV_TEXT(449, 5, WaistHipRatioText),
    KV_TEXT(455, 8, Vo2TimeText),
    KV_TEXT(464, 8, Vo2DistanceText),
    KV_TEXT(473, 8, Vo2AbsoluteText),
    KV_TEXT(482, 8, Vo2RelativeText),
    KV_TEXT(491, 2, OneRmRepsText),
    KV_TEXT(494, 7, OneRmWeightText),
    KV_TEXT(502, 20, OneRmExerciseName),
    KV_TEXT(523, 7, OneRmResultText),
    KV_TEXT(531, 8, JumpHighestText),
    KV_TEXT(540, 8, JumpBaseHeightText),
    KV_TEXT(549, 8, PowerIndexText),
    KV_TEXT(558, 8, VerticalJumpText),
    KV_TEXT(567, 5, IdealBodyFatText),
};

#undef KV_TEXT
#undef KV_REAL
#undef KV_WORD
#undef KV_BYTE

// Each field must begin exactly where the one before it ended, which rules out overlaps as well as
// gaps. MaleWaistText at 0 takes 7 bytes (a length byte and 6 characters), so MaleLeanWeight must
// be at 7 and, with its 6 bytes, MaleBodyFatPercent at 13.
constexpr bool IsContiguous() {
    std::size_t next = 0;
    for (const Field& f : kFields) {
        if (f.layout.offset != next) return false;
        next += f.layout.size;
    }
    // Catches fields missing at the end, which the loop cannot see: the last text starts at 567
    // and takes 6 bytes, giving 573.
    return next == kResultsFileRecordSize;
}
static_assert(IsContiguous(), "the fields must cover the record without gaps");

// The comparison is true in both bad cases: a real with no words, and a text, word or byte that
// has some.
constexpr bool EveryNumberHasWords() {
    for (const Field& f : kFields)
        if ((f.layout.kind == ResultsFieldKind::Real) == f.layout.words.empty()) return false;
    return true;
}
static_assert(EveryNumberHasWords(), "a number needs words for its message, only a number");

// A copy of the layouts alone, so that callers can be given a span without seeing how members are
// reached. It keeps the order of kFields, which is what lets an index into the layout serve as an
// index into the table.
constexpr auto kLayout = [] {
    std::array<ResultsFieldLayout, kFields.size()> layout{};
    for (std::size_t i = 0; i < kFields.size(); ++i)
        layout[i] = kFields[i].layout;
    return layout;
}();

// Joins several lambdas into one object with a call operator for each member type. std::visit
// needs a match for every alternative, so a new type in Member fails to compile until each visit
// handles it.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const ResultsFieldLayout> ResultsRecordLayout() {
    return kLayout;
}

// A text comes back as a view rather than a copy, so use it before the subject changes or goes
// away. The lambdas spell out their return type because std::visit requires the same one from all
// of them. An index past the table throws std::out_of_range.
ResultsFieldValue ResultsFieldOf(const TSubjectData& subject, std::size_t index) {
    return std::visit(
        Overloaded{
            [&](const TextAccess& access) -> ResultsFieldValue {
                return access.read(subject).view();
            },
            [&](double TSubjectData::*member) -> ResultsFieldValue { return subject.*member; },
            [&](std::uint16_t TSubjectData::*member) -> ResultsFieldValue {
                return subject.*member;
            },
            [&](std::uint8_t TSubjectData::*member) -> ResultsFieldValue {
                return subject.*member;
            },
        },
        kFields.at(index).member);
}

// The bytes start as zeros and each field writes only what it has, which is what leaves zeros
// after a short text.
ResultsRecordEncoding EncodeResultsRecord(const TSubjectData& subject) {
    ResultsRecordEncoding result;
    auto& bytes = result.bytes;
    for (const Field& field : kFields) {
        const std::size_t at = field.layout.offset;
        std::visit(Overloaded{
                       [&](const TextAccess& access) {
                           const std::string_view text = access.read(subject).view();
                           // One byte of the field is taken by the length, so a five-character
                           // StepTestResultText, with 5 bytes in the file, is stored as length 4
                           // and its first four characters.
                           const std::size_t length = std::min(text.size(), field.layout.size - 1);
                           bytes[at] = static_cast<std::uint8_t>(length);
                           std::copy_n(text.begin(), length, bytes.begin() + at + 1);
                       },
                       [&](double TSubjectData::*member) {
                           const auto real = EncodeReal48(subject.*member);
                           if (!real) {
                               // The return leaves only this lambda. The loop goes on, so the list
                               // ends up holding every number that cannot be written, in table
                               // order.
                               result.unwritableNumbers.push_back(field.layout);
                               return;
                           }
                           std::copy(real->begin(), real->end(), bytes.begin() + at);
                       },
                       [&](std::uint16_t TSubjectData::*member) {
                           const std::uint16_t word = subject.*member;
                           // Low byte first, whatever the machine's own order: 258 (0x0102) is
                           // stored as 2, then 1.
                           bytes[at] = static_cast<std::uint8_t>(word & 0xFF);
                           bytes[at + 1] = static_cast<std::uint8_t>(word >> 8);
                       },
                       [&](std::uint8_t TSubjectData::*member) { bytes[at] = subject.*member; },
                   },
                   field.member);
    }
    // Clears the fields that did encode, so a partly filled record cannot be mistaken for a
    // complete one.
    if (!result.ok()) bytes.fill(0);
    return result;
}

// Checks nothing and reports nothing: any 573 bytes are accepted, and a caller that wants to
// refuse impossible values must do so beforehand. The subject is changed field by field as the
// table is walked.
void DecodeResultsRecord(std::span<const std::uint8_t, kResultsFileRecordSize> bytes,
                         TSubjectData& subject) {
    for (const Field& field : kFields) {
        const auto record = bytes.subspan(field.layout.offset, field.layout.size);
        std::visit(
            Overloaded{
                [&](const TextAccess& access) {
                    // The length byte comes from the file and may be anything up to 255. UserName
                    // has 21 bytes here, so a length of 200 is read as 20 and the view stays
                    // inside the field.
                    const std::size_t length = std::min<std::size_t>(record[0], record.size() - 1);
                    const std::string_view text(reinterpret_cast<const char*>(record.data() + 1),
                                                length);
                    access.write(subject).assign(text);
                },
                [&](double TSubjectData::*member) {
                    // first<6>() needs at least 6 bytes in the span, which holds because KV_REAL
                    // gives every real that size.
                    subject.*member = DecodeReal48(record.first<6>());
                },
                [&](std::uint16_t TSubjectData::*member) {
                    // Inverse of the encoder's byte order: 2 then 1 gives 2 + 256 = 258.
                    subject.*member = static_cast<std::uint16_t>(record[0] | (record[1] << 8));
                },
                [&](std::uint8_t TSubjectData::*member) { subject.*member = record[0]; },
            },
            field.member);
    }
}

} // namespace kestrova
