// The history as a table for an 80-column terminal: one block a subject, the results in
// column groups as wide as the line allows, one row a session.
#pragma once

#include "cli/history_model.h"

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kestrova::cli {

// One subject's table: a heading, then the results recorded in any of its sessions. CP437.
std::vector<std::string> HistoryTableLines(const SubjectHistory& history, std::size_t width = 80);

// Every subject's table, one block after the other, written as UTF-8 a subject at a time.
void WriteHistoryTable(std::span<const SubjectHistory> histories, std::ostream& out,
                       std::size_t width = 80);

} // namespace kestrova::cli
