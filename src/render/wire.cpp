/*
 * Turns drawings and glyph queries into text lines and back, and does the same for the helper's
 * answers. The encoders push tokens into a Writer and the decoders pull them from a Reader in the
 * same order, so a field added on one side needs its counterpart at the same place on the other.
 * Both classes track whether they stand at a line's start, which decides if a blank comes before
 * the next word. The Reader also keeps its first failure and yields nothing from then on, so a
 * decoder can read several fields and test once.
 */
#include "render/wire.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace kestrova::render {

namespace {

// A word's position in these tables is the value of its enumerator: NameOf indexes by the enum,
// and the readers cast the position back. The order must match the enum's, and a new kind needs
// its word at the matching place.
constexpr std::array<std::string_view, 5> kKinds = {"text", "rect", "line", "circle", "polyline"};
constexpr std::array<std::string_view, 3> kFonts = {"sans", "bold", "mono"};
constexpr std::array<std::string_view, 3> kAligns = {"left", "center", "right"};

// The index is not checked: value must be an enumerator that has a name in the table.
template <typename Enum, std::size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names) {
    return names[static_cast<std::size_t>(value)];
}

// Builds the text a word at a time. Each word puts the blank before itself, so callers write no
// separators, and a line is closed by EndLine or Text.
class Writer {
public:
    Writer& Word(std::string_view word) {
        Separate();
        out_.append(word);
        return *this;
    }
    Writer& Number(double value) {
        Separate();
        std::array<char, 32> buffer{};
        // With no format given, to_chars picks the shortest digits that read back as the same
        // double, whatever the locale: 0.1 is written 0.1. The longest double takes 24 characters,
        // so 32 are enough and the error code is not looked at.
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        out_.append(buffer.data(), written.ptr);
        return *this;
    }
    Writer& Count(std::size_t value) {
        Separate();
        out_.append(std::to_string(value));
        return *this;
    }
    Writer& Flag(bool value) { return Word(value ? "1" : "0"); }
    Writer& Rgb(const Color& c) { return Number(c.r).Number(c.g).Number(c.b); }
    void EndLine() {
        out_.push_back('\n');
        lineStart_ = true;
    }
    // LEN on this line, the bytes on the next.
    void Text(std::string_view text) {
        // After the word title, Hello gives the lines "title 5" and "Hello". Because the length
        // goes first, a text may hold newlines of its own.
        Count(text.size()).EndLine();
        out_.append(text);
        EndLine();
    }
    void Line(std::string_view word, std::string_view text) { Word(word).Text(text); }
    // Moves the text out of the writer, so this is the last call on it.
    std::string Take() { return std::move(out_); }

private:
    void Separate() {
        if (!lineStart_) out_.push_back(' ');
        lineStart_ = false;
    }
    std::string out_;
    bool lineStart_ = true;
};

// Walks the bytes from front to back: rest_ is what is still unread, and the words handed out
// point into the caller's bytes, which must outlive them. Once Fail has run, ok_ stays false and
// each later read is refused.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    // The next word; a missing one is named by what was expected, when given.
    std::optional<std::string_view> Word(std::string_view expected = {}) {
        if (!Separate()) return std::nullopt;
        std::size_t end = 0;
        while (end < rest_.size() && rest_[end] != ' ' && rest_[end] != '\n')
            ++end;
        // Separate takes one blank only, so a second blank in a row, or a blank before the
        // newline, leaves an empty word and is refused here.
        if (end == 0)
            return Fail(expected.empty() ? "a word is missing"
                                         : "\"" + std::string(expected) + "\" expected");
        std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        lineStart_ = false;
        return word;
    }
    bool Expect(std::string_view word) {
        const auto got = Word(word);
        if (!got) return false;
        if (*got == word) return true;
        Fail("\"" + std::string(word) + "\" expected");
        return false;
    }
    std::optional<double> Number() {
        const auto word = Word();
        if (!word) return std::nullopt;
        double value = 0;
        const auto read = std::from_chars(word->data(), word->data() + word->size(), value);
        // The whole word must be used up, so "1.5x" is refused. from_chars also reads inf and nan,
        // hence the separate test for a finite value.
        if (read.ec != std::errc() || read.ptr != word->data() + word->size() ||
            !std::isfinite(value))
            return Fail("not a finite number: " + std::string(*word));
        return value;
    }
    // A count or length no larger than the bytes left (each item takes at least one).
    std::optional<std::size_t> Count() {
        const auto word = Word();
        if (!word) return std::nullopt;
        std::size_t value = 0;
        const auto read = std::from_chars(word->data(), word->data() + word->size(), value);
        if (read.ec != std::errc() || read.ptr != word->data() + word->size())
            return Fail("not a count: " + std::string(*word));
        // Callers size vectors by this count, so the limit ties what they allocate to the
        // request's length: "pages 1000000" in a request of 40 bytes stops here.
        if (value > rest_.size()) return Fail("a count beyond the request's end");
        return value;
    }
    std::optional<bool> Flag() {
        const auto word = Word();
        if (!word) return std::nullopt;
        if (*word == "0" || *word == "1") return *word == "1";
        return Fail("not 0 or 1: " + std::string(*word));
    }
    template <std::size_t N>
    std::optional<std::size_t> OneOf(const std::array<std::string_view, N>& names) {
        const auto word = Word();
        if (!word) return std::nullopt;
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == *word) return i;
        return Fail("unknown word: " + std::string(*word));
    }
    std::optional<Color> Rgb() {
        const auto r = Number();
        const auto g = r ? Number() : std::nullopt;
        const auto b = g ? Number() : std::nullopt;
        if (!b) return std::nullopt;
        return Color{*r, *g, *b};
    }
    // True also proves that no earlier read failed, which is why callers dereference the optionals
    // read before it without testing each one.
    bool EndLine() {
        if (!ok_) return false;
        if (rest_.empty() || rest_.front() != '\n') {
            Fail("the line goes on");
            return false;
        }
        rest_.remove_prefix(1);
        lineStart_ = true;
        return true;
    }
    // LEN, then the line of its bytes.
    std::optional<std::string> Text() {
        const auto length = Count();
        if (!length || !EndLine()) return std::nullopt;
        // Count has held the length to the bytes left, so adding 1 cannot wrap. The byte after the
        // text must be the newline that the encoder puts there.
        if (rest_.size() < *length + 1 || rest_[*length] != '\n') return Fail("a text is cut");
        std::string text(rest_.substr(0, *length));
        rest_.remove_prefix(*length + 1);
        return text;
    }
    std::optional<std::string> Line(std::string_view word) {
        if (!Expect(word)) return std::nullopt;
        return Text();
    }
    std::string_view Rest() const { return rest_; }
    bool AtEnd() {
        if (ok_ && !rest_.empty()) Fail("bytes after the end");
        return ok_;
    }
    bool Ok() const { return ok_; }
    const std::string& Reason() const { return reason_; }

    // Keeps the first reason, since later failures merely follow from it. The returned nullopt
    // converts to an optional of whatever type, so a reader can end with return Fail(...).
    std::nullopt_t Fail(const std::string& reason) {
        if (ok_) reason_ = reason;
        ok_ = false;
        return std::nullopt;
    }

private:
    bool Separate() {
        if (!ok_) return false;
        if (lineStart_) return true;
        if (rest_.empty() || rest_.front() != ' ') {
            Fail("the line ends early");
            return false;
        }
        rest_.remove_prefix(1);
        return true;
    }
    std::string_view rest_;
    bool lineStart_ = true;
    bool ok_ = true;
    std::string reason_;
};

void Header(Writer& w, std::string_view kind) {
    w.Word(kWireMagic).Count(kWireVersion).Word(kind);
}

// "kestrova-render 1": any other version is refused by name.
bool ReadMagic(Reader& r) {
    if (!r.Expect(kWireMagic)) return false;
    const auto version = r.Word();
    if (!version) return false;
    // Compared as text, so "01" is not taken for version 1.
    if (*version != std::to_string(kWireVersion)) {
        r.Fail("version " + std::string(*version) + " is not understood (this is version " +
               std::to_string(kWireVersion) + ")");
        return false;
    }
    return true;
}

// Writes each field whatever the kind: a shape without points or text still carries a count of 0
// and an empty text. ReadShape relies on this fixed order.
void WriteShape(Writer& w, const Shape& s) {
    w.Word("shape")
        .Word(NameOf(s.kind, kKinds))
        .Word(NameOf(s.font, kFonts))
        .Word(NameOf(s.align, kAligns))
        .Flag(s.fill)
        .Flag(s.stroke)
        .Flag(s.dashed)
        .Number(s.x)
        .Number(s.y)
        .Number(s.x2)
        .Number(s.y2)
        .Number(s.width)
        .Number(s.height)
        .Number(s.lineWidth)
        .Number(s.size)
        .Rgb(s.fillColor)
        .Rgb(s.strokeColor)
        .Count(s.points.size());
    for (double p : s.points)
        w.Number(p);
    w.Text(s.text);
}

bool ReadShape(Reader& r, Shape& s) {
    if (!r.Expect("shape")) return false;
    const auto kind = r.OneOf(kKinds);
    const auto font = r.OneOf(kFonts);
    const auto align = r.OneOf(kAligns);
    const auto fill = r.Flag(), stroke = r.Flag(), dashed = r.Flag();
    // In order: x, y, x2, y2, width, height, line width, size. A failed read leaves a 0 here, but
    // the Ok test below returns before it is used.
    std::array<double, 8> numbers{};
    for (double& n : numbers)
        n = r.Number().value_or(0);
    const auto fillColor = r.Rgb(), strokeColor = r.Rgb();
    const auto pointCount = r.Count();
    if (!r.Ok()) return false;
    s.kind = static_cast<Shape::Kind>(*kind);
    s.font = static_cast<Font>(*font);
    s.align = static_cast<Align>(*align);
    s.fill = *fill;
    s.stroke = *stroke;
    s.dashed = *dashed;
    s.x = numbers[0];
    s.y = numbers[1];
    s.x2 = numbers[2];
    s.y2 = numbers[3];
    s.width = numbers[4];
    s.height = numbers[5];
    s.lineWidth = numbers[6];
    s.size = numbers[7];
    s.fillColor = *fillColor;
    s.strokeColor = *strokeColor;
    s.points.clear();
    s.points.reserve(*pointCount);
    for (std::size_t i = 0; i < *pointCount && r.Ok(); ++i)
        s.points.push_back(r.Number().value_or(0));
    auto text = r.Text();
    if (!text) return false;
    s.text = std::move(*text);
    return true;
}

bool ReadDrawing(Reader& r, Request& request) {
    Drawing& d = request.drawing;
    if (!r.Expect("size")) return false;
    const auto width = r.Number(), height = r.Number();
    if (!r.EndLine()) return false;
    d.width = *width;
    d.height = *height;
    // Each text is read only if the one before it was. A failure among them also makes
    // Expect("pages") false, so the moves further down find four values.
    auto title = r.Line("title");
    auto author = title ? r.Line("author") : std::nullopt;
    auto subject = author ? r.Line("subject") : std::nullopt;
    auto creator = subject ? r.Line("creator") : std::nullopt;
    if (!r.Expect("pages")) return false;
    const auto pageCount = r.Count();
    if (!r.EndLine()) return false;
    d.title = std::move(*title);
    d.author = std::move(*author);
    d.subject = std::move(*subject);
    request.creator = std::move(*creator);
    d.pages.assign(*pageCount, {});
    for (std::vector<Shape>& page : d.pages) {
        if (!r.Expect("shapes")) return false;
        const auto shapeCount = r.Count();
        if (!r.EndLine()) return false;
        page.resize(*shapeCount);
        for (Shape& shape : page)
            if (!ReadShape(r, shape)) return false;
    }
    return true;
}

bool ReadGlyphs(Reader& r, GlyphQuery& query) {
    if (!r.Expect("font")) return false;
    const auto font = r.OneOf(kFonts);
    const auto count = r.Count();
    if (!r.EndLine()) return false;
    query.font = static_cast<Font>(*font);
    query.codePoints.clear();
    for (std::size_t i = 0; i < *count; ++i) {
        // Read as a plain word, because Count would refuse a code point such as 8364 when fewer
        // bytes than that are left. The upper limit is the last Unicode code point.
        const auto word = r.Word();
        if (!word) return false;
        std::uint32_t code = 0;
        const auto read = std::from_chars(word->data(), word->data() + word->size(), code);
        if (read.ec != std::errc() || read.ptr != word->data() + word->size() || code > 0x10FFFF) {
            r.Fail("not a code point: " + std::string(*word));
            return false;
        }
        query.codePoints.push_back(code);
    }
    // With no code points, this takes the empty line that the encoder writes after "font sans 0".
    return r.EndLine();
}

// The answer's header line; its count is returned.
std::optional<std::size_t> ReadAnswerHeader(Reader& r, std::string_view kind) {
    if (!ReadMagic(r) || !r.Expect(kind)) return std::nullopt;
    const auto count = r.Count();
    if (!r.EndLine()) return std::nullopt;
    return count;
}

} // namespace

std::string EncodePdfRequest(const Drawing& drawing, std::string_view creator) {
    Writer w;
    Header(w, "pdf");
    w.EndLine();
    w.Word("size").Number(drawing.width).Number(drawing.height).EndLine();
    w.Line("title", drawing.title);
    w.Line("author", drawing.author);
    w.Line("subject", drawing.subject);
    w.Line("creator", creator);
    w.Word("pages").Count(drawing.pages.size()).EndLine();
    for (const std::vector<Shape>& page : drawing.pages) {
        w.Word("shapes").Count(page.size()).EndLine();
        for (const Shape& shape : page)
            WriteShape(w, shape);
    }
    w.Word("end").EndLine();
    return w.Take();
}

std::string EncodeGlyphsRequest(const GlyphQuery& query) {
    Writer w;
    Header(w, "glyphs");
    w.EndLine();
    w.Word("font").Word(NameOf(query.font, kFonts)).Count(query.codePoints.size()).EndLine();
    for (std::uint32_t code : query.codePoints)
        w.Count(code);
    w.EndLine();
    w.Word("end").EndLine();
    return w.Take();
}

// What ReadDrawing and ReadGlyphs return is not looked at: their failure stays in the reader and
// makes Expect("end") false. The request is reset, then filled while reading, so after false it
// may hold part of a drawing.
bool DecodeRequest(std::string_view bytes, Request& request, std::string& reason) {
    Reader r(bytes);
    request = Request{};
    if (ReadMagic(r)) {
        const auto kind = r.Word();
        if (kind && *kind != "pdf" && *kind != "glyphs")
            r.Fail("unknown request: " + std::string(*kind));
        // An unknown kind has already failed the reader, so inside this branch *kind is one of the
        // two known words.
        if (r.EndLine()) {
            if (*kind == "pdf") {
                request.kind = Request::Kind::Pdf;
                ReadDrawing(r, request);
            } else {
                request.kind = Request::Kind::Glyphs;
                ReadGlyphs(r, request.glyphs);
            }
        }
    }
    if (r.Expect("end") && r.EndLine()) r.AtEnd();
    if (!r.Ok()) reason = "bad request: " + r.Reason();
    return r.Ok();
}

std::string EncodePdfAnswer(std::string_view pdf) {
    Writer w;
    Header(w, "pdf");
    w.Count(pdf.size()).EndLine();
    return w.Take().append(pdf);
}

std::string EncodeMissingAnswer(const std::vector<bool>& missing) {
    Writer w;
    Header(w, "missing");
    w.Count(missing.size()).EndLine();
    std::string out = w.Take();
    for (bool lacks : missing)
        out.push_back(lacks ? '1' : '0');
    out.push_back('\n');
    return out;
}

bool DecodePdfAnswer(std::string_view bytes, std::string& pdf, std::string& reason) {
    Reader r(bytes);
    const auto length = ReadAnswerHeader(r, "pdf");
    if (length && r.Rest().size() != *length) r.Fail("the PDF is cut short");
    if (!r.Ok()) {
        reason = "bad answer: " + r.Reason();
        return false;
    }
    pdf.assign(r.Rest());
    return true;
}

// expected is the number of code points asked about, and both the announced count and the
// characters must agree with it: for three, "010" and a newline. missing is changed only on
// success.
bool DecodeMissingAnswer(std::string_view bytes, std::size_t expected, std::vector<bool>& missing,
                         std::string& reason) {
    Reader r(bytes);
    const auto count = ReadAnswerHeader(r, "missing");
    if (count && *count != expected) r.Fail("an answer for other code points");
    const std::string_view rest = r.Rest();
    if (r.Ok() && (rest.size() != expected + 1 || rest.back() != '\n' ||
                   rest.substr(0, expected).find_first_not_of("01") != std::string_view::npos))
        r.Fail("not one 0 or 1 a code point");
    if (!r.Ok()) {
        reason = "bad answer: " + r.Reason();
        return false;
    }
    missing.assign(expected, false);
    for (std::size_t i = 0; i < expected; ++i)
        missing[i] = rest[i] == '1';
    return true;
}

} // namespace kestrova::render
