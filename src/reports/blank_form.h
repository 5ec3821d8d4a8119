// Print test taking form: a blank paper form for writing down a subject's data and raw
// results by hand. Fixed text; reads nothing of the subject record.
#pragma once

#include <array>
#include <string_view>

namespace kestrova {

struct Context;

inline constexpr std::size_t kBlankFormLineCount = 70;

// The form's lines, in order.
extern const std::array<std::string_view, kBlankFormLineCount> kBlankFormLines;

// Command cmPrintTestForm: the form to the printer; "Printer Error" when that fails.
void PrintTestFormCommand(Context& context);

} // namespace kestrova
