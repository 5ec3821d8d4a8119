// Save and Retrieve: the subject record to and from a results file chosen in the file
// dialog.
#pragma once

#include "core/context.h"
#include "files/file_status.h"
#include "files/results_file.h"

#include <string>
#include <string_view>

namespace kestrova {

struct TSubjectData;

enum class SaveOutcome : std::uint8_t { Saved, UnwritableNumber, WriteFailed };

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    IoStatus status = ioOk;       // for WriteFailed
    std::string_view number = {}; // for UnwritableNumber: the first such number, in words
};

// "Cannot save: the <number> is out of range".
std::string UnwritableNumberMessage(std::string_view number);

// Writes the subject's saved fields as a results file of one record. A record holding a
// number with no 6-byte form is not written at all.
SaveResult SaveResultsFile(const std::string& path, const TSubjectData& subject,
                           WriteMode mode = WriteMode::Replace);

// The message for a failed save; empty for a successful one.
std::string SaveMessage(const SaveResult& result);

// Reads the file's last whole record into the subject record. On failure the record is
// left exactly as it was, and the message to show is returned; empty on success.
std::string_view RetrieveResultsFile(const std::string& path, TSubjectData& subject);

// Command 116, also run by "No" on the exit question. Only a save that reached the disk
// marks the results as saved.
void SaveResultsCommand(Context& context);

// Command 114.
void RetrieveResultsCommand(Context& context);

// Retrieve of the file ResultsFileName once it was chosen: the record, or the message
// and no change.
void RetrieveChosenResults(Context& context);

// Retrieve of a file named on the command line, as if chosen in the file dialog.
void RetrieveResultsFrom(Context& context, const std::string& path);

} // namespace kestrova
