// `kestrova export`: results files as data, one CSV row or JSON object per session. The
// tidy export (the default) gives the subject, the date and each result as a number in
// one unit system, missing when not measured; --raw gives every field of the record.
// Files are read, converted and written one at a time.
#pragma once

#include "cli/command_definition.h"
#include "cli/export_raw.h"
#include "cli/tidy_columns.h"

#include <span>
#include <string>
#include <vector>

namespace kestrova::cli {

const CommandDefinition& ExportCommand();

// The tidy row's column names: file (and file_bytes in JSON), name, sex, age, date,
// date_text, then the results of the rows in the units' names.
std::vector<std::string> TidyColumnNames(UnitSystem units, bool json,
                                         std::span<const AssessmentRow> rows = AssessmentRows());
// A tidy row of a loaded record, in the order of TidyColumnNames.
void TidyRow(const ExportRecord& record, UnitSystem units, bool json,
             std::vector<ExportValue>& row);

} // namespace kestrova::cli
