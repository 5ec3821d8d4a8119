// The program's help file: it reads cleanly and has a topic for every help context the
// program uses, and every cross-reference leads somewhere.
#include "app/hints.h"
#include "app/menus.h"
#include "core/commands.h"
#include "tv/commands.h"
#include "tv/help_file.h"

#include "support/menu_contexts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestrova {
namespace {

// The data directory is a macro that must expand to a string literal, since it is joined to the
// file name by literal concatenation.
const char* const kHelpSource = KESTROVA_DATA_DIR "/kestrova.hlp";

// A file that cannot be opened gives an empty string and no exception, so callers have to look for
// that case.
std::string ReadHelpSource() {
    // Binary mode keeps carriage returns as they are in the file, so that the plain ASCII test can
    // see them on any platform.
    std::ifstream in(kHelpSource, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Parsed at the first call and then shared by the tests in this process, which is why it is handed
// out as const.
const tv::HelpFile& ProgramHelp() {
    static const tv::HelpFile file = tv::HelpFile::parse(ReadHelpSource());
    return file;
}

// Every help context of the program's menus, dialogs and controls, and the framework's
// desktop (0) and window drag mode (1).
const std::vector<std::uint16_t> kProgramContexts = {
    tv::hcNoContext,
    tv::hcDragging,
    hcSystemMenu,
    hcAbout,
    hcKestrovaMenu,
    hcUserInformation,
    hcUserInformation2,
    hcPushUpTest,
    hcSitUpTest,
    hcFlexibilityMenu,
    hcSitAndReach,
    hcEnduranceMenu,
    hcStepTest,
    hcWalkRunTest,
    hcBodyFatMenu,
    hcTapeMeasure,
    hcSkinCalipers,
    hcCircumference,
    hcExit,
    hcResultsMenu,
    hcPrintResults,
    hcViewResults,
    hcCompareResults,
    hcPrintTestForm,
    hcSaveResults,
    hcRetrieveResults,
    hcDataEntryFormMenu,
    hcErrorBox,
    hcNewUser,
    hcPrintCompareResults,
    hcWindowsMenu,
    hcFemaleMeasurements,
    hcZoom,
    hcMaleMeasurements,
    hcClose,
    hcOptionsMenu,
    hcMouse,
    hcBodyFatResults,
    hcHeight,
    hcMetric,
    hcEnglish,
    hcStrengthMenu,
    hcShoulderFlexibility,
    hcShoulderLeft,
    hcShoulderRight,
    hcVerticalJump,
    hcEstimateOneRm,
    hcOxygenConsumption,
    hcDataEntryForm,
    hcIdealBodyFat,
};

TEST(HelpContent, SourceIsThereAndPlainAscii) {
    const std::string source = ReadHelpSource();
    // An empty source is how a missing file shows up. Without this stop the loop would check no
    // bytes and the test would pass.
    ASSERT_FALSE(source.empty()) << kHelpSource;
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Plain char may be signed, and a byte such as 0xE9 would then be negative and be reported
        // as a negative number.
        const auto byte = static_cast<unsigned char>(source[i]);
        // The newline is the one control character allowed, so tabs and carriage returns fail as
        // well.
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F))
            << "byte " << static_cast<int>(byte) << " at offset " << i;
    }
}

TEST(HelpContent, ReadsWithoutProblems) {
    const tv::HelpFile& file = ProgramHelp();
    ASSERT_FALSE(file.topics().empty());
    // The parser gathers its problems instead of stopping at the first, so one run reports them
    // all with their lines.
    for (const tv::HelpProblem& problem : file.problems())
        ADD_FAILURE() << "line " << problem.line << ": " << problem.message;
}

TEST(HelpContent, EveryProgramContextHasATopic) {
    const tv::HelpFile& file = ProgramHelp();
    for (std::uint16_t context : kProgramContexts)
        EXPECT_NE(file.topicFor(context), nullptr) << "context " << context;
}

TEST(HelpContent, EveryMenuItemAndSubmenuHasATopic) {
    // Filled from the menu tree itself, so a new menu item is covered here without being added to
    // the list of contexts above.
    std::set<std::uint16_t> contexts;
    support::CollectMenuContexts(BuildMenuTree(), contexts);
    // An assessment must first be reachable in the menu; its topic is then checked along with the
    // others below.
    for (const AssessmentRow& row : AssessmentRows())
        EXPECT_TRUE(contexts.contains(row.helpCtx)) << "assessment context " << row.helpCtx;
    const tv::HelpFile& file = ProgramHelp();
    for (std::uint16_t context : contexts)
        EXPECT_NE(file.topicFor(context), nullptr) << "menu context " << context;
}

TEST(HelpContent, EveryHintedContextBesidesTheHelpWindowHasATopic) {
    const tv::HelpFile& file = ProgramHelp();
    for (const HintRow& row : HintTable()) {
        // This context has a hint to show while help is open, but it belongs to the help window
        // itself and is excused from having a topic.
        if (row.context == tv::hcHelpWindow) continue;
        EXPECT_NE(file.topicFor(row.context), nullptr)
            << "context " << row.context << " (" << row.hint << ")";
    }
}

TEST(HelpContent, EveryCrossReferenceLeadsToATopic) {
    const tv::HelpFile& file = ProgramHelp();
    // Counted so that the test cannot pass on a file in which no cross-reference was recognised.
    int references = 0;
    for (const tv::HelpTopic& topic : file.topics())
        for (const tv::HelpParagraph& paragraph : topic.paragraphs)
            for (const auto& line : paragraph.lines)
                for (const tv::HelpSpan& span : line) {
                    // Spans without a target are plain text; the target is optional and may be
                    // read only after this check.
                    if (!span.target) continue;
                    ++references;
                    // A reference without text would leave the reader nothing to see or select.
                    EXPECT_FALSE(span.text.empty()) << "topic at line " << topic.sourceLine;
                    EXPECT_NE(file.topicFor(*span.target), nullptr)
                        << "topic at line " << topic.sourceLine << " refers to " << *span.target;
                }
    EXPECT_GT(references, 0);
}

// The help window's text area is 68 columns wide; lines kept as they stand must fit it
// with a margin, so that no table needs scrolling sideways.
TEST(HelpContent, KeptLinesFitTheHelpWindow) {
    const tv::HelpFile& file = ProgramHelp();
    for (const tv::HelpTopic& topic : file.topics()) {
        // Laid out at 66 columns, which leaves two of the 68 as the margin.
        const tv::HelpLayout layout = tv::layoutTopic(topic, 66);
        for (const tv::HelpParagraph& paragraph : topic.paragraphs) {
            // Wrapped paragraphs are broken anew to fit the width, so the length of their source
            // lines does not matter.
            if (paragraph.wrap) continue;
            for (const auto& line : paragraph.lines) {
                // A line is split into spans where references begin and end, so its width is the
                // sum of theirs. Bytes count as columns because the source is plain ASCII.
                std::size_t width = 0;
                for (const tv::HelpSpan& span : line)
                    width += span.text.size();
                EXPECT_LE(width, 66u) << "topic at line " << topic.sourceLine;
            }
        }
        // The finished layout is measured too, which takes in the wrapped paragraphs passed over
        // above.
        EXPECT_LE(layout.widest, 66) << "topic at line " << topic.sourceLine;
    }
}

} // namespace
} // namespace kestrova
