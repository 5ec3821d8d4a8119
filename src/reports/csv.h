// CSV as RFC 4180 writes it, shared by export and history.
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// One field: as it stands, or quoted with its quotes doubled when it holds a comma, a
// quote, CR or LF.
std::string CsvQuoted(std::string_view text);

// Whether a spreadsheet would take the text as a formula: it begins with =, +, -, @, TAB
// or CR and is not a number (-12.5 is a number and stays one).
bool LooksLikeFormula(std::string_view text);

// A text cell: with a leading apostrophe when it looks like a formula (unless sanitize is
// off), then quoted as CsvQuoted quotes.
std::string CsvText(std::string_view text, bool sanitize = true);

} // namespace kestrova
