/*
 * Formats rows as CSV or JSON text and writes them with the right separators. FormatRow only reads
 * the writer's settings, while Begin, WriteFormatted and Finish share begun_ and first_ and so
 * belong to one thread, in output order. Finish must come last, once, or a JSON array stays open.
 */
#include "cli/row_writer.h"

#include "core/numbers.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace kestrova::cli {

namespace {

// Picks the JSON form by the type held: nothing becomes null, numbers stay unquoted and text
// becomes a string. NaN and infinity become null too, since JSON has no way to write them.
void AppendJsonValue(std::string& to, const ExportValue& value) {
    std::visit(
        [&to](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                to += "null";
            } else if constexpr (std::is_same_v<T, double>) {
                if (std::isfinite(v))
                    AppendShortest(to, v);
                else
                    to += "null";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                to += std::to_string(v);
            } else {
                AppendJsonString(to, v);
            }
        },
        value);
}

} // namespace

void AppendJsonString(std::string& to, std::string_view text) {
    to += '"';
    for (const char c : text) {
        // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass the test
        // for control characters below; as unsigned values they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            to += '\\';
            to += c;
        } else if (c == '\n') {
            to += "\\n";
        } else if (c == '\r') {
            to += "\\r";
        } else if (c == '\t') {
            to += "\\t";
        } else if (byte < 0x20) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", byte);
            to += escape.data();
        } else {
            to += c;
        }
    }
    to += '"';
}

RowWriter::RowWriter(std::ostream& out, RowFormat format, std::vector<std::string> columns,
                     bool sanitize)
    : out_(out), format_(format), columns_(std::move(columns)), sanitize_(sanitize) {
    // The keys are escaped once here rather than for each row; column bmi gives "bmi": with a
    // space after the colon.
    for (const std::string& column : columns_) {
        std::string key;
        AppendJsonString(key, column);
        jsonKeys_.push_back(key + ": ");
    }
}

// Safe to call repeatedly: only the first call writes, so Finish can use it to produce a header or
// bracket when there were no rows.
void RowWriter::Begin() {
    if (begun_) return;
    begun_ = true;
    if (format_ == RowFormat::Json) {
        out_ << '[';
        return;
    }
    std::string header;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) header += ',';
        header += CsvField(columns_[i], false);
    }
    header += "\r\n";
    out_ << header;
}

void RowWriter::FormatRow(std::span<const ExportValue> values, std::string& line) const {
    line.clear();
    if (format_ == RowFormat::Csv) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) line += ',';
            // Numbers and nothing, the most of a row, straight into the line.
            if (const auto* number = std::get_if<double>(&values[i])) {
                // A missing or non-finite value adds nothing, but its comma is already there, so
                // later values keep their columns: 1, nothing, 2 gives 1,,2.
                if (std::isfinite(*number)) AppendShortest(line, *number);
            } else if (!std::holds_alternative<std::monostate>(values[i])) {
                line += CsvField(values[i], sanitize_);
            }
        }
        line += "\r\n";
    } else {
        line += '{';
        for (std::size_t i = 0; i < values.size() && i < columns_.size(); ++i) {
            if (i > 0) line += ", ";
            line += jsonKeys_[i];
            AppendJsonValue(line, values[i]);
        }
        line += '}';
    }
}

void RowWriter::WriteFormatted(std::string_view line) {
    Begin();
    // The separator goes before a row, not after it, because only then is it known that another
    // row follows; JSON allows no trailing comma.
    if (format_ == RowFormat::Json) out_ << (first_ ? "\n  " : ",\n  ");
    first_ = false;
    out_ << line;
}

void RowWriter::Finish() {
    Begin();
    // With no rows the output is [] on one line; otherwise the bracket gets its own line.
    if (format_ == RowFormat::Json) out_ << (first_ ? "]\n" : "\n]\n");
}

} // namespace kestrova::cli
