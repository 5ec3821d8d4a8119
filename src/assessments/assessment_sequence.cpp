/*
 * Takes one assessment from the user information check through an optional equipment dialog and
 * the entry dialog to its results. Texts and flags are looked up by the subject's metric setting,
 * while fields and hooks come from the AssessmentRun, so one sequence serves different
 * assessments. CollectEntry pairs the run's fields with the dialog's controls before the entry
 * dialog opens, and a mismatch throws logic_error. ResultsSaved is shared with the rest of the
 * program and goes back to 0 whenever the entry dialog is built.
 */
#include "assessments/assessment_sequence.h"

#include "core/program_state.h"
#include "forms/dialog_builder.h"
#include "forms/numeric_dialog.h"
#include "forms/user_info_required.h"
#include "tv/commands.h"
#include "tv/dialog.h"

#include <stdexcept>
#include <string>

namespace kestrova {

namespace {

// The data block and the conversions of an entry dialog; the fields must match its input
// lines one for one, numeric where the dialog converts. The conversions follow `order`
// (indices of numeric fields, each once) when it is given.
void CollectEntry(const DialogData& entry, const std::vector<EntryField>& fields,
                  const std::vector<std::size_t>& order, tv::DataBlock& block,
                  std::vector<Conversion>& conversions) {
    // Index of the next unused field. It advances only on radio buttons and input lines; other
    // controls take no field, so fields must be listed in control order.
    std::size_t next = 0;
    for (const ControlData& c : entry.controls) {
        if (c.kind == ControlKind::RadioButtons) {
            if (next >= fields.size() || fields[next].choice == nullptr)
                throw std::logic_error("entry fields do not match the radio buttons of \"" +
                                       std::string(entry.title) + "\"");
            block.emplace_back(fields[next++].choice);
            continue;
        }
        if (c.kind != ControlKind::InputLine) continue;
        // A field must carry a number exactly when its control is numeric; either one without the
        // other is rejected.
        if (next >= fields.size() || fields[next].text == nullptr ||
            (fields[next].number != nullptr) != c.numeric)
            throw std::logic_error("entry fields do not match the dialog \"" +
                                   std::string(entry.title) + "\"");
        const EntryField& field = fields[next++];
        block.emplace_back(field.text);
        // With an explicit order the conversions are added after this loop; the block follows the
        // controls in both cases.
        if (order.empty() && field.number != nullptr)
            conversions.push_back({field.text, field.number});
    }
    if (next != fields.size())
        throw std::logic_error("more entry fields than controls in \"" + std::string(entry.title) +
                               "\"");
    if (order.empty()) return;
    std::vector<bool> converted(fields.size(), false);
    // With numeric fields 0 and 2 and a plain text field 1, the order {2, 0} converts 2 first. {2,
    // 1} fails because 1 has no number, and {2, 2} because of the repeat.
    for (const std::size_t i : order) {
        if (i >= fields.size() || fields[i].number == nullptr || converted[i])
            throw std::logic_error("conversion order does not fit \"" + std::string(entry.title) +
                                   "\"");
        converted[i] = true;
        conversions.push_back({fields[i].text, fields[i].number});
    }
    // Catches an incomplete order: {2} alone in that example would leave field 0 without its
    // conversion.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].number != nullptr && !converted[i])
            throw std::logic_error("conversion order leaves a text of \"" +
                                   std::string(entry.title) + "\" unconverted");
}

} // namespace

void ShowNormResults(Context& context, const NormResultsLayout& layout,
                     std::string_view scoreText) {
    TSubjectData& s = context.state.subject;
    ShowDialog(context, BuildNormResults(layout, s.UserName.view(), scoreText, s.SexChoice, s.Age));
    // Set after the dialog closes, so results just shown count as unsaved even if they had been
    // saved before.
    s.ResultsSaved = 0;
}

void RunAssessmentSequence(Context& context, const AssessmentRun& run) {
    TSubjectData& s = context.state.subject;

    const AssessmentTexts& opening = run.texts(s.Metric);
    bool clearSaved = opening.commandClearsSaved;
    // The user information is checked only when the texts ask for it. If the user has just
    // completed it, ResultsSaved is left as that step set it.
    if (opening.checksUserInfo && RequireUserInfo(context) == UserInfoCheck::JustCompleted)
        clearSaved = false;
    if (clearSaved) s.ResultsSaved = 0;

    // From here on the units are those the user information left.
    const AssessmentTexts& texts = run.texts(s.Metric);
    // Cancelling here ends the run before the entry dialog, so neither afterEntry nor the results
    // are reached.
    if (texts.equipment != nullptr && ShowDialog(context, *texts.equipment) == tv::cmCancel) return;

    tv::DataBlock block;
    std::vector<Conversion> conversions;
    CollectEntry(texts.entry, run.fields, run.convertOrder, block, conversions);
    EntryCheck check;
    if (run.acceptEntry)
        check = [&](bool cancelledPass) { return run.acceptEntry(context, cancelledPass); };
    const bool cancelled = RunNumericDialog(
        context,
        [&] {
            // Placed in the builder so that the flag is cleared each time a dialog is built, not
            // just once per run.
            s.ResultsSaved = 0;
            return BuildDialog(texts.entry);
        },
        block, conversions, run.convertCode, check);
    // Called after a cancelled entry too, so the hook must not assume that the entry was accepted.
    if (run.afterEntry) run.afterEntry(context);
    if (cancelled) return;

    // A results hook takes precedence over the norm results; with neither available the run ends
    // without showing any.
    if (run.results)
        run.results(context);
    else if (texts.normResults != nullptr && run.scoreText != nullptr)
        ShowNormResults(context, *texts.normResults, run.scoreText->view());
}

// For an entry dialog with exactly one input line, a numeric one. The same text serves as the
// field and as the score shown, so the results repeat what the field holds, not a reformatted
// number.
void RunScoreAssessment(Context& context, AssessmentTextsOf texts, tv::TextBase& text,
                        double& number) {
    RunAssessmentSequence(context,
                          {.texts = texts, .fields = {{&text, &number}}, .scoreText = &text});
}

} // namespace kestrova
