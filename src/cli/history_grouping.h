// Sessions from results files, grouped by subject and put in date order, and the changes
// between a subject's sessions.
#pragma once

#include "cli/history_model.h"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {
struct TSubjectData;
}

namespace kestrova::cli {

// A session from a record read from `file`: every value as View Results shows it (BMI,
// waist/hip ratio, the shoulder words and the other texts from PrepareResults). A text
// that is not a number, or is 0 (what a new subject's record holds), is not recorded; a
// shoulder counts only once its test is done, the step test likewise.
HistorySession SessionFromRecord(const TSubjectData& record, std::string file);

// The name without blanks and with letters in upper case (the PC character set's accented
// letters too): sessions of one subject share it.
std::string SubjectKey(std::string_view cp437Name);

// Sessions grouped by subject as they come, each held once; Finish gives the subjects in
// the order of their keys, each subject's sessions in date order (the same date, or no
// date: by file name).
class HistoryGrouping {
public:
    void Add(HistorySession session);
    std::vector<SubjectHistory> Finish();

private:
    std::map<std::string, SubjectHistory, std::less<>> subjects_;
};
std::vector<SubjectHistory> BuildHistories(std::vector<HistorySession> sessions);

// For each of the subject's sessions, each result's change since the previous session
// that recorded it and since the first, in the same units where units matter.
std::vector<SessionChanges> ChangesOf(const SubjectHistory& history);

// Reading. A file that does not load is named with the reason.
struct HistoryFailure {
    std::string path;
    std::string reason;
};
struct HistoryLoad {
    std::vector<SubjectHistory> histories;
    std::vector<HistoryFailure> failures;
};
// One file at a time: a session keeps only what the history shows of it.
HistoryLoad LoadHistories(std::span<const std::string> files);

} // namespace kestrova::cli
