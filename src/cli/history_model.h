// What a subject's history holds: sessions read from results files, each kept small (its
// name, date and file, and only the results it recorded), grouped by subject in date order.
// The changes between sessions are worked out when a subject is written, not stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// A session's date as the record holds it: MM-DD-YYYY, or MM-DD-YY with years 00-69 in
// 2000-2069 and 70-99 in 1970-1999.
struct SessionDate {
    std::int16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    friend auto operator<=>(const SessionDate&, const SessionDate&) = default;
};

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

constexpr std::size_t Index(HistoryResult result) {
    return static_cast<std::size_t>(result);
}

struct HistoryResultInfo {
    HistoryResult result;
    std::string_view key;     // snake_case name in CSV and JSON
    std::string_view heading; // the table's heading
    bool unitDependent;       // lengths, weights and distances: compared only in the same units
    bool rating;              // a shoulder rating: Good 2, Fair 1, Poor 0
};
std::span<const HistoryResultInfo, kHistoryResultCount> HistoryResults();

// One result a session recorded: its text as shown (without blanks around it, or the
// rating word), and the number the text stands for. Every result text of the record fits
// in 8 characters; only the text is kept, so a value takes 11 bytes.
class HistoryValue {
public:
    static constexpr std::size_t kMaxText = 8;
    HistoryValue(HistoryResult result, std::string_view text, int decimals);

    HistoryResult Result() const { return result_; }
    // The text's number; a shoulder's rating as Good 2, Fair 1, Poor 0.
    double Number() const;
    int Decimals() const { return decimals_; } // digits after the point as written (at most 3)
    std::string_view Text() const { return {text_.data(), length_}; }

private:
    std::array<char, kMaxText> text_{};
    HistoryResult result_;
    std::uint8_t length_;
    std::uint8_t decimals_;
};

struct HistorySession {
    std::string file;     // the path it was read from
    std::string name;     // UserName as written (CP437)
    std::string dateText; // DateText as written (CP437)
    std::optional<SessionDate> date;
    bool metric = false; // an unknown Metric counts as English
    // SexChoice (above 1 kept as 2) and Age, for the session's norm group.
    std::uint8_t sex = 0;
    float age = 0;
    // The recorded results only, in table order.
    std::vector<HistoryValue> values;

    // The result, when the session recorded it.
    const HistoryValue* Find(HistoryResult result) const;
};

// A change between two sessions; unknown when either value is missing, or the result
// depends on units and the sessions' units differ.
struct HistoryChange {
    bool known = false;
    double value = 0; // rounded to `decimals`
    int decimals = 0;
};

struct SessionChanges {
    std::array<HistoryChange, kHistoryResultCount> fromPrevious; // the nearest earlier recorded
    std::array<HistoryChange, kHistoryResultCount> fromFirst;    // the earliest recorded
};

struct SubjectHistory {
    std::string name; // as written in the latest session
    std::string key;
    std::vector<HistorySession> sessions; // in date order, undated last
};

} // namespace kestrova::cli
