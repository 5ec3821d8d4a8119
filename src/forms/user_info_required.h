// The assessments' precondition: the user information comes first.
#pragma once

#include "core/context.h"

#include <cstdint>
#include <string_view>

namespace kestrova {

inline constexpr std::string_view kUserInfoRequiredMessage =
    "The User Information Box must be completed";

enum class UserInfoCheck : std::uint8_t { AlreadyComplete, JustCompleted };

// While the user information has not been completed, shows kUserInfoRequiredMessage and
// runs the user information dialog through context.commands (cmUserInformation). Says
// which happened, so each assessment can go on or stop as it should.
UserInfoCheck RequireUserInfo(Context& context);

} // namespace kestrova
