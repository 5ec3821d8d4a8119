/*
 * Runs the data entry form from opening to storing: it loads the record's entry texts, and on
 * Continue converts them and copies them into the lasting fields. The form is not modal;
 * ProgramState holds a pointer to the open one, which its destructor clears, so at most one is
 * registered. EntryTargets ties each input line to its record fields and serves both for loading
 * and for storing. DataEntryContinue reads the texts, destroys the form, then stores, and opens a
 * new form if an entry is refused.
 */
#include "subject/data_entry_form.h"

#include "assessments/endurance/oxygen_consumption.h"
#include "assessments/strength/vertical_jump.h"
#include "core/commands.h"
#include "core/program_state.h"
#include "core/subject_data.h"
#include "forms/numeric_dialog.h"
#include "subject/user_info_dialog.h"
#include "tv/application.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/static_text.h"

#include <array>
#include <cstddef>
#include <string>

namespace kestrova {

namespace {

// One entry of the form and the record fields it goes into on Continue.
struct EntryTarget {
    // Holds what was typed, separately from text and number, so a refused entry does not reach
    // those two.
    tv::TextBase* entry;
    tv::TextBase* text;
    double* number; // null: kept as typed
};

// In the order of the form's input lines.
constexpr std::size_t kEntryCount = 15;
// The index of the Vo2Time row in EntryTargets; it must change with that table's order, as must
// kConvertOrder.
constexpr std::size_t kVo2TimeEntry = 12;

// The rows must follow the AddLabelledLine calls in BuildDataEntryForm, from Name to Sit and
// Reach, because the form and the data block are matched by position. A new input line needs its
// row at the same place here.
std::array<EntryTarget, kEntryCount> EntryTargets(TSubjectData& s) {
    return {{
        {&s.EntryNameText, &s.UserName, nullptr},
        {&s.EntryAgeText, &s.AgeText, &s.Age},
        {&s.EntryHeightText, &s.HeightText, &s.Height},
        {&s.EntryDateText, &s.DateText, nullptr},
        {&s.EntryPulseText, &s.HeartRateText, &s.HeartRate},
        {&s.EntryBodyWeightText, &s.BodyWeightText, &s.BodyWeight},
        {&s.EntryPushUpText, &s.PushUpText, &s.PushUpCount},
        {&s.EntrySitUpText, &s.SitUpText, &s.SitUpCount},
        {&s.EntryJumpBaseHeightText, &s.JumpBaseHeightText, &s.JumpBaseHeight},
        {&s.EntryJumpHighestText, &s.JumpHighestText, &s.JumpHighest},
        {&s.EntryWalkRunText, &s.WalkRunText, &s.WalkRunDistance},
        {&s.EntryStepPulseText, &s.StepTestPulseText, &s.StepTestPulse},
        {&s.EntryVo2TimeText, &s.Vo2TimeText, &s.Vo2Time},
        {&s.EntryVo2DistanceText, &s.Vo2DistanceText, &s.Vo2Distance},
        {&s.EntrySitReachText, &s.SitReachText, &s.SitReachValue},
    }};
}

// The numeric entries by index into EntryTargets, in the order they are converted.
constexpr std::array<std::size_t, 13> kConvertOrder = {5, 1, 2, 4, 6, 7, 9, 8, 11, 10, 13, 12, 14};

// Clears the program's reference to it when it goes, so the reference never dangles
// (Continue, Cancel, the close box, Alt-F3, the end of the program).
class DataEntryFormDialog final : public tv::Dialog {
public:
    explicit DataEntryFormDialog(ProgramState& programState)
        : tv::Dialog(tv::Rect(0, 0, 80, 23), std::string(kDataEntryFormTitle)),
          state_(programState) {}
    ~DataEntryFormDialog() override {
        // The comparison matters for a form that was built but never registered: its end must not
        // clear the pointer to another one.
        if (state_.DataEntryForm == this) state_.DataEntryForm = nullptr;
    }
    DataEntryFormDialog(const DataEntryFormDialog&) = delete;
    DataEntryFormDialog& operator=(const DataEntryFormDialog&) = delete;

private:
    // A reference used in the destructor, so the program state must outlive the form.
    ProgramState& state_;
};

// A label and, inserted after it, the input line it focuses.
void AddLabelledLine(tv::Dialog& form, tv::Rect labelBounds, const char* label, tv::Rect lineBounds,
                     int maxLength) {
    // The label needs the line's address before the line is inserted. The address stays valid
    // because the insert moves only the ownership.
    auto line = std::make_unique<tv::InputLine>(lineBounds, maxLength);
    form.make<tv::Label>(labelBounds, label, line.get());
    form.insert(std::move(line));
}

void AddStaticText(tv::Dialog& form, tv::Rect bounds, const char* text) {
    form.make<tv::StaticText>(bounds, text);
}

void AddButton(tv::Dialog& form, tv::Rect bounds, const char* title, std::uint16_t command,
               std::uint8_t flags = tv::bfNormal) {
    form.make<tv::Button>(bounds, title, command, flags);
}

const char* SexName(std::uint16_t sexChoice) {
    if (sexChoice == 0) return "Male";
    if (sexChoice == 1) return "Female";
    return ""; // a damaged file
}

// A damaged flag reads as English.
const char* UnitsName(std::uint8_t metric) {
    return metric == 1 ? "Metric" : "English";
}

// A form inserted in the desktop belongs to it and has to be destroyed through it; one without an
// owner is deleted directly. Either way the destructor sets state.DataEntryForm to null, so the
// caller's reference is dead afterwards.
void DisposeOfForm(tv::Window& form) {
    if (form.owner() != nullptr)
        form.owner()->destroy(&form);
    else
        delete &form;
}

} // namespace

// The block holds pointers into the subject, not copies, so getData writes straight into the
// record's entry texts.
tv::DataBlock DataEntryBlock(TSubjectData& subject) {
    tv::DataBlock block;
    for (const EntryTarget& target : EntryTargets(subject))
        block.push_back(target.entry);
    return block;
}

// Stores all entries or none: texts and numbers are copied only after every conversion has
// succeeded and the time is not zero. CircConvertCode is the exception and is set on failure too.
DataEntryStatus StoreDataEntries(TSubjectData& subject) {
    const std::array<EntryTarget, kEntryCount> targets = EntryTargets(subject);
    std::array<double, kEntryCount> values{};
    std::array<Conversion, kConvertOrder.size()> conversions{};
    // Each result goes to the slot of its EntryTargets row, not of its place in the conversion
    // order: the first conversion is row 5, body weight. Name and date (rows 0 and 3) are not
    // converted, and their slots stay unused.
    for (std::size_t i = 0; i < kConvertOrder.size(); ++i)
        conversions[i] = {targets[kConvertOrder[i]].entry, &values[kConvertOrder[i]]};

    subject.CircConvertCode = ConvertTexts(conversions);
    if (subject.CircConvertCode != 0) return DataEntryStatus::NotANumber;
    if (values[kVo2TimeEntry] == 0) return DataEntryStatus::ZeroTime;

    for (std::size_t i = 0; i < kEntryCount; ++i) {
        targets[i].text->assign(targets[i].entry->view());
        // Name and date have no number field, so only their text is kept.
        if (targets[i].number != nullptr) *targets[i].number = values[i];
    }
    return DataEntryStatus::Stored;
}

std::unique_ptr<tv::Dialog> BuildDataEntryForm(Context& context) {
    const TSubjectData& s = context.state.subject;
    // Building does not register the form in the state; DataEntryFormCommand does that when it
    // inserts it.
    auto form = std::make_unique<DataEntryFormDialog>(context.state);
    tv::Dialog& f = *form;
    f.helpCtx = hcDataEntryForm;

    AddLabelledLine(f, {1, 1, 7, 2}, "Name:", {3, 2, 25, 3}, 20);
    AddLabelledLine(f, {25, 1, 30, 2}, "Age:", {27, 2, 32, 3}, 3);
    AddLabelledLine(f, {32, 1, 40, 2}, "Height:", {34, 2, 39, 3}, 3);
    AddLabelledLine(f, {41, 1, 47, 2}, "Date:", {42, 2, 54, 3}, 10);
    AddLabelledLine(f, {54, 1, 61, 2}, "Pulse:", {56, 2, 61, 3}, 3);
    AddLabelledLine(f, {62, 1, 75, 2}, "Body Weight:", {63, 2, 68, 3}, 3);
    AddStaticText(f, {4, 4, 9, 5}, "Sex:");
    // Sex and measurement type are looked up once, while the form is built, and are plain text,
    // not input lines, so they take no place in the data block.
    AddStaticText(f, {4, 5, 16, 7}, SexName(s.SexChoice));
    AddStaticText(f, {19, 4, 37, 5}, "Measurement Type:");
    AddStaticText(f, {19, 5, 32, 7}, UnitsName(s.Metric));
    AddButton(f, {42, 5, 59, 7}, "Circumference", cmCircumference);
    AddLabelledLine(f, {5, 11, 15, 12}, "Push-Ups:", {7, 12, 14, 13}, 5);
    AddLabelledLine(f, {5, 13, 14, 14}, "Sit-Ups:", {7, 14, 14, 15}, 5);
    AddLabelledLine(f, {5, 16, 18, 17}, "Base Height:", {7, 17, 17, 18}, 8);
    AddLabelledLine(f, {5, 18, 19, 19}, "Highest Jump:", {7, 19, 17, 20}, 8);
    AddLabelledLine(f, {22, 11, 31, 12}, "Walk/Run", {24, 12, 31, 13}, 5);
    AddLabelledLine(f, {22, 13, 33, 14}, "Step Test:", {24, 14, 31, 15}, 5);
    AddLabelledLine(f, {24, 16, 30, 17}, "Time:", {25, 17, 35, 18}, 8);
    AddLabelledLine(f, {24, 18, 34, 19}, "Distance:", {25, 19, 35, 20}, 8);
    AddLabelledLine(f, {40, 11, 55, 12}, "Sit and Reach:", {42, 12, 49, 13}, 5);
    AddButton(f, {40, 14, 57, 16}, "Shoulder Flex", cmShoulderChoice);
    AddButton(f, {60, 12, 76, 14}, "Tape Measure", cmTapeMeasure);
    AddButton(f, {60, 15, 72, 17}, "Skinfold", cmSkinCalipers);
    AddStaticText(f, {21, 15, 39, 16}, "Oxygen Consumption");
    AddStaticText(f, {4, 10, 19, 11}, "Strength Tests:");
    AddStaticText(f, {21, 10, 37, 11}, "Endurance Tests:");
    AddStaticText(f, {39, 10, 57, 11}, "Flexibility Tests:");
    AddStaticText(f, {59, 10, 76, 11}, "Body Composition:");
    AddStaticText(f, {4, 15, 17, 16}, "Vertical Jump");
    AddButton(f, {59, 19, 71, 21}, "C~a~ncel", cmDataEntryCancel);
    AddButton(f, {42, 19, 56, 21}, "~C~ontinue", cmDataEntryContinue, tv::bfDefault);
    return form;
}

void DataEntryFormCommand(Context& context) {
    ProgramState& state = context.state;
    // A form that is already open is only brought forward, so what has been typed in it is not
    // loaded over.
    if (state.DataEntryForm != nullptr) {
        state.DataEntryForm->select();
        return;
    }
    // This comes first because the user information is copied into the entry texts next, and the
    // form is filled from those.
    UserInfoDialog(context);

    TSubjectData& s = state.subject;
    CopyUserInfoToEntryTexts(s);

    std::unique_ptr<tv::Dialog> form = BuildDataEntryForm(context);
    form->setData(DataEntryBlock(s));
    // The desktop takes ownership; the state keeps a plain pointer for later commands.
    state.DataEntryForm = context.app.desktop->insert(std::move(form));

    MarkUserInfoComplete(s);
}

void DataEntryContinue(Context& context) {
    ProgramState& state = context.state;
    if (state.DataEntryForm == nullptr) return;
    TSubjectData& s = state.subject;
    // The texts must be read before the form is destroyed, as its input lines go with it.
    state.DataEntryForm->getData(DataEntryBlock(s));
    // Must come before the switch: with the pointer still set, DataEntryFormCommand would only
    // select the old form instead of opening a new one.
    DisposeOfForm(*state.DataEntryForm);

    switch (StoreDataEntries(s)) {
    case DataEntryStatus::NotANumber:
        ShowNumberEntryError(context);
        // Reopening goes through the whole command, so the user information dialog comes up again
        // before the form.
        DataEntryFormCommand(context);
        return;
    case DataEntryStatus::ZeroTime:
        ShowTimeEntryError(context);
        DataEntryFormCommand(context);
        return;
    case DataEntryStatus::Stored:
        break;
    }
    // Reached only when the entries were stored, so both calculations work from the new numbers.
    ComputeVo2(s);
    // A false result only brings up the message; the form is not reopened and the stored entries
    // are not undone here.
    if (!ComputeVerticalJump(s))
        tv::messageBoxWithBell(context.app, kJumpBelowBaseMessage, tv::mfError | tv::mfOKButton);
}

void DataEntryCancel(Context& context) {
    // The form's texts are not read back, so what was typed since it opened is dropped.
    if (context.state.DataEntryForm != nullptr) DisposeOfForm(*context.state.DataEntryForm);
}

} // namespace kestrova
