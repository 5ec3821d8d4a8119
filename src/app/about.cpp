/*
 * Builds small notice boxes and shows the About box. The general builder joins the lines into one
 * centred text and adds the OK button; the About box gives it fixed sizes and the version line,
 * and the command runs the result as a dialog.
 */
#include "app/about.h"

#include "core/commands.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/static_text.h"

namespace kestrova {

std::unique_ptr<tv::Dialog> BuildNoticeBox(tv::Point size, std::string title, std::uint16_t helpCtx,
                                           tv::Rect textBounds,
                                           std::initializer_list<std::string_view> lines,
                                           tv::Rect okBounds) {
    auto dialog = std::make_unique<tv::Dialog>(tv::Rect(0, 0, size.x, size.y), std::move(title));
    dialog->helpCtx = helpCtx;
    dialog->options |= tv::ofCentered;
    std::string text;
    bool first = true;
    for (std::string_view line : lines) {
        if (!first) text += '\n';
        first = false;
        // An empty line gets no centre mark but keeps its newline, so {"", "Kestrova v4.0.1"} puts
        // the version on the second row.
        if (!line.empty()) {
            text += tv::centreMark;
            text += line;
        }
    }
    dialog->make<tv::StaticText>(textBounds, std::move(text));
    dialog->make<tv::Button>(okBounds, "~O~K", tv::cmOK, tv::bfDefault);
    return dialog;
}

std::unique_ptr<tv::Dialog> BuildAboutBox() {
    // The text: the extent inside the frame, three rows shorter at the bottom.
    return BuildNoticeBox({40, 11}, "About", hcAbout, {1, 1, 39, 7}, {"", "Kestrova v4.0.1"},
                          {15, 8, 25, 10});
}

void AboutCommand(Context& context) {
    // The box belongs to this function and is freed on return, after the dialog has run.
    const auto about = BuildAboutBox();
    ExecuteDialog(context, *about);
}

} // namespace kestrova
