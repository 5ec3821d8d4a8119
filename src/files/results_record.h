// TResultsFileRecord: the 573 bytes of a results file, and its conversion from and to the
// subject record. Little-endian; a text n is a length byte and n bytes (zeros after the
// text); numbers are 6-byte reals; choices are 2-byte words; flags single bytes.
#pragma once

#include "core/subject_data.h"
#include "files/results_file.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrova {

using TResultsFileRecord = ResultsRecordBytes;

enum class ResultsFieldKind : std::uint8_t { Text, Real, Word, Byte };

// One field of the record as it lies in the file.
struct ResultsFieldLayout {
    std::string_view name; // the subject record field it carries
    std::size_t offset;
    std::size_t size; // bytes in the file; a text n takes n + 1
    ResultsFieldKind kind;
    std::string_view words = {}; // a number's name in plain words ("lean body weight")
};

// Every field in file order, without gaps, covering all 573 bytes.
std::span<const ResultsFieldLayout> ResultsRecordLayout();

// The value in the subject record of one field of the layout (its index there): a text's
// CP437 bytes, a number, a choice (word) or a flag (byte).
using ResultsFieldValue = std::variant<std::string_view, double, std::uint16_t, std::uint8_t>;
ResultsFieldValue ResultsFieldOf(const TSubjectData& subject, std::size_t index);

struct ResultsRecordEncoding {
    TResultsFileRecord bytes{}; // all zeros unless ok()
    // The numbers that have no 6-byte form (NaN, infinity, beyond about 1.7e38), in file
    // order. A record with any of them must not be written.
    std::vector<ResultsFieldLayout> unwritableNumbers;
    bool ok() const { return unwritableNumbers.empty(); }
};

// Fills a record from every field of the layout; StepTestResultText keeps 4 characters.
ResultsRecordEncoding EncodeResultsRecord(const TSubjectData& subject);

// Copies every field of the layout into the subject record. A text is cut to the subject
// field's length, and a length byte beyond the file field's size counts as that size.
// Numbers, choices and flags are copied as they are; fields the file does not hold keep
// their values.
void DecodeResultsRecord(std::span<const std::uint8_t, kResultsFileRecordSize> bytes,
                         TSubjectData& subject);

} // namespace kestrova
