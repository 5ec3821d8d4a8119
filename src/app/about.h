// The About box (command 100).
#pragma once

#include "core/context.h"

#include "tv/geometry.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace tv {
class Dialog;
}

namespace kestrova {

// A small centred box of centred lines and a default OK button: the About and Hello boxes.
// An empty line stays empty.
std::unique_ptr<tv::Dialog> BuildNoticeBox(tv::Point size, std::string title, std::uint16_t helpCtx,
                                           tv::Rect textBounds,
                                           std::initializer_list<std::string_view> lines,
                                           tv::Rect okBounds);

// 40 x 11, centred: the version and the default OK button.
std::unique_ptr<tv::Dialog> BuildAboutBox();

void AboutCommand(Context& context);

} // namespace kestrova
