/*
 * Builds the two-button error box and turns the way it was closed into ConfirmFlag in the subject
 * record, which callers read afterwards because ShowErrorBox returns nothing.
 */
#include "forms/error_box.h"

#include "core/commands.h"
#include "core/program_state.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

namespace kestrova {

std::unique_ptr<tv::Dialog> BuildErrorBox(std::string_view message, std::string_view detail) {
    auto dialog = std::make_unique<tv::Dialog>(tv::Rect(20, 9, 55, 19), "ERROR");
    dialog->helpCtx = hcErrorBox;
    dialog->make<tv::StaticText>(tv::Rect(4, 2, 29, 4), std::string(message));
    // Without a detail no view is made, and the two rows above the buttons stay blank.
    if (!detail.empty()) dialog->make<tv::StaticText>(tv::Rect(2, 4, 33, 6), std::string(detail));
    dialog->make<tv::Button>(tv::Rect(9, 6, 19, 8), "~O~K", tv::cmOK, tv::bfNormal);
    dialog->make<tv::Button>(tv::Rect(21, 6, 32, 8), "~C~ancel", tv::cmCancel, tv::bfNormal);
    return dialog;
}

void ShowErrorBox(Context& context, std::string_view message, std::string_view detail) {
    TSubjectData& subject = context.state.subject;
    // Set before the box runs and withdrawn for every command but cmOK.
    subject.ConfirmFlag = 1;
    const auto dialog = BuildErrorBox(message, detail);
    if (ExecuteDialog(context, *dialog) != tv::cmOK) subject.ConfirmFlag = 0;
}

} // namespace kestrova
