/*
 * Turns constant dialog descriptions into framework views and drives a whole fitness test from one
 * TestRun. RunTestSequence goes through the user information check, the equipment dialog, the
 * numeric entry and the results, and a cancelled equipment or entry dialog ends it early.
 * CollectEntry pairs the entry dialog's controls with the caller's fields before anything is
 * shown, so a mismatch throws instead of filling the wrong field. The steps share the subject
 * record, where ResultsSaved is reset to 0 as results change or are shown.
 */
#include "fitness/test_dialogs.h"

#include "app/program_state.h"
#include "subject/numeric_dialog.h"
#include "tv/button.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/radio_buttons.h"
#include "tv/static_text.h"

#include <stdexcept>
#include <string>

namespace kestrova {

namespace {

tv::Rect ToRect(const Bounds& b) {
    return {b.left, b.top, b.right, b.bottom};
}

void InsertControls(tv::Dialog& dialog, std::span<const ControlData> controls) {
    // Holds the view made last, which a label takes as its link. A label listed first gets null,
    // so a label must come right after its control.
    tv::View* previous = nullptr;
    for (const ControlData& c : controls) {
        const tv::Rect r = ToRect(c.bounds);
        switch (c.kind) {
        case ControlKind::StaticText:
            previous = dialog.make<tv::StaticText>(r, std::string(c.text));
            break;
        case ControlKind::Label:
            previous = dialog.make<tv::Label>(r, std::string(c.text), previous);
            break;
        case ControlKind::InputLine:
            previous = dialog.make<tv::InputLine>(r, c.maxLength);
            break;
        case ControlKind::Button:
            previous = dialog.make<tv::Button>(
                r, std::string(c.text), c.action == ButtonAction::Ok ? tv::cmOK : tv::cmCancel,
                c.isDefault ? tv::bfDefault : tv::bfNormal);
            break;
        case ControlKind::RadioButtons: {
            auto* radio = dialog.make<tv::RadioButtons>(
                r, std::vector<std::string>(c.items.begin(), c.items.end()));
            radio->helpCtx = c.helpCtx;
            previous = radio;
            break;
        }
        }
    }
}

std::unique_ptr<tv::Dialog> NewDialog(const DialogData& data) {
    auto dialog = std::make_unique<tv::Dialog>(ToRect(data.bounds), std::string(data.title));
    dialog->helpCtx = data.helpCtx;
    return dialog;
}

// The data block and the conversions of an entry dialog; the fields must match its input
// lines one for one, numeric where the dialog converts. The conversions follow `order`
// (indices of numeric fields, each once) when it is given.
void CollectEntry(const DialogData& entry, const std::vector<EntryField>& fields,
                  const std::vector<std::size_t>& order, tv::DataBlock& block,
                  std::vector<Conversion>& conversions) {
    // Counts the fields used up. Static texts, labels and buttons take none, so only input lines
    // and radio buttons advance it.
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
        // The numeric flag and the number pointer must agree: a numeric line without a number
        // throws, and so does a plain line with one.
        if (next >= fields.size() || fields[next].text == nullptr ||
            (fields[next].number != nullptr) != c.numeric)
            throw std::logic_error("entry fields do not match the dialog \"" +
                                   std::string(entry.title) + "\"");
        const EntryField& field = fields[next++];
        block.emplace_back(field.text);
        // Without an explicit order the conversions follow the controls; with one they are added
        // further down, once every field has been matched.
        if (order.empty() && field.number != nullptr)
            conversions.push_back({field.text, field.number});
    }
    // Fields left over would never be shown or edited, so they count as a mismatch too.
    if (next != fields.size())
        throw std::logic_error("more entry fields than controls in \"" +
                               std::string(entry.title) + "\"");
    if (order.empty()) return;
    // Marks the fields already taken, so that the order names each numeric field exactly once.
    // With numeric fields 0 and 2 and a plain text 1, the order {2, 0} converts field 2 first; {0,
    // 0} and {1, 0} throw here, and {0} throws in the last loop because field 2 is left out.
    std::vector<bool> converted(fields.size(), false);
    for (const std::size_t i : order) {
        if (i >= fields.size() || fields[i].number == nullptr || converted[i])
            throw std::logic_error("conversion order does not fit \"" +
                                   std::string(entry.title) + "\"");
        converted[i] = true;
        conversions.push_back({fields[i].text, fields[i].number});
    }
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].number != nullptr && !converted[i])
            throw std::logic_error("conversion order leaves a text of \"" +
                                   std::string(entry.title) + "\" unconverted");
}

} // namespace

std::unique_ptr<tv::Dialog> BuildTestDialog(const DialogData& data) {
    auto dialog = NewDialog(data);
    InsertControls(*dialog, data.controls);
    return dialog;
}

// The computed lines go in before InsertControls starts with no previous view, so a label can link
// only to one of the dialog's own controls.
std::unique_ptr<tv::Dialog> BuildTestDialog(const DialogContent& content) {
    auto dialog = NewDialog(content.dialog);
    for (const PlacedLine& line : content.lines)
        dialog->make<tv::StaticText>(ToRect(line.bounds), line.text);
    InsertControls(*dialog, content.dialog.controls);
    return dialog;
}

std::uint16_t ShowTestDialog(Context& context, const DialogData& data) {
    const auto dialog = BuildTestDialog(data);
    return ExecuteDialog(context, *dialog);
}

std::uint16_t ShowTestDialog(Context& context, const DialogContent& content) {
    const auto dialog = BuildTestDialog(content);
    return ExecuteDialog(context, *dialog);
}

// The command that closed the dialog is ignored: the results count as unsaved even when the user
// leaves with Cancel.
void ShowNormResults(Context& context, const NormResultsLayout& layout,
                     std::string_view scoreText) {
    TSubjectData& s = context.state.subject;
    ShowTestDialog(context,
                   BuildNormResults(layout, s.UserName.view(), scoreText, s.SexChoice, s.Age));
    s.ResultsSaved = 0;
}

void RunTestSequence(Context& context, const TestRun& run) {
    TSubjectData& s = context.state.subject;

    // These texts decide only the opening steps. The user information dialog may change Metric, so
    // the texts are looked up again afterwards.
    const TestTexts& opening = run.texts(s.Metric);
    bool clearSaved = opening.commandClearsSaved;
    // When the user information was completed just now, this command leaves the saved mark alone.
    // That matters only if the equipment dialog is then cancelled, since building the entry dialog
    // clears the mark anyway.
    if (opening.checksUserInfo && RequireUserInfo(context) == UserInfoCheck::JustCompleted)
        clearSaved = false;
    if (clearSaved) s.ResultsSaved = 0;

    // From here on the units are those the user information left.
    const TestTexts& texts = run.texts(s.Metric);
    // A test without equipment texts goes straight to the entry. Only cmCancel stops here, before
    // any field is edited or converted.
    if (texts.equipment != nullptr && ShowTestDialog(context, *texts.equipment) == tv::cmCancel)
        return;

    tv::DataBlock block;
    std::vector<Conversion> conversions;
    CollectEntry(texts.entry, run.fields, run.convertOrder, block, conversions);
    EntryCheck check;
    // Stays empty when the test has no acceptance rule of its own. The lambda holds references to
    // run and context, which outlive the call below.
    if (run.acceptEntry)
        check = [&](bool cancelledPass) { return run.acceptEntry(context, cancelledPass); };
    const bool cancelled = RunNumericDialog(
        context,
        [&] {
            // Cleared in the builder, so the mark is gone before the user can edit a text, even if
            // the entry ends in Cancel.
            s.ResultsSaved = 0;
            return BuildTestDialog(texts.entry);
        },
        block, conversions, run.convertCode, check);
    // Runs after a cancelled entry as well, so it must come before the return.
    if (run.afterEntry) run.afterEntry(context);
    if (cancelled) return;

    // A test's own results function takes precedence. Otherwise the norm table is shown, but only
    // with both a layout and a score text; with neither, the test ends after the entry.
    if (run.results)
        run.results(context);
    else if (texts.normResults != nullptr && run.scoreText != nullptr)
        ShowNormResults(context, *texts.normResults, run.scoreText->view());
}

// The same text serves as the entry field and as the score shown, so the results repeat what was
// entered rather than a reformatted number.
void RunScoreTest(Context& context, TestTextsOf texts, tv::TextBase& text, double& number) {
    RunTestSequence(context, {.texts = texts, .fields = {{&text, &number}}, .scoreText = &text});
}

} // namespace kestrova
