// A subject's history: the results files of many sessions, grouped by subject and put in
// date order, with every main result's change from the previous session and from the
// first. Plain functions: records -> sessions -> histories -> table lines, CSV, JSON and
// the PDF document with its trend charts.
#pragma once

#include "reports/pdf_report.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct TSubjectData;

// A session's date as the record holds it: MM-DD-YYYY, or MM-DD-YY with years 00-69 in
// 2000-2069 and 70-99 in 1970-1999. Month and day may have one digit; "-", "/" and "."
// separate them; blanks around the date are ignored. A day the month does not have is
// no date.
struct SessionDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend auto operator<=>(const SessionDate&, const SessionDate&) = default;
};
std::optional<SessionDate> ParseSessionDate(std::string_view text);
// Days since 1970-01-01 (negative before), for the charts' time axis.
long DaysSinceEpoch(const SessionDate& date);

// The results a history follows, in table order.
enum class HistoryResult : std::uint8_t {
    Bodyweight,
    Bmi,
    WaistHip,
    PushUps,
    SitUps,
    VerticalJump,
    PowerIndex,
    StepTest,
    WalkRun,
    Vo2Absolute,
    Vo2Relative,
    SitAndReach,
    RightShoulder,
    LeftShoulder,
    BodyFat,
    LeanWeight,
    IdealWeight,
    Neck,
    RightUpperArm,
    LeftUpperArm,
    RightForearm,
    LeftForearm,
    Chest,
    Waist,
    Hips,
    RightThigh,
    LeftThigh,
    RightCalf,
    LeftCalf,
};
inline constexpr std::size_t kHistoryResultCount = 29;

struct HistoryResultInfo {
    HistoryResult result;
    std::string_view key;     // snake_case name in CSV and JSON
    std::string_view heading; // the table's heading
    bool unitDependent;       // lengths, weights and distances: compared only in the same units
    bool rating;              // a shoulder rating: Good 2, Fair 1, Poor 0
};
std::span<const HistoryResultInfo, kHistoryResultCount> HistoryResults();

// One result of one session. A text that is not a number, or is 0 (what a new subject's
// record holds), is not recorded; a shoulder counts only once its test is done, the step
// test likewise.
struct HistoryValue {
    bool recorded = false;
    double number = 0;
    std::string text; // as written without blanks around it, or the rating word
    int decimals = 0; // digits after the point as written (at most 3)
};

// A change between two sessions; unknown when either value is missing, or the result
// depends on units and the sessions' units differ.
struct HistoryChange {
    bool known = false;
    double value = 0; // rounded to `decimals`
    int decimals = 0;
};

// "+5", "-1.5", "0" ("" when unknown): the change as the table shows it.
std::string HistoryChangeText(const HistoryChange& change);
// The same without the plus sign, for CSV.
std::string PlainNumberText(double value, int decimals);

struct HistorySession {
    std::string file;     // the path it was read from
    std::string name;     // UserName as written (CP437)
    std::string dateText; // DateText as written (CP437)
    std::optional<SessionDate> date;
    bool metric = false; // an unknown Metric counts as English
    std::array<HistoryValue, kHistoryResultCount> values;
    std::array<HistoryChange, kHistoryResultCount> fromPrevious; // the nearest earlier recorded
    std::array<HistoryChange, kHistoryResultCount> fromFirst;    // the earliest recorded
};

// A session's results from a record read from `file`: BMI and waist/hip ratio computed as
// the results view does, the other values from the texts the record keeps.
HistorySession SessionFromRecord(const TSubjectData& record, std::string file);

// The name without blanks and with letters in upper case (the PC character set's accented
// letters too): sessions of one subject share it.
std::string SubjectKey(std::string_view cp437Name);

struct SubjectHistory {
    std::string name; // as written in the latest session
    std::string key;
    std::vector<HistorySession> sessions; // in date order, undated last
};

// Sessions grouped by subject (subjects in the order of their keys), each subject's in
// date order (the same date, or no date: by file name) with the changes filled in.
std::vector<SubjectHistory> BuildHistories(std::vector<HistorySession> sessions);

// The table of one subject's sessions: a heading, then the results recorded in any of its
// sessions, in column groups as wide as `width` allows, each row a session. CP437 lines.
std::vector<std::string> HistoryTableLines(const SubjectHistory& history, std::size_t width = 80);
// Every subject's table, one block after the other.
std::vector<std::string> HistoryTableLines(std::span<const SubjectHistory> histories,
                                           std::size_t width = 80);

// A header row, then one row a session (RFC 4180: CR LF, fields with a comma, quote or
// line break quoted). UTF-8.
std::string HistoryCsv(std::span<const SubjectHistory> histories);

// {"subjects": [{"name", "sessions": [{"file", "name", "date", "iso_date", "units",
// "results": {key: {"value", "change_from_previous", "change_from_first"}}}]}]}: numbers
// as numbers, a shoulder's value as its rating word, null where nothing is known. UTF-8.
std::string HistoryJson(std::span<const SubjectHistory> histories);

// The PDF form: for each subject a heading, then for each recorded result its own small
// table beside a trend chart (value against date) when two or more dated sessions in the
// latest units have it.
PdfDocument HistoryPdfDocument(std::span<const SubjectHistory> histories);

// Loading. A file that does not load is named with the reason.
struct HistoryFailure {
    std::string path;
    std::string reason;
};
struct HistoryLoad {
    std::vector<HistorySession> sessions;
    std::vector<HistoryFailure> failures;
};

// The results files (names ending in .KV4 in any case) of a directory, sorted by name.
std::vector<std::string> ResultsFilesIn(const std::string& directory, std::string* error);

// Every file named, and every results file of every directory named.
HistoryLoad LoadHistorySessions(std::span<const std::string> paths);

} // namespace kestrova
