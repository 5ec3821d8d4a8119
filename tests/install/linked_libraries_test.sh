#!/usr/bin/env bash
# The program links no graphics library: cairo, Pango, fontconfig and FreeType are the
# render helper's, a program of its own run only when a PDF is made. A fully static
# program needs no library at all.
# Usage: linked_libraries_test.sh PROGRAM HELPER
set -euo pipefail
program=$1
helper=$2

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

readelf -h "$program" >/dev/null || { echo "$program is not an ELF file" >&2; exit 1; }
program_libs=$(needed "$program")
helper_libs=$(needed "$helper")
if [ -z "$program_libs" ]; then
    readelf -d "$program" | grep -q "There is no dynamic section" ||
        { echo "$program has a dynamic section and needs nothing" >&2; exit 1; }
    program_libs="(none: statically linked)"
fi

graphics='cairo|pango|fontconfig|freetype|harfbuzz|pixman|glib|gobject'
if grep -Eq "$graphics" <<<"$program_libs"; then
    echo "$program links graphics libraries:" >&2
    grep -E "$graphics" <<<"$program_libs" >&2
    exit 1
fi
for lib in libcairo libpango-1.0 libpangocairo-1.0; do
    grep -q "^$lib\.so" <<<"$helper_libs" || { echo "$helper does not link $lib" >&2; exit 1; }
done
echo "program: $(tr '\n' ' ' <<<"$program_libs")"
echo "helper: $(tr '\n' ' ' <<<"$helper_libs")"
