/*
 * Checks how help source is parsed into topics, paragraphs and cross-references, how it is loaded
 * from disk, and how a topic is laid out for a given width. Parsing and layout tests hand their
 * text straight to HelpFile::parse(), while the load tests create files in the temporary directory
 * and remove them. Malformed source is reported through problems() next to whatever could be read;
 * load() returns an empty optional when a path is missing or refused.
 */
#include "tv/help_file.h"

#include "support/special_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using tv::HelpFile;
using tv::HelpLayout;

namespace {

std::vector<std::string> problemTexts(const HelpFile& file) {
    std::vector<std::string> out;
    for (const auto& p : file.problems())
        out.push_back(std::to_string(p.line) + ": " + p.message);
    return out;
}

// Ends every line with a bar, the last one too, so an empty line between paragraphs shows as two
// bars in a row.
std::string joined(const HelpLayout& layout) {
    std::string out;
    for (const auto& line : layout.lines)
        out += line + "|";
    return out;
}

} // namespace

TEST(HelpFile, TopicsAreFoundByEveryContextTheyName) {
    HelpFile file =
        HelpFile::parse(".topic 1028\nSave the results.\n\n.topic 1029, 1025\r\nRetrieve.\r\n");
    EXPECT_TRUE(file.problems().empty()) << ::testing::PrintToString(problemTexts(file));
    ASSERT_EQ(file.topics().size(), 2u);
    ASSERT_NE(file.topicFor(1028), nullptr);
    // Both numbers lead to the same topic object, hence the comparison of pointers. Its source
    // line is 4, counted from 1 with the blank line included.
    EXPECT_EQ(file.topicFor(1029), file.topicFor(1025));
    EXPECT_EQ(file.topicFor(1029)->sourceLine, 4);
    EXPECT_EQ(file.topicFor(1042), nullptr);
    EXPECT_EQ(file.topicFor(1029)->paragraphs.at(0).lines.at(0).at(0).text, "Retrieve.");
}

TEST(HelpFile, ParagraphLinesAreJoinedAndCrossReferencesSplitOut) {
    HelpFile file =
        HelpFile::parse(".topic 5\nSee {Save\nResults:1028} and {{braces}}.\n.topic 1028\nx\n");
    ASSERT_TRUE(file.problems().empty()) << ::testing::PrintToString(problemTexts(file));
    // The line break inside the reference becomes a blank, so both words form one span with target
    // 1028. Doubled braces stand for literal ones and open no reference.
    const auto& spans = file.topicFor(5)->paragraphs.at(0).lines.at(0);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[0], (tv::HelpSpan{"See ", std::nullopt}));
    EXPECT_EQ(spans[1], (tv::HelpSpan{"Save Results", 1028}));
    EXPECT_EQ(spans[2], (tv::HelpSpan{" and {braces}.", std::nullopt}));
}

TEST(HelpFile, MalformedInputIsReadAsFarAsPossibleAndReported) {
    const char* source = "stray text\n"              // 1: before any topic
                         ".topic 12 abc 70000\n"     // 2: two bad numbers, 12 kept
                         "A {broken ref and\n"       // 3
                         "{no number} {:7} {x:99}\n" // 4
                         ".title Hello\n"            // 5: unknown command, kept as text
                         ".topic 12\n"               // 6: duplicate context, no usable number
                         ".topic 7\n"                // 7: topic without text
                         "; comment\n";
    HelpFile file = HelpFile::parse(source);
    std::vector<std::string> expected = {
        "1: text before the first .topic is ignored",
        "2: not a context number: 'abc'",
        "2: not a context number: '70000'",
        "3: cross-reference not closed with '}'",
        "3: cross-reference without a context number: {no number}",
        "3: cross-reference without a text: {:7}",
        "3: cross-reference to context 99, which has no topic",
        "5: unknown command '.title', line read as text",
        "6: context 12 already has a topic at line 2",
        "6: topic has no usable context number",
        "6: topic has no text",
        "7: topic has no text",
    };
    EXPECT_EQ(problemTexts(file), expected);
    // What could be read is still there: the text of the topic for 12.
    HelpLayout layout = tv::layoutContext(file, 12, 200);
    EXPECT_EQ(joined(layout), "A broken ref and no number 7 x .title Hello|");
    // Reported references keep their targets: 7 is shown by its number, and 99 stays although no
    // topic has it.
    EXPECT_EQ(layout.targets, (std::vector<std::uint16_t>{7, 99}));
}

TEST(HelpFile, RefWithoutTextIsReportedButKept) {
    HelpFile file = HelpFile::parse(".topic 1\nGo {:2}\n.topic 2\ny\n");
    ASSERT_EQ(problemTexts(file),
              std::vector<std::string>{"2: cross-reference without a text: {:2}"});
    // The number stands in for the missing text, so the reference can still be followed.
    HelpLayout layout = tv::layoutContext(file, 1, 40);
    EXPECT_EQ(joined(layout), "Go 2|");
    EXPECT_EQ(layout.refCount(), 1);
}

TEST(HelpFile, LoadReadsAFileAndFailsOnAMissingOne) {
    auto path = std::filesystem::temp_directory_path() / "kestrova_help_test.hlp";
    {
        std::ofstream out(path, std::ios::binary);
        out << ".topic 1042\nHeight in inches or centimeters.\n";
    }
    auto file = HelpFile::load(path.string());
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->topicFor(1042), nullptr);
    std::filesystem::remove(path);
    EXPECT_FALSE(HelpFile::load(path.string()).has_value());
}

TEST(HelpFile, LoadRefusesWhatIsNotARegularFile) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kestrova_help_special_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        kestrova::support::TestFifo fifo(dir / "fifo.hlp");
        std::filesystem::create_symlink("/dev/zero", dir / "zero.hlp");
        for (const auto& path : {fifo.path(), dir / "zero.hlp", dir}) {
            // Opening a fifo without a writer can block and /dev/zero never ends, so load() runs
            // under a time limit, with unblock() to release a stuck open. An empty result means it
            // did not finish in time; false means it returned and refused the path.
            const auto loaded = kestrova::support::FinishesWithin(
                kestrova::support::kBlockLimit,
                [&] { return HelpFile::load(path.string()).has_value(); }, [&] { fifo.unblock(); });
            ASSERT_TRUE(loaded.has_value()) << path;
            EXPECT_FALSE(*loaded) << path;
        }
    }
    std::filesystem::remove_all(dir);
}

// Past the bound the file is not read, and the problems say so.
TEST(HelpFile, LoadStopsAtItsBound) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("kestrova_help_big_" + std::to_string(::getpid()) + ".hlp");
    {
        std::ofstream out(path, std::ios::binary);
        out << ".topic 1\nFirst.\n";
    }
    // Stretches the file with zero bytes to 1000 past the bound, so the topic appended next lies
    // wholly beyond it.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(tv::helpFileByteLimit + 1000)), 0);
    std::ofstream(path, std::ios::binary | std::ios::app) << "\n.topic 2\nBeyond.\n";
    const auto file = HelpFile::load(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->topicFor(1), nullptr);
    EXPECT_EQ(file->topicFor(2), nullptr) << "nothing past the bound";
    ASSERT_FALSE(file->problems().empty());
    EXPECT_EQ(file->problems().back().line, 0);
    EXPECT_EQ(file->problems().back().message, "longer than 64 MiB: the rest is not read");
}

TEST(HelpLayout, WrapsAtWordsAndBreaksLongWords) {
    HelpFile file = HelpFile::parse(".topic 1\none two three four\nabcdefghijkl\n\nnext   para\n");
    struct Case {
        int width;
        const char* text;
    };
    // At width 9 the first two words take 7 columns and the third would make 13, so it wraps; at
    // 13 the same line just fits. The long word of 12 letters is cut after 9. Width 0 is laid out
    // like width 1.
    const Case cases[] = {
        {9, "one two|three|four|abcdefghi|jkl||next para|"},
        {13, "one two three|four|abcdefghijkl||next para|"},
        {80, "one two three four abcdefghijkl||next para|"},
        {0, "o|n|e|t|w|o|t|h|r|e|e|f|o|u|r|a|b|c|d|e|f|g|h|i|j|k|l||n|e|x|t|p|a|r|a|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joined(tv::layoutTopic(file.topics()[0], c.width)), c.text) << c.width;
}

TEST(HelpLayout, IndentedLinesAreKeptAsTheyStand) {
    HelpFile file = HelpFile::parse(".topic 1\nIntro text\n  F1\tHelp\n  F2  Save\nafter\n");
    HelpLayout layout = tv::layoutTopic(file.topics()[0], 6);
    // Only unindented text is wrapped to 6. The tab reaches column 8, so four blanks follow F1 and
    // the line becomes 12 wide, which widest reports although it exceeds the width asked for.
    EXPECT_EQ(joined(layout), "Intro|text|  F1    Help|  F2  Save|after|");
    EXPECT_EQ(layout.widest, 12);
}

TEST(HelpLayout, CrossReferencesStayWholeWhenTheyFitAndAreNumberedInReadingOrder) {
    HelpFile file = HelpFile::parse(".topic 1\nSee {Save Results:1028}, then {Retrieve:1029}.\n"
                                    "  {Kept:1030} line\n.topic 1028 1029 1030\nx\n");
    HelpLayout layout = tv::layoutTopic(file.topics()[0], 14);
    // The first word, a blank and the reference need 16 columns, more than 14, so the reference
    // moves down whole. Its length of 12 leaves out the comma. Lines and columns count from 0.
    EXPECT_EQ(joined(layout), "See|Save Results,|then Retrieve.|  Kept line|");
    ASSERT_EQ(layout.spans.size(), 3u);
    EXPECT_EQ(layout.spans[0].line, 1);
    EXPECT_EQ(layout.spans[0].column, 0);
    EXPECT_EQ(layout.spans[0].length, 12);
    EXPECT_EQ(layout.spans[1].line, 2);
    EXPECT_EQ(layout.spans[1].column, 5);
    EXPECT_EQ(layout.spans[1].length, 8);
    EXPECT_EQ(layout.spans[2].line, 3);
    EXPECT_EQ(layout.spans[2].column, 2);
    EXPECT_EQ(layout.targets, (std::vector<std::uint16_t>{1028, 1029, 1030}));
}

TEST(HelpLayout, ATooLongCrossReferenceContinuesOnTheNextLine) {
    HelpFile file = HelpFile::parse(".topic 1\nGo {to the save topic:2} now\n.topic 2\nx\n");
    HelpLayout layout = tv::layoutTopic(file.topics()[0], 8);
    // The reference has 17 characters and fits no line of 8, so it is broken at its blanks,
    // starting right after the first word. Each piece has its own span, but all share ref 0.
    EXPECT_EQ(joined(layout), "Go to|the save|topic|now|");
    ASSERT_EQ(layout.spans.size(), 3u);
    for (const auto& span : layout.spans)
        EXPECT_EQ(span.ref, 0);
    EXPECT_EQ(layout.spans[1].length, 8); // the blank inside the reference is part of it
    EXPECT_EQ(layout.refCount(), 1);
}

TEST(HelpLayout, MissingTopicShowsTheNoHelpText) {
    HelpFile file = HelpFile::parse("");
    HelpLayout layout = tv::layoutContext(file, 1028, 20);
    // The text has 35 characters and still stays on one line at width 20: it is not wrapped.
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0], " No help available in this context.");
}
