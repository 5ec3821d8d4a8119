// The program's own "ERROR" box, for file, printer and confirmation messages.
#pragma once

#include "core/context.h"

#include <memory>
#include <string_view>

namespace tv {
class Dialog;
}

namespace kestrova {

// The box: 35 x 10 at (20, 9) on the desktop, the message wrapped in two rows, "~O~K"
// and "~C~ancel", neither the default. A detail (what a failed printer command said)
// goes in the two rows beneath the message.
std::unique_ptr<tv::Dialog> BuildErrorBox(std::string_view message, std::string_view detail = {});

// Shows the box modally. ConfirmFlag ends as 1 when it was closed with OK, 0 when it was
// closed any other way (Cancel, Esc, the close icon).
void ShowErrorBox(Context& context, std::string_view message, std::string_view detail = {});

} // namespace kestrova
