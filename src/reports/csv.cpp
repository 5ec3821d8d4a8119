// CSV fields as RFC 4180 writes them, shared by export and history.
#include "reports/csv.h"

#include <charconv>

namespace kestrova {

namespace {

// from_chars accepts a leading minus but no plus, so a plus is stepped over first. The whole text
// must be used up: "+5" is a number, "+5+1" is not.
bool IsNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] =
        std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, value);
    return ec == std::errc{} && ptr == end;
}

} // namespace

std::string CsvQuoted(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

bool LooksLikeFormula(std::string_view text) {
    if (text.empty()) return false;
    const char first = text.front();
    if (first != '=' && first != '+' && first != '-' && first != '@' && first != '\t' &&
        first != '\r')
        return false;
    return !IsNumber(text);
}

// The apostrophe goes in before quoting, so it ends up inside the quotes: =A1,B1 becomes
// "'=A1,B1".
std::string CsvText(std::string_view text, bool sanitize) {
    if (sanitize && LooksLikeFormula(text)) return CsvQuoted("'" + std::string(text));
    return CsvQuoted(text);
}

} // namespace kestrova
