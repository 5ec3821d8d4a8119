/*
 * Makes sure the user information dialog has been run before a test, and tells the caller whether
 * it had to be run just now.
 */
#include "subject/user_info_required.h"

#include "core/program_state.h"
#include "subject/user_info_dialog.h"
#include "tv/msgbox.h"

namespace kestrova {

UserInfoCheck RequireUserInfo(Context& context) {
    if (context.state.subject.UserInfoComplete != 0) return UserInfoCheck::AlreadyComplete;
    tv::messageBox(context.app, kUserInfoRequiredMessage, tv::mfError | tv::mfOKButton);
    UserInfoDialog(context);
    return UserInfoCheck::JustCompleted;
}

} // namespace kestrova
