/*
 * Turns results files into subjects' histories and works out the changes between sessions.
 * LoadHistories reads and decodes each file, SessionFromRecord picks out the recorded values, and
 * HistoryGrouping collects sessions under a normalized name and sorts them when finished.
 * ChangesOf then compares the values within one history. Two orders hold this together: a
 * session's values stand in the order of HistoryResult, which Find searches by, and sessions must
 * be sorted before their changes are taken.
 */
#include "cli/history_grouping.h"

#include "assessments/flexibility/shoulder_flexibility.h"
#include "assessments/norms.h"
#include "assessments/prepare_results.h"
#include "cli/history_dates.h"
#include "cli/history_text.h"
#include "core/numbers.h"
#include "core/subject_data.h"
#include "files/results_check.h"
#include "files/results_record.h"

#include <algorithm>
#include <cctype>

namespace kestrova::cli {
namespace {

using R = HistoryResult;

// The two flags say whether the value depends on the session's units, which splits its changes by
// units in ChangesOf, and whether it is a rating word instead of a number. The keys become CSV
// headings and JSON keys, so changing one changes the exported data.
constexpr std::array<HistoryResultInfo, kHistoryResultCount> kResults = {{
    {R::Bodyweight, "bodyweight", "Bodyweight", true, false},
    {R::Bmi, "bmi", "BMI", false, false},
    {R::WaistHip, "waist_hip_ratio", "Waist/hip ratio", false, false},
    {R::PushUps, "push_ups", "Push-ups", false, false},
    {R::SitUps, "sit_ups", "Sit-ups", false, false},
    {R::VerticalJump, "vertical_jump", "Vertical jump", true, false},
    {R::PowerIndex, "power_index", "Power index", false, false},
    {R::StepTest, "step_test", "Step test", false, false},
    {R::WalkRun, "walk_run", "Walk/run", true, false},
    {R::Vo2Absolute, "vo2_absolute", "VO2 absolute", false, false},
    {R::Vo2Relative, "vo2_relative", "VO2 relative", false, false},
    {R::SitAndReach, "sit_and_reach", "Sit and reach", true, false},
    {R::RightShoulder, "right_shoulder", "Right shoulder", false, true},
    {R::LeftShoulder, "left_shoulder", "Left shoulder", false, true},
    {R::BodyFat, "body_fat_percent", "Body fat %", false, false},
    {R::LeanWeight, "lean_body_weight", "Lean weight", true, false},
    {R::IdealWeight, "ideal_body_weight", "Ideal weight", true, false},
    {R::Neck, "neck", "Neck", true, false},
    {R::RightUpperArm, "right_upper_arm", "Right upper arm", true, false},
    {R::LeftUpperArm, "left_upper_arm", "Left upper arm", true, false},
    {R::RightForearm, "right_forearm", "Right forearm", true, false},
    {R::LeftForearm, "left_forearm", "Left forearm", true, false},
    {R::Chest, "chest", "Chest", true, false},
    {R::Waist, "waist", "Waist", true, false},
    {R::Hips, "hips", "Hips", true, false},
    {R::RightThigh, "right_thigh", "Right thigh", true, false},
    {R::LeftThigh, "left_thigh", "Left thigh", true, false},
    {R::RightCalf, "right_calf", "Right calf", true, false},
    {R::LeftCalf, "left_calf", "Left calf", true, false},
}};

// The table is indexed by Index(result) elsewhere, so a row out of place would give a result
// another one's flags. The assertion below turns that into a build error.
constexpr bool ResultsInEnumOrder() {
    for (std::size_t i = 0; i < kResults.size(); ++i)
        if (Index(kResults[i].result) != i) return false;
    return true;
}
static_assert(ResultsInEnumOrder());

constexpr int kMaxDecimals = 3;

// "12.50" gives 2, "12" and "12." give 0, and "1.23456" is held at 3.
int DecimalsOf(std::string_view text) {
    const auto point = text.find('.');
    if (point == std::string_view::npos) return 0;
    int decimals = 0;
    for (std::size_t i = point + 1;
         i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        ++decimals;
    return std::min(decimals, kMaxDecimals);
}

// A shown text as a recorded value: a number other than 0.
void AddNumber(HistorySession& session, R result, std::string_view written) {
    const std::string_view text = Trimmed(written);
    const NumberReading reading = ReadNumber(text);
    // Blank, unreadable and zero texts leave the result out of the session, so a test not done
    // does not show up as a fall to 0.
    if (text.empty() || reading.code != 0 || reading.value == 0) return;
    session.values.emplace_back(result, text, DecimalsOf(text));
}

// A shoulder's rating word as its number: Good 2, Fair 1, Poor 0.
void AddRating(HistorySession& session, R result, bool done, std::string_view word) {
    if (!done) return;
    // Only known words get in, because HistoryValue::Number finds the rating by its place in this
    // list and would come out at -1 for any other word.
    if (std::find(kShoulderRatings.begin(), kShoulderRatings.end(), word) == kShoulderRatings.end())
        return;
    session.values.emplace_back(result, word, 0);
}

// The PC character set's accented letters that have an upper case: ç ü é ä å æ ö ñ.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> kUpperCase = {{
    {0x87, 0x80},
    {0x81, 0x9A},
    {0x82, 0x90},
    {0x84, 0x8E},
    {0x86, 0x8F},
    {0x91, 0x92},
    {0x94, 0x99},
    {0xA4, 0xA5},
}};

// Covers a to z and the pairs above, so é (0x82) and É (0x90) become the same byte; other bytes
// pass unchanged.
unsigned char UpperCp437(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    for (const auto& [lower, upper] : kUpperCase)
        if (c == lower) return upper;
    return c;
}

HistoryChange ChangeBetween(const HistoryValue& from, const HistoryValue& to) {
    // Keeps the finer of the two precisions: from 12.5 to 13.25 is 0.75 with two decimals.
    // Rounding removes the binary residue of the subtraction.
    const int decimals = std::max(from.Decimals(), to.Decimals());
    return {true, Rounded(to.Number() - from.Number(), decimals), decimals};
}

} // namespace

std::span<const HistoryResultInfo, kHistoryResultCount> HistoryResults() {
    return kResults;
}

// The text is kept in a fixed buffer inside the value, and what goes beyond kMaxText is cut off.
HistoryValue::HistoryValue(HistoryResult result, std::string_view text, int decimals)
    : result_(result), length_(static_cast<std::uint8_t>(std::min(text.size(), kMaxText))),
      decimals_(static_cast<std::uint8_t>(decimals)) {
    std::copy_n(text.begin(), length_, text_.begin());
}

double HistoryValue::Number() const {
    if (kResults[Index(result_)].rating) {
        // The list runs from best to worst, so the distance from its end gives the number: of
        // three words, Good at index 0 gives 3 - 0 - 1 = 2.
        const auto at = std::find(kShoulderRatings.begin(), kShoulderRatings.end(), Text());
        return static_cast<double>(kShoulderRatings.end() - at - 1);
    }
    // Parsed anew at each call; only the text is stored, not the number.
    return ReadNumber(Text()).value;
}

const HistoryValue* HistorySession::Find(HistoryResult result) const {
    // A binary search, right only while the values stand in the order of HistoryResult. A result
    // that was not recorded gives null.
    const auto it = std::lower_bound(
        values.begin(), values.end(), result,
        [](const HistoryValue& v, HistoryResult r) { return Index(v.Result()) < Index(r); });
    return it != values.end() && it->Result() == result ? &*it : nullptr;
}

// Measured values come from the record itself, calculated ones from PrepareResults. A new result
// has to be added at the place its enum value has, not at the end.
HistorySession SessionFromRecord(const TSubjectData& s, std::string file) {
    const PreparedResults shown = PrepareResults(s);
    HistorySession session;
    session.file = std::move(file);
    session.name = s.UserName.str();
    session.dateText = s.DateText.str();
    session.date = ParseSessionDate(s.DateText.view());
    session.metric = IsMetric(s.Metric);
    // Limited before it is narrowed to a byte; without that a choice of 256 would wrap to 0.
    session.sex = static_cast<std::uint8_t>(std::min<std::uint16_t>(s.SexChoice, 2));
    session.age = static_cast<float>(s.Age);
    // In table order, so that Find can search them.
    AddNumber(session, R::Bodyweight, s.BodyWeightText.view());
    if (shown.bmi.calculated) AddNumber(session, R::Bmi, shown.bmi.text);
    if (shown.waistHipRatio.calculated) AddNumber(session, R::WaistHip, shown.waistHipRatio.text);
    AddNumber(session, R::PushUps, s.PushUpText.view());
    AddNumber(session, R::SitUps, s.SitUpText.view());
    AddNumber(session, R::VerticalJump, shown.VerticalJumpText.view());
    AddNumber(session, R::PowerIndex, shown.PowerIndexText.view());
    // The step test counts only if the record marks it as done, whatever its result text holds.
    if (s.StepTestDone == 1) AddNumber(session, R::StepTest, shown.StepTestResultText.view());
    AddNumber(session, R::WalkRun, s.WalkRunText.view());
    AddNumber(session, R::Vo2Absolute, shown.Vo2AbsoluteText.view());
    AddNumber(session, R::Vo2Relative, shown.Vo2RelativeText.view());
    AddNumber(session, R::SitAndReach, s.SitReachText.view());
    // One flag covers both shoulders.
    const bool shoulders = s.ShoulderTestDone == 1;
    AddRating(session, R::RightShoulder, shoulders, shown.ShoulderRightText.view());
    AddRating(session, R::LeftShoulder, shoulders, shown.ShoulderLeftText.view());
    AddNumber(session, R::BodyFat, s.BodyFatPercentText.view());
    AddNumber(session, R::LeanWeight, s.LeanBodyWeightText.view());
    AddNumber(session, R::IdealWeight, s.IdealBodyWeightText.view());
    AddNumber(session, R::Neck, s.CircNeckText.view());
    AddNumber(session, R::RightUpperArm, s.CircRightUpperArmText.view());
    AddNumber(session, R::LeftUpperArm, s.CircLeftUpperArmText.view());
    AddNumber(session, R::RightForearm, s.CircRightForearmText.view());
    AddNumber(session, R::LeftForearm, s.CircLeftForearmText.view());
    AddNumber(session, R::Chest, s.CircChestText.view());
    AddNumber(session, R::Waist, s.CircWaistText.view());
    AddNumber(session, R::Hips, s.CircHipsText.view());
    AddNumber(session, R::RightThigh, s.CircRightThighText.view());
    AddNumber(session, R::LeftThigh, s.CircLeftThighText.view());
    AddNumber(session, R::RightCalf, s.CircRightCalfText.view());
    AddNumber(session, R::LeftCalf, s.CircLeftCalfText.view());
    // Sessions are held until all files are loaded, so the spare capacity is given back.
    session.values.shrink_to_fit();
    return session;
}

// Drops blanks, tabs, NULs and 0xFF, the no-break space of the PC character set, and folds case:
// "Ann Lee" and "ANNLEE" give the same key. Names made up of such characters alone share the empty
// key and so form one subject.
std::string SubjectKey(std::string_view name) {
    std::string key;
    for (char c : name)
        if (c != ' ' && c != '\t' && c != '\0' && c != '\xFF')
            key += static_cast<char>(UpperCp437(static_cast<unsigned char>(c)));
    return key;
}

void HistoryGrouping::Add(HistorySession session) {
    // The key has to be made before the session, and its name, is moved away below.
    std::string key = SubjectKey(session.name);
    auto it = subjects_.find(key);
    if (it == subjects_.end()) {
        // The map gets its own copy of the key; the local one is moved into the history
        // afterwards.
        it = subjects_.emplace(key, SubjectHistory{}).first;
        it->second.key = std::move(key);
    }
    it->second.sessions.push_back(std::move(session));
}

std::vector<SubjectHistory> HistoryGrouping::Finish() {
    std::vector<SubjectHistory> histories;
    histories.reserve(subjects_.size());
    for (auto& [key, h] : subjects_) {
        // Dated sessions come first in order of date, undated ones after them. The file name
        // settles ties, so sessions of the same day come out in the same order however the files
        // were given.
        std::sort(h.sessions.begin(), h.sessions.end(),
                  [](const HistorySession& a, const HistorySession& b) {
                      if (a.date.has_value() != b.date.has_value()) return a.date.has_value();
                      if (a.date && *a.date != *b.date) return *a.date < *b.date;
                      return a.file < b.file;
                  });
        h.sessions.shrink_to_fit();
        // Takes the spelling of the last session in this order, which is an undated one if there
        // is any. back() has something to return because Add makes an entry only to put a session
        // in it.
        h.name = h.sessions.back().name;
        histories.push_back(std::move(h));
    }
    // The histories have been moved out, so the emptied entries are dropped and a later Add starts
    // afresh.
    subjects_.clear();
    return histories;
}

// The same grouping and sorting as in LoadHistories, for sessions that are already built.
std::vector<SubjectHistory> BuildHistories(std::vector<HistorySession> sessions) {
    HistoryGrouping grouping;
    for (HistorySession& s : sessions)
        grouping.Add(std::move(s));
    return grouping.Finish();
}

std::vector<SessionChanges> ChangesOf(const SubjectHistory& h) {
    std::vector<SessionChanges> changes(h.sessions.size());
    // Per result and units (English, metric): the first and the latest session that
    // recorded it. A result that does not depend on units keeps them under English.
    struct Seen {
        const HistoryValue* first = nullptr;
        const HistoryValue* latest = nullptr;
    };
    // The pointers refer to values inside h, which stays unchanged while they are in use.
    std::array<std::array<Seen, 2>, kHistoryResultCount> seen{};
    for (std::size_t i = 0; i < h.sessions.size(); ++i) {
        const HistorySession& now = h.sessions[i];
        for (const HistoryValue& value : now.values) {
            const std::size_t r = Index(value.Result());
            // Pounds are compared only with pounds: for bodyweights of 180 lb, 80 kg and 176 lb,
            // the third session has a change of -4 from both the first and the previous, and the
            // second has none.
            Seen& earlier = seen[r][kResults[r].unitDependent && now.metric ? 1 : 0];
            if (earlier.latest != nullptr) {
                changes[i].fromPrevious[r] = ChangeBetween(*earlier.latest, value);
                changes[i].fromFirst[r] = ChangeBetween(*earlier.first, value);
            } else {
                // The first value in its units has nothing to compare with, so its changes stay
                // unset.
                earlier.first = &value;
            }
            // Moved on only after the comparison, or the value would be compared with itself.
            earlier.latest = &value;
        }
    }
    return changes;
}

HistoryLoad LoadHistories(std::span<const std::string> files) {
    HistoryLoad load;
    HistoryGrouping grouping;
    // One record is used for all files and reset before each decode, so that no field carries over
    // from the file before.
    TSubjectData record;
    for (const std::string& file : files) {
        const CheckedResults read = ReadCheckedResultsFile(file);
        if (!read.record) {
            // The file is skipped with its reason, and loading goes on with the next.
            load.failures.push_back({file, read.reason});
            continue;
        }
        // As the program has it after start-up and a Retrieve of the file.
        ResetSubject(record);
        DecodeResultsRecord(*read.record, record);
        grouping.Add(SessionFromRecord(record, file));
    }
    load.histories = grouping.Finish();
    return load;
}

} // namespace kestrova::cli
