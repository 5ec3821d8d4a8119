// The file dialog for results files, shared by Save, Retrieve and Compare.
#pragma once

#include "core/context.h"

#include <cstdint>
#include <string_view>

namespace kestrova {

inline constexpr std::string_view kResultsPattern = "*.KV4";

// Runs the results file dialog (pattern "*.KV4", history list 1) and keeps its name in
// ResultsFileName, a cancelled dialog's too; false on Cancel. buttons are the file
// dialog's options.
bool ChooseResultsFile(Context& context, const char* title, const char* label,
                       std::uint16_t buttons, std::uint16_t helpCtx);

} // namespace kestrova
