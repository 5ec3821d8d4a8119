/*
 * Turns help source text into topics and lays a topic out as screen lines with the positions of
 * its cross-references. Parsing feeds each source line to a Parser, which gathers lines into
 * paragraphs, splits them into spans when the paragraph ends, and checks reference targets only
 * after the last line. Layout is a separate step that reads a finished topic: it numbers the
 * references, tags each character with its reference number, wraps, and turns runs of equal tags
 * back into spans. Malformed source adds a problem entry and parsing goes on.
 */
#include "tv/help_file.h"

#include "tv/regular_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace tv {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool blankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return isBlank(c); });
}

// The cast to unsigned char matters for bytes above 127: std::tolower is undefined for negative
// values other than EOF.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Accepts one to five decimal digits and nothing else. The end check rejects trailing characters,
// as in "12a", and the range check rejects 65536 to 99999, which still have five digits.
std::optional<std::uint16_t> parseContext(std::string_view token) {
    if (token.empty() || token.size() > 5) return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec != std::errc() || end != token.data() + token.size() || value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Splits a line of text into plain runs and cross-references.
std::vector<HelpSpan> parseSpans(std::string_view text, int line,
                                 std::vector<HelpProblem>& problems) {
    std::vector<HelpSpan> spans;
    std::string plain;
    // Must run before a reference span is pushed, so that the plain text before it comes first.
    // The clear gives the moved-from string a known state for reuse.
    auto flushPlain = [&] {
        if (!plain.empty()) spans.push_back({std::move(plain), std::nullopt});
        plain.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            plain += '{';
            i += 2;
        } else if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            plain += '}';
            i += 2;
        } else if (c == '{') {
            std::size_t close = text.find('}', i + 1);
            std::size_t reopen = text.find('{', i + 1);
            // A second '{' before the '}' also counts as unclosed. Only the opening brace is
            // dropped: the text up to the next '{' or the end stays as plain text, and scanning
            // resumes at that brace, so a following good reference is still recognised.
            if (close == std::string_view::npos || reopen < close) {
                problems.push_back({line, "cross-reference not closed with '}'"});
                std::size_t stop = std::min(reopen, text.size());
                plain += text.substr(i + 1, stop - i - 1);
                i = stop;
                continue;
            }
            std::string_view inner = text.substr(i + 1, close - i - 1);
            // The last colon separates text from number, so the shown text may hold colons itself:
            // "{Note: files:12}" shows "Note: files" and leads to 12.
            std::size_t colon = inner.rfind(':');
            std::optional<std::uint16_t> target;
            if (colon != std::string_view::npos) target = parseContext(inner.substr(colon + 1));
            if (!target) {
                problems.push_back({line, "cross-reference without a context number: {" +
                                              std::string(inner) + "}"});
                // The text between the braces stays visible as plain text when it has no usable
                // number.
                plain += inner;
            } else if (colon == 0) {
                problems.push_back(
                    {line, "cross-reference without a text: {" + std::string(inner) + "}"});
                flushPlain();
                // With no text to show, the number itself becomes the link text: "{:1028}" shows
                // "1028".
                spans.push_back({std::string(inner.substr(1)), target});
            } else {
                flushPlain();
                spans.push_back({std::string(inner.substr(0, colon)), target});
            }
            i = close + 1;
        } else {
            plain += c;
            ++i;
        }
    }
    flushPlain();
    return spans;
}

// Tab stops are every 8 columns. The do-while adds at least one blank, so a tab after "ab" fills
// to column 8, and a tab already at column 8 goes on to 16.
std::string expandTabs(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == '\t') {
            do
                out += ' ';
            while (out.size() % 8 != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// Line-by-line state machine: call line() for the source lines in order, then finish() once, and
// only then take topics and problems. A paragraph stays open across calls until a blank line, a
// change of kind, a topic header or finish() closes it.
class Parser {
public:
    std::vector<HelpProblem> problems;
    std::vector<HelpTopic> topics;

    void line(std::string_view text, int number) {
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // A comment line returns before touching any state, so it neither ends a paragraph nor
        // counts as a gap. The ';' must be the first character.
        if (!text.empty() && text.front() == ';') return;
        // A dot not followed by a letter, as in "..." or ".5", is ordinary text. An unknown
        // command is reported and then falls through to be read as text.
        if (text.size() > 1 && text.front() == '.' &&
            std::isalpha(static_cast<unsigned char>(text[1]))) {
            std::size_t end = 1;
            while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                ++end;
            if (lowerAscii(text.substr(1, end - 1)) == "topic") {
                startTopic(text.substr(end), number);
                return;
            }
            problems.push_back({number, "unknown command '" + std::string(text.substr(0, end)) +
                                            "', line read as text"});
        }
        if (blankLine(text)) {
            endParagraph();
            // A flag rather than a count, so several blank lines in a row still make one gap.
            gap_ = true;
            return;
        }
        if (topics.empty()) {
            if (!reportedOutside_)
                problems.push_back({number, "text before the first .topic is ignored"});
            reportedOutside_ = true;
            return;
        }
        bool kept = isBlank(text.front());
        // Differs exactly when the line's kind is not that of the open paragraph. Switching
        // between indented and flush text therefore starts a new paragraph without a blank line,
        // and its gapBefore is false.
        if (inParagraph_ && kept != !wrap_) endParagraph();
        if (!inParagraph_) {
            inParagraph_ = true;
            wrap_ = !kept;
            paragraphLine_ = number;
            gapBefore_ = gap_;
            gap_ = false;
            keptLines_.clear();
            joined_.clear();
        }
        if (kept) {
            keptLines_.push_back({expandTabs(text), number});
        } else {
            if (!joined_.empty()) joined_ += ' ';
            // Spans are parsed only after joining, so a reference may run over a source line
            // break: "{Save" followed by "Results:1028}" becomes one reference.
            joined_ += text;
        }
    }

    // The order matters: closing the paragraph may give the last topic its only text and adds its
    // references, which the two checks after it rely on.
    void finish() {
        endParagraph();
        finishTopic();
        checkTargets();
    }

private:
    bool inParagraph_ = false;
    bool wrap_ = true;
    // Set by a blank line or a topic header, and moved into gapBefore_ when the next paragraph
    // opens.
    bool gap_ = true;
    bool gapBefore_ = true;
    bool reportedOutside_ = false;
    // First source line of the open paragraph. Joining loses the later line numbers, so problems
    // in a wrapped paragraph are reported here.
    int paragraphLine_ = 0;
    std::string joined_;
    std::vector<std::pair<std::string, int>> keptLines_;
    // Context number to the header line that claimed it first.
    std::map<std::uint16_t, int> contextLine_;
    // Target and source line of each reference, held until the end so that a reference may point
    // to a topic further down.
    std::vector<std::pair<std::uint16_t, int>> references_;

    void startTopic(std::string_view args, int number) {
        // Must come before the new topic is pushed, since the open paragraph is added to
        // topics.back().
        endParagraph();
        finishTopic();
        HelpTopic topic;
        topic.sourceLine = number;
        std::string list(args);
        std::replace(list.begin(), list.end(), ',', ' ');
        std::replace(list.begin(), list.end(), '\t', ' ');
        std::istringstream in(list);
        std::string token;
        while (in >> token) {
            if (token == "\r") continue;
            auto context = parseContext(token);
            if (!context) {
                problems.push_back({number, "not a context number: '" + token + "'"});
                continue;
            }
            // emplace leaves an existing entry alone, so the first topic keeps a context claimed
            // twice; this also catches a number repeated in one header.
            auto [it, inserted] = contextLine_.emplace(*context, number);
            if (!inserted) {
                problems.push_back({number, "context " + std::to_string(*context) +
                                                " already has a topic at line " +
                                                std::to_string(it->second)});
                continue;
            }
            topic.contexts.push_back(*context);
        }
        if (topic.contexts.empty())
            problems.push_back({number, "topic has no usable context number"});
        // A topic without contexts is stored all the same, so the text below it does not end up in
        // the previous topic.
        topics.push_back(std::move(topic));
        gap_ = true;
    }

    void finishTopic() {
        if (!topics.empty() && topics.back().paragraphs.empty())
            problems.push_back({topics.back().sourceLine, "topic has no text"});
    }

    void noteReferences(const std::vector<HelpSpan>& spans, int number) {
        for (const HelpSpan& span : spans)
            if (span.target) references_.emplace_back(*span.target, number);
    }

    void endParagraph() {
        // Makes the call harmless when no paragraph is open. An open one implies that a topic
        // exists, because line() ignores text before the first header.
        if (!inParagraph_) return;
        inParagraph_ = false;
        HelpParagraph paragraph;
        paragraph.wrap = wrap_;
        paragraph.gapBefore = gapBefore_;
        if (wrap_) {
            paragraph.lines.push_back(parseSpans(joined_, paragraphLine_, problems));
            noteReferences(paragraph.lines.back(), paragraphLine_);
        } else {
            for (const auto& [text, number] : keptLines_) {
                paragraph.lines.push_back(parseSpans(text, number, problems));
                noteReferences(paragraph.lines.back(), number);
            }
        }
        topics.back().paragraphs.push_back(std::move(paragraph));
    }

    void checkTargets() {
        for (const auto& [target, number] : references_)
            if (!contextLine_.count(target))
                problems.push_back({number, "cross-reference to context " + std::to_string(target) +
                                                ", which has no topic"});
        // Paragraph problems are found when the paragraph closes and missing targets at the very
        // end, so the list is out of line order until here. The stable sort keeps problems of one
        // line in the order found.
        std::stable_sort(
            problems.begin(), problems.end(),
            [](const HelpProblem& a, const HelpProblem& b) { return a.line < b.line; });
    }
};

// One laid-out line under construction: characters and the cross-reference of each.
struct TaggedLine {
    std::string text;
    std::vector<int> refs; // -1 for plain text
    void add(char c, int ref) {
        text += c;
        refs.push_back(ref);
    }
};

void appendLine(HelpLayout& layout, const TaggedLine& line) {
    int row = static_cast<int>(layout.lines.size());
    layout.lines.push_back(line.text);
    layout.widest = std::max(layout.widest, static_cast<int>(line.text.size()));
    std::size_t i = 0;
    while (i < line.refs.size()) {
        if (line.refs[i] < 0) {
            ++i;
            continue;
        }
        std::size_t start = i;
        // Runs are split by reference index, not by target, so two adjacent references to the same
        // topic stay separate spans. Tags -1 -1 0 0 0 give one span at column 2, length 3.
        while (i < line.refs.size() && line.refs[i] == line.refs[start])
            ++i;
        layout.spans.push_back(
            {row, static_cast<int>(start), static_cast<int>(i - start), line.refs[start]});
    }
}

struct Word {
    std::string text;
    std::vector<int> refs;
};

// Words of a wrapped paragraph; a cross-reference that fits the width is one word.
std::vector<Word> splitWords(const std::vector<HelpSpan>& spans, const std::vector<int>& spanRef,
                             int width) {
    std::vector<Word> words;
    Word word;
    auto flush = [&] {
        if (!word.text.empty()) words.push_back(std::move(word));
        word = Word{};
    };
    // The word is not flushed between spans, so punctuation right after a reference sticks to it
    // and cannot wrap onto the next line alone.
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const HelpSpan& span = spans[s];
        int ref = spanRef[s];
        // A reference wider than the line is split at its blanks like plain text; its pieces keep
        // the same index.
        bool keepWhole = ref >= 0 && static_cast<int>(span.text.size()) <= width;
        for (char c : span.text) {
            if (isBlank(c) && !keepWhole) {
                flush();
            } else {
                word.text += isBlank(c) ? ' ' : c;
                word.refs.push_back(ref);
            }
        }
    }
    flush();
    return words;
}

void wrapParagraph(HelpLayout& layout, const std::vector<Word>& words, int width) {
    TaggedLine line;
    for (const Word& word : words) {
        int length = static_cast<int>(word.text.size());
        // The 1 is the joining blank. At width 10, "Save" and "Results" need 4 + 1 + 7 = 12
        // columns, so "Results" starts a new line.
        if (!line.text.empty() && static_cast<int>(line.text.size()) + 1 + length > width) {
            appendLine(layout, line);
            line = TaggedLine{};
        }
        if (!line.text.empty()) {
            // A blank inside one cross-reference belongs to it.
            int ref = line.refs.back() >= 0 && line.refs.back() == word.refs.front()
                          ? word.refs.front()
                          : -1;
            line.add(' ', ref);
        }
        for (std::size_t i = 0; i < word.text.size(); ++i) {
            // Breaks a word that is itself too long: at width 4, "abcdef" becomes "abcd" and "ef".
            if (static_cast<int>(line.text.size()) >= width) {
                appendLine(layout, line);
                line = TaggedLine{};
            }
            line.add(word.text[i], word.refs[i]);
        }
    }
    if (!line.text.empty()) appendLine(layout, line);
}

} // namespace

HelpFile HelpFile::parse(std::string_view source) {
    Parser parser;
    int number = 0;
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        ++number;
        // Skips the empty piece after a final newline, so "a\n" counts as one line, while a last
        // line without a newline is still read.
        if (!(end == source.size() && start == end))
            parser.line(source.substr(start, end - start), number);
        start = end + 1;
    }
    parser.finish();
    HelpFile file;
    file.topics_ = std::move(parser.topics);
    file.problems_ = std::move(parser.problems);
    return file;
}

std::optional<HelpFile> HelpFile::load(const std::string& path) {
    const auto contents = readRegularFile(path, helpFileByteLimit);
    if (!contents) return std::nullopt;
    HelpFile file = parse(contents->bytes);
    // Added after parse() has sorted the problems, so this entry comes last despite its line
    // number 0.
    if (contents->cut)
        file.problems_.push_back({0, "longer than " + std::to_string(helpFileByteLimit >> 20) +
                                         " MiB: the rest is not read"});
    return file;
}

// At most one topic can match, because parsing drops repeated contexts. The pointer refers into
// this file's topics and must not outlive them.
const HelpTopic* HelpFile::topicFor(std::uint16_t context) const {
    for (const HelpTopic& topic : topics_)
        if (std::find(topic.contexts.begin(), topic.contexts.end(), context) !=
            topic.contexts.end())
            return &topic;
    return nullptr;
}

HelpLayout layoutTopic(const HelpTopic& topic, int width) {
    width = std::max(width, 1);
    HelpLayout layout;
    bool first = true;
    for (const HelpParagraph& paragraph : topic.paragraphs) {
        // The first paragraph gets no blank line above it, even though its gapBefore is normally
        // true.
        if (!first && paragraph.gapBefore) appendLine(layout, TaggedLine{});
        first = false;
        for (const auto& spans : paragraph.lines) {
            std::vector<int> spanRef;
            for (const HelpSpan& span : spans) {
                if (span.target) {
                    // The count before the push is the index the target is about to get, so these
                    // two lines must stay in this order.
                    spanRef.push_back(layout.refCount());
                    layout.targets.push_back(*span.target);
                } else {
                    spanRef.push_back(-1);
                }
            }
            if (paragraph.wrap) {
                wrapParagraph(layout, splitWords(spans, spanRef, width), width);
            } else {
                // Kept lines ignore width and may run past it; layout.widest then exceeds width.
                TaggedLine line;
                for (std::size_t s = 0; s < spans.size(); ++s)
                    for (char c : spans[s].text)
                        line.add(c, spanRef[s]);
                appendLine(layout, line);
            }
        }
    }
    return layout;
}

HelpLayout layoutContext(const HelpFile& file, std::uint16_t context, int width) {
    if (const HelpTopic* topic = file.topicFor(context)) return layoutTopic(*topic, width);
    HelpTopic none;
    HelpParagraph paragraph;
    // Unwrapped, because splitting into words would drop the leading blank of the text.
    paragraph.wrap = false;
    paragraph.lines.push_back({HelpSpan{std::string(noHelpText), std::nullopt}});
    none.paragraphs.push_back(std::move(paragraph));
    return layoutTopic(none, width);
}

} // namespace tv
