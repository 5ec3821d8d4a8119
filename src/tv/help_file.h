// The help file: a plain-text source of topics keyed by help context numbers.
//
// Source syntax (CP437 bytes, LF or CR LF line ends):
//   ; a comment line                 (ignored)
//   .topic 1028 1029                 starts a topic shown for contexts 1028 and 1029
//                                    (numbers 0..65535, separated by blanks or commas)
//   Text lines of a paragraph are    joined with single blanks and wrapped to the
//   window's width; a blank line ends the paragraph.
//     An indented line (leading blank) is shown as it stands, one screen line each.
//   {Save Results:1028}              a cross-reference: shows "Save Results", leads to 1028
//   {{ and }}                        a literal { and }
// Nothing is dropped silently: whatever cannot be read is reported in problems().
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// A run of a paragraph: plain text, or a cross-reference to another topic.
struct HelpSpan {
    std::string text;                    // CP437
    std::optional<std::uint16_t> target; // set for a cross-reference
    friend bool operator==(const HelpSpan&, const HelpSpan&) = default;
};

struct HelpParagraph {
    bool wrap = true;      // false: indented lines kept as they stand
    bool gapBefore = true; // a blank line before it (false when it follows without one)
    // A wrapped paragraph has one line; a kept one has one entry per source line.
    std::vector<std::vector<HelpSpan>> lines;
};

struct HelpTopic {
    std::vector<std::uint16_t> contexts;
    std::vector<HelpParagraph> paragraphs;
    int sourceLine = 0; // line of its ".topic" header (1-based)
};

struct HelpProblem {
    int line = 0; // 1-based source line, 0 for the file as a whole
    std::string message;
};

class HelpFile {
public:
    HelpFile() = default;

    // Reads source text; never fails, problems() lists what was wrong.
    static HelpFile parse(std::string_view source);
    // Reads a file, up to helpFileByteLimit; nullopt when it cannot be opened or read or is
    // not a regular file (a FIFO or a device never makes it wait).
    static std::optional<HelpFile> load(const std::string& path);

    // The topic shown for a context, nullptr when there is none.
    const HelpTopic* topicFor(std::uint16_t context) const;
    const std::vector<HelpTopic>& topics() const { return topics_; }
    const std::vector<HelpProblem>& problems() const { return problems_; }

private:
    std::vector<HelpTopic> topics_;
    std::vector<HelpProblem> problems_;
};

// A bound no real help file reaches; past it the rest is not read.
inline constexpr std::size_t helpFileByteLimit = std::size_t{64} << 20;

// Text shown for a context that has no topic.
inline constexpr std::string_view noHelpText = " No help available in this context.";

// A topic laid out for a given width: screen lines, and where the cross-references are.
struct HelpRefSpan {
    int line = 0;
    int column = 0;
    int length = 0;
    int ref = 0; // index of the cross-reference in the topic (one may cover several lines)
};

struct HelpLayout {
    std::vector<std::string> lines;     // CP437
    std::vector<HelpRefSpan> spans;     // in reading order
    std::vector<std::uint16_t> targets; // per cross-reference index
    int widest = 0;                     // longest line
    int refCount() const { return static_cast<int>(targets.size()); }
};

// Wraps the topic's paragraphs at word boundaries to width columns (a word longer than
// the width is broken), one blank line between paragraphs. A cross-reference is kept on
// one line when it fits; otherwise it continues on the next.
HelpLayout layoutTopic(const HelpTopic& topic, int width);

// The layout for a context: its topic, or the no-help text.
HelpLayout layoutContext(const HelpFile& file, std::uint16_t context, int width);

} // namespace tv
