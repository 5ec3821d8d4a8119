// Reading an import's CSV records or JSON objects into rows of cells.
#include "cli/import.h"
#include "cli/import_session.h"

#include <nlohmann/json.hpp>

#include <iterator>

namespace kestrova::cli {

namespace {

using importing::Cell;
using importing::CheckColumns;
using importing::Row;
using importing::SessionOf;

// --- Reading CSV ------------------------------------------------------------------------

// RFC 4180 records from a stream: quoted fields may hold commas, quotes ("") and line
// ends; CR LF or LF ends a record.
class CsvReader {
public:
    explicit CsvReader(std::istream& in) : in_(in) {}

    // The next record and the line it starts on; false at the end of the input.
    bool Next(std::vector<std::string>& fields, std::size_t& line) {
        // False comes only when no character is left. A last record without a line end is still
        // returned, and a line end after the last record does not make an extra one.
        fields.clear();
        int c = in_.get();
        if (c == std::char_traits<char>::eof()) return false;
        line = line_;
        std::string field;
        bool quoted = false;
        bool wasQuoted = false;
        for (;; c = in_.get()) {
            if (c == std::char_traits<char>::eof()) {
                fields.push_back(std::move(field));
                return true;
            }
            const char ch = static_cast<char>(c);
            if (quoted) {
                if (ch == '"') {
                    // Two quotes in a row stand for one: the second is seen by peek and then
                    // consumed. A single one closes the quoted part.
                    if (in_.peek() == '"') {
                        field += '"';
                        in_.get();
                    } else {
                        quoted = false;
                    }
                } else {
                    if (ch == '\n') ++line_;
                    field += ch;
                }
                continue;
            }
            // A quote opens a quoted field only as its first character; in 5"2 it is an ordinary
            // character. wasQuoted keeps an empty quoted field from being opened a second time.
            if (ch == '"' && field.empty() && !wasQuoted) {
                quoted = wasQuoted = true;
            } else if (ch == ',') {
                fields.push_back(std::move(field));
                // A moved-from string has no particular content, so it is emptied before the next
                // field.
                field.clear();
                wasQuoted = false;
            } else if (ch == '\r' && in_.peek() == '\n') {
                // Drops the CR only; the LF read next ends the record. A CR without an LF stays in
                // the field.
                continue;
            } else if (ch == '\n') {
                ++line_;
                fields.push_back(std::move(field));
                return true;
            } else {
                field += ch;
            }
        }
    }

private:
    std::istream& in_;
    std::size_t line_ = 1;
};

std::vector<ImportedSession> ReadCsv(std::istream& in, std::vector<std::string>& faults) {
    std::vector<ImportedSession> sessions;
    CsvReader reader(in);
    std::vector<std::string> header;
    std::size_t line = 0;
    // An empty input ends here too, since ReadImport sends whatever does not begin like JSON to
    // this reader.
    if (!reader.Next(header, line)) {
        faults.emplace_back("1: no header row");
        return sessions;
    }
    // The UTF-8 byte order mark would otherwise be part of the first column's name, which would
    // then match no known column.
    if (!header.empty() && header[0].starts_with("\xEF\xBB\xBF")) header[0].erase(0, 3);
    UnitSystem units = UnitSystem::Metric;
    // One check serves the table: the unit system found here holds for all its rows. A bad header
    // does not stop the reading, so the faults of the rows are told in the same run.
    CheckColumns(header, line, units, faults);
    std::vector<std::string> fields;
    while (reader.Next(fields, line)) {
        if (fields.size() == 1 && fields[0].empty()) continue; // a blank line
        // Such a row makes no session, as its cells could not be matched to columns; its fault
        // carries the line number itself.
        if (fields.size() != header.size()) {
            faults.push_back(std::to_string(line) + ": " + std::to_string(fields.size()) +
                             " cells where the header has " + std::to_string(header.size()));
            continue;
        }
        Row row;
        for (std::size_t i = 0; i < header.size(); ++i) {
            Cell cell;
            cell.csv = true;
            // An empty cell gets no text and so counts as missing. One that holds only blanks is a
            // text and is checked as one.
            if (!fields[i].empty()) cell.text = fields[i];
            row[header[i]] = std::move(cell);
        }
        sessions.push_back(SessionOf(row, units, line));
    }
    return sessions;
}

// The line each object of the top-level array begins on.
std::vector<std::size_t> ObjectLines(std::string_view text) {
    // The parser's callback is not told any line numbers, so this separate pass over the raw text
    // finds them. Only an opening brace at depth 1, directly inside the outer array, is noted;
    // objects nested in a cell are deeper.
    std::vector<std::size_t> lines;
    std::size_t line = 1;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        // Brackets inside strings must not change the depth. The character after a backslash is
        // skipped, so that an escaped quote does not end the string.
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') {
            if (depth == 1 && c == '{') lines.push_back(line);
            ++depth;
        }
        if (c == ']' || c == '}') --depth;
    }
    return lines;
}

std::vector<ImportedSession> ReadJson(std::istream& in, std::vector<std::string>& faults) {
    std::vector<ImportedSession> sessions;
    // The text is kept whole because it is gone through twice, by ObjectLines and by the parser.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::size_t> lines = ObjectLines(text);
    std::size_t index = 0;
    using Json = nlohmann::json;
    // Each object is taken as soon as it is parsed and then dropped: no tree of all of them.
    const Json::parser_callback_t take = [&](int depth, Json::parse_event_t event, Json& parsed) {
        // Depth 1 is an element of the outer array. Returning true keeps the other values, which
        // the object around them needs until it is complete.
        if (depth != 1 || event != Json::parse_event_t::object_end) return true;
        // The objects end in the order in which they began, so a running index pairs them with the
        // lines found. 0 stands for a line that was not found.
        const std::size_t line = index < lines.size() ? lines[index] : 0;
        ++index;
        std::vector<std::string> names;
        Row row;
        // Null leaves the cell missing, while true, false, an array or an object is marked as the
        // wrong type. `csv` stays false, so an apostrophe at the start of a JSON text is kept.
        for (const auto& [key, value] : parsed.items()) {
            names.push_back(key);
            Cell cell;
            if (value.is_string())
                cell.text = value.get<std::string>();
            else if (value.is_number())
                cell.number = value.get<double>();
            else if (!value.is_null())
                cell.wrongType = true;
            row[key] = std::move(cell);
        }
        // Every object names its own columns, so the unit system is found for each one; a metric
        // object may stand beside an English one.
        UnitSystem units = UnitSystem::Metric;
        CheckColumns(names, line, units, faults);
        sessions.push_back(SessionOf(row, units, line));
        // False makes the parser discard the object, which has been turned into a session by now.
        return false;
    };
    try {
        const Json top = Json::parse(text, take);
        // An input that begins with a brace also comes to this reader, and its single object is
        // told here as a fault.
        if (!top.is_array() && !top.is_discarded()) faults.emplace_back("1: not a JSON array");
    } catch (const Json::exception& error) {
        faults.push_back("1: not JSON (" + std::string(error.what()) + ")");
    }
    return sessions;
}

} // namespace

// Only peeks at the deciding character, so the chosen reader still gets it. An empty input goes to
// the CSV reader.
std::vector<ImportedSession> ReadImport(std::istream& in, std::vector<std::string>& faults) {
    while (in.peek() == ' ' || in.peek() == '\n' || in.peek() == '\r' || in.peek() == '\t')
        in.get();
    return in.peek() == '[' || in.peek() == '{' ? ReadJson(in, faults) : ReadCsv(in, faults);
}

} // namespace kestrova::cli
