#include "forms/user_info_required.h"

#include "core/command_table.h"
#include "core/commands.h"
#include "core/program_state.h"
#include "tv/msgbox.h"

namespace kestrova {

UserInfoCheck RequireUserInfo(Context& context) {
    if (context.state.subject.UserInfoComplete != 0) return UserInfoCheck::AlreadyComplete;
    tv::messageBox(context.app, kUserInfoRequiredMessage, tv::mfError | tv::mfOKButton);
    // The dialog belongs to the subject feature; its command reaches it from here.
    if (context.commands != nullptr) context.commands->Run(cmUserInformation, context);
    return UserInfoCheck::JustCompleted;
}

} // namespace kestrova
