// Norm tables: age bands, fitness categories, sex texts and the lines of a
// norm-referenced results dialog.
#include "assessments/norms.h"

#include <algorithm>
#include <utility>

namespace kestrova {

// Limits are inclusive and must ascend, since the first one not below the age decides. An age
// above them all takes the last band, and so does NaN, which fails each comparison; 0 or a
// negative age is not refused either.
std::size_t AgeBandIndex(const AgeBands& bands, double age) {
    for (std::size_t i = 0; i < bands.upperLimits.size(); ++i)
        if (age <= bands.upperLimits[i]) return i;
    return kBandCount - 1;
}

std::string_view AgeBandLabel(const AgeBands& bands, double age) {
    return bands.labels[AgeBandIndex(bands, age)];
}

// Every choice other than 0 reads "Female", so callers that must tell an invalid choice apart
// check it themselves.
std::string_view SexText(std::uint16_t sexChoice) {
    return sexChoice == 0 ? "Male" : "Female";
}

const CategoryRanges* FindCategoryRanges(const NormTable& table, std::uint16_t sexChoice,
                                         double age) {
    // Covers an invalid sex choice as well as a table without groups, whose size is 0. Otherwise
    // the result points into the table's own data.
    if (sexChoice >= table.bySex.size()) return nullptr;
    return &table.bySex[sexChoice][AgeBandIndex(table.bands, age)];
}

NormResultsLines BuildNormResultsLines(std::uint16_t sexChoice, double age, const NormTable& table,
                                       const CategoryRowLabels& rowLabels,
                                       std::span<const RowLabelOverride> overrides) {
    NormResultsLines lines;
    lines.category = "Category = ";
    lines.category += SexText(sexChoice);
    lines.category += ", Age";
    lines.category += AgeBandLabel(table.bands, age);
    lines.rule = kCategoryRule;
    // Without a group the rows stay empty, but the category and rule lines are already filled.
    if (const CategoryRanges* ranges = FindCategoryRanges(table, sexChoice, age)) {
        const std::size_t band = AgeBandIndex(table.bands, age);
        for (std::size_t i = 0; i < kCategoryCount; ++i) {
            // The loop over the overrides does not stop at a match, so the last one that fits sex,
            // band and category wins.
            std::string_view label = rowLabels[i];
            for (const RowLabelOverride& o : overrides)
                if (o.sex == sexChoice && o.band == band && o.category == i) label = o.label;
            std::string row(label);
            // Label and range are joined without a separator, so the spacing has to come from the
            // strings themselves.
            row += (*ranges)[i];
            lines.rows.push_back(std::move(row));
        }
    }
    return lines;
}

DialogContent BuildNormResults(const NormResultsLayout& layout, std::string_view userName,
                               std::string_view scoreText, std::uint16_t sexChoice, double age) {
    DialogContent content;
    content.dialog = {layout.title, layout.bounds, layout.helpCtx, layout.controls};

    std::string score(userName);
    score += layout.scoreBefore;
    score += scoreText;
    score += layout.scoreAfter;
    content.lines.push_back({layout.scoreLine, std::move(score)});

    NormResultsLines norm = BuildNormResultsLines(sexChoice, age, layout.norms, layout.rowLabels,
                                                  layout.rowLabelOverrides);
    if (!layout.groupLines.empty()) {
        // Clamped to the last entry, so a layout with a single group line uses it for both sexes.
        // The emptiness test above keeps the subtraction from wrapping.
        const std::size_t sex =
            std::min<std::size_t>(sexChoice == 0 ? 0 : 1, layout.groupLines.size() - 1);
        norm.category = layout.groupLines[sex][AgeBandIndex(layout.norms.bands, age)];
    }
    content.lines.push_back({layout.categoryLine, std::move(norm.category)});
    content.lines.push_back({layout.ruleLine, std::move(norm.rule)});
    // Row i needs its own place in rowLines, so a layout must provide one for each category.
    for (std::size_t i = 0; i < norm.rows.size(); ++i)
        content.lines.push_back({layout.rowLines[i], std::move(norm.rows[i])});
    return content;
}

} // namespace kestrova
