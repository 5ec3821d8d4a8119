// Building the record of an import row, as the program's dialogs would have stored it.
#include "cli/import_session.h"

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
#include "core/name_text.h"
#include "core/numbers.h"
#include "core/subject_data.h"
#include "files/results_record.h"
#include "tv/cp437.h"

#include <cstdint>
#include <optional>
#include <set>

namespace kestrova::cli::importing {

namespace {

// The two flags gather over all the names of a header, so the caller must pass the same ones each
// time. A column whose metric and English names are equal is known but says nothing about the
// units.
bool IsKnownColumn(std::string_view name, UnitSystem& units, bool& metricSeen, bool& englishSeen) {
    for (std::string_view fixed : {"file", "file_bytes", "name", "sex", "age", "date", "date_text"})
        if (name == fixed) return true;
    for (const TidyColumn& column : TidyResultColumns()) {
        const bool metric = name == column.metricName;
        const bool english = name == column.englishName;
        if (!metric && !english) continue;
        if (metric && !english) metricSeen = true;
        if (english && !metric) englishSeen = true;
        // English needs an English name and no metric one. A header without any name that tells
        // the units, or with names of both kinds, comes out as metric.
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
    // The reader adds its faults straight to the session. A fault does not end the work, so one
    // run tells everything wrong with a row; the record counts only if no fault was added by the
    // end.
    RowReader r(row, session.faults);
    TSubjectData s;
    ResetSubject(s);
    const bool metric = units == UnitSystem::Metric;
    // Turns a metric column name into the one the input uses. The name must be in the tidy table,
    // as the pointer is followed without a test.
    auto name = [units](std::string_view metricName) {
        return std::string(ColumnNamed(metricName)->Name(units));
    };

    // The user information, as its dialog takes it.
    if (const auto userName = r.Text("name", s.UserName.capacity())) s.UserName = *userName;
    // The sex is the one cell that must be given, and it decides below which tape estimate
    // applies. Only the lower-case words pass; a JSON number gives an empty word and so a fault.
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
    // The length and the hyphen at index 4 are tested on the untrimmed cell, on top of IsoDate:
    // "2026-03-04" has 10 characters and passes, the same date with a blank before it has 11 and
    // does not. When the cell has no text, isoDate is empty and the later tests are not reached.
    if (const Cell* date = r.CellOf("date")) {
        isoDate = date->text ? IsoDate(Trimmed(*date->text)) : "";
        if (isoDate.empty() || date->text->size() != 10 || (*date->text)[4] != '-')
            r.Fault("date", "'" + EscapedName(date->text.value_or(""), true) +
                                "' is not a date as YYYY-MM-DD");
    }
    // A date_text is stored as it stands and wins over the date column, which fills the field only
    // in its absence.
    if (const auto typed = r.Text("date_text", s.DateText.capacity()))
        s.DateText = *typed;
    else if (!isoDate.empty())
        s.DateText = isoDate;
    // From here on isoDate serves the file's name only. It may remain empty, and the name then has
    // no date.
    if (isoDate.empty()) isoDate = IsoDate(s.DateText.view());
    r.Entry(name("height_cm"), s.HeightText, &s.Height);
    r.Entry(name("bodyweight_kg"), s.BodyWeightText, &s.BodyWeight);
    r.Entry(name("resting_heart_rate_bpm"), s.HeartRateText, &s.HeartRate);
    r.Entry(name("ideal_body_fat_percent"), s.IdealBodyFatText, &s.IdealBodyFat);
    // Nothing is converted between unit systems: the numbers are stored as the row gives them, and
    // this choice tells which units they are in.
    s.UnitsChoice = metric ? 0 : 1;
    MarkUserInfoComplete(s);

    // The tests, each as its command stores it.
    r.Entry("push_ups", s.PushUpText, &s.PushUpCount);
    r.Entry("sit_ups", s.SitUpText, &s.SitUpCount);
    // Repetitions and weight only make an estimate together, so one without the other is a fault
    // on the other's column. An exercise name is stored only beside both.
    const bool reps = r.Entry("one_rm_reps", s.OneRmRepsText, &s.OneRmReps);
    const bool weight = r.Entry(name("one_rm_weight_kg"), s.OneRmWeightText, &s.OneRmWeight);
    const auto exercise = r.Text("one_rm_exercise", s.OneRmExerciseName.capacity());
    if (reps && weight) {
        if (exercise) s.OneRmExerciseName = *exercise;
        ApplyOneRmEstimate(s);
    } else if (reps != weight) {
        r.Fault(reps ? name("one_rm_weight_kg") : "one_rm_reps", "missing beside the other");
    }
    // A single jump height is stored without a result and, unlike half of the one-rep pair, is no
    // fault.
    const bool highest = r.Entry(name("jump_highest_cm"), s.JumpHighestText, &s.JumpHighest);
    const bool base = r.Entry(name("jump_base_height_cm"), s.JumpBaseHeightText, &s.JumpBaseHeight);
    if (highest && base) ComputeVerticalJump(s);
    r.Entry(name("sit_and_reach_cm"), s.SitReachText, &s.SitReachValue);

    const Cell* right = r.CellOf("shoulder_right");
    const Cell* left = r.CellOf("shoulder_left");
    if (right != nullptr || left != nullptr) {
        // The position of the word in kShoulderRatings is the value stored, so the order of that
        // list matters. A missing cell gives an empty word, which matches no rating: when one
        // shoulder is given, the other must be too.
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

    // Beside the pulse the record needs its formatted result and the mark that the test was done;
    // both are set only when the pulse was good.
    if (r.Entry("step_test_pulse_bpm", s.StepTestPulseText, &s.StepTestPulse)) {
        s.StepTestResultText = FormatStepTestPulse(s.StepTestPulse);
        s.StepTestDone = 1;
    }
    r.Entry(name("walk_run_km"), s.WalkRunText, &s.WalkRunDistance);
    const bool time = r.Entry("vo2_time_min", s.Vo2TimeText, &s.Vo2Time);
    const bool distance = r.Entry(name("vo2_distance_m"), s.Vo2DistanceText, &s.Vo2Distance);
    if (time && distance) {
        // The time tested is the one read back from the stored text, the same number ComputeVo2
        // would work with.
        if (s.Vo2Time == 0)
            r.Fault("vo2_time_min", "a time of 0 gives no estimate");
        else
            ComputeVo2(s);
    }

    // Body fat: the tape measure of the subject's sex, then the skinfolds; the last
    // estimate is the one the record shows.
    if (s.SexChoice == 0 && r.Entry(name("tape_waist_cm"), s.MaleWaistText, &s.MaleWaist)) {
        // Reached only for a male subject with a good waist entry; for a female one the condition
        // ends before the waist cell is read.
        ApplyMaleTapeEstimate(s);
        StoreBodyFatTexts(s, s.MaleBodyFatPercent, s.MaleLeanWeight);
    }
    // Each entry has its own variable so that all three cells are read, stored and checked even
    // when the first is missing. They are read for either sex, but make an estimate only for a
    // female subject.
    const bool thigh = r.Entry(name("tape_thigh_cm"), s.FemaleThighText, &s.FemaleThigh);
    const bool forearm = r.Entry(name("tape_forearm_cm"), s.FemaleForearmText, &s.FemaleForearm);
    const bool abdomen = r.Entry(name("tape_abdomen_cm"), s.FemaleAbdomenText, &s.FemaleAbdomen);
    if (s.SexChoice == 1 && thigh && forearm && abdomen) {
        ApplyFemaleTapeEstimate(s);
        StoreBodyFatTexts(s, s.FemaleBodyFatPercent, s.FemaleLeanWeight);
    }
    // Each good entry adds 1, and only all four lead to an estimate. When ApplySkinfoldEstimate
    // returns false, the body fat texts from the tape stay as they are; when it succeeds, they are
    // replaced.
    int skinfolds = 0;
    skinfolds += r.Entry("skinfold_abdomen_mm", s.SkinfoldAbdomenText, &s.SkinfoldAbdomen);
    skinfolds += r.Entry("skinfold_triceps_mm", s.SkinfoldTricepsText, &s.SkinfoldTriceps);
    skinfolds += r.Entry("skinfold_suprailiac_mm", s.SkinfoldSuprailiacText, &s.SkinfoldSuprailiac);
    skinfolds += r.Entry("skinfold_thigh_mm", s.SkinfoldThighText, &s.SkinfoldThigh);
    if (skinfolds == 4 && ApplySkinfoldEstimate(s))
        StoreBodyFatTexts(s, s.SkinfoldBodyFatPercent, s.SkinfoldLeanWeight);

    // These measurements are kept as texts only, so Entry gets no number to fill. Each field holds
    // 6 characters, and the pointers to members let one loop check and store all twelve.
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
        // The encoded name comes first, then the file column, and a name is built from the subject
        // and the date only when neither is given.
        if (const auto decoded = FromBase64(*bytes->text))
            session.file = *decoded;
        else
            r.Fault("file_bytes", "not base64");
    } else if (const Cell* file = r.CellOf("file"); file != nullptr && file->text) {
        session.file = *file->text;
    } else {
        session.file = SessionFileName(tv::toUtf8(s.UserName.view()), isoDate);
    }
    // Only the part after the last slash counts, so every file lands in the output folder itself:
    // "old/2026/A.KV4" becomes "A.KV4".
    if (const auto slash = session.file.rfind('/'); slash != std::string::npos)
        session.file.erase(0, slash + 1);
    // A path that ends in a slash has nothing left by now, and the two dot names stand for
    // folders.
    if (session.file.empty() || session.file == "." || session.file == "..")
        r.Fault("file", "names no file");

    // Numbers that fit their texts may still be impossible to write in the record. The first of
    // them is told, and session.record stays zeroed; the fault keeps Run from writing it.
    const ResultsRecordEncoding encoding = EncodeResultsRecord(s);
    if (!encoding.ok())
        r.Fault("name", "the " + std::string(encoding.unwritableNumbers.front().words) +
                            " is out of range");
    else
        session.record = encoding.bytes;
}

} // namespace

// Goes through all the names before judging the units, so each unknown column gets its own fault.
// `units` is always set, even when the header is bad, and the rows can still be checked with it.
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

// Returns a session even for a bad row, with its faults inside. Run needs the line to tell them,
// and the file name to notice other rows that use it too.
ImportedSession SessionOf(const Row& row, UnitSystem units, std::size_t line) {
    ImportedSession session;
    session.line = line;
    BuildSession(row, units, session);
    return session;
}

} // namespace kestrova::cli::importing
