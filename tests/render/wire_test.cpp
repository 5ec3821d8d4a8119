/*
 * Checks the wire format between the program and its render helper by encoding with one half and
 * decoding with the other, so the two must agree. Sample() supplies a drawing full of awkward
 * values. One test sends it through and compares the result field by field, using SameShape for
 * the shapes, while another does the same for glyph queries and for both kinds of answer. The last
 * damages an encoded Sample() one spot at a time and expects each damaged request to be refused
 * with a fitting reason.
 */
#include "render/wire.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kestrova::render {
namespace {

// Doubles are compared with ==, not a tolerance, because the wire must bring back the very same
// value. A field added to Shape has to be added here too, or its loss on the wire would go
// unnoticed.
bool SameShape(const Shape& a, const Shape& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.width == b.width && a.height == b.height && a.fill == b.fill && a.stroke == b.stroke &&
           a.dashed == b.dashed && a.fillColor == b.fillColor && a.strokeColor == b.strokeColor &&
           a.lineWidth == b.lineWidth && a.text == b.text && a.font == b.font && a.size == b.size &&
           a.align == b.align && a.points == b.points;
}

Drawing Sample() {
    Drawing d;
    d.width = kA4Width;
    d.height = kA4Height;
    d.title = "Client report\nline two";
    d.author = "Zoë O'Brien";
    d.subject = "";
    // 1.0 / 3 shows up any rounding to too few digits. The text holds a line break, multi-byte
    // characters and words that look like a shape line, so a decoder that split texts at line ends
    // would misread it.
    Shape text = TextShape(0.1, 1.0 / 3, "shape 2 3\n€ ümlaut", 9.5, Font::Mono, Align::Right,
                           120.25, {0.2, 0.4, 0.6});
    Shape line = LineShape(-1e-300, 5e300, 7, 8, {1, 0, 0}, 0.75, true);
    Shape dot = DotShape(3, 4, 2.5, {0, 1, 0});
    dot.stroke = true;
    // The empty middle page must survive as a page of its own, and the last shape carries an empty
    // text.
    d.pages = {{text, RectShape(1, 2, 3, 4, {0.9, 0.9, 0.9}), line},
               {},
               {dot, PolylineShape({0, 0, 10.5, 20.25, 30, 1e-7}, kBlack, 1.5),
                FrameShape(5, 6, 7, 8, {0.5, 0.5, 0.5}), TextShape(0, 0, "", 10)}};
    return d;
}

TEST(RenderWire, PdfRequestRoundTripsEveryFieldExactly) {
    const Drawing sent = Sample();
    Request got;
    std::string reason;
    ASSERT_TRUE(DecodeRequest(EncodePdfRequest(sent, "Kestrova"), got, reason)) << reason;
    EXPECT_EQ(got.kind, Request::Kind::Pdf);
    EXPECT_EQ(got.creator, "Kestrova");
    EXPECT_EQ(got.drawing.width, sent.width);
    EXPECT_EQ(got.drawing.height, sent.height);
    EXPECT_EQ(got.drawing.title, sent.title);
    EXPECT_EQ(got.drawing.author, sent.author);
    EXPECT_EQ(got.drawing.subject, sent.subject);
    // The sizes are asserted, not merely expected, because the loops below index both drawings by
    // the counts of the sent one.
    ASSERT_EQ(got.drawing.pages.size(), sent.pages.size());
    for (std::size_t p = 0; p < sent.pages.size(); ++p) {
        ASSERT_EQ(got.drawing.pages[p].size(), sent.pages[p].size()) << "page " << p;
        for (std::size_t i = 0; i < sent.pages[p].size(); ++i)
            EXPECT_TRUE(SameShape(got.drawing.pages[p][i], sent.pages[p][i]))
                << "page " << p << " shape " << i;
    }
}

TEST(RenderWire, GlyphRequestAndAnswersRoundTrip) {
    // 0 and 0x10FFFF are the two ends of the Unicode range.
    const GlyphQuery query{Font::SansBold, {0, 65, 0x2591, 0x10FFFF}};
    Request got;
    std::string reason;
    ASSERT_TRUE(DecodeRequest(EncodeGlyphsRequest(query), got, reason)) << reason;
    EXPECT_EQ(got.kind, Request::Kind::Glyphs);
    EXPECT_EQ(got.glyphs.font, Font::SansBold);
    EXPECT_EQ(got.glyphs.codePoints, query.codePoints);

    const std::vector<bool> lacking{true, false, false, true};
    std::vector<bool> missing;
    ASSERT_TRUE(DecodeMissingAnswer(EncodeMissingAnswer(lacking), 4, missing, reason)) << reason;
    EXPECT_EQ(missing, lacking);
    // Four flags answer four code points, so a caller that asked about three must get a refusal.
    EXPECT_FALSE(DecodeMissingAnswer(EncodeMissingAnswer(lacking), 3, missing, reason));

    // The length is given because the text holds a NUL, at which a plain C string would end after
    // 9 bytes. The embedded header line must pass as content.
    const std::string pdf("%PDF-1.5\n\0binary\nkestrova-render 1 pdf 3\n", 40);
    std::string back;
    ASSERT_TRUE(DecodePdfAnswer(EncodePdfAnswer(pdf), back, reason)) << reason;
    EXPECT_EQ(back, pdf);
    const std::string answer = EncodePdfAnswer(pdf);
    EXPECT_FALSE(DecodePdfAnswer(answer.substr(0, answer.size() - 1), back, reason));
    EXPECT_NE(reason.find("cut short"), std::string::npos) << reason;
}

// Each is a fault in a request that must be refused, not painted from guesses.
TEST(RenderWire, MalformedRequestsAreRefusedWithAReason) {
    const std::string good = EncodePdfRequest(Sample(), "K");
    // Changes only the first match in a copy of the good request. The check catches a pattern that
    // no longer occurs after a change to the format or to Sample().
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // Each reason is a fragment to be found in the message. The title is 22 bytes with its line
    // break, so claiming 23 runs one byte past it; 1114112 is 0x110000, one above the last code
    // point.
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "kestrova-render"},
        {replaced("kestrova-render 1", "kestrova-render 2"), "version 2"},
        {replaced(" pdf\n", " png\n"), "unknown request: png"},
        {replaced("size 595.28", "size nan"), "not a finite number: nan"},
        {replaced("size 595.28", "size inf"), "not a finite number: inf"},
        {replaced("size 595.28", "size 595,28"), "not a finite number"},
        {replaced("shape rect", "shape oval"), "unknown word: oval"},
        {replaced("pages 3", "pages 99999999999"), "beyond the request's end"},
        {replaced("pages 3", "pages -1"), "not a count"},
        {replaced("title 22", "title 23"), "a text is cut"},
        {good.substr(0, good.size() / 2), ""},
        {good.substr(0, good.size() - 4), "\"end\" expected"},
        {good + "x", "bytes after the end"},
        {"kestrova-render 1 glyphs\nfont sans 1\n1114112\nend\n", "not a code point: 1114112"},
    };
    for (const auto& c : cases) {
        Request got;
        std::string reason;
        EXPECT_FALSE(DecodeRequest(c.bytes, got, reason)) << c.bytes.substr(0, 80);
        EXPECT_TRUE(reason.starts_with("bad request: ")) << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

} // namespace
} // namespace kestrova::render
