// Compare Results: two results files read into buffers of their own, and the change of
// every compared measure from the first file to the second.
#pragma once

#include "core/compare_changes.h"
#include "core/context.h"
#include "core/results_record_bytes.h"
#include "files/file_status.h"
#include "tv/text.h"

#include <span>
#include <string>
#include <string_view>

namespace kestrova {

struct TSubjectData;

inline constexpr std::string_view kNotAvailable = "N/A";

// A circumference text of the records and the change computed from it.
struct CircumferenceChange {
    tv::Text<6> TSubjectData::*source;
    tv::Text<6> TCompareChanges::*change;
};

// The twelve circumferences in the order the comparison lists them: neck, upper arms,
// forearms, chest, waist, hips, thighs, calves (right before left).
std::span<const CircumferenceChange, 12> CircumferenceChanges();

// A difference as a change text: three decimals, at least 5 characters, at most 6
// (5 -> "5.000", -12.25 -> "-12.25", 123.456 -> "123.45").
std::string ChangeText(double difference);

// The change from text1 to text2; a text that is not a number counts as 0.
std::string TextChange(std::string_view text1, std::string_view text2);

// The change from text1 to text2, or "N/A" when either is not a number.
std::string TextChangeOrNotAvailable(std::string_view text1, std::string_view text2);

// The fields of a results record as the subject record would hold them; every field
// the file does not hold is empty or 0.
TSubjectData CompareRecordFields(const ResultsRecordBytes& record);

// Every change from file 1 to file 2. The records are not changed.
TCompareChanges ComputeCompareChanges(const TSubjectData& file1, const TSubjectData& file2);
TCompareChanges ComputeCompareChanges(const ResultsRecordBytes& file1,
                                      const ResultsRecordBytes& file2);

// The message for a compare file that cannot be opened, by its status.
std::string_view CompareOpenMessage(IoStatus status);

struct CompareLoad {
    std::string_view message;    // empty when the file loaded
    ResultsRecordBytes record{}; // its last whole record
    bool ok() const { return message.empty(); }
};

// Reads a compare file: the last of its whole records, or the message that ends the
// comparison (a file that cannot be opened, holds not even one whole record, or ends in
// a record cut short).
CompareLoad ReadCompareFile(const std::string& path);

// Asks for compare file 1 or 2 and loads it into CompareFile1 or CompareFile2. False when
// the comparison cannot go on: the dialog was cancelled (nothing changes) or the file did
// not load (its message has been shown; the buffer keeps what it held).
bool LoadCompareFile(Context& context, int which);

// Command 107: both files, the changes, then the comparison pages. Also run by Print
// Compare Results when no comparison has been viewed.
void CompareCommand(Context& context);

} // namespace kestrova
