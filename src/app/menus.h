// The menu bar and the status line of the program.
#pragma once

#include "assessments/assessment_table.h"
#include "tv/geometry.h"
#include "tv/menu_bar.h"
#include "tv/status_line.h"

#include <memory>
#include <span>

namespace kestrova {

// The whole menu tree, titles first: "≡", "Kes~t~rova", "~R~esults", "~W~indows",
// "~O~ptions". Each assessment's item comes from its row, in row order, in the submenu
// (or the Kestrova menu itself) the row names; a submenu without rows is left out. Texts
// are CP437.
tv::MenuList BuildMenuTree(std::span<const AssessmentRow> rows = AssessmentRows());

// The menu bar on the top line of the application's extent.
std::unique_ptr<tv::MenuBar> InitMenuBar(tv::Rect extent,
                                         std::span<const AssessmentRow> rows = AssessmentRows());

// The five key sets of the status line, in the order they are searched: context 0,
// 1 (window drag mode), 2..999, 1000..65534 (the program's dialogs and menus) and 65535
// (the help window).
std::vector<tv::StatusDef> BuildStatusDefs();

class THintStatusLine;
// The status line on the bottom line of the application's extent, with the rows' hints.
std::unique_ptr<THintStatusLine>
InitStatusLine(tv::Rect extent, std::span<const AssessmentRow> rows = AssessmentRows());

} // namespace kestrova
