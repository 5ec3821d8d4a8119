// Rows written as they come, one at a time, as CSV (a header row, CR LF line ends) or as a
// JSON array of one object a row: nothing of the rows before is kept, so the memory stays
// the same however many rows there are.
#pragma once

#include "cli/export_raw.h"

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace kestrova::cli {

enum class RowFormat : std::uint8_t { Csv, Json };

class RowWriter {
public:
    // The header (CSV) or the opening bracket (JSON) is written with the first row, or by
    // finish() when there is none.
    RowWriter(std::ostream& out, RowFormat format, std::vector<std::string> columns, bool sanitize);
    // A row in two steps: the text of its values, one for each column in the columns'
    // order (on any thread; the writer is not changed), then that text written in its place.
    void FormatRow(std::span<const ExportValue> values, std::string& line) const;
    void WriteFormatted(std::string_view line);
    // The end of the output: the closing bracket of JSON.
    void Finish();

private:
    void Begin();

    std::ostream& out_;
    RowFormat format_;
    std::vector<std::string> columns_;
    std::vector<std::string> jsonKeys_; // "\"name\": " of each column
    bool sanitize_;
    bool begun_ = false;
    bool first_ = true;
};

// A JSON string literal of UTF-8 text.
void AppendJsonString(std::string& to, std::string_view text);

} // namespace kestrova::cli
