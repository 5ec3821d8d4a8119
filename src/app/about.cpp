#include "app/about.h"

#include "app/commands.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

namespace kestrova {

std::unique_ptr<tv::Dialog> BuildAboutBox() {
    auto dialog = std::make_unique<tv::Dialog>(tv::Rect(0, 0, 40, 11), "About");
    dialog->helpCtx = hcAbout;
    dialog->options |= tv::ofCentered;
    std::string text = "\n";
    text += tv::centreMark;
    text += "Kestrova v4.0.1";
    dialog->make<tv::StaticText>(tv::Rect(1, 1, 39, 7), std::move(text));
    dialog->make<tv::Button>(tv::Rect(15, 8, 25, 10), "~O~K", tv::cmOK, tv::bfDefault);
    return dialog;
}

void AboutCommand(Context& context) {
    const auto about = BuildAboutBox();
    ExecuteDialog(context, *about);
}

} // namespace kestrova
