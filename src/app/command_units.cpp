// The one place that wires each unit's command handlers into the command table.
// One line per command.
#include "app/command_units.h"

#include "app/about.h"
#include "app/mouse_options.h"
#include "assessments/bodycomp/circumference.h"
#include "assessments/bodycomp/male_tape.h"
#include "assessments/bodycomp/skinfold.h"
#include "assessments/endurance/oxygen_consumption.h"
#include "assessments/endurance/step_test.h"
#include "assessments/endurance/walk_run.h"
#include "assessments/flexibility/shoulder_flexibility.h"
#include "assessments/flexibility/sit_and_reach.h"
#include "assessments/strength/one_rep_max.h"
#include "assessments/strength/push_up.h"
#include "assessments/strength/sit_up.h"
#include "assessments/strength/vertical_jump.h"
#include "compare/compare.h"
#include "compare/print_compare.h"
#include "core/commands.h"
#include "files/save_retrieve.h"
#include "reports/blank_form.h"
#include "reports/print_results.h"
#include "reports/results_view.h"
#include "subject/data_entry_form.h"
#include "subject/new_user.h"
#include "subject/user_info_dialog.h"

namespace kestrova {

CommandTable BuildCommandTable() {
    CommandTable table;
    // Application shell.
    RegisterCommand(table, cmAbout, AboutCommand);
    RegisterCommand(table, cmMouse, MouseCommand);
    // Subject data.
    RegisterCommand(table, cmUserInformation, UserInfoCommand);
    RegisterCommand(table, cmNewUser, NewUserCommand);
    RegisterCommand(table, cmDataEntryForm, DataEntryFormCommand);
    RegisterCommand(table, cmDataEntryContinue, DataEntryContinue);
    RegisterCommand(table, cmDataEntryCancel, DataEntryCancel);
    // Results files.
    RegisterCommand(table, cmSaveResults, SaveResultsCommand);
    RegisterCommand(table, cmRetrieveResults, RetrieveResultsCommand);
    RegisterCommand(table, cmCompareResults, CompareCommand);
    // Strength and flexibility assessments.
    RegisterCommand(table, cmPushUpTest, PushUpCommand);
    RegisterCommand(table, cmSitUpTest, SitUpCommand);
    RegisterCommand(table, cmEstimateOneRm, OneRmCommand);
    RegisterCommand(table, cmVerticalJump, VerticalJumpCommand);
    RegisterCommand(table, cmSitAndReach, SitReachCommand);
    RegisterCommand(table, cmShoulderFlexibility, ShoulderCommand);
    RegisterCommand(table, cmShoulderChoice, ShoulderChoiceCommand);
    // Body composition.
    RegisterCommand(table, cmTapeMeasure, TapeMeasureCommand);
    RegisterCommand(table, cmSkinCalipers, SkinCalipersCommand);
    RegisterCommand(table, cmCircumference, CircumferenceCommand);
    // Endurance assessments.
    RegisterCommand(table, cmStepTest, StepTestCommand);
    RegisterCommand(table, cmWalkRunTest, WalkRunCommand);
    RegisterCommand(table, cmOxygenConsumption, OxygenConsumptionCommand);
    // Results presentation.
    RegisterCommand(table, cmViewResults, ViewResultsCommand);
    RegisterCommand(table, cmPrintResults, PrintResultsCommand);
    RegisterCommand(table, cmPrintTestForm, PrintTestFormCommand);
    RegisterCommand(table, cmPrintCompareResults, PrintCompareCommand);
    return table;
}

} // namespace kestrova
