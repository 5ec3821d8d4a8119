// The render module: paints a page description into a PDF with cairo, laying out text
// with Pango in DejaVu Sans (and DejaVu Sans Mono for printouts). Loaded by the program
// on first use through the C interface of render_abi.h.
#include "render/render_abi.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr const char* kFamilies[] = {"DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono"};

// The destroy function is part of the type, so each alias below owns its object without storing a
// function pointer.
template <typename T, void (*Destroy)(T*)> struct Deleter {
    void operator()(T* p) const {
        if (p != nullptr) Destroy(p);
    }
};
// ObjectPtr holds a plain void pointer, so one alias can own contexts and layouts alike; the code
// that uses one casts it back to its Pango type.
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

void SetError(char* error, std::size_t size, const std::string& reason) {
    // Without a buffer the reason is dropped and the caller has only the return value. Otherwise
    // snprintf cuts a long reason to fit and still ends it with a NUL: with size 8, "no page to
    // render" becomes "no page".
    if (error == nullptr || size == 0) return;
    std::snprintf(error, size, "%s", reason.c_str());
}

FontDescriptionPtr Description(int font, double size) {
    // Any number other than the bold and mono constants selects regular sans, so a font value from
    // the caller cannot index past the table.
    const int index = font == KR_SANS_BOLD ? 1 : font == KR_MONO ? 2 : 0;
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), kFamilies[index]);
    pango_font_description_set_weight(
        description.get(), font == KR_SANS_BOLD ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
    return description;
}

// The font fontconfig gives for the family, or nothing when it substitutes another family
// (the font package is not installed).
PangoFont* LoadFont(PangoContext* context, int font, std::string& reason) {
    const FontDescriptionPtr wanted = Description(font, 10);
    PangoFont* loaded =
        pango_font_map_load_font(pango_context_get_font_map(context), context, wanted.get());
    if (loaded == nullptr) {
        reason = "no font can be loaded";
        return nullptr;
    }
    const FontDescriptionPtr got(pango_font_describe(loaded));
    const char* family = pango_font_description_get_family(got.get());
    const char* expected = pango_font_description_get_family(wanted.get());
    if (family == nullptr || std::strcmp(family, expected) != 0) {
        g_object_unref(loaded);
        reason = std::string("the font ") + expected + " is not installed (fonts-dejavu-core)";
        return nullptr;
    }
    // The caller receives a reference and has to release it with g_object_unref.
    return loaded;
}

bool FontsPresent(PangoContext* context, std::string& reason) {
    for (int font : {KR_SANS, KR_MONO}) {
        PangoFont* loaded = LoadFont(context, font, reason);
        if (loaded == nullptr) return false;
        g_object_unref(loaded);
    }
    return true;
}

void SetColor(cairo_t* cr, const kr_color& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// The flags are a parameter of their own because Draw adds KR_STROKE to the operation's flags for
// lines and polylines: KR_DASHED alone, 4, arrives as 6 and gives a dashed stroke.
void Paint(cairo_t* cr, int flags, const kr_op& op) {
    if (flags & KR_FILL) {
        SetColor(cr, op.fill);
        if (flags & KR_STROKE)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
    }
    if (flags & KR_STROKE) {
        SetColor(cr, op.stroke);
        cairo_set_line_width(cr, op.line_width > 0 ? op.line_width : 0.5);
        if (flags & KR_DASHED) {
            const double dash[] = {2.0, 2.0};
            cairo_set_dash(cr, dash, 2, 0);
        }
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    // With neither fill nor stroke the path is still there, and the next shape would be added to
    // it.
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
    pango_context_set_round_glyph_positions(pango, FALSE);
    return context;
}

void DrawText(cairo_t* cr, PangoContext* context, const kr_op& op) {
    if (op.text == nullptr || op.text[0] == '\0') return;
    const ObjectPtr layout(pango_layout_new(context));
    auto* pango = static_cast<PangoLayout*>(layout.get());
    const FontDescriptionPtr description = Description(op.font, op.size > 0 ? op.size : 10);
    pango_layout_set_font_description(pango, description.get());
    if (op.w > 0) {
        pango_layout_set_width(pango, static_cast<int>(op.w * PANGO_SCALE));
        // Lines break between words, and inside a word only when it does not fit on a line by
        // itself.
        pango_layout_set_wrap(pango, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(pango, op.align == KR_RIGHT    ? PANGO_ALIGN_RIGHT
                                          : op.align == KR_CENTER ? PANGO_ALIGN_CENTER
                                                                  : PANGO_ALIGN_LEFT);
    }
    pango_layout_set_text(pango, op.text, -1);
    SetColor(cr, op.stroke);
    // The point is the top left corner of the layout, not the baseline of its first line.
    cairo_move_to(cr, op.x, op.y);
    pango_cairo_show_layout(cr, pango);
    // The move above leaves a current point behind, which is dropped here so that the next shape
    // starts with an empty path.
    cairo_new_path(cr);
}

void Draw(cairo_t* cr, PangoContext* context, const kr_op& op) {
    switch (op.kind) {
    case KR_TEXT:
        DrawText(cr, context, op);
        break;
    case KR_RECT:
        cairo_rectangle(cr, op.x, op.y, op.w, op.h);
        Paint(cr, op.flags, op);
        break;
    case KR_LINE:
        cairo_move_to(cr, op.x, op.y);
        cairo_line_to(cr, op.x2, op.y2);
        Paint(cr, op.flags | KR_STROKE, op);
        break;
    case KR_CIRCLE:
        cairo_new_sub_path(cr);
        cairo_arc(cr, op.x, op.y, op.w, 0, 2 * M_PI);
        Paint(cr, op.flags, op);
        break;
    case KR_POLYLINE:
        // point_count counts pairs, so 3 points take 6 doubles, the last pair at 4 and 5. With a
        // count of zero the points pointer is not read and may be null.
        for (std::size_t i = 0; i < op.point_count; ++i) {
            const double x = op.points[2 * i];
            const double y = op.points[2 * i + 1];
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        Paint(cr, op.flags | KR_STROKE, op);
        break;
    // An unknown kind paints nothing, though the caller still counts it as content of the page.
    // KR_END_PAGE is handled in kestrova_render_pdf and does not get here.
    default:
        break;
    }
}

// Cairo passes its stream function a single pointer, so the caller's function and its closure
// travel together in this pair.
struct Sink {
    kr_write_fn write;
    void* closure;
};

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
    const auto* sink = static_cast<const Sink*>(closure);
    // A refused write puts the surface into an error state, which kestrova_render_pdf finds in the
    // status after finishing.
    return sink->write(sink->closure, data, length) == 0 ? CAIRO_STATUS_SUCCESS
                                                         : CAIRO_STATUS_WRITE_ERROR;
}

void SetMetadata(cairo_surface_t* surface, cairo_pdf_metadata_t field, const char* value) {
    if (value != nullptr && value[0] != '\0') cairo_pdf_surface_set_metadata(surface, field, value);
}

std::string StatusReason(cairo_status_t status) {
    return std::string("cairo: ") + cairo_status_to_string(status);
}

} // namespace

// The exported entry points keep the C names of render_abi.h.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" {

__attribute__((visibility("default"))) int kestrova_render_abi(void) {
    return KESTROVA_RENDER_ABI;
}

__attribute__((visibility("default"))) int kestrova_render_pdf(const kr_document* document,
                                                               kr_write_fn write, void* closure,
                                                               char* error,
                                                               std::size_t error_size) {
    // The null test comes first, since the later terms read the document. The negated comparisons
    // refuse NaN as well as zero and negative sizes.
    if (document == nullptr || write == nullptr || !(document->width > 0) ||
        !(document->height > 0)) {
        SetError(error, error_size, "no page to render");
        return 1;
    }
    // The sink is declared before the surface so that it is destroyed after it: on an early
    // return, destroying the surface can still send bytes through WriteBytes. The caller may
    // therefore have received part of a document when the result is 1.
    Sink sink{write, closure};
    const SurfacePtr surface(
        cairo_pdf_surface_create_for_stream(WriteBytes, &sink, document->width, document->height));
    SetMetadata(surface.get(), CAIRO_PDF_METADATA_TITLE, document->title);
    SetMetadata(surface.get(), CAIRO_PDF_METADATA_AUTHOR, document->author);
    SetMetadata(surface.get(), CAIRO_PDF_METADATA_SUBJECT, document->subject);
    SetMetadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, document->creator);
    CairoPtr cr(cairo_create(surface.get()));

    std::string reason;
    const ObjectPtr contextObject = PrintContext(cr.get());
    auto* context = static_cast<PangoContext*>(contextObject.get());
    if (!FontsPresent(context, reason)) {
        SetError(error, error_size, reason);
        return 1;
    }

    // Avoids an extra blank page when the last operation is KR_END_PAGE. Text, end, rectangle
    // gives two pages; text, end gives one; an end by itself gives one blank page, and so does an
    // empty list.
    bool pageHasContent = false;
    for (std::size_t i = 0; i < document->op_count; ++i) {
        const kr_op& op = document->ops[i];
        if (op.kind == KR_END_PAGE) {
            cairo_show_page(cr.get());
            pageHasContent = false;
            continue;
        }
        Draw(cr.get(), context, op);
        pageHasContent = true;
    }
    if (pageHasContent || document->op_count == 0) cairo_show_page(cr.get());

    // The context's status is read before it is released, and the surface's after finishing, which
    // writes out the remaining bytes and can itself fail.
    const cairo_status_t drawn = cairo_status(cr.get());
    cr.reset();
    cairo_surface_finish(surface.get());
    const cairo_status_t finished = cairo_surface_status(surface.get());
    if (drawn != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) {
        SetError(error, error_size, StatusReason(drawn != CAIRO_STATUS_SUCCESS ? drawn : finished));
        return 1;
    }
    return 0;
}

// The missing array must have room for count entries; it is filled in the order of code_points,
// and not touched when the font cannot be loaded.
__attribute__((visibility("default"))) int
kestrova_render_missing_glyphs(int font, const std::uint32_t* code_points, std::size_t count,
                               unsigned char* missing, char* error, std::size_t error_size) {
    const ObjectPtr context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    std::string reason;
    PangoFont* loaded = LoadFont(static_cast<PangoContext*>(context.get()), font, reason);
    if (loaded == nullptr) {
        SetError(error, error_size, reason);
        return 1;
    }
    for (std::size_t i = 0; i < count; ++i)
        missing[i] = pango_font_has_char(loaded, static_cast<gunichar>(code_points[i])) ? 0 : 1;
    g_object_unref(loaded);
    return 0;
}

} // extern "C"
// NOLINTEND(readability-identifier-naming)
