// The help file shipped beside the program: it reads cleanly and every help context the
// program sets has a topic.
#include "app/commands.h"
#include "app/hints.h"
#include "tv/help_file.h"

#include <gtest/gtest.h>

namespace kestrova {
namespace {

const std::string kHelpSource = std::string(KESTROVA_FIXTURES) + "/../../data/kestrova.hlp";

TEST(HelpSource, ReadsWithoutProblems) {
    const auto file = tv::HelpFile::load(kHelpSource);
    ASSERT_TRUE(file.has_value()) << kHelpSource;
    for (const auto& problem : file->problems())
        ADD_FAILURE() << "line " << problem.line << ": " << problem.message;
}

TEST(HelpSource, EveryContextHasATopic) {
    const auto file = tv::HelpFile::load(kHelpSource);
    ASSERT_TRUE(file.has_value());
    for (const auto& row : HintTable()) {
        if (row.context == tv::hcHelpWindow) continue; // F1 does nothing inside the help
        EXPECT_NE(file->topicFor(row.context), nullptr) << row.context;
    }
    EXPECT_NE(file->topicFor(hcDataEntryForm), nullptr);
    // Every cross-reference leads to a topic.
    for (const auto& topic : file->topics())
        for (const auto& paragraph : topic.paragraphs)
            for (const auto& line : paragraph.lines)
                for (const auto& span : line)
                    if (span.target) EXPECT_NE(file->topicFor(*span.target), nullptr) << span.text;
}

} // namespace
} // namespace kestrova
