// Whether bytes can be a results file, for the commands that read them (export, history,
// report, import). The program's own Retrieve and Compare take any file of one record or
// more; the commands refuse what Save could not have written, with the reason.
#pragma once

#include "core/results_record_bytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kestrova {

// Why the record cannot be one that Save wrote: a text's length beyond its field, a flag
// other than 0 or 1, a choice beyond its buttons, a 6-byte real that is not in the form
// Save writes, or every byte zero. Empty when it can be.
std::string ValidateResultsRecord(std::span<const std::uint8_t, kResultsFileRecordSize> record);

struct CheckedResults {
    std::optional<ResultsRecordBytes> record; // the last whole record, when it passed
    std::string reason; // otherwise: "no such file", "not a results file (...)", ...
};

// The file's last whole record when the file can be a results file, else the reason in
// words for `kestrova: NAME: REASON`. One open, fstat, pread and close.
CheckedResults ReadCheckedResultsFile(const std::string& path);

} // namespace kestrova
