// The greeting at start.
#include "app/main_app.h"

namespace kestrova {

void ShowWelcome(Context& context) {
    // The readme viewer and the Hello box come with the text viewer.
    (void)context;
}

} // namespace kestrova
