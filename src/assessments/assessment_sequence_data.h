// Constant data that drives the shared assessment sequence: precondition, equipment
// dialog, instructions-and-entry dialog with its conversion loop, results dialog.
// Pure data: the dialog code turns it into framework views.
#pragma once

#include "forms/dialog_data.h"

namespace kestrova {

// Controls that the equipment and instructions-and-entry dialogs of most tests share.
inline constexpr ControlData kEquipmentHeading =
    PlaceStaticText({2, 3, 22, 4}, "Equipment Needed:");
inline constexpr ControlData kEquipmentCancel =
    PlaceButton({30, 12, 40, 14}, "Cancel", ButtonAction::Cancel, false);
inline constexpr ControlData kEquipmentContinue =
    PlaceButton({15, 12, 27, 14}, "~C~ontinue", ButtonAction::Ok, true);
inline constexpr ControlData kInstructionsHeading =
    PlaceStaticText({1, 1, 25, 2}, "How to Perform the Test");
inline constexpr ControlData kWarmUpLine = PlaceStaticText({3, 2, 49, 3}, "1) WARM UP PROPERLY");
inline constexpr ControlData kEntryContinue =
    PlaceButton({15, 16, 27, 18}, "~C~ontinue", ButtonAction::Ok, false);
inline constexpr ControlData kEntryCancel =
    PlaceButton({30, 16, 40, 18}, "Cancel", ButtonAction::Cancel, false);

struct NormResultsLayout; // norms.h

// Everything the shared sequence needs to run one test in one unit system.
struct AssessmentTexts {
    bool checksUserInfo = true; // precondition: UserInfoComplete
    // The command clears ResultsSaved unless the precondition ran the user information
    // dialog (which clears it itself); a test without the precondition always clears it.
    bool commandClearsSaved = true;
    const DialogData* equipment = nullptr; // equipment (or introduction) dialog; none if null
    const DialogData& entry;               // instructions, input lines, Continue and Cancel
    const NormResultsLayout* normResults = nullptr; // null: the test shows its own results
};

} // namespace kestrova
