// The history as a PDF: for each subject a heading, then for each recorded result its own
// small table beside a trend chart (value against date) when two or more dated sessions in
// the latest units have it.
#pragma once

#include "cli/history_model.h"
#include "reports/pdf_report.h"

#include <ostream>
#include <span>

namespace kestrova::cli {

PdfDocument HistoryPdfDocument(std::span<const SubjectHistory> histories);

// Renders the histories and writes the PDF's bytes to out. Returns 0, or 1 with the reason
// on err when the PDF cannot be made.
int WriteHistoryPdf(std::span<const SubjectHistory> histories, PdfPaper paper, std::ostream& out,
                    std::ostream& err);

} // namespace kestrova::cli
