// CSV text read back as RFC 4180 reads it: records of fields ending in CR LF, a quoted
// field with doubled quotes inside. A quote anywhere but at a field's start, a bare CR or
// LF outside quotes, or a last record without its CR LF fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrova::support {

inline std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            ++i;
        } else if (c == '"' || c == '\r' || c == '\n') {
            ADD_FAILURE() << "a bare " << static_cast<int>(c) << " at " << i;
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "a quoted field is not closed";
    EXPECT_TRUE(row.empty() && field.empty()) << "the last record does not end in CR LF";
    return rows;
}

} // namespace kestrova::support
