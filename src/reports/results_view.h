// View Results: the two full-screen pages that show everything recorded for the subject,
// from the results PrepareResults computes.
#pragma once

#include "assessments/assessment_table.h"
#include "assessments/prepare_results.h"
#include "forms/dialog_data.h"

#include <cstdint>

namespace kestrova {

struct Context;
struct TSubjectData;

// PrepareResults of the subject record: each message rings the bell and shows in an error
// box (the view goes on after it), then the record keeps what is shown and the state gets
// the display strings. Returns what the pages and the printout show.
PreparedResults BuildResultDisplayStrings(Context& context);

// The messages of the measures not calculated, each with the bell, in their order.
void ShowResultsMessages(Context& context, const PreparedResults& prepared);

// The pages: lines first, then the buttons. Page 1 closes with "~C~ontinue" (cmOK); page
// 2 with "~N~ext Page" (cmOK) or "~C~ancel" (cmCancel). Page 1 has the subject's header and
// its headings, page 2 the name and date; each assessment's lines come from its row. The
// entered texts come from the record, everything computed from the prepared results.
DialogContent BuildResultsPage1(const TSubjectData& subject, const PreparedResults& prepared,
                                std::span<const AssessmentRow> rows = AssessmentRows());
DialogContent BuildResultsPage2(const TSubjectData& subject, const PreparedResults& prepared,
                                std::span<const AssessmentRow> rows = AssessmentRows());

// Each builds its page, runs it modally and returns the command that closed it.
std::uint16_t ShowResultsPage1(Context& context, const PreparedResults& prepared);
std::uint16_t ShowResultsPage2(Context& context, const PreparedResults& prepared);

// Page 1 and page 2 in turn until page 2 is cancelled; nothing is recomputed between.
void ShowResultsPages(Context& context, const PreparedResults& prepared);

// Command cmViewResults: the prepared results, then the pages.
void ViewResultsCommand(Context& context);

} // namespace kestrova
