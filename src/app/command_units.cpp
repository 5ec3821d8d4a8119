// The one place that wires each unit's command handlers into the command table.
// One line per command; a command not listed keeps its do-nothing handler.
#include "app/command_table.h"
#include "app/commands.h"
#include "files/save_retrieve.h"
#include "subject/new_user.h"
#include "subject/user_info_dialog.h"

namespace kestrova {

void RegisterProgramCommands(CommandTable& table) {
    // Subject data.
    RegisterCommand(table, cmUserInformation, UserInfoCommand);
    RegisterCommand(table, cmNewUser, NewUserCommand);
    // Results files.
    RegisterCommand(table, cmSaveResults, SaveResultsCommand);
    RegisterCommand(table, cmRetrieveResults, RetrieveResultsCommand);
}

} // namespace kestrova
