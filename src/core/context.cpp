// Today's date from the clock, running a view modally on the desktop, and the bell.
#include "core/context.h"

#include "tv/application.h"
#include "tv/desktop.h"

#include <ctime>

namespace kestrova {

CivilDate SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint16_t ExecuteDialog(Context& context, tv::View& view) {
    return context.app.desktop->execView(&view);
}

void Bell(Context& context) {
    context.app.bell();
}

} // namespace kestrova
