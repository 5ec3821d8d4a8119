// New User: resets the subject record (after a confirmation when results are unsaved)
// and opens the user information dialog for the next subject.
#pragma once

#include "core/context.h"

#include <string_view>

namespace kestrova {

inline constexpr std::string_view kResultsWillBeLost = "Current results will be lost";

// Command 104.
void NewUserCommand(Context& context);

} // namespace kestrova
