#!/usr/bin/env bash
# The program links no graphics library: cairo, Pango, fontconfig and FreeType come in
# with the render module, and only when a PDF is made.
# Usage: linked_libraries_test.sh PROGRAM MODULE
set -euo pipefail
program=$1
module=$2

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

program_libs=$(needed "$program")
module_libs=$(needed "$module")
[ -n "$program_libs" ] || { echo "readelf lists nothing for $program" >&2; exit 1; }

graphics='cairo|pango|fontconfig|freetype|harfbuzz|pixman|glib|gobject'
if grep -Eq "$graphics" <<<"$program_libs"; then
    echo "$program links graphics libraries:" >&2
    grep -E "$graphics" <<<"$program_libs" >&2
    exit 1
fi
for lib in libcairo libpango-1.0 libpangocairo-1.0; do
    grep -q "^$lib\.so" <<<"$module_libs" || { echo "$module does not link $lib" >&2; exit 1; }
done
echo "program: $(tr '\n' ' ' <<<"$program_libs")"
echo "module: $(tr '\n' ' ' <<<"$module_libs")"
