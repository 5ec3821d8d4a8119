// The render helper: reads one request on standard input (render/wire.h), paints a page
// description into a PDF with cairo, laying out text with Pango in DejaVu Sans (and DejaVu
// Sans Mono for printouts), or tells which code points a font lacks, and writes the answer
// on standard output. A failure is one line on standard error and exit status 1.
#include "render/wire.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using kestrova::render::Align;
using kestrova::render::Color;
using kestrova::render::Drawing;
using kestrova::render::Font;
using kestrova::render::Shape;

// The value of Font is the index into this table, so its order must follow that enumeration.
// Regular and bold sans share one family name; Description sets them apart by weight.
constexpr const char* kFamilies[] = {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono"};
template <typename T, void (*Destroy)(T*)> struct Deleter {
    void operator()(T* p) const {
        if (p != nullptr) Destroy(p);
    }
};
void UnrefObject(void* object) {
    g_object_unref(object);
}
using SurfacePtr =
    std::unique_ptr<cairo_surface_t, Deleter<cairo_surface_t, cairo_surface_destroy>>;
using CairoPtr = std::unique_ptr<cairo_t, Deleter<cairo_t, cairo_destroy>>;
using FontDescriptionPtr =
    std::unique_ptr<PangoFontDescription,
                    Deleter<PangoFontDescription, pango_font_description_free>>;
using ObjectPtr = std::unique_ptr<void, Deleter<void, UnrefObject>>;

FontDescriptionPtr Description(Font font, double size) {
    const auto index = static_cast<std::size_t>(font);
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), kFamilies[index]);
    pango_font_description_set_weight(
        description.get(), font == Font::SansBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units and skips the scaling by screen resolution that the
    // plain size would get. One PDF unit is one point, so size 10 becomes 10 * 1024 = 10240 Pango
    // units and prints at 10 points.
    pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
    return description;
}

// The font fontconfig gives for the family, or nothing when it substitutes another family
// (the font package is not installed).
PangoFont* LoadFont(PangoContext* context, Font font, std::string& reason) {
    const FontDescriptionPtr wanted = Description(font, 10);
    PangoFont* loaded =
        pango_font_map_load_font(pango_context_get_font_map(context), context, wanted.get());
    if (loaded == nullptr) {
        reason = "no font can be loaded";
        return nullptr;
    }
    // Both descriptions must stay alive to the end, because the two family strings compared here
    // belong to them. The expected name comes from wanted, so it is still valid after the font is
    // released.
    const FontDescriptionPtr got(pango_font_describe(loaded));
    const char* family = pango_font_description_get_family(got.get());
    const char* expected = pango_font_description_get_family(wanted.get());
    if (family == nullptr || std::strcmp(family, expected) != 0) {
        g_object_unref(loaded);
        reason = std::string("the font ") + expected + " is not installed (fonts-dejavu-core)";
        return nullptr;
    }
    return loaded;
}

// LoadFont compares family names only, and the bold entry has the same name as the regular one, so
// these two loads cover the whole table.
bool FontsPresent(PangoContext* context, std::string& reason) {
    for (Font font : {Font::Sans, Font::Mono}) {
        PangoFont* loaded = LoadFont(context, font, reason);
        if (loaded == nullptr) return false;
        g_object_unref(loaded);
    }
    return true;
}

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void Paint(cairo_t* cr, const Shape& s, bool stroke) {
    // The fill goes first so that the outline lies on top of it. Filling normally consumes the
    // path; when a stroke follows, the preserving call keeps it for cairo_stroke.
    if (s.fill) {
        SetColor(cr, s.fillColor);
        if (stroke)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
    }
    if (stroke) {
        SetColor(cr, s.strokeColor);
        // A width of zero or less falls back to half a point.
        cairo_set_line_width(cr, s.lineWidth > 0 ? s.lineWidth : 0.5);
        if (s.dashed) {
            const double dash[] = {2.0, 2.0};
            cairo_set_dash(cr, dash, 2, 0);
        }
        cairo_stroke(cr);
        // The dash pattern belongs to the cairo context and outlives the stroke; left set, it
        // would break up the solid lines of later shapes.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_new_path(cr);
}

// Glyphs at their exact advances: the page is a PDF, not a screen of whole pixels, and a
// monospaced printout keeps its columns.
ObjectPtr PrintContext(cairo_t* cr) {
    ObjectPtr context(pango_cairo_create_context(cr));
    auto* pango = static_cast<PangoContext*>(context.get());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango, options);
    cairo_font_options_destroy(options);
    // With rounding on, an advance of 6.02 units would be laid out as 6, and a row of 80
    // characters would end 1.6 units short.
    pango_context_set_round_glyph_positions(pango, FALSE);
    return context;
}

void DrawText(cairo_t* cr, PangoContext* context, const Shape& s) {
    if (s.text.empty()) return;
    const ObjectPtr layout(pango_layout_new(context));
    auto* pango = static_cast<PangoLayout*>(layout.get());
    const FontDescriptionPtr description = Description(s.font, s.size > 0 ? s.size : 10);
    pango_layout_set_font_description(pango, description.get());
    // Without a positive width the layout keeps Pango's default of no width: the text breaks only
    // at its own line breaks and the alignment is not applied. A width of 200 points becomes
    // 204800 Pango units.
    if (s.width > 0) {
        pango_layout_set_width(pango, static_cast<int>(s.width * PANGO_SCALE));
        pango_layout_set_wrap(pango, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(pango, s.align == Align::Right    ? PANGO_ALIGN_RIGHT
                                          : s.align == Align::Center ? PANGO_ALIGN_CENTER
                                                                     : PANGO_ALIGN_LEFT);
    }
    pango_layout_set_text(pango, s.text.data(), static_cast<int>(s.text.size()));
    SetColor(cr, s.strokeColor);
    cairo_move_to(cr, s.x, s.y);
    pango_cairo_show_layout(cr, pango);
    cairo_new_path(cr);
}

void Draw(cairo_t* cr, PangoContext* context, const Shape& s) {
    switch (s.kind) {
    case Shape::Kind::Text:
        DrawText(cr, context, s);
        break;
    case Shape::Kind::Rect:
        cairo_rectangle(cr, s.x, s.y, s.width, s.height);
        Paint(cr, s, s.stroke);
        break;
    case Shape::Kind::Line:
        cairo_move_to(cr, s.x, s.y);
        cairo_line_to(cr, s.x2, s.y2);
        Paint(cr, s, true);
        break;
    case Shape::Kind::Circle:
        // Starting a sub path keeps cairo_arc from joining the arc's first point to an earlier
        // current point with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, s.x, s.y, s.width, 0, 2 * M_PI);
        Paint(cr, s, s.stroke);
        break;
    case Shape::Kind::Polyline:
        // The points are a flat list of x, y pairs. The bound i + 1 drops an odd last value: for
        // 0, 0, 10, 0, 7 the loop draws from (0, 0) to (10, 0) and ignores the 7. An empty list
        // adds nothing to the path.
        for (std::size_t i = 0; i + 1 < s.points.size(); i += 2) {
            if (i == 0)
                cairo_move_to(cr, s.points[i], s.points[i + 1]);
            else
                cairo_line_to(cr, s.points[i], s.points[i + 1]);
        }
        Paint(cr, s, true);
        break;
    }
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void SetMetadata(cairo_surface_t* surface, cairo_pdf_metadata_t field, const std::string& value) {
    if (!value.empty()) cairo_pdf_surface_set_metadata(surface, field, value.c_str());
}

std::string StatusReason(cairo_status_t status) {
    return std::string("cairo: ") + cairo_status_to_string(status);
}

bool RenderPdf(const Drawing& drawing, const std::string& creator, std::string& pdf,
               std::string& reason) {
    // The negated test also refuses NaN, for which a plain width <= 0 would be false.
    if (!(drawing.width > 0) || !(drawing.height > 0)) {
        reason = "no page to render";
        return false;
    }
    const SurfacePtr surface(
        cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, drawing.width, drawing.height));
    SetMetadata(surface.get(), CAIRO_PDF_METADATA_TITLE, drawing.title);
    SetMetadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR, drawing.author);
    SetMetadata(surface.get(), CAIRO_PDF_METADATA_SUBJECT, drawing.subject);
    SetMetadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, creator);
    CairoPtr cr(cairo_create(surface.get()));

    const ObjectPtr contextObject = PrintContext(cr.get());
    auto* context = static_cast<PangoContext*>(contextObject.get());
    if (!FontsPresent(context, reason)) return false;

    for (const std::vector<Shape>& page : drawing.pages) {
        for (const Shape& shape : page)
            Draw(cr.get(), context, shape);
        cairo_show_page(cr.get());
    }
    // A page with no shapes already comes out blank in the loop; this covers a drawing with no
    // pages at all, which gets a single blank one.
    if (drawing.pages.empty()) cairo_show_page(cr.get());

    // A cairo context keeps its first error and ignores later drawing, so one check after all
    // pages is enough. It has to come before the context is released.
    const cairo_status_t drawn = cairo_status(cr.get());
    cr.reset();
    // Finishing writes the rest of the document through AppendBytes; only then is pdf complete and
    // the surface's status final.
    cairo_surface_finish(surface.get());
    const cairo_status_t finished = cairo_surface_status(surface.get());
    if (drawn != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
        reason = StatusReason(drawn != CAIRO_STATUS_SUCCESS ? drawn : finished);
        return false;
    }
    return true;
}

bool FindMissingGlyphs(const kestrova::render::GlyphQuery& query, std::vector<bool>& missing,
                       std::string& reason) {
    const ObjectPtr context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    PangoFont* loaded = LoadFont(static_cast<PangoContext*>(context.get()), query.font, reason);
    if (loaded == nullptr) return false;
    missing.clear();
    for (std::uint32_t code : query.codePoints)
        missing.push_back(!pango_font_has_char(loaded, static_cast<gunichar>(code)));
    g_object_unref(loaded);
    return true;
}

bool ReadAll(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0)
            return true;
        else if (errno != EINTR)
            return false;
    }
}

// A pipe may take less than it is offered: if 4 of 10 bytes go, done is 4 and the next call offers
// the remaining 6. An interrupted call is simply repeated.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put > 0)
            done += static_cast<std::size_t>(put);
        else if (put < 0 && errno != EINTR)
            return false;
    }
    return true;
}

// ReasonLine in render_module.cpp looks for exactly this prefix, the magic, a colon and a space,
// at the start of a line; change both together.
int Fail(const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", kestrova::render::kWireMagic, reason.c_str());
    return 1;
}

} // namespace

// Under the leak checker: fontconfig keeps its configuration and caches until the process
// ends, and frees them only in FcFini, which is unsafe while Pango still holds fonts.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { // NOLINT(readability-identifier-naming)
    // The leak checker looks this function up by name, which is why it has C linkage and stands
    // outside the unnamed namespace. Leaks with this library in their stack are left out of its
    // report.
    return "leak:libfontconfig.so\n";
}
#endif

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s < REQUEST > ANSWER\n", argv[0]);
        return 2;
    }
    std::string input;
    if (!ReadAll(STDIN_FILENO, input))
        return Fail(std::string("cannot read the request: ") + std::strerror(errno));
    kestrova::render::Request request;
    std::string reason;
    if (!kestrova::render::DecodeRequest(input, request, reason)) return Fail(reason);
    std::string answer;
    if (request.kind == kestrova::render::Request::Kind::Pdf) {
        std::string pdf;
        if (!RenderPdf(request.drawing, request.creator, pdf, reason)) return Fail(reason);
        answer = kestrova::render::EncodePdfAnswer(pdf);
    } else {
        std::vector<bool> missing;
        if (!FindMissingGlyphs(request.glyphs, missing, reason)) return Fail(reason);
        answer = kestrova::render::EncodeMissingAnswer(missing);
    }
    // The answer is written only when it is complete, so a failure up to here leaves standard
    // output empty.
    if (!WriteAll(STDOUT_FILENO, answer))
        return Fail(std::string("cannot write the answer: ") + std::strerror(errno));
    return 0;
}
