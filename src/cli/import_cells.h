// The cells of an import row and their checks: numbers, texts and dialog entries read
// from them, each bad one a fault of its column.
#pragma once

#include "tv/text.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli::importing {

// A cell: missing (empty in CSV, null or absent in JSON), a text, or a JSON number.
struct Cell {
    std::optional<std::string> text;
    std::optional<double> number;
    bool wrongType = false; // a JSON value that is neither
    bool csv = false;       // a CSV cell, which safe CSV may have given an apostrophe
    bool Missing() const { return !text && !number && !wrongType; }
};

using Row = std::map<std::string, Cell, std::less<>>;

std::string Trimmed(std::string_view text);

class RowReader {
public:
    RowReader(const Row& row, std::vector<std::string>& faults) : row_(row), faults_(faults) {}

    const Cell* CellOf(std::string_view name) const;
    void Fault(std::string_view column, const std::string& reason);
    // A number, or nothing when the cell is missing or bad (a bad one is a fault).
    std::optional<double> Number(std::string_view name);
    // A text in the record's character set within `capacity` characters.
    std::optional<std::string> Text(std::string_view name, std::size_t capacity);
    // A number typed into a dialog's text: the text as it would be typed, read back by the
    // dialogs' conversion into `number`.
    bool Entry(std::string_view name, tv::TextBase& text, double* number = nullptr);

private:
    const Row& row_;
    std::vector<std::string>& faults_;
};

} // namespace kestrova::cli::importing
