#include "cli/import.h"

#include "assessments/bodycomp/body_fat_results.h"
#include "assessments/bodycomp/female_tape.h"
#include "assessments/bodycomp/male_tape.h"
#include "assessments/bodycomp/skinfold.h"
#include "assessments/endurance/oxygen_consumption.h"
#include "assessments/endurance/step_test.h"
#include "assessments/flexibility/shoulder_flexibility.h"
#include "assessments/prepare_results.h"
#include "assessments/strength/one_rep_max.h"
#include "assessments/strength/vertical_jump.h"
#include "cli/tidy_columns.h"
#include "core/name_text.h"
#include "core/numbers.h"
#include "core/real48.h"
#include "core/subject_data.h"
#include "files/file_status.h"
#include "files/results_file.h"
#include "files/results_record.h"
#include "reports/csv.h"
#include "tv/cp437.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace kestrova::cli {

namespace {

constexpr std::array kOptions{
    OptionSpec{'d', "output-dir", "DIR", "write the results files into DIR (the current folder)"},
    OptionSpec{0, "force", "", "replace results files that exist"},
    OptionSpec{0, "skip-bad", "", "write the good rows even when some are bad"},
};

// A cell: missing (empty in CSV, null or absent in JSON), a text, or a JSON number.
struct Cell {
    std::optional<std::string> text;
    std::optional<double> number;
    bool wrongType = false; // a JSON value that is neither
    bool csv = false;       // a CSV cell, which safe CSV may have given an apostrophe
    bool Missing() const { return !text && !number && !wrongType; }
};

using Row = std::map<std::string, Cell, std::less<>>;

// --- Reading CSV ------------------------------------------------------------------------

// RFC 4180 records from a stream: quoted fields may hold commas, quotes ("") and line
// ends; CR LF or LF ends a record.
class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}

    // The next record and the line it starts on; false at the end of the input.
    bool Next(std::vector<std::string>& fields, std::size_t& line) {
        fields.clear();
        int c = in_.get();
        if (c == std::char_traits<char>::eof()) return false;
        line = line_;
        std::string field;
        bool quoted = false;
        bool wasQuoted = false;
        for (;; c = in_.get()) {
            if (c == std::char_traits<char>::eof()) {
                fields.push_back(std::move(field));
                return true;
            }
            const char ch = static_cast<char>(c);
            if (quoted) {
                if (ch == '"') {
                    if (in_.peek() == '"') {
                        field += '"';
                        in_.get();
                    } else {
                        quoted = false;
                    }
                } else {
                    if (ch == '\n') ++line_;
                    field += ch;
                }
                continue;
            }
            if (ch == '"' && field.empty() && !wasQuoted) {
                quoted = wasQuoted = true;
            } else if (ch == ',') {
                fields.push_back(std::move(field));
                field.clear();
                wasQuoted = false;
            } else if (ch == '\r' && in_.peek() == '\n') {
                continue;
            } else if (ch == '\n') {
                ++line_;
                fields.push_back(std::move(field));
                return true;
            } else {
                field += ch;
            }
        }
    }

private:
    std::istream& in_;
    std::size_t line_ = 1;
};

// --- Cells to values --------------------------------------------------------------------

std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// A text cell as written: the apostrophe that safe CSV puts before a formula-like text
// taken off again.
std::string Unsanitized(const std::string& text) {
    if (text.size() > 1 && text.front() == '\'' &&
        LooksLikeFormula(std::string_view(text).substr(1)))
        return text.substr(1);
    return text;
}

std::string Shortest(double value) {
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

class RowReader {
public:
    RowReader(const Row& row, std::vector<std::string>& faults) : row_(row), faults_(faults) {}

    const Cell* CellOf(std::string_view name) const {
        const auto it = row_.find(name);
        if (it == row_.end() || it->second.Missing()) return nullptr;
        return &it->second;
    }

    void Fault(std::string_view column, const std::string& reason) {
        faults_.push_back(std::string(column) + ": " + reason);
    }

    // A number, or nothing when the cell is missing or bad (a bad one is a fault).
    std::optional<double> Number(std::string_view name) {
        const Cell* c = CellOf(name);
        if (c == nullptr) return std::nullopt;
        double value = 0;
        if (c->number) {
            value = *c->number;
        } else if (c->text) {
            const std::string text = Trimmed(*c->text);
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) {
                Fault(name, "'" + EscapedName(*c->text, true) + "' is not a number");
                return std::nullopt;
            }
        } else {
            Fault(name, "not a number");
            return std::nullopt;
        }
        if (!FitsReal48(value)) {
            Fault(name, Shortest(value) + " is beyond what a results file holds (about 1.7e38)");
            return std::nullopt;
        }
        return value;
    }

    // A text in the record's character set within `capacity` characters.
    std::optional<std::string> Text(std::string_view name, std::size_t capacity) {
        const Cell* c = CellOf(name);
        if (c == nullptr) return std::nullopt;
        if (!c->text) {
            Fault(name, "not a text");
            return std::nullopt;
        }
        const std::string utf8 = c->csv ? Unsanitized(*c->text) : *c->text;
        if (!IsValidUtf8(utf8)) {
            Fault(name, "not valid UTF-8");
            return std::nullopt;
        }
        std::size_t dropped = 0;
        std::string cp437 = tv::fromUtf8(utf8, &dropped);
        if (dropped != 0) {
            Fault(name,
                  "'" + EscapedName(utf8, true) + "' has characters a results file cannot hold");
            return std::nullopt;
        }
        if (cp437.size() > capacity) {
            Fault(name, "'" + EscapedName(utf8, true) + "' is longer than the " +
                            std::to_string(capacity) + " characters a results file holds");
            return std::nullopt;
        }
        return cp437;
    }

    // A number typed into a dialog's text: the text as it would be typed, read back by the
    // dialogs' conversion into `number`.
    bool Entry(std::string_view name, tv::TextBase& text, double* number = nullptr) {
        const std::optional<double> value = this->Number(name);
        if (!value) return false;
        const std::string typed = Shortest(*value);
        if (typed.size() > text.capacity()) {
            Fault(name, typed + " needs " + std::to_string(typed.size()) + " characters, the " +
                            "results file holds " + std::to_string(text.capacity()));
            return false;
        }
        text.assign(typed);
        if (number != nullptr) *number = ReadNumber(text.view()).value;
        return true;
    }

private:
    const Row& row_;
    std::vector<std::string>& faults_;
};

bool IsKnownColumn(std::string_view name, UnitSystem& units, bool& metricSeen, bool& englishSeen) {
    for (std::string_view fixed : {"file", "file_bytes", "name", "sex", "age", "date", "date_text"})
        if (name == fixed) return true;
    for (const TidyColumn& column : TidyResultColumns()) {
        const bool metric = name == column.metricName;
        const bool english = name == column.englishName;
        if (!metric && !english) continue;
        if (metric && !english) metricSeen = true;
        if (english && !metric) englishSeen = true;
        units = englishSeen && !metricSeen ? UnitSystem::English : UnitSystem::Metric;
        return true;
    }
    return false;
}

const TidyColumn* ColumnNamed(std::string_view name) {
    for (const TidyColumn& column : TidyResultColumns())
        if (column.metricName == name) return &column;
    return nullptr;
}

// The record the program would hold after the user information and each test given.
void BuildSession(const Row& row, UnitSystem units, ImportedSession& session) {
    RowReader r(row, session.faults);
    TSubjectData s;
    ResetSubject(s);
    const bool metric = units == UnitSystem::Metric;
    auto name = [units](std::string_view metricName) {
        return std::string(ColumnNamed(metricName)->Name(units));
    };

    // The user information, as its dialog takes it.
    if (const auto userName = r.Text("name", s.UserName.capacity())) s.UserName = *userName;
    if (const Cell* sex = r.CellOf("sex")) {
        const std::string word = sex->text ? Trimmed(*sex->text) : "";
        if (word == "male" || word == "female")
            s.SexChoice = word == "female" ? 1 : 0;
        else
            r.Fault("sex", "'" + EscapedName(word, true) + "' is neither male nor female");
    } else {
        r.Fault("sex", "missing (male or female)");
    }
    r.Entry("age", s.AgeText, &s.Age);
    std::string isoDate;
    if (const Cell* date = r.CellOf("date")) {
        isoDate = date->text ? IsoDate(Trimmed(*date->text)) : "";
        if (isoDate.empty() || date->text->size() != 10 || (*date->text)[4] != '-')
            r.Fault("date", "'" + EscapedName(date->text.value_or(""), true) +
                                "' is not a date as YYYY-MM-DD");
    }
    if (const auto typed = r.Text("date_text", s.DateText.capacity()))
        s.DateText = *typed;
    else if (!isoDate.empty())
        s.DateText = isoDate;
    if (isoDate.empty()) isoDate = IsoDate(s.DateText.view());
    r.Entry(name("height_cm"), s.HeightText, &s.Height);
    r.Entry(name("bodyweight_kg"), s.BodyWeightText, &s.BodyWeight);
    r.Entry(name("resting_heart_rate_bpm"), s.HeartRateText, &s.HeartRate);
    r.Entry(name("ideal_body_fat_percent"), s.IdealBodyFatText, &s.IdealBodyFat);
    s.UnitsChoice = metric ? 0 : 1;
    MarkUserInfoComplete(s);

    // The tests, each as its command stores it.
    r.Entry("push_ups", s.PushUpText, &s.PushUpCount);
    r.Entry("sit_ups", s.SitUpText, &s.SitUpCount);
    const bool reps = r.Entry("one_rm_reps", s.OneRmRepsText, &s.OneRmReps);
    const bool weight = r.Entry(name("one_rm_weight_kg"), s.OneRmWeightText, &s.OneRmWeight);
    const auto exercise = r.Text("one_rm_exercise", s.OneRmExerciseName.capacity());
    if (reps && weight) {
        if (exercise) s.OneRmExerciseName = *exercise;
        ApplyOneRmEstimate(s);
    } else if (reps != weight) {
        r.Fault(reps ? name("one_rm_weight_kg") : "one_rm_reps", "missing beside the other");
    }
    const bool highest = r.Entry(name("jump_highest_cm"), s.JumpHighestText, &s.JumpHighest);
    const bool base = r.Entry(name("jump_base_height_cm"), s.JumpBaseHeightText, &s.JumpBaseHeight);
    if (highest && base) ComputeVerticalJump(s);
    r.Entry(name("sit_and_reach_cm"), s.SitReachText, &s.SitReachValue);

    const Cell* right = r.CellOf("shoulder_right");
    const Cell* left = r.CellOf("shoulder_left");
    if (right != nullptr || left != nullptr) {
        auto choice = [&r](const Cell* cell, std::string_view column, std::uint16_t& to) {
            const std::string word = cell != nullptr && cell->text ? Trimmed(*cell->text) : "";
            for (std::size_t i = 0; i < kShoulderRatings.size(); ++i)
                if (word == kShoulderRatings[i]) {
                    to = static_cast<std::uint16_t>(i);
                    return;
                }
            r.Fault(column, "'" + EscapedName(word, true) + "' is not Good, Fair or Poor");
        };
        choice(right, "shoulder_right", s.ShoulderRightChoice);
        choice(left, "shoulder_left", s.ShoulderLeftChoice);
        ApplyShoulderRatings(s);
        s.ShoulderTestDone = 1;
    }

    if (r.Entry("step_test_pulse_bpm", s.StepTestPulseText, &s.StepTestPulse)) {
        s.StepTestResultText = FormatStepTestPulse(s.StepTestPulse);
        s.StepTestDone = 1;
    }
    r.Entry(name("walk_run_km"), s.WalkRunText, &s.WalkRunDistance);
    const bool time = r.Entry("vo2_time_min", s.Vo2TimeText, &s.Vo2Time);
    const bool distance = r.Entry(name("vo2_distance_m"), s.Vo2DistanceText, &s.Vo2Distance);
    if (time && distance) {
        if (s.Vo2Time == 0)
            r.Fault("vo2_time_min", "a time of 0 gives no estimate");
        else
            ComputeVo2(s);
    }

    // Body fat: the tape measure of the subject's sex, then the skinfolds; the last
    // estimate is the one the record shows.
    if (s.SexChoice == 0 && r.Entry(name("tape_waist_cm"), s.MaleWaistText, &s.MaleWaist)) {
        ApplyMaleTapeEstimate(s);
        StoreBodyFatTexts(s, s.MaleBodyFatPercent, s.MaleLeanWeight);
    }
    const bool thigh = r.Entry(name("tape_thigh_cm"), s.FemaleThighText, &s.FemaleThigh);
    const bool forearm = r.Entry(name("tape_forearm_cm"), s.FemaleForearmText, &s.FemaleForearm);
    const bool abdomen = r.Entry(name("tape_abdomen_cm"), s.FemaleAbdomenText, &s.FemaleAbdomen);
    if (s.SexChoice == 1 && thigh && forearm && abdomen) {
        ApplyFemaleTapeEstimate(s);
        StoreBodyFatTexts(s, s.FemaleBodyFatPercent, s.FemaleLeanWeight);
    }
    int skinfolds = 0;
    skinfolds += r.Entry("skinfold_abdomen_mm", s.SkinfoldAbdomenText, &s.SkinfoldAbdomen);
    skinfolds += r.Entry("skinfold_triceps_mm", s.SkinfoldTricepsText, &s.SkinfoldTriceps);
    skinfolds += r.Entry("skinfold_suprailiac_mm", s.SkinfoldSuprailiacText, &s.SkinfoldSuprailiac);
    skinfolds += r.Entry("skinfold_thigh_mm", s.SkinfoldThighText, &s.SkinfoldThigh);
    if (skinfolds == 4 && ApplySkinfoldEstimate(s))
        StoreBodyFatTexts(s, s.SkinfoldBodyFatPercent, s.SkinfoldLeanWeight);

    for (const auto& [metricName, member] :
         std::initializer_list<std::pair<std::string_view, tv::Text<6> TSubjectData::*>>{
             {"neck_cm", &TSubjectData::CircNeckText},
             {"chest_cm", &TSubjectData::CircChestText},
             {"waist_cm", &TSubjectData::CircWaistText},
             {"hips_cm", &TSubjectData::CircHipsText},
             {"right_upper_arm_cm", &TSubjectData::CircRightUpperArmText},
             {"left_upper_arm_cm", &TSubjectData::CircLeftUpperArmText},
             {"right_forearm_cm", &TSubjectData::CircRightForearmText},
             {"left_forearm_cm", &TSubjectData::CircLeftForearmText},
             {"right_thigh_cm", &TSubjectData::CircRightThighText},
             {"left_thigh_cm", &TSubjectData::CircLeftThighText},
             {"right_calf_cm", &TSubjectData::CircRightCalfText},
             {"left_calf_cm", &TSubjectData::CircLeftCalfText}})
        r.Entry(name(metricName), s.*member);

    // What the results view stores when it is shown, so that a Save after Retrieve and
    // View writes the same record.
    StorePreparedResults(PrepareResults(s), s);

    // The file's name: the file column's last part, or from the name and the date.
    if (const Cell* bytes = r.CellOf("file_bytes"); bytes != nullptr && bytes->text) {
        session.file = *bytes->text; // decoded by the caller
    } else if (const Cell* file = r.CellOf("file"); file != nullptr && file->text) {
        session.file = *file->text;
    } else {
        session.file = SessionFileName(tv::toUtf8(s.UserName.view()), isoDate);
    }
    if (const auto slash = session.file.rfind('/'); slash != std::string::npos)
        session.file.erase(0, slash + 1);
    if (session.file.empty() || session.file == "." || session.file == "..")
        r.Fault("file", "names no file");

    const ResultsRecordEncoding encoding = EncodeResultsRecord(s);
    if (!encoding.ok())
        r.Fault("name", "the " + std::string(encoding.unwritableNumbers.front().words) +
                            " is out of range");
    else
        session.record = encoding.bytes;
}

std::optional<std::string> FromBase64(std::string_view text) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        if (c == '=') break;
        const auto at = kAlphabet.find(c);
        if (at == std::string_view::npos) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(at);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

// Checks the header's names and tells the unit system.
void CheckColumns(const std::vector<std::string>& names, std::size_t line, UnitSystem& units,
                  std::vector<std::string>& faults) {
    bool metricSeen = false;
    bool englishSeen = false;
    units = UnitSystem::Metric;
    for (const std::string& name : names)
        if (!IsKnownColumn(name, units, metricSeen, englishSeen))
            faults.push_back(std::to_string(line) + ": " + EscapedName(name, true) +
                             ": not a column of kestrova export");
    if (metricSeen && englishSeen)
        faults.push_back(std::to_string(line) + ": columns of both unit systems");
}

ImportedSession SessionOf(const Row& row, UnitSystem units, std::size_t line) {
    ImportedSession session;
    session.line = line;
    BuildSession(row, units, session);
    if (row.contains("file_bytes") && !row.at("file_bytes").Missing()) {
        const auto bytes = FromBase64(row.at("file_bytes").text.value_or(""));
        if (!bytes)
            session.faults.emplace_back("file_bytes: not base64");
        else
            session.file =
                bytes->substr(bytes->rfind('/') == std::string::npos ? 0 : bytes->rfind('/') + 1);
    }
    return session;
}

std::vector<ImportedSession> ReadCsv(std::istream& in, std::vector<std::string>& faults) {
    std::vector<ImportedSession> sessions;
    CsvReader reader(in);
    std::vector<std::string> header;
    std::size_t line = 0;
    if (!reader.Next(header, line)) {
        faults.emplace_back("1: no header row");
        return sessions;
    }
    if (!header.empty() && header[0].starts_with("\xEF\xBB\xBF")) header[0].erase(0, 3);
    UnitSystem units = UnitSystem::Metric;
    CheckColumns(header, line, units, faults);
    std::vector<std::string> fields;
    while (reader.Next(fields, line)) {
        if (fields.size() == 1 && fields[0].empty()) continue; // a blank line
        if (fields.size() != header.size()) {
            faults.push_back(std::to_string(line) + ": " + std::to_string(fields.size()) +
                             " cells where the header has " + std::to_string(header.size()));
            continue;
        }
        Row row;
        for (std::size_t i = 0; i < header.size(); ++i) {
            Cell cell;
            cell.csv = true;
            if (!fields[i].empty()) cell.text = fields[i];
            row[header[i]] = std::move(cell);
        }
        sessions.push_back(SessionOf(row, units, line));
    }
    return sessions;
}

// The line each object of the top-level array begins on.
std::vector<std::size_t> ObjectLines(std::string_view text) {
    std::vector<std::size_t> lines;
    std::size_t line = 1;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') {
            if (depth == 1 && c == '{') lines.push_back(line);
            ++depth;
        }
        if (c == ']' || c == '}') --depth;
    }
    return lines;
}

std::vector<ImportedSession> ReadJson(std::istream& in, std::vector<std::string>& faults) {
    std::vector<ImportedSession> sessions;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::size_t> lines = ObjectLines(text);
    std::size_t index = 0;
    using Json = nlohmann::json;
    // Each object is taken as soon as it is parsed and then dropped: no tree of all of them.
    const Json::parser_callback_t take = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth != 1 || event != Json::parse_event_t::object_end) return true;
        const std::size_t line = index < lines.size() ? lines[index] : 0;
        ++index;
        std::vector<std::string> names;
        Row row;
        for (const auto& [key, value] : parsed.items()) {
            names.push_back(key);
            Cell cell;
            if (value.is_string())
                cell.text = value.get<std::string>();
            else if (value.is_number())
                cell.number = value.get<double>();
            else if (!value.is_null())
                cell.wrongType = true;
            row[key] = std::move(cell);
        }
        UnitSystem units = UnitSystem::Metric;
        CheckColumns(names, line, units, faults);
        sessions.push_back(SessionOf(row, units, line));
        return false;
    };
    try {
        const Json top = Json::parse(text, take);
        if (!top.is_array() && !top.is_discarded()) faults.emplace_back("1: not a JSON array");
    } catch (const Json::exception& error) {
        faults.push_back("1: not JSON (" + std::string(error.what()) + ")");
    }
    return sessions;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool SameFile(const struct stat& a, const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_dev == a.st_dev && st.st_ino == a.st_ino;
}

} // namespace

std::vector<ImportedSession> ReadImport(std::istream& in, std::vector<std::string>& faults) {
    while (in.peek() == ' ' || in.peek() == '\n' || in.peek() == '\r' || in.peek() == '\t')
        in.get();
    return in.peek() == '[' || in.peek() == '{' ? ReadJson(in, faults) : ReadCsv(in, faults);
}

namespace {

int Run(const ParsedArgs& args, CommandStreams& streams) {
    if (args.operands.size() != 1) {
        streams.err << "kestrova import: one input needed (FILE.csv, FILE.json or -); usage: "
                       "kestrova import "
                    << ImportCommand().synopsis << '\n';
        return kExitUsage;
    }
    const std::string input = args.operands.front();
    const std::string shown = input == "-" ? "-" : EscapedName(input, true);
    std::ifstream file;
    struct stat inputStat {};
    if (input != "-") {
        file.open(input, std::ios::binary);
        if (!file || ::stat(input.c_str(), &inputStat) != 0 || S_ISDIR(inputStat.st_mode)) {
            streams.err << "kestrova: " << shown << ": cannot be read\n";
            return kExitFailure;
        }
    }
    std::istream& in = input == "-" ? streams.in : file;
    std::vector<std::string> faults;
    std::vector<ImportedSession> sessions = ReadImport(in, faults);

    const std::string dir = args.value("output-dir", ".");
    const bool force = args.has("force");
    std::map<std::string, std::size_t> taken; // file -> line
    for (ImportedSession& session : sessions) {
        if (session.file.empty()) continue;
        const std::string path = dir + "/" + session.file;
        if (const auto [it, fresh] = taken.emplace(session.file, session.line); !fresh)
            session.faults.push_back("file: " + EscapedName(session.file, true) +
                                     " is also the file of line " + std::to_string(it->second));
        else if (input != "-" && SameFile(inputStat, path))
            session.faults.push_back("file: " + EscapedName(session.file, true) + " is the input");
        else if (!force && IsFile(path))
            session.faults.push_back("file: " + EscapedName(path, true) +
                                     " exists (--force replaces it)");
    }

    bool bad = !faults.empty();
    for (const std::string& fault : faults)
        streams.err << shown << ':' << fault << '\n';
    for (const ImportedSession& session : sessions)
        for (const std::string& fault : session.faults) {
            streams.err << shown << ':' << session.line << ": " << fault << '\n';
            bad = true;
        }
    if (bad && !args.has("skip-bad")) {
        streams.err << "kestrova: " << shown
                    << ": nothing imported (--skip-bad imports the good "
                       "rows)\n";
        return kExitFailure;
    }
    int code = bad ? kExitFailure : kExitOk;
    for (const ImportedSession& session : sessions) {
        if (!session.faults.empty()) continue;
        const std::string path = dir + "/" + session.file;
        const IoStatus status = WriteResultsFile(path, session.record);
        if (status != ioOk) {
            streams.err << "kestrova: " << EscapedName(path, true) << ": cannot be written ("
                        << SaveStatusMessage(status) << ")\n";
            code = kExitFailure;
        }
    }
    return code;
}

} // namespace

std::string SessionFileName(std::string_view name, std::string_view isoDate) {
    std::string file;
    auto add = [&file](std::string_view part) {
        for (const char c : part) {
            const bool alnum =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (alnum)
                file += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            else if (!file.empty() && file.back() != '-')
                file += '-';
        }
        while (!file.empty() && file.back() == '-')
            file.pop_back();
    };
    add(name);
    if (file.empty()) file = "SESSION";
    if (!isoDate.empty()) {
        file += '-';
        file += isoDate;
    }
    return file + ".KV4";
}

const CommandSpec& ImportCommand() {
    static const CommandSpec spec{
        "import",
        "[-d DIR] [--force] [--skip-bad] FILE.csv|FILE.json|-",
        "sessions of the tidy export's columns (CSV or JSON) as results files",
        kOptions,
        false,
        Run,
    };
    return spec;
}

} // namespace kestrova::cli
