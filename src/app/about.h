// The About box (command 100).
#pragma once

#include "app/context.h"

#include <memory>

namespace tv {
class Dialog;
}

namespace kestrova {

// 40 x 11, centred: the version and the default OK button.
std::unique_ptr<tv::Dialog> BuildAboutBox();

void AboutCommand(Context& context);

} // namespace kestrova
