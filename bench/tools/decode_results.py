#!/usr/bin/env python3
"""The streaming benchmark's peer: every *.KV4 file of a directory decoded from its 573
bytes (the layout read from docs/results-file-format.md) and written as CSV rows."""
import csv
import os
import re
import struct
import sys

LAYOUT = re.compile(r"^\| (\d+) \| 0x[0-9A-F]+ \| (\d+) \| (text \d+|real|word|byte) \| `(\w+)` \|", re.M)


def real48(b):
    if b[0] == 0:
        return 0.0
    fraction = int.from_bytes(b[1:6], "little") & ((1 << 39) - 1)
    value = (1 + fraction / 2**39) * 2.0 ** (b[0] - 129)
    return -value if b[5] & 0x80 else value


def decoder(kind, size):
    if kind == "real":
        return real48
    if kind == "word":
        return lambda b: struct.unpack("<H", b)[0]
    if kind == "byte":
        return lambda b: b[0]
    return lambda b: b[1 : 1 + min(b[0], size - 1)].decode("cp437")


def main():
    directory, layout_doc = sys.argv[1], sys.argv[2]
    with open(layout_doc, encoding="utf-8") as doc:
        fields = [(int(o), int(n), decoder(k, int(n)), name) for o, n, k, name in LAYOUT.findall(doc.read())]
    out = csv.writer(sys.stdout)
    out.writerow(["file"] + [name for _, _, _, name in fields])
    for entry in os.scandir(directory):
        if not entry.name.upper().endswith(".KV4"):
            continue
        with open(entry.path, "rb") as f:
            record = f.read(573)
        if len(record) < 573:
            continue
        out.writerow([entry.name] + [decode(record[o : o + n]) for o, n, decode, _ in fields])


if __name__ == "__main__":
    main()
