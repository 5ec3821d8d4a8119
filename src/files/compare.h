// Compare Results: two results files read into buffers of their own, and the change of
// every compared measure from the first file to the second.
#pragma once

#include "app/context.h"
#include "files/file_status.h"
#include "files/results_file.h"
#include "tv/text.h"

#include <span>
#include <string>
#include <string_view>

namespace kestrova {

struct TSubjectData;

// The 28 change texts of a comparison, in the order they are computed.
struct TCompareChanges {
    tv::Text<6> BodyWeightChange;
    tv::Text<6> RestingPulseChange;
    tv::Text<6> PushUpChange;
    tv::Text<6> SitUpChange;
    tv::Text<6> StepTestChange; // file 1 - file 2: a lower pulse is a gain
    tv::Text<6> WalkRunChange;
    tv::Text<6> SitReachChange;
    tv::Text<6> BodyFatChange;
    tv::Text<6> LeanBodyWeightChange;
    tv::Text<6> NeckChange;
    tv::Text<6> RightUpperArmChange;
    tv::Text<6> LeftUpperArmChange;
    tv::Text<6> RightForearmChange;
    tv::Text<6> LeftForearmChange;
    tv::Text<6> ChestChange;
    tv::Text<6> WaistChange;
    tv::Text<6> HipsChange;
    tv::Text<6> RightThighChange;
    tv::Text<6> LeftThighChange;
    tv::Text<6> RightCalfChange;
    tv::Text<6> LeftCalfChange;
    tv::Text<6> BmiChange;
    tv::Text<6> WaistHipRatioChange;
    tv::Text<6> Vo2AbsoluteChange;
    tv::Text<6> Vo2RelativeChange;
    tv::Text<6> OneRmChange;
    tv::Text<6> VerticalJumpChange;
    tv::Text<6> PowerIndexChange;
};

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
// comparison (a file that cannot be opened, or holds not even one whole record).
CompareLoad ReadCompareFile(const std::string& path);

// Asks for compare file 1 or 2 and loads it into CompareFile1 or CompareFile2. False when
// the comparison cannot go on: the dialog was cancelled (nothing changes) or the file did
// not load (its message has been shown; the buffer keeps what it held).
bool LoadCompareFile(Context& context, int which);

// Command 107: both files, the changes, then the comparison pages. Also run by Print
// Compare Results when no comparison has been viewed.
void CompareCommand(Context& context);

} // namespace kestrova
