// The history as a PDF: for each subject a heading, then for each recorded result its own
// small table beside a trend chart (value against date) when two or more dated sessions in
// the latest units have it.
#pragma once

#include "cli/history_model.h"
#include "reports/pdf_report.h"

#include <span>

namespace kestrova::cli {

PdfDocument HistoryPdfDocument(std::span<const SubjectHistory> histories);

} // namespace kestrova::cli
