// Body-fat results shared by the three estimates: the ideal body weight, the kept texts and
// the results dialog with the classification table.
#include "assessments/bodycomp/body_fat_results.h"

#include "assessments/assessment_sequence.h"
#include "core/commands.h"
#include "core/context.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/real48.h"
#include "core/subject_data.h"
#include "tv/msgbox.h"

#include <string>

namespace kestrova {

namespace {

constexpr std::size_t kKeptTextLength = 6;

constexpr std::array kResultsControls{
    PlaceButton({30, 15, 40, 17}, "~O~K", ButtonAction::Ok, true),
};
constexpr DialogData kResultsDialog{"Results", {10, 3, 73, 22}, hcBodyFatResults, kResultsControls};

std::string Kept(std::string_view display) {
    return std::string(display.substr(0, kKeptTextLength));
}

} // namespace

std::optional<double> IdealBodyWeightOf(double leanBodyWeight, double idealBodyFat) {
    const double leanShare = 1 - idealBodyFat / 100;
    if (leanShare == 0) return std::nullopt;
    const double ideal = leanBodyWeight / leanShare;
    if (!FitsReal48(ideal)) return std::nullopt;
    return ideal;
}

void ComputeIdealBodyWeight(TSubjectData& subject, double leanBodyWeight) {
    subject.IdealBodyWeight = IdealBodyWeightOf(leanBodyWeight, subject.IdealBodyFat).value_or(0);
}

void StoreBodyFatTexts(TSubjectData& subject, double bodyFatPercent, double leanBodyWeight) {
    subject.BodyFatPercentDisplay = FormatNumber(bodyFatPercent, 5, 2, 20);
    subject.LeanBodyWeightDisplay = FormatNumber(leanBodyWeight, 5, 2, 20);
    subject.IdealBodyWeightText = IdealBodyWeightOf(leanBodyWeight, subject.IdealBodyFat)
                                      ? FormatNumber(subject.IdealBodyWeight, 5, 2, 6)
                                      : std::string("N/A");
    RestoreBodyFatTexts(subject);
}

void RestoreBodyFatTexts(TSubjectData& subject) {
    subject.BodyFatPercentText = Kept(subject.BodyFatPercentDisplay.view());
    subject.LeanBodyWeightText = Kept(subject.LeanBodyWeightDisplay.view());
    subject.ResultsSaved = 0;
}

const BodyFatClassRows& BodyFatClassRowsFor(std::uint16_t sexChoice) {
    return sexChoice == 0 ? kMenBodyFatRows : kWomenBodyFatRows;
}

DialogContent BuildBodyFatResults(const TSubjectData& subject) {
    const auto text = [](const tv::TextBase& t) { return std::string(t.view()); };
    DialogContent content{kResultsDialog, {}};
    auto& lines = content.lines;
    lines.push_back({{2, 1, 55, 2},
                     text(subject.UserName) + ", Your Body Fat Percentage is " +
                         text(subject.BodyFatPercentDisplay) + "."});
    lines.push_back(
        {{2, 2, 55, 3}, "Your Lean Body Weight is " + text(subject.LeanBodyWeightDisplay) + "."});
    lines.push_back({{15, 5, 50, 6}, "Body Fat%          Classification"});
    lines.push_back({{15, 6, 50, 7}, std::string(34, '-')});
    lines.push_back({{2, 3, 63, 4},
                     "Your Ideal Body Weight (at " + text(subject.IdealBodyFatText) +
                         "% Body fat) is " + text(subject.IdealBodyWeightText) + "."});
    int top = 7;
    for (std::string_view row : BodyFatClassRowsFor(subject.SexChoice)) {
        lines.push_back({{15, top, 50, top + 1}, std::string(row)});
        ++top;
    }
    return content;
}

void ShowBodyFatResults(Context& context, double bodyFatPercent, double leanBodyWeight) {
    TSubjectData& s = context.state.subject;
    StoreBodyFatTexts(s, bodyFatPercent, leanBodyWeight);
    ShowDialog(context, BuildBodyFatResults(s));
}

void ShowInvalidBodyFat(Context& context) {
    tv::messageBoxWithBell(context.app, kInvalidBodyFatMessage, tv::mfError | tv::mfOKButton);
}

} // namespace kestrova
