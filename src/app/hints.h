// The one-line hint shown at the right of the status line for each help context.
#pragma once

#include "tv/status_line.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrova {

struct HintRow {
    std::uint16_t context;
    std::string_view hint;
};

// The hint table, in context order (65535 first, then 0, 1, 1004...).
std::span<const HintRow> HintTable();

// The hint for a help context; "Hi! :)" for a context without a row.
std::string_view HintFor(std::uint16_t context);

inline constexpr std::string_view kDefaultHint = "Hi! :)";

// The program's status line: the framework's, with the hints of the table above.
class THintStatusLine : public tv::StatusLine {
public:
    using tv::StatusLine::StatusLine;
    std::string hint(std::uint16_t ctx) override { return std::string(HintFor(ctx)); }
};

} // namespace kestrova
