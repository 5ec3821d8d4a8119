// The one place that wires each unit's command handlers into the command table: one line
// per command, and the assessments' commands from their rows.
#include "app/command_units.h"

#include "app/about.h"
#include "app/mouse_options.h"
#include "assessments/flexibility/shoulder_flexibility.h"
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

CommandTable BuildCommandTable(std::span<const AssessmentRow> rows) {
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
    // The assessments, and the shoulder choices the data entry form opens.
    for (const AssessmentRow& row : rows)
        RegisterCommand(table, row.command, row.handler);
    RegisterCommand(table, cmShoulderChoice, ShoulderChoiceCommand);
    // Results presentation.
    RegisterCommand(table, cmViewResults, ViewResultsCommand);
    RegisterCommand(table, cmPrintResults, PrintResultsCommand);
    RegisterCommand(table, cmPrintTestForm, PrintTestFormCommand);
    RegisterCommand(table, cmPrintCompareResults, PrintCompareCommand);
    return table;
}

} // namespace kestrova
