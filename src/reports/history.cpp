/*
 * Turns results files into sessions, groups the sessions by subject, and writes the groups as
 * table lines, CSV, JSON or a PDF document. LoadHistorySessions reads the files, BuildHistories
 * sorts, groups and works out the changes, and the writers only read what it made. Each result has
 * one slot in a session's arrays, indexed by HistoryResult, and kResults describes the slots in
 * the same order. The table and PDF writers take a subject's first session without asking, so a
 * history must hold at least one, as those from BuildHistories do.
 */
#include "reports/history.h"

#include "assessments/bodycomp/circumference.h"
#include "assessments/flexibility/shoulder_flexibility.h"
#include "assessments/norms.h"
#include "core/numbers.h"
#include "core/subject_data.h"
#include "files/results_file.h"
#include "files/results_record.h"
#include "reports/csv.h"
#include "tv/cp437.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace kestrova {
namespace {

using R = HistoryResult;

// The two flags are unitDependent and rating. A unit-dependent result is compared only between
// sessions in the same units; a rating goes out as its words in CSV and JSON, not as its number.
// The keys become CSV column names and JSON members, so renaming one changes the output format.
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

constexpr std::size_t Index(HistoryResult result) {
    return static_cast<std::size_t>(result);
}

constexpr bool ResultsInEnumOrder() {
    for (std::size_t i = 0; i < kResults.size(); ++i)
        if (Index(kResults[i].result) != i) return false;
    return true;
}
// kResults[r] and values[r] are read with the same r, so a row out of order would put one result
// under another's heading. This stops the build instead.
static_assert(ResultsInEnumOrder());

constexpr int kMaxDecimals = 3;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Counts the digits after the first point, up to kMaxDecimals: "180" gives 0, "72.50" gives 2,
// "12.34567" gives 3. Changes are shown with this precision.
int DecimalsOf(std::string_view text) {
    const auto point = text.find('.');
    if (point == std::string_view::npos) return 0;
    int decimals = 0;
    for (std::size_t i = point + 1;
         i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        ++decimals;
    return std::min(decimals, kMaxDecimals);
}

// Zero counts as not recorded, like an empty or unreadable text, so none of them gets a table cell
// or takes part in a change. The text is kept as written, without outer blanks, beside the number
// used for arithmetic.
HistoryValue FromText(std::string_view written) {
    const std::string_view text = Trimmed(written);
    const NumberReading reading = ReadNumber(text);
    if (text.empty() || reading.code != 0 || reading.value == 0) return {};
    return {true, reading.value, std::string(text), DecimalsOf(text)};
}

// Goes through the measure's text, so changes are differences between the figures shown, not
// between unrounded ones.
HistoryValue FromMeasure(const DerivedMeasure& measure) {
    if (!measure.calculated) return {};
    return FromText(measure.text);
}

// Turns the list of ratings around so that its first entry gets the highest number: with four
// ratings, choice 0 becomes 3 and choice 3 becomes 0. That 0 is a recorded value here, unlike in
// FromText. A choice beyond the list gives no value.
HistoryValue FromShoulder(std::uint8_t done, std::uint16_t choice) {
    if (done != 1 || choice >= kShoulderRatings.size()) return {};
    return {true, static_cast<double>(kShoulderRatings.size() - 1 - choice),
            std::string(kShoulderRatings[choice]), 0};
}

// True for "0.00" and "-0.0", and for an empty text too, so callers that look at the first
// character have to mind that case.
bool IsZeroText(std::string_view text) {
    return text.find_first_of("123456789") == std::string_view::npos;
}

// The number's text with `decimals` digits; never "-0".
std::string NumberText(double value, int decimals) {
    std::string text(Trimmed(FormatNumber(value, 0, decimals, 40)));
    // A small negative value can round to zero and keep its sign: -0.04 with one decimal is shown
    // as 0.0.
    if (IsZeroText(text) && !text.empty() && text.front() == '-') text.erase(0, 1);
    return text;
}

// The value as its text shows it (beyond the 6-byte range: as it is).
double Rounded(double value, int decimals) {
    // Going through the text removes the binary tail of a subtraction: 70.3 minus 70.1 is not
    // exactly 0.2 as doubles, but is 0.2 once read back with one decimal.
    const NumberReading reading = ReadNumber(NumberText(value, decimals));
    return reading.code == 0 ? reading.value : value;
}

// Keeps the finer precision of the two: from 180 to 181.5 the change is 1.5 with one decimal. Both
// values must be recorded, which the caller checks.
HistoryChange ChangeBetween(const HistoryValue& from, const HistoryValue& to) {
    const int decimals = std::max(from.decimals, to.decimals);
    return {true, Rounded(to.number - from.number, decimals), decimals};
}

std::string DisplayName(std::string_view name) {
    return Trimmed(name).empty() ? std::string("(no name)") : std::string(Trimmed(name));
}

// A longer text is kept whole, so columns line up only when the width was measured over all their
// cells first, as MeasureBlock does.
std::string PadLeft(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}

std::string PadRight(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string WithoutTrailingBlanks(std::string line) {
    const auto last = line.find_last_not_of(' ');
    line.erase(last == std::string::npos ? 0 : last + 1);
    return line;
}

bool MixedUnits(const SubjectHistory& h) {
    return std::any_of(h.sessions.begin(), h.sessions.end(), [&](const HistorySession& s) {
        return s.metric != h.sessions.front().metric;
    });
}

std::string UnitsWord(bool metric) {
    return metric ? "Metric" : "English";
}

std::string DateCell(const HistorySession& s, bool mixed) {
    std::string cell(Trimmed(s.dateText));
    if (cell.empty()) cell = "(no date)";
    if (mixed) cell += s.metric ? " M" : " E";
    return cell;
}

std::vector<std::size_t> RecordedResults(const SubjectHistory& h) {
    std::vector<std::size_t> shown;
    for (std::size_t r = 0; r < kHistoryResultCount; ++r)
        if (std::any_of(h.sessions.begin(), h.sessions.end(),
                        [r](const HistorySession& s) { return s.values[r].recorded; }))
            shown.push_back(r);
    return shown;
}

std::vector<std::string> SubjectHeading(const SubjectHistory& h) {
    const bool mixed = MixedUnits(h);
    const std::size_t n = h.sessions.size();
    std::string line =
        DisplayName(h.name) + ": " + std::to_string(n) + (n == 1 ? " session" : " sessions");
    // The dated sessions' span; undated ones come last.
    const auto dated = std::count_if(h.sessions.begin(), h.sessions.end(),
                                     [](const HistorySession& s) { return s.date.has_value(); });
    // BuildHistories puts dated sessions first in date order, so the number of dated ones less 1
    // is the index of the latest: with two dated of three, index 1. A single date makes no span.
    if (dated > 1)
        line += ", " + std::string(Trimmed(h.sessions.front().dateText)) + " to " +
                std::string(Trimmed(h.sessions[static_cast<std::size_t>(dated) - 1].dateText));
    std::vector<std::string> lines = {
        line,
        "Measurements in: " +
            (mixed ? std::string("Metric and English") : UnitsWord(h.sessions.front().metric)),
        "Each result: its value, the change since the previous session, since the first."};
    if (mixed)
        lines.push_back(
            "M, E: the session's units; lengths and weights compare in the same units.");
    return lines;
}

// One result's three columns in the table.
struct Block {
    std::size_t result;
    // Five is the length of "Value", "Prev." and "First", so the subheadings fit even over narrow
    // figures.
    std::size_t valueWidth = 5;
    std::size_t changeWidth = 5;
    std::size_t firstWidth = 5;
    std::size_t Width() const { return valueWidth + 1 + changeWidth + 1 + firstWidth; }
};

Block MeasureBlock(const SubjectHistory& h, std::size_t r) {
    Block b{r};
    for (const HistorySession& s : h.sessions) {
        b.valueWidth = std::max(b.valueWidth, s.values[r].text.size());
        b.changeWidth = std::max(b.changeWidth, HistoryChangeText(s.fromPrevious[r]).size());
        b.firstWidth = std::max(b.firstWidth, HistoryChangeText(s.fromFirst[r]).size());
    }
    const std::size_t heading = kResults[r].heading.size();
    // The columns and their blanks take at least 5+1+5+1+5 = 17 characters. A heading longer than
    // the block widens the value column by the difference, so the heading and the cells below it
    // keep the same width.
    if (b.Width() < heading) b.valueWidth += heading - b.Width();
    return b;
}

std::string BlockCells(const Block& b, const HistorySession& s) {
    const std::size_t r = b.result;
    return PadLeft(s.values[r].text, b.valueWidth) + " " +
           PadLeft(HistoryChangeText(s.fromPrevious[r]), b.changeWidth) + " " +
           PadLeft(HistoryChangeText(s.fromFirst[r]), b.firstWidth);
}

std::string BlockSubheading(const Block& b) {
    return PadLeft("Value", b.valueWidth) + " " + PadLeft("Prev.", b.changeWidth) + " " +
           PadLeft("First", b.firstWidth);
}

constexpr std::size_t kGap = 3;

std::string IsoDate(const SessionDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// Numbers are written anew from the parsed value, so one entered with more than three decimals is
// shortened to three.
std::string ValueText(const HistoryValue& v, const HistoryResultInfo& info) {
    if (!v.recorded) return {};
    return info.rating ? v.text : NumberText(v.number, v.decimals);
}

// Null tells "nothing to compare with" apart from a change of 0.
nlohmann::ordered_json ChangeJson(const HistoryChange& c) {
    return c.known ? nlohmann::ordered_json(c.value) : nlohmann::ordered_json(nullptr);
}

// The points of a result's trend: dated sessions that recorded it, in the units of the
// latest one that did.
std::vector<std::pair<double, double>> TrendPoints(const SubjectHistory& h, std::size_t r) {
    std::optional<bool> units;
    // Walks back from the last session to find the units. A session that passes the recorded test
    // further down was also seen by this loop, so units is set by the time it is dereferenced.
    for (auto it = h.sessions.rbegin(); it != h.sessions.rend() && !units; ++it)
        if (it->values[r].recorded) units = it->metric;
    std::vector<std::pair<double, double>> points;
    for (const HistorySession& s : h.sessions) {
        if (!s.values[r].recorded || !s.date) continue;
        if (kResults[r].unitDependent && s.metric != *units) continue;
        points.emplace_back(static_cast<double>(DaysSinceEpoch(*s.date)), s.values[r].number);
    }
    return points;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be 1 to 12, as it indexes the table; ParseSessionDate tests it before calling.
int DaysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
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

// std::toupper follows the C locale rather than this character set, hence the table. Bytes without
// an upper case come back unchanged.
unsigned char UpperCp437(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    for (const auto& [lower, upper] : kUpperCase)
        if (c == lower) return upper;
    return c;
}

std::string LoadReason(const LoadedResults& loaded) {
    switch (loaded.failure) {
    case LoadFailure::CannotOpen:
        if (loaded.status == ioFileNotFound || loaded.status == ioPathNotFound)
            return "no such file or directory";
        if (loaded.status == ioAccessDenied)
            return "cannot be read (no permission, or not a regular file)";
        return "cannot be opened";
    case LoadFailure::NotAFile:
        return "not a regular file";
    case LoadFailure::TooShort:
        return "not a results file (shorter than one 573-byte record)";
    case LoadFailure::ReadError:
        return "read error";
    case LoadFailure::None:
        break;
    }
    return {};
}

bool EndsWithKv4(const std::string& name) {
    if (name.size() < 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return end == ".KV4";
}

} // namespace

// Reads month, day and year, in that order, a character at a time; part tells which of the three
// is being filled. The separator must follow a digit and be the same both times: "3/15/98" is 15
// March 1998, while "3-15/98" and "3//98" are no dates.
std::optional<SessionDate> ParseSessionDate(std::string_view written) {
    const std::string_view text = Trimmed(written);
    int parts[3] = {0, 0, 0};
    std::size_t digits[3] = {0, 0, 0};
    std::size_t part = 0;
    char separator = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            // Stopping at four digits also keeps the sum below from overflowing on a long run of
            // digits.
            if (++digits[part] > 4) return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
        } else if ((c == '-' || c == '/' || c == '.') && part < 2 && digits[part] > 0 &&
                   (separator == 0 || c == separator)) {
            separator = c;
            ++part;
        } else {
            return std::nullopt;
        }
    }
    // Two separators must have been seen. A three-digit year is refused, and so is an empty one,
    // as in "3/15/".
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || (digits[2] != 2 && digits[2] != 4))
        return std::nullopt;
    SessionDate date{parts[2], parts[0], parts[1]};
    // Years 00 to 69 fall in the 2000s and 70 to 99 in the 1900s: 69 is 2069, 70 is 1970.
    if (digits[2] == 2) date.year += date.year < 70 ? 2000 : 1900;
    // The month is tested first because DaysIn needs a valid one; the day then follows the real
    // calendar, so 2/29/1900 is refused and 2/29/2000 passes.
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > DaysIn(date.year, date.month))
        return std::nullopt;
    return date;
}

long DaysSinceEpoch(const SessionDate& date) {
    // Days from civil, proleptic Gregorian calendar.
    const long y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so a negative year is shifted by 399 to round down to its
    // 400-year era.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // March becomes month 0 and February month 11, which puts the leap day at the end of the
    // counted year.
    const long mp = (date.month + 9) % 12;
    // The fraction gives the days before the month in a year that begins in March: for April, mp
    // is 1 and (153 + 2) / 5 is 31.
    const long doy = (153 * mp + 2) / 5 + date.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days; the last constant moves day 0 to 1 January 1970. That date gives era
    // 4 and doe 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

std::span<const HistoryResultInfo, kHistoryResultCount> HistoryResults() {
    return kResults;
}

std::string HistoryChangeText(const HistoryChange& change) {
    if (!change.known) return {};
    std::string text = NumberText(change.value, change.decimals);
    // A change that rounds to zero gets no sign; others read as "+1.5" or "-2".
    if (!IsZeroText(text) && text.front() != '-') text.insert(0, "+");
    return text;
}

std::string PlainNumberText(double value, int decimals) {
    return NumberText(value, decimals);
}

// Fills the slots from the record's texts; a slot whose text gives no number stays unrecorded. The
// changes are left empty, since they need the subject's other sessions and are set by
// BuildHistories.
HistorySession SessionFromRecord(const TSubjectData& s, std::string file) {
    HistorySession session;
    session.file = std::move(file);
    session.name = s.UserName.str();
    session.dateText = s.DateText.str();
    session.date = ParseSessionDate(s.DateText.view());
    session.metric = IsMetric(s.Metric);
    auto& v = session.values;
    v[Index(R::Bodyweight)] = FromText(s.BodyWeightText.view());
    // BMI and the waist/hip ratio are worked out here from other fields of the record instead of
    // being read as a result text.
    v[Index(R::Bmi)] = FromMeasure(BodyMassIndex(s.BodyWeight, s.Height, s.Metric));
    v[Index(R::WaistHip)] = FromMeasure(WaistHipRatio(ReadNumber(s.CircWaistText.view()).value,
                                                      ReadNumber(s.CircHipsText.view()).value));
    v[Index(R::PushUps)] = FromText(s.PushUpText.view());
    v[Index(R::SitUps)] = FromText(s.SitUpText.view());
    v[Index(R::VerticalJump)] = FromText(s.VerticalJumpText.view());
    v[Index(R::PowerIndex)] = FromText(s.PowerIndexText.view());
    // Without the done flag the slot keeps its empty default, whatever text the record still
    // holds.
    if (s.StepTestDone == 1) v[Index(R::StepTest)] = FromText(s.StepTestResultText.view());
    v[Index(R::WalkRun)] = FromText(s.WalkRunText.view());
    v[Index(R::Vo2Absolute)] = FromText(s.Vo2AbsoluteText.view());
    v[Index(R::Vo2Relative)] = FromText(s.Vo2RelativeText.view());
    v[Index(R::SitAndReach)] = FromText(s.SitReachText.view());
    v[Index(R::RightShoulder)] = FromShoulder(s.ShoulderTestDone, s.ShoulderRightChoice);
    v[Index(R::LeftShoulder)] = FromShoulder(s.ShoulderTestDone, s.ShoulderLeftChoice);
    v[Index(R::BodyFat)] = FromText(s.BodyFatPercentText.view());
    v[Index(R::LeanWeight)] = FromText(s.LeanBodyWeightText.view());
    v[Index(R::IdealWeight)] = FromText(s.IdealBodyWeightText.view());
    v[Index(R::Neck)] = FromText(s.CircNeckText.view());
    v[Index(R::RightUpperArm)] = FromText(s.CircRightUpperArmText.view());
    v[Index(R::LeftUpperArm)] = FromText(s.CircLeftUpperArmText.view());
    v[Index(R::RightForearm)] = FromText(s.CircRightForearmText.view());
    v[Index(R::LeftForearm)] = FromText(s.CircLeftForearmText.view());
    v[Index(R::Chest)] = FromText(s.CircChestText.view());
    v[Index(R::Waist)] = FromText(s.CircWaistText.view());
    v[Index(R::Hips)] = FromText(s.CircHipsText.view());
    v[Index(R::RightThigh)] = FromText(s.CircRightThighText.view());
    v[Index(R::LeftThigh)] = FromText(s.CircLeftThighText.view());
    v[Index(R::RightCalf)] = FromText(s.CircRightCalfText.view());
    v[Index(R::LeftCalf)] = FromText(s.CircLeftCalfText.view());
    return session;
}

// Names that differ only in case or spacing share a key: "J. Smith" and "j.smith" both give
// "J.SMITH". Punctuation counts, so "J Smith" is another subject. Blank names all get the empty
// key and form one group.
std::string SubjectKey(std::string_view name) {
    std::string key;
    for (char c : name)
        if (c != ' ' && c != '\t' && c != '\0' && c != '\xFF')
            key += static_cast<char>(UpperCp437(static_cast<unsigned char>(c)));
    return key;
}

// Takes the sessions by value because it moves them into their groups. The keys are made once
// beforehand, so the sort does not rebuild them at each comparison.
std::vector<SubjectHistory> BuildHistories(std::vector<HistorySession> sessions) {
    // Sessions are large: sort their indices, then move each once.
    std::vector<std::string> keys;
    keys.reserve(sessions.size());
    for (const HistorySession& s : sessions)
        keys.push_back(SubjectKey(s.name));
    std::vector<std::size_t> order(sessions.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t ia, std::size_t ib) {
        if (keys[ia] != keys[ib]) return keys[ia] < keys[ib];
        const HistorySession& a = sessions[ia];
        const HistorySession& b = sessions[ib];
        // Dated sessions go before undated ones. Past this line both have a date or neither has,
        // so b's date can be read once a's is known to exist. Equal dates fall back to the file
        // name, which keeps the order independent of how the files were passed in.
        if (a.date.has_value() != b.date.has_value()) return a.date.has_value();
        if (a.date && *a.date != *b.date) return *a.date < *b.date;
        return a.file < b.file;
    });

    std::vector<SubjectHistory> histories;
    for (std::size_t i : order) {
        // Sorting has put equal keys next to each other, so looking at the last group is enough to
        // know whether a new one starts.
        if (histories.empty() || histories.back().key != keys[i])
            histories.push_back({{}, keys[i], {}});
        histories.back().sessions.push_back(std::move(sessions[i]));
    }
    for (SubjectHistory& h : histories) {
        // The subject is shown under the name written in the last session of the order, since
        // spellings within a group may differ.
        h.name = h.sessions.back().name;
        for (std::size_t r = 0; r < kHistoryResultCount; ++r) {
            const bool byUnits = kResults[r].unitDependent;
            for (std::size_t i = 0; i < h.sessions.size(); ++i) {
                HistorySession& now = h.sessions[i];
                if (!now.values[r].recorded) continue;
                // A unit-dependent result skips sessions in other units. With 80 in metric, 176 in
                // English and 78 in metric, the third session compares with the first and shows
                // -2.
                auto comparable = [&](const HistorySession& then) {
                    return then.values[r].recorded && (!byUnits || then.metric == now.metric);
                };
                // The test lowers j before the body runs, so the walk covers i-1 down to 0 and
                // does nothing for the first session, without an unsigned index going below zero.
                for (std::size_t j = i; j-- > 0;)
                    if (comparable(h.sessions[j])) {
                        now.fromPrevious[r] = ChangeBetween(h.sessions[j].values[r], now.values[r]);
                        break;
                    }
                // The oldest comparable session is the base here. For 180, 185 and 178 in the same
                // units, the last shows -7 from the previous and -2 from the first.
                for (std::size_t j = 0; j < i; ++j)
                    if (comparable(h.sessions[j])) {
                        now.fromFirst[r] = ChangeBetween(h.sessions[j].values[r], now.values[r]);
                        break;
                    }
            }
        }
    }
    return histories;
}

std::vector<std::string> HistoryTableLines(const SubjectHistory& h, std::size_t width) {
    std::vector<std::string> lines = SubjectHeading(h);
    const bool mixed = MixedUnits(h);
    std::size_t dateWidth = 4;
    for (const HistorySession& s : h.sessions)
        dateWidth = std::max(dateWidth, DateCell(s, mixed).size());

    std::vector<Block> blocks;
    for (std::size_t r : RecordedResults(h))
        blocks.push_back(MeasureBlock(h, r));
    // Without recorded results the sessions are still listed by date, so the reader sees that they
    // exist.
    if (blocks.empty()) {
        lines.push_back("");
        lines.push_back("No results recorded.");
        for (const HistorySession& s : h.sessions)
            lines.push_back(DateCell(s, mixed));
        return lines;
    }

    std::size_t next = 0;
    while (next < blocks.size()) {
        // As many blocks as fit beside the date; at least one.
        std::size_t end = next + 1;
        // With a width of 80, a date column of 10 and blocks of 17, the used width goes 30, 50,
        // 70; a fourth block would make 90, so it starts the next section. A block too wide for
        // the line still gets printed, which keeps the outer loop moving.
        std::size_t used = dateWidth + kGap + blocks[next].Width();
        while (end < blocks.size() && used + kGap + blocks[end].Width() <= width)
            used += kGap + blocks[end++].Width();

        std::string heading = PadRight("", dateWidth);
        std::string subheading = PadRight("Date", dateWidth);
        for (std::size_t b = next; b < end; ++b) {
            heading += std::string(kGap, ' ') +
                       PadRight(kResults[blocks[b].result].heading, blocks[b].Width());
            subheading += std::string(kGap, ' ') + BlockSubheading(blocks[b]);
        }
        lines.push_back("");
        lines.push_back(WithoutTrailingBlanks(heading));
        lines.push_back(WithoutTrailingBlanks(subheading));
        for (const HistorySession& s : h.sessions) {
            std::string row = PadRight(DateCell(s, mixed), dateWidth);
            for (std::size_t b = next; b < end; ++b)
                row += std::string(kGap, ' ') + BlockCells(blocks[b], s);
            lines.push_back(WithoutTrailingBlanks(row));
        }
        next = end;
    }
    return lines;
}

std::vector<std::string> HistoryTableLines(std::span<const SubjectHistory> histories,
                                           std::size_t width) {
    std::vector<std::string> lines;
    for (const SubjectHistory& h : histories) {
        if (!lines.empty()) {
            lines.push_back("");
            lines.push_back("");
        }
        const std::vector<std::string> block = HistoryTableLines(h, width);
        lines.insert(lines.end(), block.begin(), block.end());
    }
    return lines;
}

// The header and the rows walk the results in the same order, three columns each. A missing value
// or change leaves its field empty instead of dropping it, so the columns stay in place. Lines end
// in CR LF as RFC 4180 asks.
std::string HistoryCsv(std::span<const SubjectHistory> histories) {
    std::string csv = "subject,file,date,iso_date,units";
    for (const HistoryResultInfo& info : kResults) {
        const std::string key(info.key);
        csv.append(",").append(key).append(",").append(key).append("_change_previous,");
        csv.append(key).append("_change_first");
    }
    csv += "\r\n";
    for (const SubjectHistory& h : histories)
        for (const HistorySession& s : h.sessions) {
            csv += CsvQuoted(tv::toUtf8(DisplayName(h.name))) + "," + CsvQuoted(s.file) + "," +
                   CsvQuoted(tv::toUtf8(Trimmed(s.dateText))) + "," +
                   (s.date ? IsoDate(*s.date) : std::string()) + "," + UnitsWord(s.metric);
            for (std::size_t r = 0; r < kHistoryResultCount; ++r) {
                const HistoryChange& p = s.fromPrevious[r];
                const HistoryChange& f = s.fromFirst[r];
                csv += "," + CsvQuoted(ValueText(s.values[r], kResults[r]));
                csv += "," + (p.known ? NumberText(p.value, p.decimals) : std::string());
                csv += "," + (f.known ? NumberText(f.value, f.decimals) : std::string());
            }
            csv += "\r\n";
        }
    return csv;
}

std::string HistoryJson(std::span<const SubjectHistory> histories) {
    // One session a line, each dumped as soon as it is built: thousands of sessions never
    // stand in memory as one tree. File names that are not UTF-8 keep their other
    // characters.
    auto dump = [](const nlohmann::ordered_json& json) {
        return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    std::string text = "{\"subjects\":[";
    for (std::size_t i = 0; i < histories.size(); ++i) {
        const SubjectHistory& h = histories[i];
        text += i == 0 ? "\n{\"name\":" : ",\n{\"name\":";
        text += dump(tv::toUtf8(DisplayName(h.name)));
        text += ",\"sessions\":[";
        for (std::size_t j = 0; j < h.sessions.size(); ++j) {
            const HistorySession& s = h.sessions[j];
            nlohmann::ordered_json results = nlohmann::ordered_json::object();
            for (std::size_t r = 0; r < kHistoryResultCount; ++r) {
                const HistoryValue& v = s.values[r];
                // Stays null when nothing was recorded, so each session has the same members.
                // Ratings go out as words, other results as JSON numbers rounded to their own
                // decimals.
                nlohmann::ordered_json value = nullptr;
                if (v.recorded)
                    value = kResults[r].rating
                                ? nlohmann::ordered_json(v.text)
                                : nlohmann::ordered_json(Rounded(v.number, v.decimals));
                results[std::string(kResults[r].key)] = {
                    {"value", std::move(value)},
                    {"change_from_previous", ChangeJson(s.fromPrevious[r])},
                    {"change_from_first", ChangeJson(s.fromFirst[r])},
                };
            }
            // The name here is the one written in this session, which may be spelled differently
            // from the subject's name above it.
            const nlohmann::ordered_json session = {
                {"file", s.file},
                {"name", tv::toUtf8(s.name)},
                {"date", tv::toUtf8(Trimmed(s.dateText))},
                {"iso_date", s.date ? nlohmann::ordered_json(IsoDate(*s.date))
                                    : nlohmann::ordered_json(nullptr)},
                {"units", UnitsWord(s.metric)},
                {"results", std::move(results)},
            };
            text += j == 0 ? "\n" : ",\n";
            text += dump(session);
        }
        text += "]}";
    }
    text += "]}\n";
    return text;
}

PdfDocument HistoryPdfDocument(std::span<const SubjectHistory> histories) {
    constexpr std::size_t kChartColumn = 46;
    constexpr std::size_t kChartLines = 6;
    PdfDocument doc;
    for (const SubjectHistory& h : histories) {
        // Each subject after the first starts a page, noted as the index of the line about to be
        // added; the first one needs no entry.
        if (!doc.lines.empty()) doc.pageStarts.push_back(doc.lines.size());
        for (std::string& line : SubjectHeading(h))
            doc.lines.push_back(std::move(line));
        const bool mixed = MixedUnits(h);
        std::size_t dateWidth = 4;
        for (const HistorySession& s : h.sessions)
            dateWidth = std::max(dateWidth, DateCell(s, mixed).size());
        const std::vector<std::size_t> shown = RecordedResults(h);
        if (shown.empty()) {
            doc.lines.push_back("");
            doc.lines.push_back("No results recorded.");
        }
        for (std::size_t r : shown) {
            doc.lines.push_back("");
            const Block block = MeasureBlock(h, r);
            // Remembers where this result's block begins, because the chart is placed beside the
            // lines from here to the block's end.
            const std::size_t top = doc.lines.size();
            doc.lines.push_back(std::string(kResults[r].heading));
            doc.lines.push_back(WithoutTrailingBlanks("  " + PadRight("Date", dateWidth) + "  " +
                                                      BlockSubheading(block)));
            for (const HistorySession& s : h.sessions) {
                if (!s.values[r].recorded) continue;
                doc.lines.push_back(WithoutTrailingBlanks(
                    "  " + PadRight(DateCell(s, mixed), dateWidth) + "  " + BlockCells(block, s)));
            }
            std::vector<std::pair<double, double>> points = TrendPoints(h, r);
            // One point makes no trend. The chart is the last step for a result, so continuing
            // here skips nothing else.
            if (points.size() < 2) continue;
            // Gives the chart room under short blocks: a heading, a subheading and two sessions
            // make four lines, so two empty ones are added.
            while (doc.lines.size() - top < kChartLines)
                doc.lines.push_back("");
            const std::size_t widest =
                std::max_element(
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(top), doc.lines.end(),
                    [](const std::string& a, const std::string& b) { return a.size() < b.size(); })
                    ->size();
            // The chart starts two columns right of the block's widest line, but not before column
            // 46: a widest line of 30 gives 46, one of 50 gives 52.
            doc.charts.push_back({top, doc.lines.size() - top, std::max(kChartColumn, widest + 2),
                                  std::move(points)});
        }
    }
    return doc;
}

// Lists this directory only, without going into those below it. If listing breaks off midway, the
// files found so far are returned together with the error, so callers should look at both.
std::vector<std::string> ResultsFilesIn(const std::string& directory, std::string* error) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    if (ec) {
        if (error) *error = ec.message();
        return files;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path& path = it->path();
        if (!EndsWithKv4(path.filename().string())) continue;
        // A separate error code keeps a failed type query from ending the listing. Such an entry
        // stays in the list, and reading it later gives the reason.
        std::error_code typeError;
        if (fs::is_directory(it->status(typeError))) continue;
        files.push_back(path.string());
    }
    if (ec && error) *error = ec.message();
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// Makes one session from each readable file. A file or directory that fails goes into failures
// with its reason and the rest are still read, so one bad path does not lose the others.
HistoryLoad LoadHistorySessions(std::span<const std::string> paths) {
    HistoryLoad load;
    auto loadFile = [&load](const std::string& file) {
        const LoadedResults loaded = ReadResultsFile(file);
        if (loaded.failure != LoadFailure::None) {
            load.failures.push_back({file, LoadReason(loaded)});
            return;
        }
        TSubjectData record;
        DecodeResultsRecord(loaded.last, record);
        load.sessions.push_back(SessionFromRecord(record, file));
    };
    for (const std::string& path : paths) {
        std::error_code ec;
        // A path that does not exist is not a directory either, so it goes to loadFile, which
        // records why it cannot be read.
        if (!std::filesystem::is_directory(path, ec)) {
            loadFile(path);
            continue;
        }
        std::string error;
        for (const std::string& file : ResultsFilesIn(path, &error))
            loadFile(file);
        if (!error.empty()) load.failures.push_back({path, "cannot be listed: " + error});
    }
    return load;
}

} // namespace kestrova
