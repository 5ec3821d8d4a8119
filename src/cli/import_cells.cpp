// The checks of an import row's cells.
#include "cli/import_cells.h"

#include "core/name_text.h"
#include "core/numbers.h"
#include "core/real48.h"
#include "reports/csv.h"
#include "tv/cp437.h"

#include <charconv>
#include <cmath>

namespace kestrova::cli::importing {

namespace {

// A text cell as written: the apostrophe that safe CSV puts before a formula-like text
// taken off again.
std::string Unsanitized(const std::string& text) {
    // The apostrophe goes only when the rest looks like a formula, so a text that merely begins
    // with one keeps it, as does a lone apostrophe.
    if (text.size() > 1 && text.front() == '\'' &&
        LooksLikeFormula(std::string_view(text).substr(1)))
        return text.substr(1);
    return text;
}

} // namespace

// Takes off spaces and tabs only; a line end inside a quoted cell stays and makes a number bad.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// An absent column and an empty cell both give null, so callers treat them alike. A JSON value of
// the wrong type is returned, so that it becomes a fault instead of passing as missing. The
// pointer is into the row.
const Cell* RowReader::CellOf(std::string_view name) const {
    const auto it = row_.find(name);
    if (it == row_.end() || it->second.Missing()) return nullptr;
    return &it->second;
}

void RowReader::Fault(std::string_view column, const std::string& reason) {
    faults_.push_back(std::string(column) + ": " + reason);
}

// The whole trimmed text must be the number: "1,5" stops at the comma and is a fault, and so is
// "+5", as from_chars takes no plus sign. It does accept "inf" and "nan", which the test for
// finite values turns away.
std::optional<double> RowReader::Number(std::string_view name) {
    const Cell* c = CellOf(name);
    if (c == nullptr) return std::nullopt;
    double value = 0;
    if (c->number) {
        value = *c->number;
    } else if (c->text) {
        const std::string text = Trimmed(*c->text);
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value)) {
            Fault(name, "'" + EscapedName(*c->text, true) + "' is not a number");
            return std::nullopt;
        }
    } else {
        Fault(name, "not a number");
        return std::nullopt;
    }
    if (!FitsReal48(value)) {
        Fault(name, ShortestText(value) + " is beyond what a results file holds (about 1.7e38)");
        return std::nullopt;
    }
    return value;
}

// The capacity is compared after the conversion to CP437, where each character is one byte: an e
// with an acute accent takes two bytes in UTF-8 but counts as one here. Blanks around the text are
// kept.
std::optional<std::string> RowReader::Text(std::string_view name, std::size_t capacity) {
    const Cell* c = CellOf(name);
    if (c == nullptr) return std::nullopt;
    if (!c->text) {
        Fault(name, "not a text");
        return std::nullopt;
    }
    const std::string utf8 = c->csv ? Unsanitized(*c->text) : *c->text;
    if (!IsValidUtf8(utf8)) {
        Fault(name, "not valid UTF-8");
        return std::nullopt;
    }
    // Counts the characters the conversion could not carry over, so that a changed name is a fault
    // and not stored silently.
    std::size_t dropped = 0;
    std::string cp437 = tv::fromUtf8(utf8, &dropped);
    if (dropped != 0) {
        Fault(name, "'" + EscapedName(utf8, true) + "' has characters a results file cannot hold");
        return std::nullopt;
    }
    if (cp437.size() > capacity) {
        Fault(name, "'" + EscapedName(utf8, true) + "' is longer than the " +
                        std::to_string(capacity) + " characters a results file holds");
        return std::nullopt;
    }
    return cp437;
}

// False means missing or bad, and then neither `text` nor `number` is touched. The text stored is
// the value's shortest form, not the cell's own spelling.
bool RowReader::Entry(std::string_view name, tv::TextBase& text, double* number) {
    const std::optional<double> value = this->Number(name);
    if (!value) return false;
    const std::string typed = ShortestText(*value);
    // Tested before the assignment so that no digits are cut off: 100.125 needs 7 characters and
    // does not fit a text of 6.
    if (typed.size() > text.capacity()) {
        Fault(name, typed + " needs " + std::to_string(typed.size()) + " characters, the " +
                        "results file holds " + std::to_string(text.capacity()));
        return false;
    }
    text.assign(typed);
    // Read back from the stored text, not copied from `value`, so that number and text agree as
    // they do after typing.
    if (number != nullptr) *number = ReadNumber(text.view()).value;
    return true;
}

} // namespace kestrova::cli::importing
