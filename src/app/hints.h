// The one-line hint shown at the right of the status line for each help context.
#pragma once

#include "assessments/assessment_table.h"
#include "tv/status_line.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova {

struct HintRow {
    std::uint16_t context;
    std::string_view hint;
};

// The hint table: the program's own hints and the hint of each assessment row, in
// context order (65535 first, then 0, 1, 1004...).
std::vector<HintRow> HintTable(std::span<const AssessmentRow> rows = AssessmentRows());

// The hint for a help context; "Hi! :)" for a context without a row.
std::string_view HintFor(std::uint16_t context,
                         std::span<const AssessmentRow> rows = AssessmentRows());

inline constexpr std::string_view kDefaultHint = "Hi! :)";

// The program's status line: the framework's, with the hints of the table above.
class THintStatusLine : public tv::StatusLine {
public:
    THintStatusLine(const tv::Rect& bounds, std::vector<tv::StatusDef> defs,
                    std::span<const AssessmentRow> rows = AssessmentRows())
        : tv::StatusLine(bounds, std::move(defs)), rows_(rows) {}
    std::string hint(std::uint16_t ctx) override { return std::string(HintFor(ctx, rows_)); }

private:
    std::span<const AssessmentRow> rows_;
};

} // namespace kestrova
