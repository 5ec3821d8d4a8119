// The menu bar and the status line of the program.
#pragma once

#include "tv/geometry.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

#include <memory>

namespace kestrova {

// The whole menu tree, titles first: "≡", "Kes~t~rova", "~R~esults", "~W~indows",
// "~O~ptions". Texts are CP437.
tv::MenuList BuildMenuTree();

// The menu bar on the top line of the application's extent.
std::unique_ptr<tv::MenuBar> InitMenuBar(tv::Rect extent);

// The five key sets of the status line, in the order they are searched: context 0,
// 1 (window drag mode), 2..999, 1000..65534 (the program's dialogs and menus) and 65535
// (the help window).
std::vector<tv::StatusDef> BuildStatusDefs();

class THintStatusLine;
// The status line on the bottom line of the application's extent.
std::unique_ptr<THintStatusLine> InitStatusLine(tv::Rect extent);

} // namespace kestrova
