// Context help: finding the help file and showing the topic of the current context.
#pragma once

#include "core/context.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

inline constexpr std::string_view kHelpFileError = "Could not open help file.";

// The program's own path: /proc/self/exe, else argument 0 as given.
std::string ProgramPath(const char* argument0);

// The directory the installed help file lives in (DATADIR/kestrova), compiled in.
std::string InstalledDataDir();

// Where the help file for a program at programPath is looked for, in order: the current
// directory ("."), the program's directory, ../share/kestrova from it, then dataDir.
std::vector<std::string> HelpFileDirectories(const std::string& programPath,
                                             const std::string& dataDir = InstalledDataDir());

// The help file for a program at programPath: its name with the extension "HLP" (then
// "hlp") in the first of HelpFileDirectories that holds one; relative to the current
// directory when found there. A directory does not count. Empty when none is found.
std::string FindHelpFile(const std::string& programPath,
                         const std::string& dataDir = InstalledDataDir());

// "Could not open help file." and, when no file was found, the places it was looked for.
std::string HelpFileMessage(const std::string& programPath, const std::string& found,
                            const std::string& dataDir = InstalledDataDir());

// Opens the help window on the topic of context, modally; when the help file cannot be
// found or read, says so in a message box. Returns whether the window was shown.
bool ShowHelp(Context& context, std::uint16_t helpContext);

} // namespace kestrova
