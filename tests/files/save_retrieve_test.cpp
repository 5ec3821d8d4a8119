/*
 * Checks saving a subject to a results file and reading it back, below the level of the dialogs. A
 * record built by hand, byte by byte, is the fixed reference: saving the matching subject must
 * produce it, and retrieving it must restore the subject's fields. The failure tests then check
 * that a number with no stored form leaves no file behind, that a failed retrieve leaves the
 * subject as it was, and which message comes back. Files go into the fixture's temporary
 * directory; one test aims at a device instead.
 */
#include "core/subject_data.h"
#include "files/results_record.h"
#include "files/save_retrieve.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// A results file written out by hand from the record layout: a New User subject aged
// 35 with a resting heart rate of 0.5 and a step test text of "92.00".
ResultsRecordBytes HandMadeNewUserRecord() {
    ResultsRecordBytes bytes{};
    // Fills a text slot with a length byte and then the characters: offset 132 gets 8, and 133 to
    // 140 get "New User". The rest of the slot keeps the zeros of the initialisation, which the
    // byte comparison relies on.
    auto text = [&bytes](std::size_t offset, std::string_view value) {
        bytes[offset] = static_cast<std::uint8_t>(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            bytes[offset + 1 + i] = static_cast<std::uint8_t>(value[i]);
    };
    text(0, "000.0");
    text(25, "00.0");
    text(32, "00.0");
    text(39, "00.0");
    text(108, "0");
    text(120, "0");
    text(132, "New User");
    text(153, "00");
    text(157, "000");
    text(161, "never");
    text(172, "70");
    text(176, "000");
    bytes[182] = 1; // UnitsChoice English
    // Age 35 = 1.09375 * 2^5; heart rate 0.5.
    const std::uint8_t age[6] = {0x86, 0, 0, 0, 0, 0x0C};
    // The first byte is the exponent plus 129, and the last holds the top seven fraction bits
    // below the sign bit. So 0x86 gives 2^5 and 0x0C gives 12/128 = 0.09375, while 0x80 gives 2^-1
    // with no fraction. Zero is six zero bytes, so numbers that are zero need no line here.
    const std::uint8_t half[6] = {0x80, 0, 0, 0, 0, 0};
    std::copy(std::begin(age), std::end(age), bytes.begin() + 190);
    std::copy(std::begin(half), std::end(half), bytes.begin() + 196);
    text(208, "0");
    text(214, "0");
    text(232, "0");
    // Twelve slots, seven bytes apart; length and text take six bytes, so the seventh stays zero.
    for (std::size_t offset = 248; offset <= 325; offset += 7)
        text(offset, "00.00");
    for (std::size_t offset = 332; offset <= 347; offset += 5)
        text(offset, "00.0");
    text(388, "000");
    text(401, "000");
    text(408, "000");
    text(415, "000");
    text(425, "92.0"); // cut to four characters
    text(455, "0");
    text(464, "0");
    text(473, "0");
    text(482, "0");
    text(491, "3");
    text(494, "100");
    text(502, "Exercise Name");
    text(523, "ERROR");
    text(531, "0");
    text(540, "0");
    text(549, "0");
    text(558, "0");
    text(567, "14");
    return bytes;
}

// The subject whose save must equal HandMadeNewUserRecord. It sets three fields, so the byte
// comparison also pins what ResetSubject puts in the others.
TSubjectData NewUserAged35() {
    TSubjectData subject;
    ResetSubject(subject);
    subject.Age = 35;
    subject.HeartRate = 0.5;
    subject.StepTestResultText = "92.00";
    return subject;
}

class SaveRetrieveTest : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return (dir_ / name).string(); }
    void WriteFile(const char* name, std::span<const std::uint8_t> bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const support::TempDir temp_{"save"};
    // A reference into temp_, so temp_ must stay declared before it: members are initialised in
    // that order.
    const fs::path& dir_ = temp_.path();
};

TEST_F(SaveRetrieveTest, SaveMatchesTheLayoutByteForByte) {
    const std::string path = PathOf("RUN1.KV4");
    const SaveResult result = SaveResultsFile(path, NewUserAged35());
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(SaveMessage(result).empty());

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const ResultsRecordBytes expected = HandMadeNewUserRecord();
    // Stops here on a wrong length, because the loop below indexes both by the expected size.
    ASSERT_EQ(bytes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(bytes[i], expected[i]) << "offset " << i;
}

TEST_F(SaveRetrieveTest, RetrieveRestoresTheSavedFields) {
    WriteFile("IN.KV4", HandMadeNewUserRecord());
    TSubjectData subject;
    subject.IdealBodyFat = 22; // not in the file: kept
    subject.ResultsSaved = 0;
    EXPECT_TRUE(RetrieveResultsFile(PathOf("IN.KV4"), subject).empty());
    EXPECT_EQ(subject.UserName, "New User");
    EXPECT_EQ(subject.DateText, "never");
    EXPECT_EQ(subject.UnitsChoice, 1);
    EXPECT_EQ(subject.Age, 35);
    EXPECT_EQ(subject.HeartRate, 0.5);
    EXPECT_EQ(subject.StepTestResultText, "92.0");
    EXPECT_EQ(subject.OneRmExerciseName, "Exercise Name");
    EXPECT_EQ(subject.IdealBodyFat, 22);
    EXPECT_EQ(subject.ResultsSaved, 0) << "flags are the command's business";
}

TEST_F(SaveRetrieveTest, LastRecordOfATwoRecordFileWins) {
    ResultsRecordBytes first = HandMadeNewUserRecord();
    ResultsRecordBytes second = first;
    // Only the length and three letters change, so the slot now reads "Bob User" with a length of
    // 3. The name comes back as "Bob" only if the length byte is obeyed.
    second[132] = 3;
    second[133] = 'B';
    second[134] = 'o';
    second[135] = 'b';
    std::vector<std::uint8_t> both(first.begin(), first.end());
    both.insert(both.end(), second.begin(), second.end());
    WriteFile("TWO.KV4", both);
    TSubjectData subject;
    EXPECT_TRUE(RetrieveResultsFile(PathOf("TWO.KV4"), subject).empty());
    EXPECT_EQ(subject.UserName, "Bob");
}

TEST_F(SaveRetrieveTest, FailedRetrieveChangesNothing) {
    const ResultsRecordBytes record = HandMadeNewUserRecord();
    // 100 bytes are less than one whole record.
    WriteFile("SHORT.KV4", std::span(record).first(100));
    struct Case {
        std::string path;
        std::string_view message;
    };
    const Case cases[] = {
        {PathOf("SHORT.KV4"), "Incompatible file"},
        {PathOf("MISSING.KV4"), "File not found"},
        {dir_.string(), "File not found"},
        {PathOf("SHORT.KV4") + "/X.KV4", "File not found"},
    };
    for (const auto& c : cases) {
        TSubjectData subject;
        ResetSubject(subject);
        subject.UserName = "Ann";
        subject.Age = 41;
        // Comparing encoded records covers every stored field at once, not just the two set above.
        const auto before = EncodeResultsRecord(subject).bytes;
        EXPECT_EQ(RetrieveResultsFile(c.path, subject), c.message) << c.path;
        EXPECT_EQ(EncodeResultsRecord(subject).bytes, before) << c.path;
        EXPECT_EQ(subject.UserName, "Ann");
    }
}

TEST_F(SaveRetrieveTest, NumberWithoutASixByteFormIsNotSavedAndNamed) {
    struct Case {
        double TSubjectData::*number;
        double value;
        const char* message;
    };
    // A stored exponent of at most 255 stands for 2^126, so magnitudes end just below 2^127, about
    // 1.7e38. -1e39 is an ordinary double but lies beyond that; infinities and NaN have no form at
    // all.
    const Case cases[] = {
        {&TSubjectData::SkinfoldLeanWeight, std::nan(""),
         "Cannot save: the lean body weight is out of range"},
        {&TSubjectData::BmiValue, HUGE_VAL, "Cannot save: the body-mass index is out of range"},
        {&TSubjectData::FemaleConstantD, -1e39,
         "Cannot save: the activity and age constant is out of range"},
        {&TSubjectData::SitReachValue, -HUGE_VAL,
         "Cannot save: the sit-and-reach distance is out of range"},
    };
    for (const Case& c : cases) {
        TSubjectData subject = NewUserAged35();
        subject.*c.number = c.value;
        const std::string path = PathOf("BAD.KV4");
        const SaveResult result = SaveResultsFile(path, subject);
        EXPECT_EQ(result.outcome, SaveOutcome::UnwritableNumber) << c.message;
        EXPECT_EQ(SaveMessage(result), c.message);
        // The cases share one path, so a file left by an earlier one would show up here too.
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(SaveRetrieveTest, OfSeveralUnwritableNumbersTheFirstInTheFileIsNamed) {
    TSubjectData subject = NewUserAged35();
    // Set first but stored later: the order in the record decides, not the order of assignment.
    subject.WaistHipRatioValue = std::nan("");
    subject.Height = HUGE_VAL; // earlier in the record
    EXPECT_EQ(SaveMessage(SaveResultsFile(PathOf("BAD.KV4"), subject)),
              "Cannot save: the height is out of range");
}

TEST_F(SaveRetrieveTest, EveryNumberHasWordsThatFitTheMessageBox) {
    for (const ResultsFieldLayout& field : ResultsRecordLayout()) {
        if (field.kind != ResultsFieldKind::Real) continue;
        EXPECT_FALSE(field.words.empty()) << field.name;
        EXPECT_EQ(field.words.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos)
            << field.name << ": plain words, not the field's name";
        // The message box shows four rows of 35 columns.
        EXPECT_LE(UnwritableNumberMessage(field.words).size(), 100u) << field.name;
    }
}

TEST_F(SaveRetrieveTest, WriteFailuresGiveTheirMessages) {
    // An ordinary file used as a directory in the path below, so the target cannot be created.
    WriteFile("plain", HandMadeNewUserRecord());
    EXPECT_EQ(SaveMessage(SaveResultsFile(PathOf("plain") + "/X.KV4", NewUserAged35())),
              "I/O Error");
    // A device is not a results file: refused, and left alone.
    EXPECT_EQ(SaveMessage(SaveResultsFile("/dev/full", NewUserAged35())), "I/O Error");
}

} // namespace
} // namespace kestrova
