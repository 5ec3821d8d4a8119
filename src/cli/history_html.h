// The history as one self-contained HTML page: for each subject its sessions, and for each
// recorded result a trend chart (inline SVG) and the table of its values and changes.
#pragma once

#include "cli/history_model.h"
#include "reports/pdf_report.h"

#include <ostream>
#include <span>

namespace kestrova::cli {

void WriteHistoryHtml(std::span<const SubjectHistory> histories, PdfPaper paper, std::ostream& out);

} // namespace kestrova::cli
