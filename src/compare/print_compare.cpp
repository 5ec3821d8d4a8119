/*
 * Prints the comparison of two results files as a plain text report. The whole report is first
 * built as a list of lines from the decoded records and the changes in the program state, then
 * sent to the printer one line at a time. If no comparison has been viewed, the command runs one
 * first, which fills the buffers it then prints from. One position in the list matters: the units
 * line is found by its index, to show a message when the files' units differ.
 */
#include "compare/print_compare.h"

#include "compare/compare.h"
#include "core/program_state.h"
#include "core/subject_data.h"
#include "core/text_join.h"
#include "forms/error_box.h"
#include "reports/printer.h"

namespace kestrova {

namespace {

// Once differing units are ruled out, both flags are 1 or both are 0, so the first one alone
// decides.
std::string UnitsLine(std::uint8_t metric1, std::uint8_t metric2) {
    if (CompareUnitsDiffer(metric1, metric2)) return "Measurements in: Different measurements";
    return metric1 == 1 ? "Measurements in: Metric" : "Measurements in: English";
}

} // namespace

std::string CompareReportRow(std::string_view label, std::string_view first,
                             std::string_view second, std::string_view change) {
    // Values are set flush right after a label the caller has already padded. With an 18-character
    // label such as "Bodyweight:       " they end at columns 24, 41 and 65.
    return std::string(label) + PadLeft(first, 6) + PadLeft(second, 17) + PadLeft(change, 24);
}

bool CompareUnitsDiffer(std::uint8_t metric1, std::uint8_t metric2) {
    // Only 1 with 1 or 0 with 0 counts as the same. Any other flag value counts as different, even
    // when both files hold it: 2 and 2 gives true.
    return !((metric1 == 1 && metric2 == 1) || (metric1 == 0 && metric2 == 0));
}

std::vector<std::string> CompareReportLines(const TSubjectData& a, const TSubjectData& b,
                                            const TCompareChanges& c, std::uint8_t subjectMetric) {
    std::vector<std::string> lines;
    const auto empty = [&] { lines.emplace_back(); };
    const auto row = [&](std::string_view label, const tv::TextBase& first,
                         const tv::TextBase& second, const tv::TextBase& change) {
        lines.push_back(CompareReportRow(label, first.view(), second.view(), change.view()));
    };
    // Each measure is followed by an empty line.
    const auto spaced = [&](std::string_view label, const tv::TextBase& first,
                            const tv::TextBase& second, const tv::TextBase& change) {
        row(label, first, second, change);
        empty();
    };

    empty();
    lines.emplace_back("              Results comparison from KESTROVA v4.0.1");
    empty();
    // The gaps are counted from the end of the text before them, not from fixed columns: after a
    // 10-character first name, the second begins behind 17 + 10 + 14 = 41 characters.
    lines.push_back(std::string(17, ' ') + std::string(a.UserName.view()) + std::string(14, ' ') +
                    std::string(b.UserName.view()));
    lines.push_back(std::string(17, ' ') + std::string(a.DateText.view()) + std::string(7, ' ') +
                    std::string(b.DateText.view()) + std::string(16, ' ') + "Change");
    // This is the sixth line, index 5. PrintCompareCommand looks for it by kCompareUnitsLine, so
    // adding or removing a line above means changing that constant as well.
    lines.push_back(UnitsLine(a.Metric, b.Metric));

    spaced("Bodyweight:       ", a.BodyWeightText, b.BodyWeightText, c.BodyWeightChange);
    spaced("Resting Pulse:    ", a.HeartRateText, b.HeartRateText, c.RestingPulseChange);
    spaced("BMI:              ", a.BmiText, b.BmiText, c.BmiChange);
    spaced("Waist/Hip Ratio:  ", a.WaistHipRatioText, b.WaistHipRatioText, c.WaistHipRatioChange);
    spaced("Push-ups:         ", a.PushUpText, b.PushUpText, c.PushUpChange);
    spaced("Sit-ups:          ", a.SitUpText, b.SitUpText, c.SitUpChange);
    spaced("Step Test:        ", a.StepTestResultText, b.StepTestResultText, c.StepTestChange);
    // The label follows the current subject's flag passed in by the caller, whereas the units line
    // above goes by the flags of the two files.
    spaced(subjectMetric == 1 ? "Walk/Run (kilometers):" : "Walk/Run (Miles): ", a.WalkRunText,
           b.WalkRunText, c.WalkRunChange);
    spaced("Sit and Reach:    ", a.SitReachText, b.SitReachText, c.SitReachChange);
    spaced("Body Fat %:       ", a.BodyFatPercentText, b.BodyFatPercentText, c.BodyFatChange);
    spaced("Lean Body Weight: ", a.LeanBodyWeightText, b.LeanBodyWeightText,
           c.LeanBodyWeightChange);
    empty();
    lines.emplace_back("                                    Measurements");

    // Matched by index with CircumferenceChanges(), so the order must be the same; each label is
    // padded to 18 characters to keep the value columns in line.
    static constexpr const char* kCircumferenceLabels[12] = {
        "Neck:             ", "Right Upper Arm:  ", "Left Upper Arm:   ", "Right Forearm:    ",
        "Left Forearm:     ", "Chest:            ", "Waist:            ", "Hips:             ",
        "Right Thigh:      ", "Left Thigh:       ", "Right Calf:       ", "Left Calf:        ",
    };
    const auto circumferences = CircumferenceChanges();
    for (std::size_t i = 0; i < circumferences.size(); ++i) {
        const CircumferenceChange& circ = circumferences[i];
        spaced(kCircumferenceLabels[i], a.*circ.source, b.*circ.source, c.*circ.change);
    }
    empty();

    spaced("Vertival Jump:    ", a.VerticalJumpText, b.VerticalJumpText, c.VerticalJumpChange);
    spaced("Power Index:      ", a.PowerIndexText, b.PowerIndexText, c.PowerIndexChange);
    lines.emplace_back("Oxygen Consuption");
    // These two use row rather than spaced, which keeps them together under their heading without
    // empty lines between.
    row("     Absolute:    ", a.Vo2AbsoluteText, b.Vo2AbsoluteText, c.Vo2AbsoluteChange);
    row("     Relative:    ", a.Vo2RelativeText, b.Vo2RelativeText, c.Vo2RelativeChange);
    lines.emplace_back("              KESTROVA v4.0.1");
    for (int i = 0; i < 3; ++i)
        lines.emplace_back(" ");
    return lines;
}

void PrintCompareCommand(Context& context) {
    ProgramState& state = context.state;
    if (state.subject.CompareViewed == 0) {
        ShowErrorBox(context, kNoComparedResults);
        // Returns after the pages are cancelled, or earlier if a file was not loaded.
        CompareCommand(context);
    }

    // Decoded only now, because CompareCommand may just have replaced the buffers.
    const TSubjectData file1 = CompareRecordFields(state.CompareFile1);
    const TSubjectData file2 = CompareRecordFields(state.CompareFile2);
    // All lines exist before the printer is opened, so nothing is computed while printing.
    const std::vector<std::string> lines =
        CompareReportLines(file1, file2, state.CompareChanges, state.subject.Metric);

    Printer printer;
    // When the printer does not open, the command ends with nothing written and nothing to close.
    if (!OpenPrinter(context, printer)) return;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The message appears just before the units line is written, when the lines above it have
        // already been sent; printing then goes on. The test is the one UnitsLine uses, so message
        // and printed line agree.
        if (i == kCompareUnitsLine && CompareUnitsDiffer(file1.Metric, file2.Metric))
            ShowErrorBox(context, kDifferentUnits);
        printer.WriteLine(lines[i]);
    }
    ClosePrinter(context, printer);
}

} // namespace kestrova
