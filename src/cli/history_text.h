// The texts every form of the history shares: numbers and changes as written, the
// subject's heading, the date cells, and the three columns a result takes in a table.
#pragma once

#include "cli/history_model.h"
#include "core/text_join.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// The number with `decimals` digits after the point; never "-0".
std::string NumberText(double value, int decimals);
// The value as its text shows it (beyond the 6-byte range: as it is).
double Rounded(double value, int decimals);
// "+5", "-1.5", "0" ("" when unknown): the change as the table shows it.
std::string HistoryChangeText(const HistoryChange& change);

// The name as written without blanks around it, or "(no name)".
std::string DisplayName(std::string_view cp437Name);
std::string UnitsWord(bool metric);
// Whether the subject's sessions were taken in both unit systems.
bool MixedUnits(const SubjectHistory& history);
// The session's date as written, "(no date)", with " M" or " E" when the units are mixed.
std::string DateCell(const HistorySession& session, bool mixed);
// The date column's width: its widest cell, and at least "Date".
std::size_t DateWidth(const SubjectHistory& history, bool mixed);
// The results any of the subject's sessions recorded, in table order.
std::vector<std::size_t> RecordedResults(const SubjectHistory& history);
// "Dana Whitfield: 7 sessions, 12-01-24 to 11-20-2025", the units, what the columns say.
std::vector<std::string> SubjectHeading(const SubjectHistory& history);

std::string WithoutTrailingBlanks(std::string line);

// One result's three columns: its value, the change since the previous session and since
// the first, each as wide as its widest cell.
struct ResultBlock {
    std::size_t result;
    std::size_t valueWidth = 5;
    std::size_t changeWidth = 5;
    std::size_t firstWidth = 5;
    std::size_t Width() const { return valueWidth + 1 + changeWidth + 1 + firstWidth; }
};
ResultBlock MeasureBlock(const SubjectHistory& history, const std::vector<SessionChanges>& changes,
                         std::size_t result);
std::string BlockCells(const ResultBlock& block, const HistorySession& session,
                       const SessionChanges& changes);
std::string BlockSubheading(const ResultBlock& block);

} // namespace kestrova::cli
