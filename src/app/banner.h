#pragma once

namespace kestrova {
// Written to the console before the screen is taken and after it is restored.
inline constexpr const char* kBanner = "KESTROVA v4.0";
} // namespace kestrova
