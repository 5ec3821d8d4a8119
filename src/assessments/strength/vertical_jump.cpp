/*
 * Runs the vertical jump test: it takes the highest point reached and the base height, and derives
 * the jump and a power index from them. VerticalJumpCommand hands the dialogs, the two input
 * fields and a results step to RunAssessmentSequence. The results step calls the
 * ComputeVerticalJump that works on the subject record; this unpacks the record for the pure
 * overload and stores what comes back. BuildVerticalJumpResults then turns the stored texts into a
 * dialog, so the computation has to come first. A failed computation ends in an error message
 * instead of the results dialog.
 */
#include "assessments/strength/vertical_jump.h"

#include "assessments/assessment_sequence.h"
#include "core/program_state.h"
#include "tv/msgbox.h"

#include "assessments/norms.h"
#include "core/commands.h"
#include "core/numbers.h"
#include "core/subject_data.h"
#include "core/units.h"

#include <array>
#include <cmath>

namespace kestrova {

namespace {

constexpr std::string_view kTitle = "Vertical Jump/Lewis Formula";
constexpr Bounds kBounds{8, 1, 69, 21};

constexpr std::array kIntroControls{
    PlaceStaticText({6, 3, 42, 4}, "The vertical jump is a good estimate"),
    PlaceStaticText({3, 4, 31, 5}, "of power/anaerobic capacity."),
    PlaceStaticText({32, 4, 55, 5}, "The Lewis formula takes"),
    PlaceStaticText({3, 5, 41, 6}, "body mass and time into consideration."),
    PlaceStaticText({4, 7, 28, 8}, "How to perform the test:"),
    PlaceStaticText({5, 8, 32, 9}, "1. Establish base height by"),
    PlaceStaticText({33, 8, 54, 9}, "standing upright with"),
    PlaceStaticText({8, 9, 52, 10}, "arms extended overhead.  Mark highest point."),
    PlaceStaticText({5, 10, 58, 11}, "2. Jump as high as possible, one practice followed by"),
    PlaceStaticText({8, 11, 59, 12}, "three trial jumps.  The highest jump is the result."),
    PlaceStaticText({5, 12, 50, 13}, "3. NO JAB STEP OR PREPARATORY RUN IS ALLOWED."),
    PlaceButton({38, 16, 50, 18}, "C~a~ncel", ButtonAction::Cancel, false),
    PlaceButton({22, 16, 36, 18}, "~C~ontinue", ButtonAction::Ok, true),
};

// The input lines and buttons are shared by the English and metric entry dialogs, which differ
// only in their label texts.
constexpr ControlData kHighestInput = PlaceInputLine({15, 9, 25, 10}, 8, true);
constexpr ControlData kContinue =
    PlaceButton({22, 14, 36, 16}, "~C~ontinue", ButtonAction::Ok, true);
constexpr ControlData kCancel =
    PlaceButton({39, 14, 51, 16}, "C~a~ncel", ButtonAction::Cancel, false);
constexpr ControlData kBaseInput = PlaceInputLine({15, 6, 25, 7}, 8, true);

// The array order is not the screen order: the highest point comes first although its field sits
// below the base height. The data block and the field list in VerticalJumpCommand follow this
// order, so moving an input line here means moving it there too.
constexpr std::array kEnglishEntryControls{
    kHighestInput, PlaceLabel({13, 8, 50, 9}, "Highest Point Reached (inches):"),
    kContinue,     kCancel,
    kBaseInput,    PlaceLabel({13, 5, 50, 6}, "Base Height (inches):"),
};
constexpr std::array kMetricEntryControls{
    kHighestInput, PlaceLabel({13, 8, 50, 9}, "Highest Point Reached (centimeters):"),
    kContinue,     kCancel,
    kBaseInput,    PlaceLabel({13, 5, 50, 6}, "Base Height (centimeters):"),
};

// Only the button is fixed; BuildVerticalJumpResults adds the text lines, which depend on the
// subject.
constexpr std::array kResultsControls{
    PlaceButton({27, 11, 35, 13}, "O~k~", ButtonAction::Ok, true),
};
constexpr DialogData kResultsDialog{
    "Vertical Jump/Lewis Formula Result", {10, 4, 66, 19}, hcVerticalJump, kResultsControls};

} // namespace

// With constinit the compiler rejects any initializer that would need to run at startup, so these
// tables are ready before dynamic initialization in other source files.
constinit const DialogData kVerticalJumpIntroDialog{kTitle, kBounds, hcVerticalJump,
                                                    kIntroControls};
constinit const DialogData kVerticalJumpEnglishEntryDialog{kTitle, kBounds, hcVerticalJump,
                                                           kEnglishEntryControls};
constinit const DialogData kVerticalJumpMetricEntryDialog{kTitle, kBounds, hcVerticalJump,
                                                          kMetricEntryControls};

constinit const AssessmentTexts kVerticalJumpEnglishTexts{
    .checksUserInfo = true,
    .commandClearsSaved = false, // only the entry and the computation clear it
    .equipment = &kVerticalJumpIntroDialog,
    .entry = kVerticalJumpEnglishEntryDialog,
    .normResults = nullptr,
};
constinit const AssessmentTexts kVerticalJumpMetricTexts{
    .checksUserInfo = true,
    .commandClearsSaved = false, // only the entry and the computation clear it
    .equipment = &kVerticalJumpIntroDialog,
    .entry = kVerticalJumpMetricEntryDialog,
    .normResults = nullptr,
};

const AssessmentTexts& VerticalJumpTexts(std::uint8_t metric) {
    return IsMetric(metric) ? kVerticalJumpMetricTexts : kVerticalJumpEnglishTexts;
}

VerticalJumpResult ComputeVerticalJump(double highest, double baseHeight, double bodyWeight,
                                       std::uint8_t metric) {
    // The result starts as not valid, so each early return below hands back the jump with empty
    // texts and a zero power index.
    VerticalJumpResult result;
    result.jump = highest - baseHeight;
    // Written as a negation so that a NaN height is turned away too. A jump of exactly 0 passes
    // and gives a power index of 0.
    if (!(result.jump >= 0)) return result; // no root of a negative jump

    // The formula needs centimeters and kilograms. The converted values stay in locals because
    // result.jump is shown in the unit of entry.
    double jumpCentimeters = result.jump;
    double bodyMassKilograms = bodyWeight;
    if (!UsesMetricFormulas(metric)) {
        jumpCentimeters = result.jump * kCentimetersPerInch;
        bodyMassKilograms = bodyWeight / kLewisPoundsPerKilogram;
    }
    // Dividing by 100 turns centimeters into meters. A jump of 40 cm at 70 kg gives sqrt(4.9 *
    // 0.4) = 1.4, times 70, a power index of 98.
    const double power = std::sqrt(4.9) * std::sqrt(jumpCentimeters / 100) * bodyMassKilograms;
    // A NaN or infinite bodyweight, or a product that overflows, yields no result.
    if (!std::isfinite(power)) return result;

    result.valid = true;
    result.powerIndex = power;
    result.powerIndexText = FormatNumber(power, 7, 2, 8);
    result.verticalJumpText = FormatNumber(result.jump, 5, 2, 8);
    return result;
}

bool ComputeVerticalJump(TSubjectData& subject) {
    // Cleared before the computation, so a failed one clears the flag as well.
    subject.ResultsSaved = 0;
    const VerticalJumpResult result = ComputeVerticalJump(
        subject.JumpHighest, subject.JumpBaseHeight, subject.BodyWeight, subject.Metric);
    if (!result.valid) {
        subject.PowerIndex = 0;
        subject.PowerIndexText = "0";
        subject.VerticalJumpText = "0";
        return false;
    }
    subject.PowerIndex = result.powerIndex;
    subject.PowerIndexText = result.powerIndexText;
    subject.VerticalJumpText = result.verticalJumpText;
    return true;
}

DialogContent BuildVerticalJumpResults(std::string_view userName, std::string_view verticalJumpText,
                                       std::string_view powerIndexText, std::uint8_t metric) {
    DialogContent content{kResultsDialog, {}};
    // The jump text is printed as stored, without conversion, so metric must be the flag under
    // which it was computed.
    content.lines.push_back({{7, 5, 49, 6},
                             std::string(userName) + ", your vertical jump was " +
                                 std::string(verticalJumpText) +
                                 (IsMetric(metric) ? " centimeters" : " inches")});
    content.lines.push_back(
        {{13, 6, 45, 7}, "Power Index = " + std::string(powerIndexText) + " kg-m/sec."});
    return content;
}

void VerticalJumpCommand(Context& context) {
    TSubjectData& s = context.state.subject;
    // The fields point into the subject record itself, in the order of the entry dialogs' inputs.
    // The results step captures nothing and fetches the subject again from the context it is
    // given.
    RunAssessmentSequence(
        context,
        {.texts = VerticalJumpTexts,
         .fields = {{&s.JumpHighestText, &s.JumpHighest},
                    {&s.JumpBaseHeightText, &s.JumpBaseHeight}},
         .results = [](Context& c) {
             TSubjectData& subject = c.state.subject;
             if (!ComputeVerticalJump(subject)) {
                 tv::messageBoxWithBell(c.app, kJumpBelowBaseMessage, tv::mfError | tv::mfOKButton);
                 return;
             }
             // Reads the texts that ComputeVerticalJump has just stored in the record.
             ShowDialog(c, BuildVerticalJumpResults(subject.UserName.view(),
                                                    subject.VerticalJumpText.view(),
                                                    subject.PowerIndexText.view(), subject.Metric));
         }});
}

} // namespace kestrova
