// The help file reader on arbitrary bytes, and every topic laid out at a few widths.
#include "fuzz_check.h"
#include "tv/help_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

// Layout may move or drop blanks where it wraps, so texts are compared without them: "see the" on
// one line and "see" above "the" both become "seethe".
std::string withoutBlanks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (!blank(c)) out += c;
    return out;
}

// Rebuilds from the topic what its layout should hold, then compares: line widths first, then the
// list of references, then the characters shown.
void checkLayout(const tv::HelpTopic& topic, const tv::HelpLayout& layout, int width) {
    // A width below 1 is held to the limit of one column, so -3 and 0 are checked like 1.
    const int columns = std::max(width, 1);
    // A paragraph that does not wrap may run past the width, so one of them lifts the limit for
    // the whole layout. A topic without paragraphs counts as wrapped.
    const bool allWrapped = std::all_of(topic.paragraphs.begin(), topic.paragraphs.end(),
                                        [](const tv::HelpParagraph& p) { return p.wrap; });
    int widest = 0;
    for (const std::string& line : layout.lines) {
        widest = std::max(widest, static_cast<int>(line.size()));
        if (allWrapped) CHECK(static_cast<int>(line.size()) <= columns);
    }
    CHECK(layout.widest == widest);

    // Cross-references: targets in the topic's order, spans inside their lines, in order.
    std::vector<std::uint16_t> targets;
    std::vector<std::string> refTexts;
    std::string allText;
    for (const tv::HelpParagraph& p : topic.paragraphs)
        for (const auto& spans : p.lines)
            for (const tv::HelpSpan& span : spans) {
                allText += withoutBlanks(span.text);
                if (!span.target) continue;
                targets.push_back(*span.target);
                refTexts.push_back(withoutBlanks(span.text));
            }
    CHECK(layout.targets == targets);
    CHECK(layout.refCount() == static_cast<int>(targets.size()));

    std::vector<std::string> shownRefs(targets.size());
    // Starting at line -1 lets the first span pass the order check at any column.
    int lastLine = -1, lastEnd = 0;
    for (const tv::HelpRefSpan& s : layout.spans) {
        CHECK(s.line >= 0 && s.line < static_cast<int>(layout.lines.size()));
        CHECK(s.column >= 0 && s.length >= 1);
        const std::string& line = layout.lines[static_cast<std::size_t>(s.line)];
        CHECK(s.column + s.length <= static_cast<int>(line.size()));
        CHECK(s.ref >= 0 && s.ref < layout.refCount());
        // Spans may touch but not overlap: after one at column 4 of length 3, the next on that
        // line starts at 7 or later.
        CHECK(s.line > lastLine || (s.line == lastLine && s.column >= lastEnd));
        lastLine = s.line;
        lastEnd = s.column + s.length;
        // A reference wrapped over several lines has a span for each piece, all with the same ref,
        // so the pieces are joined in order. The range checks above must come first, as they keep
        // this index and substr in bounds.
        shownRefs[static_cast<std::size_t>(s.ref)] += withoutBlanks(std::string_view(line).substr(
            static_cast<std::size_t>(s.column), static_cast<std::size_t>(s.length)));
    }
    // Every character of a cross-reference is shown as part of it, and nothing is lost.
    CHECK(shownRefs == refTexts);
    std::string shown;
    for (const std::string& line : layout.lines)
        shown += withoutBlanks(line);
    CHECK(shown == allText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    const tv::HelpFile file = tv::HelpFile::parse(source);

    // The text after the last newline counts as a line too: "a\nb" has one newline and two lines,
    // and empty input has one line.
    const int sourceLines = static_cast<int>(std::count(source.begin(), source.end(), '\n')) + 1;
    int lastProblem = 0;
    for (const tv::HelpProblem& p : file.problems()) {
        CHECK(p.line >= 0 && p.line <= sourceLines);
        CHECK(p.line >= lastProblem);
        lastProblem = p.line;
        CHECK(!p.message.empty());
    }

    std::set<std::uint16_t> contexts;
    for (const tv::HelpTopic& topic : file.topics()) {
        CHECK(topic.sourceLine >= 1 && topic.sourceLine <= sourceLines);
        for (const std::uint16_t context : topic.contexts) {
            // insert reports false for a number already in the set, so a context may appear just
            // once across the topics.
            CHECK(contexts.insert(context).second);
            // The addresses are compared, so the lookup must lead to this very topic and not to
            // one with equal contents.
            CHECK(file.topicFor(context) == &topic);
        }
        for (const int width : {-3, 0, 1, 2, 3, 7, 20, 78})
            checkLayout(topic, tv::layoutTopic(topic, width), width);
    }

    // A context without a topic shows the no-help text.
    std::uint16_t missing = 0;
    // Finds the lowest unused number: with contexts 0, 1 and 3 it stops at 2.
    while (contexts.count(missing))
        ++missing;
    const tv::HelpLayout none = tv::layoutContext(file, missing, 40);
    CHECK(none.lines.size() == 1 && none.lines[0] == tv::noHelpText);
    return 0;
}
