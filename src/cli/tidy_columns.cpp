/*
 * Builds the list of columns for a tidy export and gives each a way to read its value. A column
 * either points to a ResultColumn of an assessment row or carries its own number or text function,
 * and IsText, Number and Text hide that difference. TidyResultColumnsOf joins subject columns,
 * ordered assessment columns with their categories, and closing columns. Unit conversion and date
 * normalisation are separate helpers that share no state with the columns.
 */
#include "cli/tidy_columns.h"

#include "assessments/fitness_categories.h"
#include "core/commands.h"
#include "core/numbers.h"
#include "core/units.h"
#include "tv/cp437.h"

#include <algorithm>
#include <array>
#include <variant>

namespace kestrova::cli {

namespace {

// A measured value: a zero is what an untaken test leaves, so it is missing.
std::optional<double> Measured(double value) {
    if (value == 0) return std::nullopt;
    return value;
}

// The member is a template argument, so each instance is an ordinary function that a column can
// store to reach the matching entry text of any subject.
template <auto Member> tv::TextBase* Entry(TSubjectData& s) {
    return &(s.*Member);
}

using S = TSubjectData;
using P = PreparedResults;

// The fitness category of a normed test's score, for the subject's sex and age.
template <NormedTest Test>
std::optional<std::string> CategoryText(const S& s, std::optional<double> score) {
    // The score may be missing; it is passed on as it is, and no category means no text rather
    // than an empty string.
    const auto category = CategoryOf(Test, s.Metric, s.SexChoice, s.Age, score);
    if (!category) return std::nullopt;
    return std::string(CategoryName(*category));
}

// The subject's own columns, before the assessments'.
std::vector<TidyColumn> SubjectColumns() {
    // The functions of each column stand in the order number, text, entry, so nullptr in the
    // second place marks a numeric column. Ideal body fat is read from its entry text, unlike the
    // other three, which read number fields and treat 0 as missing.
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
         [](const S& s, const P&) { return MeasuredNumber(s.IdealBodyFatText.view()); }, nullptr,
         &Entry<&S::IdealBodyFatText>},
    };
}

// A category or class the export adds after one of the rows' columns.
struct AddedColumn {
    std::string_view after; // the metric name of the column it follows
    TidyColumn column;
};

// Test and Score are template arguments, so the lambda captures nothing. Both names are the same
// because a category has no unit that could change its heading.
template <NormedTest Test, auto Score> TidyColumn Category(std::string_view name) {
    return {name, name, Quantity::Plain, nullptr,
            [](const S& s, const P&) { return CategoryText<Test>(s, Score(s)); }};
}

std::optional<double> PushUps(const S& s) {
    return Measured(s.PushUpCount);
}
std::optional<double> SitUps(const S& s) {
    return Measured(s.SitUpCount);
}
std::optional<double> SitReach(const S& s) {
    return Measured(s.SitReachValue);
}
std::optional<double> StepPulse(const S& s) {
    // A pulse counts only when the test is marked done with exactly 1; otherwise it is missing
    // even if the field holds a number.
    return s.StepTestDone == 1 ? Measured(s.StepTestPulse) : std::nullopt;
}
std::optional<double> WalkRun(const S& s) {
    return Measured(s.WalkRunDistance);
}

// Each entry is tied to a column by metric name, so a name here must match the one in the rows
// exactly; an entry that matches no column is left out of the export without a message.
std::vector<AddedColumn> AddedColumns() {
    return {
        {"push_ups", Category<NormedTest::PushUps, PushUps>("push_ups_category")},
        {"sit_ups", Category<NormedTest::SitUps, SitUps>("sit_ups_category")},
        {"sit_and_reach_cm", Category<NormedTest::SitAndReach, SitReach>("sit_and_reach_category")},
        {"step_test_pulse_bpm", Category<NormedTest::StepTest, StepPulse>("step_test_category")},
        {"walk_run_km", Category<NormedTest::WalkRun, WalkRun>("walk_run_category")},
        {"body_fat_percent",
         {"body_fat_class", "body_fat_class", Quantity::Plain, nullptr,
          [](const S& s, const P&) -> std::optional<std::string> {
              // The percentage comes from the entry text, so a text that yields no number leaves
              // the class missing as well.
              const auto found =
                  BodyFatClassOf(s.SexChoice, MeasuredNumber(s.BodyFatPercentText.view()));
              if (!found) return std::nullopt;
              return std::string(found->name);
          }}},
    };
}

// The columns computed from the subject as a whole, after the assessments'.
std::vector<TidyColumn> ClosingColumns() {
    // These read only the prepared results. A value whose calculated flag is off is exported as
    // missing, so its stored number is never shown, and the BMI class follows the same flag.
    return {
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

// The export has listed the one-repetition maximum before the vertical jump and the skin
// calipers before the tape measure from its first version; the rows it does not name
// follow in their own order.
constexpr std::array kExportOrder{
    cmPushUpTest,        cmSitUpTest,           cmEstimateOneRm, cmVerticalJump,
    cmSitAndReach,       cmShoulderFlexibility, cmStepTest,      cmWalkRunTest,
    cmOxygenConsumption, cmSkinCalipers,        cmTapeMeasure,   cmCircumference,
};

// The rank is the position in kExportOrder: cmPushUpTest gives 0 and cmCircumference 11. A command
// that is not listed gives 12, the array's size, and so sorts after the listed ones.
std::size_t ExportRank(const AssessmentRow& row) {
    return static_cast<std::size_t>(std::ranges::find(kExportOrder, row.command) -
                                    kExportOrder.begin());
}

// Two enumerations called Quantity meet here. ShortDistance maps to Course, and whatever has no
// conversion, text included, becomes Plain.
Quantity ConversionOf(kestrova::Quantity quantity) {
    switch (quantity) {
    case kestrova::Quantity::Length:
        return Quantity::Length;
    case kestrova::Quantity::Weight:
        return Quantity::Weight;
    case kestrova::Quantity::Distance:
        return Quantity::Distance;
    case kestrova::Quantity::ShortDistance:
        return Quantity::Course;
    default:
        return Quantity::Plain;
    }
}

// The column keeps a pointer to its ResultColumn, not a copy, so the rows must outlive the result.
// number and text stay unset, as Number and Text read through result instead.
TidyColumn FromRow(const ResultColumn& column) {
    TidyColumn tidy{column.metricName, column.englishName, ConversionOf(column.quantity)};
    tidy.entry = column.entry;
    tidy.result = &column;
    return tidy;
}

// The factor that multiplies a metric value to give the other system's: with 2.54 cm to the inch,
// Length gives about 0.3937, so 177.8 cm becomes 70 in.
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

// An empty field is refused, so "2024--05" cannot pass as a date with a missing month.
bool Digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool ValidDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    // February has 29 here; the leap year test below takes that day away in other years, so
    // 2000-02-29 is valid and 1900-02-29 is not.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kDays[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

} // namespace

// One factor serves both directions, by multiplying from metric and dividing towards it. Equal
// systems return the value untouched, free of rounding.
double ConvertUnits(double value, Quantity quantity, UnitSystem from, UnitSystem to) {
    if (from == to) return value;
    const double factor = UnitsPerMetric(quantity);
    return from == UnitSystem::Metric ? value * factor : value / factor;
}

// Returns an empty string for whatever is not a complete, real date. "2024-3-7" and "3/7/2024"
// both give "2024-03-07"; "3/7/24" gives nothing, since no field has four digits.
std::string IsoDate(std::string_view text) {
    // Three fields of digits split by '-' or '/': a four-digit year first or last.
    std::string_view parts[3];
    std::size_t count = 0;
    std::size_t start = 0;
    // The loop runs one step past the end, so the end of the text closes the last field just as a
    // separator would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '-' && text[i] != '/') continue;
        // A fourth field is refused before it is stored, which also keeps the index within parts.
        if (count == 3) return {};
        parts[count++] = text.substr(start, i - start);
        start = i + 1;
    }
    if (count != 3) return {};
    for (std::string_view part : parts)
        if (!Digits(part)) return {};
    // stoi cannot throw here: the fields hold only digits, and this runs only after the size tests
    // have limited them to four.
    auto number = [](std::string_view digits) { return std::stoi(std::string(digits)); };
    int year = 0;
    int month = 0;
    int day = 0;
    if (parts[0].size() == 4 && parts[1].size() <= 2 && parts[2].size() <= 2) {
        year = number(parts[0]);
        month = number(parts[1]);
        day = number(parts[2]);
    } else if (parts[2].size() == 4 && parts[0].size() <= 2 && parts[1].size() <= 2) {
        // With the year last, the month comes first: "3/7/2024" is 7 March, and "13/7/2024" fails
        // as month 13 rather than being read the other way round.
        month = number(parts[0]);
        day = number(parts[1]);
        year = number(parts[2]);
    } else {
        return {};
    }
    if (!ValidDate(year, month, day)) return {};
    auto padded = [](int value, std::size_t width) {
        std::string digits = std::to_string(value);
        // The comparison comes before the subtraction because the sizes are unsigned and a longer
        // number would wrap round to a huge count.
        return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    };
    return padded(year, 4) + "-" + padded(month, 2) + "-" + padded(day, 2);
}

// Decides which of Number and Text may be called. For a column without result the other function
// can be unset, so callers must ask here first.
bool TidyColumn::IsText() const {
    if (result != nullptr) return result->quantity == kestrova::Quantity::Text;
    return text != nullptr;
}

std::optional<double> TidyColumn::Number(const TSubjectData& subject,
                                         const PreparedResults& prepared) const {
    if (result == nullptr) return number(subject, prepared);
    const ColumnValue value = result->value(MakeResultsSource(subject, prepared));
    // A ResultColumn's value can hold other types than double; these come out as missing, not as
    // an error.
    if (const double* found = std::get_if<double>(&value)) return *found;
    return std::nullopt;
}

std::optional<std::string> TidyColumn::Text(const TSubjectData& subject,
                                            const PreparedResults& prepared) const {
    if (result == nullptr) return text(subject, prepared);
    const ColumnValue value = result->value(MakeResultsSource(subject, prepared));
    // Text of a result column is converted to UTF-8 here; the column's own text functions return
    // theirs directly above.
    if (const std::string* found = std::get_if<std::string>(&value)) return tv::toUtf8(*found);
    return std::nullopt;
}

std::vector<TidyColumn> TidyResultColumnsOf(std::span<const AssessmentRow> rows) {
    std::vector<const AssessmentRow*> ordered;
    for (const AssessmentRow& row : rows)
        ordered.push_back(&row);
    // The sort must be stable: unlisted rows share one rank and keep the order they came in.
    // Pointers are sorted, so the caller's rows stay as they are.
    std::ranges::stable_sort(ordered, {},
                             [](const AssessmentRow* row) { return ExportRank(*row); });

    std::vector<TidyColumn> columns = SubjectColumns();
    const std::vector<AddedColumn> added = AddedColumns();
    for (const AssessmentRow* row : ordered)
        for (const ResultColumn& column : row->columns) {
            columns.push_back(FromRow(column));
            // Placed right after the column it belongs to, so a category stands beside the score
            // it rates.
            for (const AddedColumn& extra : added)
                if (extra.after == column.metricName) columns.push_back(extra.column);
        }
    for (const TidyColumn& column : ClosingColumns())
        columns.push_back(column);
    return columns;
}

const std::vector<TidyColumn>& TidyResultColumns() {
    // Built once on first use and then shared. Callers get a reference that stays valid until the
    // program ends.
    static const std::vector<TidyColumn> columns = TidyResultColumnsOf(AssessmentRows());
    return columns;
}

} // namespace kestrova::cli
