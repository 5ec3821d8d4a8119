/*
 * Lets the user pick a results file and leaves its name in the program state, so callers must test
 * the returned bool before they use the name.
 */
#include "forms/results_file_dialog.h"

#include "core/program_state.h"
#include "tv/commands.h"
#include "tv/file_dialog.h"

#include <string>

namespace kestrova {

bool ChooseResultsFile(Context& context, const char* title, const char* label,
                       std::uint16_t buttons, std::uint16_t helpCtx) {
    tv::FileDialog dialog(std::string(kResultsPattern), title, label, buttons, 1);
    dialog.helpCtx = helpCtx;
    const std::uint16_t command = ExecuteDialog(context, dialog);
    context.state.ResultsFileName = dialog.getFileName();
    return command != tv::cmCancel;
}

} // namespace kestrova
