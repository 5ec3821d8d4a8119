// `kestrova import`: sessions kept in a spreadsheet or a script's JSON become results
// files, one a row of the tidy export's columns (metric or English, told by the names).
// Every row is checked before anything is written; each record holds what the program
// itself would have stored for those entries, the derived results computed afresh.
#pragma once

#include "cli/command_definition.h"
#include "core/results_record_bytes.h"

#include <istream>
#include <string>
#include <vector>

namespace kestrova::cli {

const CommandDefinition& ImportCommand();

// One session read from the input: the results file's name and record, or the faults of
// its cells, each "column: reason".
struct ImportedSession {
    std::size_t line = 0; // where its row begins
    std::string file;     // the results file's name, without a folder
    ResultsRecordBytes record{};
    std::vector<std::string> faults;
};

// The sessions of a CSV or JSON input (told by its first character that is not blank:
// '[' for JSON), in order. `faults` gets the faults that belong to no row (the header, a
// syntax error) as "LINE: reason".
std::vector<ImportedSession> ReadImport(std::istream& in, std::vector<std::string>& faults);

// The results file's name for a session without a `file` column: the name in capitals
// and the ISO date, joined by hyphens ("ANN-LEE-2026-03-04.KV4").
std::string SessionFileName(std::string_view name, std::string_view isoDate);

} // namespace kestrova::cli
