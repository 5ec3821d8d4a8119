// Markers that stand in for colours in monochrome mode.
#pragma once

#include "tv/application.h"

#include <cstdint>

namespace tv {

inline constexpr std::uint8_t markerFocusLeft = 0xAF;    // » before the focused control or item
inline constexpr std::uint8_t markerFocusRight = 0xAE;   // « after the focused button's title
inline constexpr std::uint8_t markerDefaultLeft = 0x1A;  // → around the default button's title
inline constexpr std::uint8_t markerDefaultRight = 0x1B; // ←

// True when the view is drawn for a monochrome screen (markers shown).
inline bool showMarkers(const View& view) {
    const Application* app = view.application();
    return app != nullptr && app->colorMode() == ColorMode::Monochrome;
}

} // namespace tv
