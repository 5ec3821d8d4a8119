#include "cli/history_pdf.h"

#include "cli/history_dates.h"
#include "cli/history_grouping.h"
#include "cli/history_text.h"

#include <algorithm>
#include <optional>

namespace kestrova::cli {
namespace {

// The points of a result's trend: dated sessions that recorded it, in the units of the
// latest one that did.
std::vector<std::pair<double, double>> TrendPoints(const SubjectHistory& h, std::size_t r) {
    const auto result = static_cast<HistoryResult>(r);
    std::optional<bool> units;
    for (auto it = h.sessions.rbegin(); it != h.sessions.rend() && !units; ++it)
        if (it->Find(result) != nullptr) units = it->metric;
    std::vector<std::pair<double, double>> points;
    for (const HistorySession& s : h.sessions) {
        const HistoryValue* value = s.Find(result);
        if (value == nullptr || !s.date) continue;
        if (HistoryResults()[r].unitDependent && s.metric != *units) continue;
        points.emplace_back(static_cast<double>(DaysSinceEpoch(*s.date)), value->Number());
    }
    return points;
}

} // namespace

PdfDocument HistoryPdfDocument(std::span<const SubjectHistory> histories) {
    constexpr std::size_t kChartColumn = 46;
    constexpr std::size_t kChartLines = 6;
    PdfDocument doc;
    for (const SubjectHistory& h : histories) {
        if (!doc.lines.empty()) doc.pageStarts.push_back(doc.lines.size());
        for (std::string& line : SubjectHeading(h))
            doc.lines.push_back(std::move(line));
        const bool mixed = MixedUnits(h);
        std::size_t dateWidth = 4;
        for (const HistorySession& s : h.sessions)
            dateWidth = std::max(dateWidth, DateCell(s, mixed).size());
        const std::vector<SessionChanges> changes = ChangesOf(h);
        const std::vector<std::size_t> shown = RecordedResults(h);
        if (shown.empty()) {
            doc.lines.push_back("");
            doc.lines.push_back("No results recorded.");
        }
        for (std::size_t r : shown) {
            doc.lines.push_back("");
            const ResultBlock block = MeasureBlock(h, changes, r);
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
            std::vector<std::pair<double, double>> points = TrendPoints(h, r);
            if (points.size() < 2) continue;
            while (doc.lines.size() - top < kChartLines)
                doc.lines.push_back("");
            const std::size_t widest =
                std::max_element(
                    doc.lines.begin() + static_cast<std::ptrdiff_t>(top), doc.lines.end(),
                    [](const std::string& a, const std::string& b) { return a.size() < b.size(); })
                    ->size();
            doc.charts.push_back({top, doc.lines.size() - top, std::max(kChartColumn, widest + 2),
                                  std::move(points)});
        }
    }
    return doc;
}

int WriteHistoryPdf(std::span<const SubjectHistory> histories, PdfPaper paper, std::ostream& out,
                    std::ostream& err) {
    std::string bytes;
    const PdfResult rendered = RenderPdf(HistoryPdfDocument(histories), paper, bytes);
    if (!rendered.ok) {
        err << "kestrova history: the PDF cannot be made: " << rendered.reason << '\n';
        return 1;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return 0;
}

} // namespace kestrova::cli
