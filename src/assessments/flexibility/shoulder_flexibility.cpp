/*
 * Leads the user through the shoulder test as a chain of dialogs and records a rating for each
 * side. ShoulderCommand hands its texts to the shared assessment sequence, with
 * ShoulderChoiceDialog as the last step; ShoulderChoiceCommand enters directly at that step. The
 * dialog writes the two choices into the subject record, and the ratings are derived from them
 * there before the results are shown. The record is thus the state the steps share.
 */
#include "assessments/flexibility/shoulder_flexibility.h"

#include "assessments/assessment_sequence.h"
#include "core/program_state.h"
#include "forms/numeric_dialog.h"
#include "tv/dialog.h"

#include "core/commands.h"
#include "core/subject_data.h"

#include <string>

namespace kestrova {

namespace {

constexpr std::string_view kTitle = "Shoulder Flexibility";
constexpr std::string_view kResultsTitle = "Shoulder Flexibility Test Results";
// Shared by the choice and the results dialog, so the second opens exactly where the first stood;
// the name line is shared likewise.
constexpr Bounds kResultsBounds{10, 3, 73, 22};
constexpr Bounds kNameLine{2, 4, 60, 5};

constexpr std::array kEquipmentControls{
    kEquipmentHeading,
    PlaceStaticText({5, 4, 50, 5}, "1) This program"),
    kEquipmentCancel,
    kEquipmentContinue,
};

constexpr std::array kInstructionsControls{
    PlaceStaticText({1, 4, 25, 5}, "How to Perform the Test"),
    PlaceStaticText({3, 5, 49, 6}, "1) WARM UP PROPERLY"),
    PlaceStaticText({3, 6, 57, 7}, "2) Place right hand behind back"),
    PlaceStaticText({3, 7, 57, 8}, "3) Place left hand over head and between shoulders"),
    PlaceStaticText({3, 8, 50, 9}, "4) Attempt to touch fingertips together"),
    PlaceStaticText({3, 9, 57, 10}, "5) Switch hands and repeat procedure for left shoulder"),
    PlaceButton({30, 16, 40, 18}, "Cancel", ButtonAction::Cancel, false),
    PlaceButton({15, 16, 27, 18}, "~C~ontinue", ButtonAction::Ok, true),
};

// The left group comes first in the list although it is drawn below the right one. The data block
// in ShoulderChoiceDialog follows this list order, so moving one group without the matching field
// would swap the shoulders.
constexpr std::array kChoiceControls{
    PlaceRadioButtons({3, 11, 57, 15}, kShoulderChoiceItems, hcShoulderFlexibility),
    PlaceLabel({2, 10, 57, 11}, "Choose Result for Left Shoulder"),
    kEntryContinue,
    kEntryCancel,
    PlaceRadioButtons({3, 6, 57, 10}, kShoulderChoiceItems, hcShoulderFlexibility),
    PlaceLabel({2, 5, 57, 6}, "Choose Result for Right Shoulder"),
};

// Holds the button alone; the name and ratings are added as lines by BuildShoulderResults.
constexpr std::array kResultsControls{
    PlaceButton({15, 16, 27, 18}, "~C~ontinue", ButtonAction::Ok, true),
};

constexpr DialogData kResultsDialog{kResultsTitle, kResultsBounds, hcShoulderFlexibility,
                                    kResultsControls};

} // namespace

constinit const DialogData kShoulderEquipmentDialog{
    kTitle, {20, 6, 73, 22}, hcShoulderFlexibility, kEquipmentControls};

constinit const DialogData kShoulderInstructionsDialog{
    kTitle, {10, 3, 70, 22}, hcShoulderFlexibility, kInstructionsControls};

constinit const DialogData kShoulderChoiceDialog{kResultsTitle, kResultsBounds,
                                                 hcShoulderFlexibility, kChoiceControls};

// There is no norm table for this test, so normResults is null and ShoulderCommand supplies its
// own results step.
constinit const AssessmentTexts kShoulderTexts{
    .checksUserInfo = true,
    .equipment = &kShoulderEquipmentDialog,
    .entry = kShoulderInstructionsDialog,
    .normResults = nullptr,
};

// Choice 1 gives "Fair"; choice 7 gives back the current text. In that case the result is a view
// of the caller's text and is valid no longer than it is.
std::string_view ShoulderRatingText(std::uint16_t choice, std::string_view current) {
    return choice < kShoulderRatings.size() ? kShoulderRatings[choice] : current;
}

void ApplyShoulderRatings(TSubjectData& subject) {
    // Copies first: the current text may be the one kept.
    const std::string left(
        ShoulderRatingText(subject.ShoulderLeftChoice, subject.ShoulderLeftText.view()));
    const std::string right(
        ShoulderRatingText(subject.ShoulderRightChoice, subject.ShoulderRightText.view()));
    subject.ShoulderLeftText = left;
    subject.ShoulderRightText = right;
}

DialogContent BuildShoulderChoice(std::string_view userName) {
    return {kShoulderChoiceDialog, {{kNameLine, std::string(userName)}}};
}

DialogContent BuildShoulderResults(std::string_view userName, std::string_view rightText,
                                   std::string_view leftText) {
    DialogContent content{kResultsDialog, {}};
    content.lines.push_back({kNameLine, std::string(userName)});
    content.lines.push_back(
        {{2, 5, 60, 6}, "Right Shoulder Flexibility is " + std::string(rightText)});
    content.lines.push_back(
        {{2, 6, 60, 7}, "Left Shoulder Flexibility is " + std::string(leftText)});
    return content;
}

namespace {

void ShoulderResultsDialog(Context& context) {
    TSubjectData& s = context.state.subject;
    // Has to run before the dialog is built, because the dialog shows the texts in the record, not
    // the choices.
    ApplyShoulderRatings(s);
    ShowDialog(context, BuildShoulderResults(s.UserName.view(), s.ShoulderRightText.view(),
                                             s.ShoulderLeftText.view()));
    // Both flags change after ShowDialog returns, and ResultsSaved is cleared even when the
    // choices are the same as before.
    s.ShoulderTestDone = 1;
    s.ResultsSaved = 0;
}

} // namespace

void ShoulderChoiceDialog(Context& context) {
    TSubjectData& s = context.state.subject;
    // Left before right, matching the order of the radio groups in kChoiceControls.
    const tv::DataBlock block = {&s.ShoulderLeftChoice, &s.ShoulderRightChoice};
    // One pass of the shared dialog loop: nothing to convert.
    const bool cancelled = RunNumericDialog(
        context, [&] { return BuildDialog(BuildShoulderChoice(s.UserName.view())); }, block, {});
    // After a cancel the rating texts, ShoulderTestDone and ResultsSaved are not touched here.
    if (!cancelled) ShoulderResultsDialog(context);
}

// The texts function ignores the units flag, since this test measures nothing in units.
void ShoulderCommand(Context& context) {
    RunAssessmentSequence(
        context, {.texts = [](std::uint8_t) -> const AssessmentTexts& { return kShoulderTexts; },
                  .results = ShoulderChoiceDialog});
}

void ShoulderChoiceCommand(Context& context) {
    ShoulderChoiceDialog(context);
}

} // namespace kestrova
