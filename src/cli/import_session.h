// An import row as the record the program would hold for its entries, and the header's
// check that tells the unit system.
#pragma once

#include "cli/import.h"
#include "cli/import_cells.h"
#include "cli/tidy_columns.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kestrova::cli::importing {

// Checks the header's names and tells the unit system.
void CheckColumns(const std::vector<std::string>& names, std::size_t line, UnitSystem& units,
                  std::vector<std::string>& faults);

// The session of a row that begins on `line`.
ImportedSession SessionOf(const Row& row, UnitSystem units, std::size_t line);

} // namespace kestrova::cli::importing
