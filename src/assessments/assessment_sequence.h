// The assessment sequence every fitness test shares: precondition, equipment dialog,
// instructions-and-entry dialog with its conversion loop, results dialog. Each test
// feeds it its own texts (AssessmentTexts), record fields and results step.
#pragma once

#include "assessments/assessment_sequence_data.h"
#include "assessments/norms.h"
#include "core/context.h"
#include "forms/dialog_builder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tv {
class TextBase;
} // namespace tv

namespace kestrova {

// One input line of an entry dialog and the record fields behind it. number is null for
// a text that is kept as typed (the dialog data marks such lines as not numeric). Radio
// buttons of an entry dialog take a field with only `choice`.
struct EntryField {
    tv::TextBase* text = nullptr;
    double* number = nullptr;
    std::uint16_t* choice = nullptr;
};

// The texts of the units flag at the moment a dialog is built (the user information
// dialog of the precondition may change it).
using AssessmentTextsOf = const AssessmentTexts& (*)(std::uint8_t metric);

struct AssessmentRun {
    AssessmentTextsOf texts = nullptr;
    // The entry dialog's input lines (and radio buttons) in insertion order; converted in
    // that order unless convertOrder says otherwise.
    std::vector<EntryField> fields{};
    // Norm-referenced tests: the text shown in the score line.
    const tv::TextBase* scoreText = nullptr;
    // After the entry, whether it was cancelled or not (a computation that Cancel
    // does not skip).
    std::function<void(Context&)> afterEntry{};
    // The test's own results step, for a test without a norm table.
    std::function<void(Context&)> results{};
    // Where each pass's conversion code goes (a record's code field); none if null.
    std::int16_t* convertCode = nullptr;
    // The numeric fields by index into `fields`, in the order they are converted; empty:
    // in the order of the fields.
    std::vector<std::size_t> convertOrder{};
    // A test of each pass whose texts all converted (told whether it was cancelled);
    // false shows the entry dialog again.
    std::function<bool(Context&, bool cancelled)> acceptEntry{};
};

// The whole sequence: precondition (when the test has one), equipment dialog, entry with
// its conversion loop, then unless cancelled the results.
void RunAssessmentSequence(Context& context, const AssessmentRun& run);

// A norm-referenced test with one entry line: its text is the score shown beside the
// norm table, its number the converted value.
void RunScoreAssessment(Context& context, AssessmentTextsOf texts, tv::TextBase& text,
                        double& number);

// The norm-referenced results dialog: score line, category line, rule and the six rows
// of the subject's group; clears ResultsSaved once it has closed.
void ShowNormResults(Context& context, const NormResultsLayout& layout, std::string_view scoreText);

} // namespace kestrova
