// The program's command table: every program command wired to its unit's handler.
#pragma once

#include "assessments/assessment_table.h"
#include "core/command_table.h"

#include <span>

namespace kestrova {

// The shell's, the subject's, the files', the reports' and the comparison's commands, and
// each assessment row's command with its handler.
CommandTable BuildCommandTable(std::span<const AssessmentRow> rows = AssessmentRows());

} // namespace kestrova
