/*
 * Builds the three comparison pages as lists of positioned texts and shows them in a loop until
 * the user cancels. Each page function starts from a shared header of names and dates, then
 * appends its labels, both files' values and the changes, without altering the records.
 * ShowComparison decodes the two file buffers once, takes the changes already computed in the
 * program state, and hands all three to the page functions. Its result is the CompareViewed flag,
 * which printing checks later.
 */
#include "compare/compare_view.h"

#include "compare/compare.h"
#include "core/commands.h"
#include "core/program_state.h"
#include "core/subject_data.h"
#include "forms/dialog_builder.h"
#include "tv/commands.h"

#include <array>
#include <string>

namespace kestrova {

namespace {

constexpr Bounds kPageBounds{0, 0, 80, 23};

// No Cancel button here: the loop in ShowComparison can be left only from pages 2 and 3. The
// control arrays have static lifetime because Page passes on a span of them, not a copy.
constexpr std::array kPage1Controls{
    PlaceButton({35, 20, 48, 22}, "~N~ext Page", ButtonAction::Ok, false),
};
// Cancel is listed before Next Page although it stands to its right; page 3 has the same places in
// the opposite order. The tildes mark the shortcut letter.
constexpr std::array kPage2Controls{
    PlaceButton({51, 18, 63, 20}, "~C~ancel", ButtonAction::Cancel, false),
    PlaceButton({37, 18, 50, 20}, "~N~ext Page", ButtonAction::Ok, false),
};
constexpr std::array kPage3Controls{
    PlaceButton({37, 18, 50, 20}, "~N~ext Page", ButtonAction::Ok, false),
    PlaceButton({51, 18, 63, 20}, "~C~ancel", ButtonAction::Cancel, false),
};

constexpr DialogData Page(std::span<const ControlData> controls) {
    return {"Compare Results", kPageBounds, hcCompareResults, controls};
}

// Makes a string of its own, so that a page's lines need not point into the records.
std::string Str(const tv::TextBase& text) {
    return std::string(text.view());
}

// The names and dates every page begins with.
DialogContent WithHeader(const DialogData& page, const TSubjectData& a, const TSubjectData& b) {
    DialogContent content{page, {}};
    content.lines = {
        {{21, 1, 42, 2}, Str(a.UserName)}, {{44, 1, 64, 2}, Str(b.UserName)},
        {{65, 1, 71, 2}, "Change"},        {{21, 2, 42, 3}, Str(a.DateText)},
        {{44, 2, 64, 3}, Str(b.DateText)},
    };
    return content;
}

// One measure of page 1: label, both files' values and the change, each in its place.
struct Page1Row {
    const char* label;
    Bounds labelAt;
    // The texts are references into the two records and the changes, so a row must not outlive
    // them; the rows are used up within ComparePage1.
    const tv::TextBase& first;
    // Places are given per measure because the columns are not uniform: most first values start at
    // column 32, but lean body weight starts at 33.
    Bounds firstAt;
    const tv::TextBase& second;
    Bounds secondAt;
    const tv::TextBase& change;
    Bounds changeAt;
};

// Page 2 and 3 rows share their columns.
void AddColumns(DialogContent& content, int y, const tv::TextBase& first,
                const tv::TextBase& second, const tv::TextBase* change, int left1, int right1,
                int left2, int right2) {
    content.lines.push_back({{left1, y, right1, y + 1}, Str(first)});
    content.lines.push_back({{left2, y, right2, y + 1}, Str(second)});
    // A null change leaves the column blank, for rows with nothing to subtract. The column is 6
    // wide (64 to 69), the longest text ChangeText returns.
    if (change != nullptr) content.lines.push_back({{64, y, 70, y + 1}, Str(*change)});
}

} // namespace

DialogContent ComparePage1(const TSubjectData& a, const TSubjectData& b, const TCompareChanges& c) {
    DialogContent content = WithHeader(Page(kPage1Controls), a, b);
    // One row a line, as the page shows it.
    // clang-format off
    const Page1Row rows[] = {
        {"Bodyweight:", {1, 3, 12, 4}, a.BodyWeightText, {32, 3, 36, 4}, b.BodyWeightText,
         {47, 3, 51, 4}, c.BodyWeightChange, {66, 3, 76, 4}},
        {"BMI:", {1, 4, 12, 5}, a.BmiText, {32, 4, 38, 5}, b.BmiText, {47, 4, 53, 5},
         c.BmiChange, {66, 4, 76, 5}},
        {"Resting Pulse:", {1, 5, 15, 6}, a.HeartRateText, {32, 5, 38, 6}, b.HeartRateText,
         {47, 5, 53, 6}, c.RestingPulseChange, {66, 5, 76, 6}},
        {"Waist/Hip Ratio:", {1, 6, 17, 7}, a.WaistHipRatioText, {32, 6, 38, 7},
         b.WaistHipRatioText, {47, 6, 53, 7}, c.WaistHipRatioChange, {66, 6, 75, 7}},
        {"Push-ups:", {1, 7, 10, 8}, a.PushUpText, {32, 7, 38, 8}, b.PushUpText, {47, 7, 53, 8},
         c.PushUpChange, {66, 7, 76, 8}},
        {"Sit-ups:", {1, 9, 9, 10}, a.SitUpText, {32, 9, 38, 10}, b.SitUpText, {47, 9, 53, 10},
         c.SitUpChange, {66, 9, 72, 10}},
        {"Recovery Rate:", {1, 11, 15, 12}, a.StepTestResultText, {32, 11, 37, 12},
         b.StepTestResultText, {47, 11, 52, 12}, c.StepTestChange, {66, 11, 71, 12}},
        {"Walk/Run (miles):", {1, 13, 19, 14}, a.WalkRunText, {32, 13, 38, 14}, b.WalkRunText,
         {47, 13, 53, 14}, c.WalkRunChange, {66, 13, 76, 14}},
        {"Sit and Reach:", {1, 15, 17, 16}, a.SitReachText, {32, 15, 38, 16}, b.SitReachText,
         {47, 15, 52, 16}, c.SitReachChange, {66, 15, 76, 16}},
        {"Body Fat %:", {1, 17, 12, 18}, a.BodyFatPercentText, {32, 17, 39, 18},
         b.BodyFatPercentText, {47, 17, 54, 18}, c.BodyFatChange, {66, 17, 76, 18}},
        {"Lean Body Weight:", {1, 19, 18, 20}, a.LeanBodyWeightText, {33, 19, 40, 20},
         b.LeanBodyWeightText, {48, 19, 55, 20}, c.LeanBodyWeightChange, {66, 19, 76, 20}},
    };
    // clang-format on
    for (const Page1Row& row : rows) {
        // Four lines per measure, so the 11 rows add 44 to the 5 of the header.
        content.lines.push_back({row.labelAt, row.label});
        content.lines.push_back({row.firstAt, Str(row.first)});
        content.lines.push_back({row.secondAt, Str(row.second)});
        content.lines.push_back({row.changeAt, Str(row.change)});
    }
    return content;
}

DialogContent ComparePage2(const TSubjectData& a, const TSubjectData& b, const TCompareChanges& c) {
    DialogContent content = WithHeader(Page(kPage2Controls), a, b);
    // Each label with the right end of its bounds.
    struct Label {
        const char* text;
        // Labels start at column 1, so a text of n characters needs at least n + 1 here: "Neck:"
        // has 5 and ends at 6.
        int right;
    };
    // Same order as CircumferenceChanges(); only the index ties a label to its values.
    static constexpr Label kLabels[12] = {
        {"Neck:", 6},
        {"Right Upper Arm:", 17},
        {"Left Upper Arm:", 16},
        {"Right Forearm:", 15},
        {"Left Forearm:", 14},
        {"Chest:", 7},
        {"Waist", 7},
        {"Hips:", 6},
        {"Right Thigh:", 13},
        {"Left Thigh:", 12},
        {"Right Calf:", 12},
        {"Left Calf:", 11},
    };
    const auto circumferences = CircumferenceChanges();
    for (int i = 0; i < 12; ++i) {
        const Label& label = kLabels[i];
        const CircumferenceChange& circ = circumferences[static_cast<std::size_t>(i)];
        const int y = 3 + i;
        content.lines.push_back({{1, y, label.right, y + 1}, label.text});
        AddColumns(content, y, a.*circ.source, b.*circ.source, &(c.*circ.change), 27, 33, 44, 50);
    }
    return content;
}

DialogContent ComparePage3(const TSubjectData& a, const TSubjectData& b, const TCompareChanges& c) {
    DialogContent content = WithHeader(Page(kPage3Controls), a, b);
    // Refers to the same list AddColumns appends to, so labels and values stay in the order they
    // are written here.
    auto& lines = content.lines;
    const auto values = [&](int y, const tv::TextBase& first, const tv::TextBase& second,
                            const tv::TextBase* change) {
        // Fixes the value columns to those of page 2, so the two pages line up.
        AddColumns(content, y, first, second, change, 27, 33, 44, 50);
    };
    lines.push_back({{1, 4, 29, 5}, "Oxygen Consumption:"});
    lines.push_back({{5, 5, 26, 6}, "Absolute (ml/kg-min):"});
    values(5, a.Vo2AbsoluteText, b.Vo2AbsoluteText, &c.Vo2AbsoluteChange);
    lines.push_back({{5, 6, 25, 7}, "Relative (L/min):"});
    values(6, a.Vo2RelativeText, b.Vo2RelativeText, &c.Vo2RelativeChange);
    lines.push_back({{1, 8, 17, 9}, "Vertical Jump:"});
    values(8, a.VerticalJumpText, b.VerticalJumpText, &c.VerticalJumpChange);
    lines.push_back({{1, 10, 25, 11}, "Power Index (kg-m/sec):"});
    values(10, a.PowerIndexText, b.PowerIndexText, &c.PowerIndexChange);
    lines.push_back({{1, 12, 29, 13}, "One Repition Max Estimate:"});
    lines.push_back({{5, 13, 15, 14}, "Exercise:"});
    // Calls AddColumns directly, since exercise names need 16 columns (27 to 42 and 44 to 59)
    // instead of 6, and a name has no change.
    AddColumns(content, 13, a.OneRmExerciseName, b.OneRmExerciseName, nullptr, 27, 43, 44, 60);
    lines.push_back({{5, 14, 15, 15}, "Result:"});
    values(14, a.OneRmResultText, b.OneRmResultText, &c.OneRmChange);
    return content;
}

void ShowComparison(Context& context) {
    ProgramState& state = context.state;
    // A reference, so each assignment below is at once visible in the subject record, where
    // PrintCompareCommand reads it.
    std::uint8_t& viewed = state.subject.CompareViewed;
    // Decoded once before the loop, as the buffers stay the same while the pages go round.
    const TSubjectData file1 = CompareRecordFields(state.CompareFile1);
    const TSubjectData file2 = CompareRecordFields(state.CompareFile2);
    const TCompareChanges& changes = state.CompareChanges;
    do {
        viewed = 0;
        // The result is dropped: however page 1 is closed, page 2 follows.
        ShowDialog(context, ComparePage1(file1, file2, changes));
        if (ShowDialog(context, ComparePage2(file1, file2, changes)) == tv::cmCancel) {
            viewed = 1;
            // Leaves at once, so page 3 is not shown after a cancel on page 2.
            break;
        }
        // Without a cancel the flag is still 0 and the loop returns to page 1. The loop therefore
        // ends only with the flag at 1, which tells printing that a comparison has been viewed.
        if (ShowDialog(context, ComparePage3(file1, file2, changes)) == tv::cmCancel) viewed = 1;
    } while (viewed == 0);
}

} // namespace kestrova
