/* The render module's C interface: the program hands over a page description (pages of
   drawing operations in points, top left origin) and receives the PDF's bytes. The module
   is loaded on first use, so the program itself links no graphics library. Plain C: the
   module and the program share no C++ types. */
#pragma once

#include <stddef.h>
#include <stdint.h>

/* C names, in C style. */
/* NOLINTBEGIN(readability-identifier-naming) */
#ifdef __cplusplus
extern "C" {
#endif

/* Raised on any change to the structures or the meaning of a field. */
#define KESTROVA_RENDER_ABI 1

enum kr_op_kind {
    KR_END_PAGE = 0, /* the page is complete; the next operation starts another */
    KR_TEXT = 1,     /* text in the box x, y (top), w (0: no box, no wrapping) */
    KR_RECT = 2,     /* x, y, w, h; filled and/or stroked */
    KR_LINE = 3,     /* from x, y to x2, y2 */
    KR_CIRCLE = 4,   /* centre x, y, radius w */
    KR_POLYLINE = 5  /* points: point_count pairs (x, y) */
};

enum kr_font { KR_SANS = 0, KR_SANS_BOLD = 1, KR_MONO = 2 };
enum kr_align { KR_LEFT = 0, KR_CENTER = 1, KR_RIGHT = 2 };
enum kr_flags { KR_FILL = 1, KR_STROKE = 2, KR_DASHED = 4 };

struct kr_color {
    double r, g, b; /* 0..1 */
};

struct kr_op {
    int kind;
    int font;  /* KR_TEXT */
    int align; /* KR_TEXT, within w */
    int flags; /* KR_RECT, KR_CIRCLE, KR_LINE, KR_POLYLINE */
    double x, y, x2, y2, w, h;
    double size;       /* KR_TEXT: font size in points */
    double line_width; /* strokes */
    struct kr_color fill;
    struct kr_color stroke; /* also the text's colour */
    const char* text;       /* UTF-8, KR_TEXT */
    const double* points;
    size_t point_count;
};

struct kr_document {
    double width, height; /* every page, in points */
    const char* title;
    const char* author;
    const char* subject;
    const char* creator;
    const struct kr_op* ops;
    size_t op_count;
};

/* Returns 0 when all bytes were taken. */
typedef int (*kr_write_fn)(void* closure, const unsigned char* data, size_t length);

/* The module's KESTROVA_RENDER_ABI. */
typedef int (*kr_abi_fn)(void);
#define KR_ABI_SYMBOL "kestrova_render_abi"

/* 0 on success; otherwise a reason in error (NUL-terminated, at most error_size bytes). */
typedef int (*kr_render_pdf_fn)(const struct kr_document* document, kr_write_fn write,
                                void* closure, char* error, size_t error_size);
#define KR_RENDER_PDF_SYMBOL "kestrova_render_pdf"

/* For each code point, missing[i] = 1 when the font has no glyph for it. 0 on success. */
typedef int (*kr_missing_glyphs_fn)(int font, const uint32_t* code_points, size_t count,
                                    unsigned char* missing, char* error, size_t error_size);
#define KR_MISSING_GLYPHS_SYMBOL "kestrova_render_missing_glyphs"

#ifdef __cplusplus
}
#endif
/* NOLINTEND(readability-identifier-naming) */
