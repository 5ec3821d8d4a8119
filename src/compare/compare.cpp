// Compare Results: two results files read into buffers of their own, and the change of
// every compared measure from the first to the second.
#include "compare/compare.h"

#include "compare/compare_view.h"
#include "core/commands.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/subject_data.h"
#include "files/results_record.h"
#include "forms/error_box.h"
#include "forms/messages.h"
#include "forms/results_file_dialog.h"
#include "tv/file_dialog.h"

namespace kestrova {

// The 3 decimals come first and the cut to 6 characters last, so digits are dropped, not rounded:
// -12.25 becomes "-12.250" and then "-12.25", and -123.456 ends as "-123.4". The limit of 6
// matches the length of the change texts it is stored in.
std::string ChangeText(double difference) {
    return FormatNumber(difference, 5, 3, 6);
}

// The reading code is ignored and only the value used. An unreadable first text with "34.5" as the
// second gives "34.500", so the whole second value shows as the change.
std::string TextChange(std::string_view text1, std::string_view text2) {
    const double first = ReadNumber(text1).value;
    const double second = ReadNumber(text2).value;
    return ChangeText(second - first);
}

std::string TextChangeOrNotAvailable(std::string_view text1, std::string_view text2) {
    const NumberReading first = ReadNumber(text1);
    const NumberReading second = ReadNumber(text2);
    // One unreadable text is enough: without this test its value would be subtracted like a
    // measured one.
    if (first.code != 0 || second.code != 0) return std::string(kNotAvailable);
    return ChangeText(second.value - first.value);
}

std::span<const CircumferenceChange, 12> CircumferenceChanges() {
    using S = TSubjectData;
    using C = TCompareChanges;
    // Static, so the returned span stays valid after the call. The screen page and the printed
    // report pair their own label lists with these entries by index alone; a change of order here
    // must be made in both of them too.
    static constexpr CircumferenceChange kChanges[12] = {
        {&S::CircNeckText, &C::NeckChange},
        {&S::CircRightUpperArmText, &C::RightUpperArmChange},
        {&S::CircLeftUpperArmText, &C::LeftUpperArmChange},
        {&S::CircRightForearmText, &C::RightForearmChange},
        {&S::CircLeftForearmText, &C::LeftForearmChange},
        {&S::CircChestText, &C::ChestChange},
        {&S::CircWaistText, &C::WaistChange},
        {&S::CircHipsText, &C::HipsChange},
        {&S::CircRightThighText, &C::RightThighChange},
        {&S::CircLeftThighText, &C::LeftThighChange},
        {&S::CircRightCalfText, &C::RightCalfChange},
        {&S::CircLeftCalfText, &C::LeftCalfChange},
    };
    return kChanges;
}

TSubjectData CompareRecordFields(const ResultsRecordBytes& record) {
    TSubjectData fields;
    // Decodes into a fresh record returned by value, so the subject being edited in the program is
    // not touched.
    DecodeResultsRecord(record, fields);
    return fields;
}

TCompareChanges ComputeCompareChanges(const TSubjectData& a, const TSubjectData& b) {
    // Generic, since the argument is a pointer to a member and the text fields need not share one
    // length.
    const auto text = [&](auto field) { return TextChange((a.*field).view(), (b.*field).view()); };
    const auto textOrNA = [&](auto field) {
        return TextChangeOrNotAvailable((a.*field).view(), (b.*field).view());
    };
    TCompareChanges c;
    // These seven changes come from the records' number fields, while the pages and the report
    // show the matching text fields. Nothing is converted: the Metric flags are not looked at, and
    // values are subtracted as recorded.
    c.BodyWeightChange = ChangeText(b.BodyWeight - a.BodyWeight);
    c.RestingPulseChange = ChangeText(b.HeartRate - a.HeartRate);
    c.PushUpChange = ChangeText(b.PushUpCount - a.PushUpCount);
    c.SitUpChange = ChangeText(b.SitUpCount - a.SitUpCount);
    // Taken as first minus second, the reverse of the other measures: a pulse of 100 that falls to
    // 90 gives "10.000", so a lower recovery pulse shows as a positive change.
    c.StepTestChange = ChangeText(a.StepTestPulse - b.StepTestPulse);
    c.WalkRunChange = ChangeText(b.WalkRunDistance - a.WalkRunDistance);
    c.SitReachChange = ChangeText(b.SitReachValue - a.SitReachValue);
    c.BodyFatChange = text(&TSubjectData::BodyFatPercentText);
    c.LeanBodyWeightChange = text(&TSubjectData::LeanBodyWeightText);
    for (const CircumferenceChange& circ : CircumferenceChanges())
        c.*circ.change = text(circ.source);
    // From here on a value may be missing from a file, and the change is then "N/A" instead of a
    // difference from 0.
    c.BmiChange = textOrNA(&TSubjectData::BmiText);
    c.WaistHipRatioChange = textOrNA(&TSubjectData::WaistHipRatioText);
    c.Vo2AbsoluteChange = textOrNA(&TSubjectData::Vo2AbsoluteText);
    c.Vo2RelativeChange = textOrNA(&TSubjectData::Vo2RelativeText);
    c.OneRmChange = textOrNA(&TSubjectData::OneRmResultText);
    c.VerticalJumpChange = textOrNA(&TSubjectData::VerticalJumpText);
    c.PowerIndexChange = textOrNA(&TSubjectData::PowerIndexText);
    return c;
}

TCompareChanges ComputeCompareChanges(const ResultsRecordBytes& file1,
                                      const ResultsRecordBytes& file2) {
    return ComputeCompareChanges(CompareRecordFields(file1), CompareRecordFields(file2));
}

// Each branch must return a text that is not empty, because CompareLoad::ok() takes an empty
// message to mean that the file loaded.
std::string_view CompareOpenMessage(IoStatus status) {
    switch (status) {
    case 2:
        return "File Not Found";
    case 3:
        return "Path Not Found";
    case 5:
        return "Access Denied";
    case 6:
        return "Invalid File Name";
    case 8:
        return "Not Enough Memory";
    case 10:
        return "Invalid Environment";
    case 11:
        return "Invalid Format";
    case 18:
        return "File not found";
    // A failure the table has no word for still ends the comparison visibly.
    default:
        return "I/O Error";
    }
}

CompareLoad ReadCompareFile(const std::string& path) {
    const LoadedResults loaded = ReadResultsFile(path);
    switch (loaded.failure) {
    case LoadFailure::None:
        // Reading record after record would fail on the cut-short one at the end, which
        // ends the comparison; the size says so without reading it.
        if (loaded.partialBytes != 0) return {kIncompatibleFile, {}};
        // The empty message marks success; only this return carries a record from the file, the
        // others give a zeroed one.
        return {{}, loaded.last};
    case LoadFailure::CannotOpen:
        return {CompareOpenMessage(loaded.status), {}};
    case LoadFailure::NotAFile: // the same words as Retrieve
        return {kFileNotFound, {}};
    case LoadFailure::TooShort:
    case LoadFailure::ReadError:
        return {kIncompatibleFile, {}};
    }
    // Reached only if the failure holds a value outside the cases above; it still ends in a
    // message.
    return {kIncompatibleFile, {}};
}

// Any number other than 1 means file 2, for the title and for the buffer alike.
bool LoadCompareFile(Context& context, int which) {
    const char* title = which == 1 ? "Compare File 1" : "Compare File 2";
    if (!ChooseResultsFile(context, title, "File Name", tv::fdOKButton | tv::fdOpenButton,
                           hcCompareResults))
        return false;
    // The path is taken from the shared ResultsFileName, so it has to be read after the dialog for
    // this file and before the next one.
    const CompareLoad load = ReadCompareFile(context.state.ResultsFileName);
    if (!load.ok()) {
        ShowErrorBox(context, load.message);
        return false;
    }
    (which == 1 ? context.state.CompareFile1 : context.state.CompareFile2) = load.record;
    return true;
}

void CompareCommand(Context& context) {
    if (!LoadCompareFile(context, 1)) return;
    if (!LoadCompareFile(context, 2)) return;
    ProgramState& state = context.state;
    // Must come before ShowComparison, which reads CompareChanges from the state and does not
    // compute it. Both loads have succeeded by now, so the changes are made from two complete
    // records.
    state.CompareChanges = ComputeCompareChanges(state.CompareFile1, state.CompareFile2);
    ShowComparison(context);
}

} // namespace kestrova
