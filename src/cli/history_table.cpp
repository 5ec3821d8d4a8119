/*
 * Builds a subject's table as CP437 lines and writes the tables out as UTF-8. Each recorded result
 * is first measured as a block of three columns; the blocks are then dealt out into groups that
 * fit the width, and every group repeats the date column and all the session rows. Layout is done
 * before the conversion because CP437 has one byte a character, so string sizes are column counts.
 */
#include "cli/history_table.h"

#include "cli/history_grouping.h"
#include "cli/history_text.h"
#include "tv/cp437.h"

#include <algorithm>

namespace kestrova::cli {
namespace {

constexpr std::size_t kGap = 3;

} // namespace

std::vector<std::string> HistoryTableLines(const SubjectHistory& h, std::size_t width) {
    std::vector<std::string> lines = SubjectHeading(h);
    const bool mixed = MixedUnits(h);
    const std::size_t dateWidth = DateWidth(h, mixed);

    const std::vector<SessionChanges> changes = ChangesOf(h);
    std::vector<ResultBlock> blocks;
    for (std::size_t r : RecordedResults(h))
        blocks.push_back(MeasureBlock(h, changes, r));
    // With no result to show, the dates are still listed, so the sessions can be seen to exist.
    if (blocks.empty()) {
        lines.push_back("");
        lines.push_back("No results recorded.");
        for (const HistorySession& s : h.sessions)
            lines.push_back(DateCell(s, mixed));
        return lines;
    }

    std::size_t next = 0;
    while (next < blocks.size()) {
        // As many blocks as fit beside the date; at least one.
        std::size_t end = next + 1;
        // The first block is taken whatever its width, so `next` moves on even when the line is
        // too narrow. For a width of 80, a date column of 10 and blocks of 17, the line grows 30,
        // 50, 70; a fourth block would make 90, so it opens the next group.
        std::size_t used = dateWidth + kGap + blocks[next].Width();
        while (end < blocks.size() && used + kGap + blocks[end].Width() <= width)
            used += kGap + blocks[end++].Width();

        std::string heading = PadRight("", dateWidth);
        std::string subheading = PadRight("Date", dateWidth);
        for (std::size_t b = next; b < end; ++b) {
            // A block is at least as wide as its heading, so the padding keeps the headings above
            // their own columns.
            heading += std::string(kGap, ' ') +
                       PadRight(HistoryResults()[blocks[b].result].heading, blocks[b].Width());
            subheading += std::string(kGap, ' ') + BlockSubheading(blocks[b]);
        }
        lines.push_back("");
        lines.push_back(WithoutTrailingBlanks(heading));
        lines.push_back(WithoutTrailingBlanks(subheading));
        // Every session has a row in every group; one that recorded none of the group's results
        // shows only its date.
        for (std::size_t i = 0; i < h.sessions.size(); ++i) {
            std::string row = PadRight(DateCell(h.sessions[i], mixed), dateWidth);
            for (std::size_t b = next; b < end; ++b)
                row += std::string(kGap, ' ') + BlockCells(blocks[b], h.sessions[i], changes[i]);
            lines.push_back(WithoutTrailingBlanks(row));
        }
        next = end;
    }
    return lines;
}

void WriteHistoryTable(std::span<const SubjectHistory> histories, std::ostream& out,
                       std::size_t width) {
    bool first = true;
    for (const SubjectHistory& h : histories) {
        // The previous table's last line has already ended, so this leaves two blank lines between
        // subjects and none before the first or after the last.
        if (!first) out << "\n\n";
        first = false;
        for (const std::string& line : HistoryTableLines(h, width))
            out << tv::toUtf8(line) << '\n';
    }
}

} // namespace kestrova::cli
