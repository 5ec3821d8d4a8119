#include "cli/tidy_columns.h"

#include "assessments/fitness_categories.h"
#include "core/numbers.h"
#include "core/units.h"
#include "tv/cp437.h"

namespace kestrova::cli {

namespace {

// A measured value: a zero is what an untaken test leaves, so it is missing.
std::optional<double> Measured(double value) {
    if (value == 0) return std::nullopt;
    return value;
}

// A text that holds a number: the dialogs' own conversion.
std::optional<double> MeasuredText(std::string_view text) {
    const NumberReading reading = ReadNumber(text);
    if (reading.code != 0) return std::nullopt;
    return Measured(reading.value);
}

template <auto Member> tv::TextBase* Entry(TSubjectData& s) {
    return &(s.*Member);
}

using S = TSubjectData;
using P = PreparedResults;

// The one-repetition maximum counts only once estimated.
bool OneRmEstimated(const S& s) {
    return ReadNumber(s.OneRmResultText.view()).code == 0;
}

// The fitness category of a normed test's score, for the subject's sex and age.
template <NormedTest Test>
std::optional<std::string> CategoryText(const S& s, std::optional<double> score) {
    const auto category = CategoryOf(Test, s.Metric, s.SexChoice, s.Age, score);
    if (!category) return std::nullopt;
    return std::string(CategoryName(*category));
}

// A circumference, read from its text (the file keeps no number for it).
#define KV_CIRC(metric, english, member)                                                           \
    TidyColumn {                                                                                   \
        metric, english, Quantity::Length,                                                         \
            [](const S& s, const P&) { return MeasuredText(s.member.view()); }, nullptr,           \
            &Entry<&S::member>                                                                     \
    }

std::vector<TidyColumn> BuildColumns() {
    return {
        {"height_cm", "height_in", Quantity::Length,
         [](const S& s, const P&) { return Measured(s.Height); }, nullptr, &Entry<&S::HeightText>},
        {"bodyweight_kg", "bodyweight_lb", Quantity::Weight,
         [](const S& s, const P&) { return Measured(s.BodyWeight); }, nullptr,
         &Entry<&S::BodyWeightText>},
        {"resting_heart_rate_bpm", "resting_heart_rate_bpm", Quantity::Plain,
         [](const S& s, const P&) { return Measured(s.HeartRate); }, nullptr,
         &Entry<&S::HeartRateText>},
        {"ideal_body_fat_percent", "ideal_body_fat_percent", Quantity::Plain,
         [](const S& s, const P&) { return MeasuredText(s.IdealBodyFatText.view()); }, nullptr,
         &Entry<&S::IdealBodyFatText>},
        {"push_ups", "push_ups", Quantity::Plain,
         [](const S& s, const P&) { return Measured(s.PushUpCount); }, nullptr,
         &Entry<&S::PushUpText>},
        {"push_ups_category", "push_ups_category", Quantity::Plain, nullptr,
         [](const S& s, const P&) {
             return CategoryText<NormedTest::PushUps>(s, Measured(s.PushUpCount));
         }},
        {"sit_ups", "sit_ups", Quantity::Plain,
         [](const S& s, const P&) { return Measured(s.SitUpCount); }, nullptr,
         &Entry<&S::SitUpText>},
        {"sit_ups_category", "sit_ups_category", Quantity::Plain, nullptr,
         [](const S& s, const P&) {
             return CategoryText<NormedTest::SitUps>(s, Measured(s.SitUpCount));
         }},
        {"one_rm_exercise", "one_rm_exercise", Quantity::Plain, nullptr,
         [](const S& s, const P&) -> std::optional<std::string> {
             if (!OneRmEstimated(s)) return std::nullopt;
             return tv::toUtf8(s.OneRmExerciseName.view());
         },
         &Entry<&S::OneRmExerciseName>},
        {"one_rm_reps", "one_rm_reps", Quantity::Plain,
         [](const S& s, const P&) {
             return OneRmEstimated(s) ? MeasuredText(s.OneRmRepsText.view()) : std::nullopt;
         },
         nullptr, &Entry<&S::OneRmRepsText>},
        {"one_rm_weight_kg", "one_rm_weight_lb", Quantity::Weight,
         [](const S& s, const P&) {
             return OneRmEstimated(s) ? MeasuredText(s.OneRmWeightText.view()) : std::nullopt;
         },
         nullptr, &Entry<&S::OneRmWeightText>},
        {"one_rm_kg", "one_rm_lb", Quantity::Weight,
         [](const S& s, const P&) { return MeasuredText(s.OneRmResultText.view()); }},
        {"jump_highest_cm", "jump_highest_in", Quantity::Length,
         [](const S& s, const P&) { return MeasuredText(s.JumpHighestText.view()); }, nullptr,
         &Entry<&S::JumpHighestText>},
        {"jump_base_height_cm", "jump_base_height_in", Quantity::Length,
         [](const S& s, const P&) { return MeasuredText(s.JumpBaseHeightText.view()); }, nullptr,
         &Entry<&S::JumpBaseHeightText>},
        {"vertical_jump_cm", "vertical_jump_in", Quantity::Length,
         [](const S& s, const P&) { return MeasuredText(s.VerticalJumpText.view()); }},
        {"power_index_kg_m_s", "power_index_kg_m_s", Quantity::Plain,
         [](const S& s, const P&) { return MeasuredText(s.PowerIndexText.view()); }},
        {"sit_and_reach_cm", "sit_and_reach_in", Quantity::Length,
         [](const S& s, const P&) { return Measured(s.SitReachValue); }, nullptr,
         &Entry<&S::SitReachText>},
        {"sit_and_reach_category", "sit_and_reach_category", Quantity::Plain, nullptr,
         [](const S& s, const P&) {
             return CategoryText<NormedTest::SitAndReach>(s, Measured(s.SitReachValue));
         }},
        {"shoulder_right", "shoulder_right", Quantity::Plain, nullptr,
         [](const S& s, const P& p) -> std::optional<std::string> {
             if (s.ShoulderTestDone != 1) return std::nullopt;
             return p.ShoulderRightText.str();
         }},
        {"shoulder_left", "shoulder_left", Quantity::Plain, nullptr,
         [](const S& s, const P& p) -> std::optional<std::string> {
             if (s.ShoulderTestDone != 1) return std::nullopt;
             return p.ShoulderLeftText.str();
         }},
        {"step_test_pulse_bpm", "step_test_pulse_bpm", Quantity::Plain,
         [](const S& s, const P&) {
             return s.StepTestDone == 1 ? Measured(s.StepTestPulse) : std::nullopt;
         },
         nullptr, &Entry<&S::StepTestPulseText>},
        {"step_test_category", "step_test_category", Quantity::Plain, nullptr,
         [](const S& s, const P&) {
             return CategoryText<NormedTest::StepTest>(
                 s, s.StepTestDone == 1 ? Measured(s.StepTestPulse) : std::nullopt);
         }},
        {"walk_run_km", "walk_run_mi", Quantity::Distance,
         [](const S& s, const P&) { return Measured(s.WalkRunDistance); }, nullptr,
         &Entry<&S::WalkRunText>},
        {"walk_run_category", "walk_run_category", Quantity::Plain, nullptr,
         [](const S& s, const P&) {
             return CategoryText<NormedTest::WalkRun>(s, Measured(s.WalkRunDistance));
         }},
        {"vo2_time_min", "vo2_time_min", Quantity::Plain,
         [](const S& s, const P&) { return MeasuredText(s.Vo2TimeText.view()); }, nullptr,
         &Entry<&S::Vo2TimeText>},
        {"vo2_distance_m", "vo2_distance_yd", Quantity::Course,
         [](const S& s, const P&) { return MeasuredText(s.Vo2DistanceText.view()); }, nullptr,
         &Entry<&S::Vo2DistanceText>},
        // The program's "Absolute VO2" is per kilogram, its "Relative VO2" in litres.
        {"vo2_ml_kg_min", "vo2_ml_kg_min", Quantity::Plain,
         [](const S& s, const P&) { return MeasuredText(s.Vo2AbsoluteText.view()); }},
        {"vo2_l_min", "vo2_l_min", Quantity::Plain,
         [](const S& s, const P&) { return MeasuredText(s.Vo2RelativeText.view()); }},
        {"skinfold_abdomen_mm", "skinfold_abdomen_mm", Quantity::Plain,
         [](const S& s, const P&) { return Measured(s.SkinfoldAbdomen); }, nullptr,
         &Entry<&S::SkinfoldAbdomenText>},
        {"skinfold_triceps_mm", "skinfold_triceps_mm", Quantity::Plain,
         [](const S& s, const P&) { return Measured(s.SkinfoldTriceps); }, nullptr,
         &Entry<&S::SkinfoldTricepsText>},
        {"skinfold_suprailiac_mm", "skinfold_suprailiac_mm", Quantity::Plain,
         [](const S& s, const P&) { return Measured(s.SkinfoldSuprailiac); }, nullptr,
         &Entry<&S::SkinfoldSuprailiacText>},
        {"skinfold_thigh_mm", "skinfold_thigh_mm", Quantity::Plain,
         [](const S& s, const P&) { return Measured(s.SkinfoldThigh); }, nullptr,
         &Entry<&S::SkinfoldThighText>},
        {"tape_waist_cm", "tape_waist_in", Quantity::Length,
         [](const S& s, const P&) { return MeasuredText(s.MaleWaistText.view()); }, nullptr,
         &Entry<&S::MaleWaistText>},
        {"tape_thigh_cm", "tape_thigh_in", Quantity::Length,
         [](const S& s, const P&) { return MeasuredText(s.FemaleThighText.view()); }, nullptr,
         &Entry<&S::FemaleThighText>},
        {"tape_forearm_cm", "tape_forearm_in", Quantity::Length,
         [](const S& s, const P&) { return MeasuredText(s.FemaleForearmText.view()); }, nullptr,
         &Entry<&S::FemaleForearmText>},
        {"tape_abdomen_cm", "tape_abdomen_in", Quantity::Length,
         [](const S& s, const P&) { return MeasuredText(s.FemaleAbdomenText.view()); }, nullptr,
         &Entry<&S::FemaleAbdomenText>},
        {"body_fat_percent", "body_fat_percent", Quantity::Plain,
         [](const S& s, const P&) { return MeasuredText(s.BodyFatPercentText.view()); }},
        {"body_fat_class", "body_fat_class", Quantity::Plain, nullptr,
         [](const S& s, const P&) -> std::optional<std::string> {
             const auto found =
                 BodyFatClassOf(s.SexChoice, MeasuredText(s.BodyFatPercentText.view()));
             if (!found) return std::nullopt;
             return std::string(found->name);
         }},
        {"lean_body_weight_kg", "lean_body_weight_lb", Quantity::Weight,
         [](const S& s, const P&) { return MeasuredText(s.LeanBodyWeightText.view()); }},
        {"ideal_body_weight_kg", "ideal_body_weight_lb", Quantity::Weight,
         [](const S& s, const P&) { return MeasuredText(s.IdealBodyWeightText.view()); }},
        KV_CIRC("neck_cm", "neck_in", CircNeckText),
        KV_CIRC("chest_cm", "chest_in", CircChestText),
        KV_CIRC("waist_cm", "waist_in", CircWaistText),
        KV_CIRC("hips_cm", "hips_in", CircHipsText),
        KV_CIRC("right_upper_arm_cm", "right_upper_arm_in", CircRightUpperArmText),
        KV_CIRC("left_upper_arm_cm", "left_upper_arm_in", CircLeftUpperArmText),
        KV_CIRC("right_forearm_cm", "right_forearm_in", CircRightForearmText),
        KV_CIRC("left_forearm_cm", "left_forearm_in", CircLeftForearmText),
        KV_CIRC("right_thigh_cm", "right_thigh_in", CircRightThighText),
        KV_CIRC("left_thigh_cm", "left_thigh_in", CircLeftThighText),
        KV_CIRC("right_calf_cm", "right_calf_in", CircRightCalfText),
        KV_CIRC("left_calf_cm", "left_calf_in", CircLeftCalfText),
        {"bmi", "bmi", Quantity::Plain,
         [](const S&, const P& p) {
             return p.bmi.calculated ? std::optional<double>(p.bmi.value) : std::nullopt;
         }},
        {"bmi_class", "bmi_class", Quantity::Plain, nullptr,
         [](const S&, const P& p) -> std::optional<std::string> {
             const auto found =
                 BmiClassOf(p.bmi.calculated ? std::optional<double>(p.bmi.value) : std::nullopt);
             if (!found) return std::nullopt;
             return std::string(BmiClassName(*found));
         }},
        {"waist_hip_ratio", "waist_hip_ratio", Quantity::Plain,
         [](const S&, const P& p) {
             return p.waistHipRatio.calculated ? std::optional<double>(p.waistHipRatio.value)
                                               : std::nullopt;
         }},
        {"training_heart_rate_bpm", "training_heart_rate_bpm", Quantity::Plain,
         [](const S&, const P& p) { return p.TrainingHeartRate; }},
    };
}

#undef KV_CIRC

double UnitsPerMetric(Quantity quantity) {
    switch (quantity) {
    case Quantity::Plain:
        return 1;
    case Quantity::Length:
        return 1 / kCentimetersPerInch;
    case Quantity::Weight:
        return 1 / kExactKilogramsPerPound;
    case Quantity::Distance:
        return 1 / kKilometersPerMile;
    case Quantity::Course:
        return 1 / kMetersPerYard;
    }
    return 1;
}

bool Digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ValidDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kDays[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

} // namespace

double ConvertUnits(double value, Quantity quantity, UnitSystem from, UnitSystem to) {
    if (from == to) return value;
    const double factor = UnitsPerMetric(quantity);
    return from == UnitSystem::Metric ? value * factor : value / factor;
}

std::string IsoDate(std::string_view text) {
    // Three fields of digits split by '-' or '/': a four-digit year first or last.
    std::string_view parts[3];
    std::size_t count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '-' && text[i] != '/') continue;
        if (count == 3) return {};
        parts[count++] = text.substr(start, i - start);
        start = i + 1;
    }
    if (count != 3) return {};
    for (std::string_view part : parts)
        if (!Digits(part)) return {};
    auto number = [](std::string_view digits) { return std::stoi(std::string(digits)); };
    int year = 0;
    int month = 0;
    int day = 0;
    if (parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2) {
        year = number(parts[0]);
        month = number(parts[1]);
        day = number(parts[2]);
    } else if (parts[2].size() == 4 && parts[0].size() <= 2 && parts[1].size() <= 2) {
        month = number(parts[0]);
        day = number(parts[1]);
        year = number(parts[2]);
    } else {
        return {};
    }
    if (!ValidDate(year, month, day)) return {};
    auto padded = [](int value, std::size_t width) {
        std::string digits = std::to_string(value);
        return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    };
    return padded(year, 4) + "-" + padded(month, 2) + "-" + padded(day, 2);
}

const std::vector<TidyColumn>& TidyResultColumns() {
    static const std::vector<TidyColumn> columns = BuildColumns();
    return columns;
}

} // namespace kestrova::cli
