// Context help: finding the help file and showing the topic of the current context.
#pragma once

#include "core/context.h"

#include <string>
#include <string_view>

namespace kestrova {

inline constexpr std::string_view kHelpFileError = "Could not open help file.";

// The program's own path: /proc/self/exe, else argument 0 as given.
std::string ProgramPath(const char* argument0);

// The help file for a program at programPath: its name with the extension "HLP" (then
// "hlp"), looked up first in the current directory, then in the program's directory. A
// directory does not count. Empty when none is found.
std::string FindHelpFile(const std::string& programPath);

// Opens the help window on the topic of context, modally; when the help file cannot be
// found or read, says so in a message box. Returns whether the window was shown.
bool ShowHelp(Context& context, std::uint16_t helpContext);

} // namespace kestrova
