// The render helper (kestrova-render): a program of its own, found and run for each PDF
// and glyph query, one request on its standard input and the answer on its output
// (render/wire.h). The program links no graphics library; only the helper paints.
#pragma once

#include "render/drawing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrova::render {

// A path here replaces the search (tests point it at a missing file).
inline constexpr const char* kRenderModuleVariable = "KESTROVA_RENDER_MODULE";
inline constexpr const char* kRenderModuleName = "kestrova-render";

// Where the helper is looked for, in order: the variable's path alone when it is set;
// otherwise beside the program (the build tree), in libexec/kestrova relative to the
// program, then in the compiled-in libexec/kestrova.
std::vector<std::string> RenderModuleCandidates(const char* variable,
                                                const std::string& programPath);

struct RenderResult {
    bool ok = false;
    std::string reason; // why not, for "cannot render PDF: REASON"
};

// The PDF of the drawing, one page for each of its pages.
RenderResult RenderPdfBytes(const Drawing& drawing, std::string& bytes);

// For each code point whether the font lacks a glyph for it.
RenderResult MissingGlyphs(Font font, const std::vector<std::uint32_t>& codePoints,
                           std::vector<bool>& missing);

} // namespace kestrova::render
