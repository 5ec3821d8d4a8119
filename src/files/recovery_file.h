// The recovery file: unsaved results written when the program has to end without asking
// (a signal, a terminal that went away), and found again at the next start.
#pragma once

#include "files/save_retrieve.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct TSubjectData;

// "RECOVER-YYYYMMDD-HHMMSS.KV4" for the local time when; such names sort by time and
// match the results file pattern.
std::string RecoveryFileName(std::time_t when);
// True for a name RecoveryFileName gives (also with a "-N" suffix before ".KV4").
bool IsRecoveryFileName(std::string_view name);

// Where a recovery file may go, in order: the current directory, then the home directory.
std::vector<std::string> RecoveryDirectories();

struct RecoveryOutcome {
    bool written = false;
    std::string path;  // the file written (when written)
    SaveResult result; // the last failure (when not written)
};

// Saves the subject through the ordinary safe save into the first directory that takes
// it, under RecoveryFileName(when); a name already there gets "-2", "-3" ... instead of
// being replaced.
RecoveryOutcome WriteRecoveryFile(const TSubjectData& subject, std::time_t when,
                                  const std::vector<std::string>& directories);

struct FoundRecovery {
    std::string path;
    std::string fileName;
    std::string userName; // CP437, as the record holds it
};

// The newest recovery file in directory that loads as a results file.
std::optional<FoundRecovery> FindRecoveryFile(const std::string& directory);

// What the start-up box says about it (CP437).
std::string RecoveryNotice(const FoundRecovery& found);

} // namespace kestrova
