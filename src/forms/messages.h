// Messages more than one feature shows.
#pragma once

#include <string_view>

namespace kestrova {

inline constexpr std::string_view kNumberEntryMessage =
    "Enter all numbers using real numbers (i.e. 0..9) with a decimal value";
inline constexpr std::string_view kTimeEntryMessage =
    "Enter time in minutes and fractions of minutes. 5 minutes 45 seconds = 5.75.";

// A results file that cannot be opened, and one that holds no whole record.
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kIncompatibleFile = "Incompatible file";

} // namespace kestrova
