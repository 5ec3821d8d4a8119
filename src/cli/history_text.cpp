/*
 * Makes the texts and column widths that the table, HTML and PDF forms share. Numbers are rounded
 * by being formatted, and signs are decided on the formatted text, so what is shown and what is
 * calculated agree. For columns, a block is measured over all of a subject's sessions first, and
 * its cells and subheading are then padded to those widths. The date functions take the same
 * `mixed` flag, which has to match between measuring and writing.
 */
#include "cli/history_text.h"

#include "core/numbers.h"

#include <algorithm>

namespace kestrova::cli {
namespace {

// Looks for a digit other than 0, so "0", "-0.0" and an empty text all count as zero.
bool IsZeroText(std::string_view text) {
    return text.find_first_of("123456789") == std::string_view::npos;
}

// Empty when the session did not record the result, which measures as 0 and pads to a blank cell.
std::string_view ValueCell(const HistorySession& session, std::size_t result) {
    const HistoryValue* value = session.Find(static_cast<HistoryResult>(result));
    return value != nullptr ? value->Text() : std::string_view();
}

} // namespace

std::string NumberText(double value, int decimals) {
    std::string text(Trimmed(FormatNumber(value, 0, decimals, 40)));
    // Tested on the text, not the number: -0.04 is below zero, yet with one decimal it would read
    // "-0.0". The sign goes and "0.0" is left.
    if (IsZeroText(text) && !text.empty() && text.front() == '-') text.erase(0, 1);
    return text;
}

// Rounds by writing the number and reading it back, so the result is exactly what the shown text
// stands for. If the text cannot be read back, the value is returned unrounded.
double Rounded(double value, int decimals) {
    const NumberReading reading = ReadNumber(NumberText(value, decimals));
    return reading.code == 0 ? reading.value : value;
}

std::string HistoryChangeText(const HistoryChange& change) {
    if (!change.known) return {};
    std::string text = NumberText(change.value, change.decimals);
    // The plus also depends on the rounded text: 0.04 with one decimal gives "0.0", not "+0.0".
    if (!IsZeroText(text) && text.front() != '-') text.insert(0, "+");
    return text;
}

std::string DisplayName(std::string_view name) {
    return Trimmed(name).empty() ? std::string("(no name)") : std::string(Trimmed(name));
}

std::string UnitsWord(bool metric) {
    return metric ? "Metric" : "English";
}

// Comparing with the first session is enough, as there are only two unit systems. With no sessions
// the test never runs and the answer is false.
bool MixedUnits(const SubjectHistory& h) {
    return std::any_of(h.sessions.begin(), h.sessions.end(), [&](const HistorySession& s) {
        return s.metric != h.sessions.front().metric;
    });
}

std::string DateCell(const HistorySession& s, bool mixed) {
    std::string cell(Trimmed(s.dateText));
    if (cell.empty()) cell = "(no date)";
    if (mixed) cell += s.metric ? " M" : " E";
    return cell;
}

std::size_t DateWidth(const SubjectHistory& h, bool mixed) {
    std::size_t width = 4;
    for (const HistorySession& s : h.sessions)
        width = std::max(width, DateCell(s, mixed).size());
    return width;
}

// Marks first and collects afterwards, so each result appears once and in table order however the
// sessions hold them. The numbers also index HistoryResults() and the change arrays.
std::vector<std::size_t> RecordedResults(const SubjectHistory& h) {
    std::array<bool, kHistoryResultCount> recorded{};
    for (const HistorySession& s : h.sessions)
        for (const HistoryValue& v : s.values)
            recorded[Index(v.Result())] = true;
    std::vector<std::size_t> shown;
    for (std::size_t r = 0; r < kHistoryResultCount; ++r)
        if (recorded[r]) shown.push_back(r);
    return shown;
}

// Needs at least one session, since the units line reads the first one.
std::vector<std::string> SubjectHeading(const SubjectHistory& h) {
    const bool mixed = MixedUnits(h);
    const std::size_t n = h.sessions.size();
    std::string line =
        DisplayName(h.name) + ": " + std::to_string(n) + (n == 1 ? " session" : " sessions");
    // The dated sessions' span; undated ones come last.
    const auto dated = std::count_if(h.sessions.begin(), h.sessions.end(),
                                     [](const HistorySession& s) { return s.date.has_value(); });
    // Dated sessions fill the front of the list, so their count finds the last of them: with 3
    // dated out of 5, the span runs from sessions[0] to sessions[2]. A single dated session gives
    // no span.
    if (dated > 1)
        line += ", " + std::string(Trimmed(h.sessions.front().dateText)) + " to " +
                std::string(Trimmed(h.sessions[static_cast<std::size_t>(dated) - 1].dateText));
    std::vector<std::string> lines = {
        line,
        "Measurements in: " +
            (mixed ? std::string("Metric and English") : UnitsWord(h.sessions.front().metric)),
        "Each result: its value, the change since the previous session, since the first."};
    if (mixed)
        lines.push_back(
            "M, E: the session's units; lengths and weights compare in the same units.");
    return lines;
}

std::string WithoutTrailingBlanks(std::string line) {
    const auto last = line.find_last_not_of(' ');
    // A line of blanks only has no last character to keep and becomes empty.
    line.erase(last == std::string::npos ? 0 : last + 1);
    return line;
}

// `changes` must hold one entry for each session, in the same order. The widths start at 5, the
// length of "Value", "Prev." and "First", and only grow.
ResultBlock MeasureBlock(const SubjectHistory& h, const std::vector<SessionChanges>& changes,
                         std::size_t r) {
    ResultBlock b{r};
    for (std::size_t i = 0; i < h.sessions.size(); ++i) {
        b.valueWidth = std::max(b.valueWidth, ValueCell(h.sessions[i], r).size());
        b.changeWidth =
            std::max(b.changeWidth, HistoryChangeText(changes[i].fromPrevious[r]).size());
        b.firstWidth = std::max(b.firstWidth, HistoryChangeText(changes[i].fromFirst[r]).size());
    }
    const std::size_t heading = HistoryResults()[r].heading.size();
    // A heading wider than the three columns widens the value column by the difference: 20
    // characters over the least width of 17 turn a value column of 5 into 8.
    if (b.Width() < heading) b.valueWidth += heading - b.Width();
    return b;
}

// Takes the block MeasureBlock made for the same subject; its widths fit every cell, so each row
// comes out exactly Width() long, with missing values as blanks.
std::string BlockCells(const ResultBlock& b, const HistorySession& s, const SessionChanges& c) {
    const std::size_t r = b.result;
    return PadLeft(ValueCell(s, r), b.valueWidth) + " " +
           PadLeft(HistoryChangeText(c.fromPrevious[r]), b.changeWidth) + " " +
           PadLeft(HistoryChangeText(c.fromFirst[r]), b.firstWidth);
}

std::string BlockSubheading(const ResultBlock& b) {
    return PadLeft("Value", b.valueWidth) + " " + PadLeft("Prev.", b.changeWidth) + " " +
           PadLeft("First", b.firstWidth);
}

} // namespace kestrova::cli
