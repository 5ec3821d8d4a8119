// The one place that wires each unit's command handlers into the command table.
// One line per command; a command not listed keeps its do-nothing handler.
#include "app/about.h"
#include "app/command_table.h"
#include "app/commands.h"
#include "app/mouse_options.h"
#include "files/compare.h"
#include "files/save_retrieve.h"
#include "fitness/bodycomp/circumference.h"
#include "fitness/bodycomp/male_tape.h"
#include "fitness/bodycomp/skinfold.h"
#include "fitness/endurance/oxygen_consumption.h"
#include "fitness/endurance/step_test.h"
#include "fitness/endurance/walk_run.h"
#include "fitness/flexibility/shoulder_flexibility.h"
#include "fitness/flexibility/sit_and_reach.h"
#include "fitness/strength/one_rep_max.h"
#include "fitness/strength/push_up.h"
#include "fitness/strength/sit_up.h"
#include "fitness/strength/vertical_jump.h"
#include "reports/print_compare.h"
#include "reports/print_results.h"
#include "reports/results_view.h"
#include "reports/test_form.h"
#include "subject/data_entry_form.h"
#include "subject/new_user.h"
#include "subject/user_info_dialog.h"

namespace kestrova {

void RegisterProgramCommands(CommandTable& table) {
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
    // Strength and flexibility tests.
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
    // Endurance tests.
    RegisterCommand(table, cmStepTest, StepTestCommand);
    RegisterCommand(table, cmWalkRunTest, WalkRunCommand);
    RegisterCommand(table, cmOxygenConsumption, OxygenConsumptionCommand);
    // Results presentation.
    RegisterCommand(table, cmViewResults, ViewResultsCommand);
    RegisterCommand(table, cmPrintResults, PrintResultsCommand);
    RegisterCommand(table, cmPrintTestForm, PrintTestFormCommand);
    RegisterCommand(table, cmPrintCompareResults, PrintCompareCommand);
}

} // namespace kestrova
