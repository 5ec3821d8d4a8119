// The history as data: CSV (one row a session, a header row first) and JSON (the subjects
// with their sessions), written a row or a session at a time.
#pragma once

#include "cli/history_model.h"

#include <ostream>
#include <span>
#include <string>

namespace kestrova::cli {

// subject, file, date, iso_date, units, then each result's value and its changes since the
// previous session and the first. RFC 4180: CR LF, fields with a comma, quote or line break
// quoted. UTF-8, file names that are not UTF-8 with their bytes escaped. With sanitize, a
// text a spreadsheet would take for a formula gets a leading apostrophe.
void WriteHistoryCsv(std::span<const SubjectHistory> histories, std::ostream& out,
                     bool sanitize = true);
std::string HistoryCsv(std::span<const SubjectHistory> histories, bool sanitize = true);

// {"subjects": [{"name", "sessions": [{"file", "file_bytes", "name", "date", "iso_date",
// "units", "results": {key: {"value", "change_from_previous", "change_from_first"}}}]}]}:
// numbers as numbers, a shoulder's value as its rating word, null where nothing is known;
// file_bytes is the file's name as bytes in base64. One session a line.
void WriteHistoryJson(std::span<const SubjectHistory> histories, std::ostream& out);
std::string HistoryJson(std::span<const SubjectHistory> histories);

} // namespace kestrova::cli
