/*
 * Lays the history out as lines of text, with page starts and charts that refer to those lines by
 * index. Subjects follow one another in a single list of lines, and each result adds a small table
 * and, where it has a trend, a chart to the right of that table. Because positions are indexes
 * into the list, lines are only ever appended, never inserted or removed.
 */
#include "cli/history_pdf.h"

#include "cli/history_chart.h"
#include "cli/history_grouping.h"
#include "cli/history_text.h"

#include <algorithm>
#include <optional>

namespace kestrova::cli {

PdfDocument HistoryPdfDocument(std::span<const SubjectHistory> histories) {
    constexpr std::size_t kChartColumn = 46;
    constexpr std::size_t kChartLines = 10;
    PdfDocument doc;
    for (const SubjectHistory& h : histories) {
        // Records the index of the line about to be added, so each subject after the first starts
        // a page. The first needs no entry, as the list is still empty.
        if (!doc.lines.empty()) doc.pageStarts.push_back(doc.lines.size());
        for (std::string& line : SubjectHeading(h))
            doc.lines.push_back(std::move(line));
        const bool mixed = MixedUnits(h);
        const std::size_t dateWidth = DateWidth(h, mixed);
        const std::vector<SessionChanges> changes = ChangesOf(h);
        const std::vector<std::size_t> shown = RecordedResults(h);
        if (shown.empty()) {
            doc.lines.push_back("");
            doc.lines.push_back("No results recorded.");
        }
        for (std::size_t r : shown) {
            doc.lines.push_back("");
            const ResultBlock block = MeasureBlock(h, changes, r);
            // Taken after the blank line, so the chart's top is level with the result's heading.
            const std::size_t top = doc.lines.size();
            doc.lines.push_back(std::string(HistoryResults()[r].heading));
            doc.lines.push_back(WithoutTrailingBlanks("  " + PadRight("Date", dateWidth) + "  " +
                                                      BlockSubheading(block)));
            for (std::size_t i = 0; i < h.sessions.size(); ++i) {
                const HistorySession& s = h.sessions[i];
                if (s.Find(static_cast<HistoryResult>(r)) == nullptr) continue;
                doc.lines.push_back(WithoutTrailingBlanks("  " +
                                                          PadRight(DateCell(s, mixed), dateWidth) +
                                                          "  " + BlockCells(block, s, changes[i])));
            }
            std::optional<TrendChart> trend = HistoryTrend(h, static_cast<HistoryResult>(r));
            if (!trend) continue;
            // Gives the chart its height when the table is short: a heading, a subheading and two
            // rows make 4 lines, so 6 blank ones follow. A table of 10 lines or more gets none,
            // and its chart grows with it.
            while (doc.lines.size() - top < kChartLines)
                doc.lines.push_back("");
            // Measured from `top` on, so the subject's heading and other results' tables do not
            // push this chart aside.
            const std::size_t widest =
                std::max_element(
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(top), doc.lines.end(),
                    [](const std::string& a, const std::string& b) { return a.size() < b.size(); })
                    ->size();
            // The chart starts two columns past the widest line but never left of column 46: a
            // widest line of 40 gives 46, one of 50 gives 52.
            doc.charts.push_back({top, doc.lines.size() - top, std::max(kChartColumn, widest + 2),
                                  std::move(trend->points), std::move(trend->unit), trend->count,
                                  std::move(trend->bands)});
        }
    }
    return doc;
}

} // namespace kestrova::cli
