#!/bin/bash
# kestrova export of 20,000 results files, CSV and JSON, under a memory limit that holding
# every session at once would exceed: the export reads and writes one file at a time.
set -eu
kestrova=$1
limit_kb=${2:-40000}
dir=$(mktemp -d "${TMPDIR:-/tmp}/kestrova-export-memory.XXXXXX")
trap 'rm -rf "$dir"' EXIT
python3 -c "
import sys; sys.path.insert(0, '$(dirname "$0")')
import results_files
data = results_files.record(PushUpText='25', PushUpCount=25)
for i in range(20000):
    with open('$dir/s%05d.KV4' % i, 'wb') as f:
        f.write(data)
"
for format in csv json; do
    rows=$( (ulimit -v "$limit_kb"; "$kestrova" export --format "$format" "$dir"/*.KV4) | grep -c 'Ann Lee')
    if [ "$rows" != 20000 ]; then
        echo "export -f $format under ${limit_kb} kB: $rows sessions of 20000" >&2
        exit 1
    fi
done
echo "20000 sessions in CSV and JSON under ${limit_kb} kB of address space"
