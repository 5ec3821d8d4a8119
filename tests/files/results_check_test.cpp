/*
 * Tests the check that decides whether bytes are a believable results record, and the reason it
 * gives when they are not. A valid record is encoded from a subject, then single bytes are damaged
 * at known offsets and the exact text is compared. The last test takes the same kinds of bytes
 * through files, adding the faults only a path or a file size can have.
 */
#include "files/results_check.h"

#include "core/subject_data.h"
#include "files/results_record.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kestrova {
namespace {

namespace fs = std::filesystem;

// What Save writes for a subject given its user information.
ResultsRecordBytes SavedRecord() {
    TSubjectData subject;
    ResetSubject(subject);
    subject.UserName = "Ann Lee";
    subject.SexChoice = 1;
    // Leaves 2 in the low byte of this field, which the high-byte case in the fault table builds
    // on.
    subject.ShoulderRightChoice = 2;
    subject.BodyWeight = 61.5;
    MarkUserInfoComplete(subject);
    const ResultsRecordEncoding encoding = EncodeResultsRecord(subject);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(encoding.ok());
    return encoding.bytes;
}

TEST(ValidateResultsRecord, WhatSaveWritesPasses) {
    EXPECT_EQ(ValidateResultsRecord(SavedRecord()), "");
}

TEST(ValidateResultsRecord, EachFaultIsNamedWithItsField) {
    struct Case {
        std::size_t offset;
        std::uint8_t byte;
        const char* reason;
    };
    // Offsets count from the start of the record. Choices are two bytes, low byte first: setting
    // byte 247 to 1 above the saved 2 gives 256 + 2 = 258.
    const Case cases[] = {
        {132, 200, "UserName has a length of 200, beyond its 20 characters"},
        {425, 5, "StepTestResultText has a length of 5, beyond its 4 characters"},
        {424, 2, "UserInfoComplete is 2, not 0 or 1"},
        {430, 0xFF, "Metric is 255, not 0 or 1"},
        {180, 2, "SexChoice is 2, beyond its choices 0 to 1"},
        {247, 1, "ShoulderRightChoice is 258, beyond its choices 0 to 2"},
        {185, 1, "BodyWeight is not a valid 6-byte real"}, // a stray bit under a zero exponent
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from adding up, so the reason can only come
        // from this row.
        ResultsRecordBytes bytes = SavedRecord();
        if (c.offset == 185) bytes[184] = 0; // the exponent of BodyWeight
        bytes[c.offset] = c.byte;
        EXPECT_EQ(ValidateResultsRecord(bytes), c.reason) << "offset " << c.offset;
    }
    // The largest values each field allows still pass.
    ResultsRecordBytes edge = SavedRecord();
    edge[132] = 20;
    edge[246] = 2;
    edge[424] = 1;
    EXPECT_EQ(ValidateResultsRecord(edge), "");
    // Zero is within range for the lengths, flags and choices above, so a blank record needs a
    // reason of its own.
    EXPECT_EQ(ValidateResultsRecord(ResultsRecordBytes{}), "every byte is zero");
}

class CheckedFileTest : public ::testing::Test {
protected:
    // Binary mode keeps the bytes unchanged, and the temporary stream closes before the path is
    // returned, so the file is complete when it is read.
    std::string Write(const std::string& name, std::string_view bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    const support::TempDir temp_{"check"};
    const fs::path& dir_ = temp_.path();
};

TEST_F(CheckedFileTest, TheReasonsTheCommandsGive) {
    const ResultsRecordBytes saved = SavedRecord();
    // A view, not a copy: saved must outlive it. The size is passed because zero bytes in the
    // record would otherwise end the text.
    const std::string_view savedText(reinterpret_cast<const char*>(saved.data()), saved.size());
    ResultsRecordBytes longName = saved;
    longName[132] = 200;

    const CheckedResults good = ReadCheckedResultsFile(Write("good.KV4", savedText));
    ASSERT_TRUE(good.record);
    EXPECT_EQ(*good.record, saved);

    // Bytes after the last whole record are ignored, as Retrieve ignores them; the last
    // whole record is the one checked.
    const CheckedResults tail =
        ReadCheckedResultsFile(Write("tail.KV4", std::string(savedText) + "xyz"));
    EXPECT_TRUE(tail.record);

    // Building the table writes the files. The sizes are deliberate: 572 is one byte short of a
    // record, and 1146 is two whole records of zeros.
    const std::pair<std::string, std::string> refused[] = {
        {Write("cut.KV4", savedText.substr(0, 572)),
         "not a results file (shorter than one record of 573 bytes)"},
        {Write("zero.KV4", std::string(1146, '\0')), "not a results file (every byte is zero)"},
        {Write("long.KV4",
               std::string_view(reinterpret_cast<const char*>(longName.data()), longName.size())),
         "not a results file (UserName has a length of 200, beyond its 20 characters)"},
        {(dir_ / "missing.KV4").string(), "no such file"},
        {dir_.string(), "is a directory"},
    };
    for (const auto& [path, reason] : refused) {
        const CheckedResults checked = ReadCheckedResultsFile(path);
        EXPECT_FALSE(checked.record) << path;
        EXPECT_EQ(checked.reason, reason) << path;
    }
}

} // namespace
} // namespace kestrova
