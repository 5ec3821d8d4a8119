/*
 * Builds and runs the dialog for a subject's basic data and keeps the date in the record
 * consistent with how the dialog was closed. UserInfoDialog saves the two date texts, then has
 * RunNumericDialog build the controls, move the texts and convert the numbers. Building overwrites
 * the dates with today's, so the saved copies must be taken first and put back after a Cancel. The
 * controls and the data block are tied together by position alone.
 */
#include "subject/user_info_dialog.h"

#include "core/commands.h"
#include "core/program_state.h"
#include "core/subject_data.h"
#include "forms/numeric_dialog.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"

#include <cstdio>

namespace kestrova {

std::string FormatDefaultDate(const CivilDate& date) {
    char buffer[32];
    // The 7th of March 2024 gives "03-07-2024". A five-digit year still fits the buffer and is cut
    // below, so 12345 ends as "1234".
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%d", date.month, date.day, date.year);
    std::string text = buffer;
    // Month and day take six characters; the year keeps at most four.
    return text.substr(0, 10);
}

void SetDefaultDate(TSubjectData& subject, const CivilDate& today) {
    subject.DateText = FormatDefaultDate(today);
    // Taken from the stored DateText rather than formatted again, so the two texts start out
    // equal.
    subject.EntryDateText = subject.DateText.view();
}

void SetDefaultDate(Context& context) {
    SetDefaultDate(context.state.subject, context.today());
}

namespace {

// An input line with its help context, and the label linked to it.
void AddLabelledInput(tv::Dialog& dialog, tv::Rect bounds, int maxLength, std::uint16_t ctx,
                      tv::Rect labelBounds, const char* label) {
    auto* line = dialog.make<tv::InputLine>(bounds, maxLength);
    line->helpCtx = ctx;
    // The label needs the pointer to its input line, so the line has to be made first.
    dialog.make<tv::Label>(labelBounds, label, line);
}

void AddLabelledRadioButtons(tv::Dialog& dialog, tv::Rect bounds, std::vector<std::string> items,
                             std::uint16_t ctx, tv::Rect labelBounds, const char* label) {
    auto* buttons = dialog.make<tv::RadioButtons>(bounds, std::move(items));
    buttons->helpCtx = ctx;
    dialog.make<tv::Label>(labelBounds, label, buttons);
}

} // namespace

std::unique_ptr<tv::Dialog> BuildUserInfoDialog(Context& context) {
    auto dialog = std::make_unique<tv::Dialog>(tv::Rect(15, 1, 65, 22), "Kestrova");
    tv::Dialog& d = *dialog;
    d.helpCtx = hcUserInformation;

    // The controls that hold data are made in the order of the block in UserInfoDialog: name, age,
    // height, date, heart rate, bodyweight, units, ideal body fat, sex. Moving or adding one here
    // without the same change there would put values into the wrong fields. Sex therefore comes
    // last, although it sits at the top left.
    AddLabelledInput(d, {20, 3, 42, 4}, 20, hcUserInformation, {20, 2, 39, 3}, "Your Name");
    AddLabelledInput(d, {3, 7, 8, 8}, 3, hcUserInformation, {3, 6, 10, 7}, "Age");
    AddLabelledInput(d, {10, 7, 15, 8}, 3, hcHeight, {10, 6, 17, 7}, "Height");
    // This changes the record, not just the dialog: DateText is in the data block, which is how
    // today's date reaches the date field.
    SetDefaultDate(context);
    AddLabelledInput(d, {20, 7, 32, 8}, 10, hcUserInformation, {20, 6, 44, 7},
                     "Today's Date (MM-DD-YY)");
    AddLabelledInput(d, {3, 10, 8, 11}, 3, hcUserInformation, {3, 9, 19, 10}, "Heart Rate");
    AddLabelledInput(d, {15, 10, 21, 11}, 3, hcUserInformation, {15, 9, 26, 10}, "Bodyweight");
    AddLabelledRadioButtons(d, {28, 10, 43, 13}, {"Metric", "English"}, hcMetric, {27, 9, 43, 10},
                            "Measurements in");
    AddLabelledInput(d, {10, 15, 17, 16}, 5, hcIdealBodyFat, {8, 14, 28, 15}, "Ideal Body Fat %:");
    d.make<tv::Button>(tv::Rect(15, 18, 25, 20), "~O~K", tv::cmOK, tv::bfNormal);
    d.make<tv::Button>(tv::Rect(28, 18, 38, 20), "Cancel", tv::cmCancel, tv::bfNormal);
    AddLabelledRadioButtons(d, {3, 3, 18, 6}, {"~M~ale", "~F~emale"}, hcUserInformation,
                            {2, 2, 6, 3}, "Sex");
    return dialog;
}

void UserInfoDialog(Context& context) {
    TSubjectData& s = context.state.subject;
    // One entry for each input line and radio button group of BuildUserInfoDialog, in creation
    // order; labels and push buttons have none.
    const tv::DataBlock block = {&s.UserName,    &s.AgeText,          &s.HeightText,
                                 &s.DateText,    &s.HeartRateText,    &s.BodyWeightText,
                                 &s.UnitsChoice, &s.IdealBodyFatText, &s.SexChoice};
    const Conversion conversions[] = {
        {&s.BodyWeightText, &s.BodyWeight},
        {&s.AgeText, &s.Age},
        {&s.HeightText, &s.Height},
        {&s.HeartRateText, &s.HeartRate},
        {&s.IdealBodyFatText, &s.IdealBodyFat},
    };
    // The dialog opens with today's date, but only OK dates the session: Cancel keeps a
    // date from a Retrieve or an earlier OK. A fresh subject ("never") takes today's.
    const bool fresh = s.DateText.view() == "never";
    // Copied as strings, because the views would refer to texts that building the dialog
    // overwrites.
    const std::string keptDate(s.DateText.view());
    const std::string keptEntryDate(s.EntryDateText.view());
    const bool cancelled = RunNumericDialog(
        context,
        [&context] {
            // Opening the dialog is enough to mark the results as unsaved, even if it ends in
            // Cancel.
            context.state.subject.ResultsSaved = 0;
            return BuildUserInfoDialog(context);
        },
        block, conversions, &s.UserInfoConvertCode);
    if (cancelled && !fresh) {
        s.DateText = keptDate;
        s.EntryDateText = keptEntryDate;
    }

    // Reached after Cancel as well, so the tests open up whichever button closed the dialog.
    MarkUserInfoComplete(s);
}

void UserInfoCommand(Context& context) {
    UserInfoDialog(context);
}

} // namespace kestrova
