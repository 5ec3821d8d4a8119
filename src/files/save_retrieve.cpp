/*
 * Carries out saving and retrieving at two levels. The path functions convert and move the data
 * and hand back an outcome without showing anything; the command functions ask for a file name,
 * call them on the shared program state, show any failure and set the subject's flags. Both ways
 * of retrieving meet in RetrieveChosenResults, which expects ResultsFileName to be set already.
 */
#include "files/save_retrieve.h"

#include "core/commands.h"
#include "core/program_state.h"
#include "files/results_record.h"
#include "forms/error_box.h"
#include "forms/messages.h"
#include "forms/results_file_dialog.h"
#include "tv/file_dialog.h"
#include "tv/msgbox.h"

namespace kestrova {

std::string UnwritableNumberMessage(std::string_view number) {
    return "Cannot save: the " + std::string(number) + " is out of range";
}

// Encoding comes first, so a number that cannot be stored ends the save before any file is
// touched. Only the first one in file order is reported: if step test pulse and age both fail, the
// message names step test pulse. Its words point at a literal in the field table and so outlive
// the encoding.
SaveResult SaveResultsFile(const std::string& path, const TSubjectData& subject, WriteMode mode) {
    const ResultsRecordEncoding encoding = EncodeResultsRecord(subject);
    if (!encoding.ok())
        return {SaveOutcome::UnwritableNumber, ioOk, encoding.unwritableNumbers.front().words};
    const IoStatus status = WriteResultsFile(path, encoding.bytes, mode);
    if (status != ioOk) return {SaveOutcome::WriteFailed, status};
    return {};
}

std::string SaveMessage(const SaveResult& result) {
    switch (result.outcome) {
    case SaveOutcome::Saved:
        return {};
    case SaveOutcome::UnwritableNumber:
        return UnwritableNumberMessage(result.number);
    case SaveOutcome::WriteFailed:
        return std::string(SaveStatusMessage(result.status));
    }
    // Reached only if outcome holds a value outside the enumeration.
    return {};
}

// An empty result means success. The subject is written only after a whole record has been read,
// so a failed retrieve leaves it as it was.
std::string_view RetrieveResultsFile(const std::string& path, TSubjectData& subject) {
    const LoadedResults loaded = ReadResultsFile(path);
    switch (loaded.failure) {
    case LoadFailure::None:
        break;
    case LoadFailure::CannotOpen:
    case LoadFailure::NotAFile:
        return kFileNotFound;
    case LoadFailure::TooShort:
    case LoadFailure::ReadError:
        return kIncompatibleFile;
    }
    DecodeResultsRecord(loaded.last, subject);
    return {};
}

void SaveResultsCommand(Context& context) {
    if (!ChooseResultsFile(context, "Save Results As", "Save File Name", tv::fdOKButton,
                           hcSaveResults))
        return;
    TSubjectData& subject = context.state.subject;
    const SaveResult result = SaveResultsFile(context.state.ResultsFileName, subject);
    // The ERROR box holds file messages in two short rows; which number is out of range
    // needs the message box's room.
    if (result.outcome == SaveOutcome::UnwritableNumber)
        tv::messageBox(context.app, SaveMessage(result), tv::mfError | tv::mfOKButton);
    else if (result.outcome == SaveOutcome::WriteFailed)
        ShowErrorBox(context, SaveMessage(result));
    else
        subject.ResultsSaved = 1;
    // Set after a failed save too, unlike ResultsSaved; only leaving the dialog without a choice
    // skips it.
    subject.ConfirmFlag = 1;
}

void RetrieveResultsCommand(Context& context) {
    if (!ChooseResultsFile(context, "Retrieve Results", "File Name",
                           tv::fdOKButton | tv::fdOpenButton, hcRetrieveResults))
        return;
    RetrieveChosenResults(context);
}

// For a path already known: it takes the place of the dialog, and the name stays in the state even
// if the retrieve fails.
void RetrieveResultsFrom(Context& context, const std::string& path) {
    context.state.ResultsFileName = path;
    RetrieveChosenResults(context);
}

void RetrieveChosenResults(Context& context) {
    TSubjectData& subject = context.state.subject;
    const std::string_view message = RetrieveResultsFile(context.state.ResultsFileName, subject);
    if (!message.empty()) {
        ShowErrorBox(context, message);
        return;
    }
    // The values now match the file they came from, so they count as saved.
    subject.HaveResults = 1;
    subject.ResultsSaved = 1;
    subject.ConfirmFlag = 1;
}

} // namespace kestrova
