/*
 * Streams the history page in one pass: the page start with the style sheet, a section for each
 * subject, then the page end. For each subject the changes and the recorded results are worked out
 * once, then handed to a figure writer that runs once a result. Entry i of the changes belongs to
 * session i, so both are read with the same index. Names, dates and values are held in CP437 and
 * become UTF-8 on their way out.
 */
#include "cli/history_html.h"

#include "cli/history_chart.h"
#include "cli/history_grouping.h"
#include "cli/history_text.h"
#include "reports/html.h"
#include "tv/cp437.h"

namespace kestrova::cli {

namespace {

// Used both as the frame the shapes are laid out in and as the size of the SVG around them, so the
// drawing fills its picture.
constexpr double kChartWidth = 480;
constexpr double kChartHeight = 170;

constexpr std::string_view kCss = R"(
section.subject { margin-bottom: 1.5rem; }
figure { margin: .6rem 0 1rem; }
figcaption { font-weight: bold; margin-bottom: .2rem; }
.trend { max-width: 40rem; }
table.values { max-width: 30rem; font-variant-numeric: tabular-nums; }
table.values td, table.values th { text-align: right; }
table.values td:first-child, table.values th:first-child { text-align: left; }
.note { color: #555; margin: .15rem 0; }
)";

// Escaping comes last, on the UTF-8 text, so a name holding < or & shows as written instead of
// becoming markup.
std::string Utf8(std::string_view cp437) {
    return HtmlEscape(tv::toUtf8(cp437));
}

void WriteResult(const SubjectHistory& h, const std::vector<SessionChanges>& changes, std::size_t r,
                 bool mixed, std::ostream& out) {
    const auto result = static_cast<HistoryResult>(r);
    const std::string heading(HistoryResults()[r].heading);
    out << "<figure>\n<figcaption>" << HtmlEscape(heading) << "</figcaption>\n";
    // Without a trend the figure holds the table alone; a single recorded value still gets its
    // row.
    if (const std::optional<TrendChart> trend = HistoryTrend(h, result)) {
        out << "<div class=\"trend\">"
            << SvgOf(TrendChartShapes(*trend, {0, 0, kChartWidth, kChartHeight}), kChartWidth,
                     kChartHeight, heading + " over time, " + trend->unit)
            << "</div>\n";
    }
    out << "<table class=\"values\">\n<tr><th scope=\"col\">Date</th><th scope=\"col\">Value</th>"
           "<th scope=\"col\">Change</th><th scope=\"col\">Since first</th></tr>\n";
    for (std::size_t i = 0; i < h.sessions.size(); ++i) {
        const HistorySession& s = h.sessions[i];
        const HistoryValue* value = s.Find(result);
        // Sessions without this result get no row, but i still counts them, which keeps changes[i]
        // with its own session.
        if (value == nullptr) continue;
        out << "<tr><td>" << Utf8(DateCell(s, mixed)) << "</td><td>" << Utf8(value->Text())
            << "</td><td>" << HtmlEscape(HistoryChangeText(changes[i].fromPrevious[r]))
            << "</td><td>" << HtmlEscape(HistoryChangeText(changes[i].fromFirst[r]))
            << "</td></tr>\n";
    }
    out << "</table>\n</figure>\n";
}

} // namespace

void WriteHistoryHtml(std::span<const SubjectHistory> histories, PdfPaper paper,
                      std::ostream& out) {
    std::string title = "Fitness history";
    // The title names a subject only when the page holds exactly one; with none or several it
    // stays general.
    if (histories.size() == 1) title += ": " + tv::toUtf8(DisplayName(histories.front().name));
    out << HtmlPageStart(title, paper, kCss) << "<main>\n<h1>Fitness history</h1>\n";
    for (const SubjectHistory& h : histories) {
        const std::vector<std::string> heading = SubjectHeading(h);
        out << "<section class=\"subject\">\n<h2>" << Utf8(DisplayName(h.name)) << "</h2>\n";
        for (std::size_t i = 0; i < heading.size(); ++i)
            out << "<p class=\"note\">" << Utf8(heading[i]) << "</p>\n";
        const bool mixed = MixedUnits(h);
        const std::vector<SessionChanges> changes = ChangesOf(h);
        const std::vector<std::size_t> shown = RecordedResults(h);
        if (shown.empty()) out << "<p>No results recorded.</p>\n";
        for (std::size_t r : shown)
            WriteResult(h, changes, r, mixed, out);
        out << "</section>\n";
    }
    out << "</main>\n" << kHtmlPageEnd;
}

} // namespace kestrova::cli
