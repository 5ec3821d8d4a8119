// The one state object of the program: everything the command handlers share.
// main owns it; a test builds a fresh one.
#pragma once

#include "core/compare_changes.h"
#include "core/display_strings.h"
#include "core/results_record_bytes.h"
#include "core/subject_data.h"

#include <cstdint>
#include <string>

namespace tv {
class Window;
} // namespace tv

namespace kestrova {

// Answers of the exit question, as the command that closed it.
inline constexpr std::uint16_t kExitKeepRunning = 1;
inline constexpr std::uint16_t kExitLeave = 0;

struct ProgramState {
    TSubjectData subject;

    // Full path of the last file dialog's choice (any length the system allows).
    std::string ResultsFileName;

    // 1 keep running, 0 leave, else the command that closed the exit question.
    std::uint16_t ExitAnswer = kExitKeepRunning;

    // True while a help window is being opened or shown.
    bool HelpInUse = false;

    // Number the next text viewer window gets.
    std::int16_t ViewerWindowNumber = 1;

    // The open data entry form (owned by the desktop), or nullptr.
    tv::Window* DataEntryForm = nullptr;

    // The two results files of the last comparison, and its changes; zeros and empty
    // texts before the first.
    ResultsRecordBytes CompareFile1{};
    ResultsRecordBytes CompareFile2{};
    TCompareChanges CompareChanges;

    // The results view's display strings, also printed with the results.
    ResultDisplayStrings ResultsDisplay;
};

} // namespace kestrova
