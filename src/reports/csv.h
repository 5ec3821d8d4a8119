// CSV as RFC 4180 writes it, shared by export and history.
#pragma once

#include <string>
#include <string_view>

namespace kestrova {

// One field: as it stands, or quoted with its quotes doubled when it holds a comma, a
// quote, CR or LF.
std::string CsvQuoted(std::string_view text);

} // namespace kestrova
