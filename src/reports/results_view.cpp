/*
 * Computes the subject's results once, then shows them on two modal pages that alternate until the
 * second is cancelled. BuildResultDisplayStrings must finish before a page is built, because it
 * reports the messages and writes the results to the record and the program state. The same
 * PreparedResults then goes to both pages, while the record is read from the context again
 * whenever a page is built. The page builders need no Context and only return DialogContent; the
 * two single-page Show functions run it.
 */
#include "reports/results_view.h"

#include "core/commands.h"
#include "core/context.h"
#include "core/program_state.h"
#include "core/text_join.h"
#include "forms/dialog_builder.h"
#include "tv/msgbox.h"

#include <array>
#include <span>
#include <string>

namespace kestrova {

namespace {

constexpr Bounds kFullScreen{0, 0, 80, 23};

constexpr std::array<ControlData, 1> kPage1Buttons{
    PlaceButton({28, 20, 42, 22}, "~C~ontinue", ButtonAction::Ok, false),
};

// The command of the second button is the one that ends the loop in ShowResultsPages; cmOK leads
// back to page 1.
constexpr std::array<ControlData, 2> kPage2Buttons{
    PlaceButton({37, 18, 50, 20}, "~N~ext Page", ButtonAction::Ok, false),
    PlaceButton({51, 18, 63, 20}, "~C~ancel", ButtonAction::Cancel, false),
};

} // namespace

PreparedResults BuildResultDisplayStrings(Context& context) {
    TSubjectData& s = context.state.subject;
    PreparedResults prepared = PrepareResults(s);
    // The record is written only after the messages have been shown, and a message does not stop
    // the storing.
    ShowResultsMessages(context, prepared);
    StorePreparedResults(prepared, s);
    context.state.ResultsDisplay = prepared.display;
    return prepared;
}

void ShowResultsMessages(Context& context, const PreparedResults& prepared) {
    for (std::string_view message : prepared.messages)
        tv::messageBoxWithBell(context.app, message, tv::mfError | tv::mfOKButton);
}

namespace {

// Each row's lines of one section of the pages, in row order.
void AddRowLines(DialogContent& page, std::span<const AssessmentRow> rows, PageSection section,
                 const ResultsSource& source) {
    // A row whose pageLines is null has nothing on the pages, so the pointer is tested before it
    // is called. The texts are moved out of the returned lines, not copied.
    for (const AssessmentRow& row : rows)
        if (row.pageLines != nullptr && row.pageSection == section)
            for (PlacedLine& line : row.pageLines(source))
                page.lines.push_back(std::move(line));
}

struct PageHeading {
    PageSection section;
    Bounds bounds;
    std::string_view text;
};

// Page 1's headings, each followed by the lines of its section.
constexpr PageHeading kPage1Headings[] = {
    {PageSection::Strength, {26, 6, 41, 7}, "Strength Tests:"},
    {PageSection::Cardiovascular, {26, 9, 47, 10}, "Cardiovascular Tests:"},
    {PageSection::Flexibility, {26, 12, 44, 13}, "Flexibility Tests:"},
    {PageSection::BodyFat, {26, 16, 46, 17}, "Body Fat Estimation:"},
};

} // namespace

DialogContent BuildResultsPage1(const TSubjectData& s, const PreparedResults& p,
                                std::span<const AssessmentRow> rows) {
    const ResultDisplayStrings& d = p.display;
    DialogContent page{{"Fitness Test Results", kFullScreen, hcViewResults, kPage1Buttons}, {}};
    // Takes the text by value, so the temporaries made by Joined are moved into the page.
    auto line = [&page](Bounds bounds, std::string text) {
        page.lines.push_back({bounds, std::move(text)});
    };
    line({2, 2, 60, 3},
         Joined({s.UserName.view(), ", Fitness Test Results from ", s.DateText.view()}));
    line({8, 4, 28, 5}, Joined({"Bodyweight: ", s.BodyWeightText.view()}));
    line({30, 4, 49, 5}, Joined({"Resting Pulse: ", s.HeartRateText.view()}));
    line({51, 4, 78, 5}, Joined({"Training Heart Rate: ", p.ExerciseHeartRateText.view()}));
    line({8, 5, 23, 6}, Joined({"BMI: ", p.bmi.text}));
    line({25, 5, 49, 6}, Joined({"Waist/Hip Ratio: ", p.waistHipRatio.text}));
    line({51, 5, 78, 6}, Joined({"Measurements in: ", d.UnitsDisplay.view()}));
    const ResultsSource source = MakeResultsSource(s, p);
    // A heading is added even when no row has a line for its section, so the page keeps its fixed
    // layout.
    for (const PageHeading& heading : kPage1Headings) {
        line(heading.bounds, std::string(heading.text));
        AddRowLines(page, rows, heading.section, source);
    }
    return page;
}

DialogContent BuildResultsPage2(const TSubjectData& s, const PreparedResults& p,
                                std::span<const AssessmentRow> rows) {
    DialogContent page{{"Kestrova Results", kFullScreen, hcViewResults, kPage2Buttons}, {}};
    page.lines.push_back({{21, 1, 42, 2}, s.UserName.str()});
    page.lines.push_back({{21, 2, 42, 3}, Joined({s.DateText.view(), " Page 2"})});
    AddRowLines(page, rows, PageSection::PageTwo, MakeResultsSource(s, p));
    return page;
}

std::uint16_t ShowResultsPage1(Context& context, const PreparedResults& prepared) {
    return ShowDialog(context, BuildResultsPage1(context.state.subject, prepared));
}

std::uint16_t ShowResultsPage2(Context& context, const PreparedResults& prepared) {
    return ShowDialog(context, BuildResultsPage2(context.state.subject, prepared));
}

void ShowResultsPages(Context& context, const PreparedResults& prepared) {
    // Page 1 is shown at least once. "~N~ext Page" on page 2 gives cmOK, which is not cmCancel, so
    // page 1 comes round again.
    do {
        ShowResultsPage1(context, prepared); // however page 1 closes, page 2 follows
    } while (ShowResultsPage2(context, prepared) != tv::cmCancel);
}

void ViewResultsCommand(Context& context) {
    // The temporary result lives until ShowResultsPages returns, so the reference both pages use
    // stays valid.
    ShowResultsPages(context, BuildResultDisplayStrings(context));
}

} // namespace kestrova
