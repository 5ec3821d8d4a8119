/*
 * Replaces the subject record for the next person, warning first when results are unsaved. If the
 * reset is not confirmed, the dialog still opens, on the existing record.
 */
#include "subject/new_user.h"

#include "core/program_state.h"
#include "forms/error_box.h"
#include "subject/user_info_dialog.h"

namespace kestrova {

void NewUserCommand(Context& context) {
    TSubjectData& subject = context.state.subject;
    bool reset = true;
    if (subject.ResultsSaved == 0) {
        ShowErrorBox(context, kResultsWillBeLost);
        reset = subject.ConfirmFlag == 1;
    }
    if (reset) ResetSubject(subject);
    UserInfoDialog(context);
    subject.ResultsSaved = 0;
    subject.ConfirmFlag = 1;
}

} // namespace kestrova
