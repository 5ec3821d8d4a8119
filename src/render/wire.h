// What the program and the render helper (kestrova-render) say to each other through its
// standard input and output: one request, one answer. Version 1:
//
//   request   "kestrova-render 1 pdf\n" drawing "end\n"
//           | "kestrova-render 1 glyphs\n" "font " FONT " " N "\n" N code points "\n" "end\n"
//   drawing   "size " WIDTH " " HEIGHT "\n"
//             "title " LEN "\n" BYTES "\n"   (then author, subject, creator likewise)
//             "pages " N "\n", then for each page "shapes " N "\n" and N shapes
//   shape     "shape " KIND " " FONT " " ALIGN " " FILL " " STROKE " " DASHED " " X " " Y
//             " " X2 " " Y2 " " WIDTH " " HEIGHT " " LINEWIDTH " " SIZE " " FILL-RGB
//             " " STROKE-RGB " " N " " N numbers (polyline points) " " LEN "\n" BYTES "\n"
//   answer    "kestrova-render 1 pdf " LEN "\n" the PDF's LEN bytes
//           | "kestrova-render 1 missing " N "\n" N characters 0 or 1 "\n"
//
// KIND is text, rect, line, circle or polyline; FONT sans, bold or mono; ALIGN left, center
// or right; FILL, STROKE and DASHED are 0 or 1. Numbers are finite decimals written in
// their shortest exact form (no locale), counts and lengths decimal integers, texts UTF-8
// bytes of the given length. Tokens are separated by one blank. A failing helper writes one
// line "kestrova-render: REASON" on standard error and exits nonzero.
#pragma once

#include "render/drawing.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::render {

inline constexpr const char* kWireMagic = "kestrova-render";
inline constexpr int kWireVersion = 1;

struct GlyphQuery {
    Font font = Font::Sans;
    std::vector<std::uint32_t> codePoints;
};

struct Request {
    enum class Kind { Pdf, Glyphs };
    Kind kind = Kind::Pdf;
    Drawing drawing; // Pdf
    std::string creator;
    GlyphQuery glyphs; // Glyphs
};

std::string EncodePdfRequest(const Drawing& drawing, std::string_view creator);
std::string EncodeGlyphsRequest(const GlyphQuery& query);
// False with the reason when the bytes are not a request of this version.
bool DecodeRequest(std::string_view bytes, Request& request, std::string& reason);

std::string EncodePdfAnswer(std::string_view pdf);
std::string EncodeMissingAnswer(const std::vector<bool>& missing);
bool DecodePdfAnswer(std::string_view bytes, std::string& pdf, std::string& reason);
bool DecodeMissingAnswer(std::string_view bytes, std::size_t expected, std::vector<bool>& missing,
                         std::string& reason);

} // namespace kestrova::render
