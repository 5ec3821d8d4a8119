#!/usr/bin/env python3
"""kestrova export, the real program: results files written here byte by byte from the
file layout, exported as CSV and JSON. The CSV is read back with the csv module, the JSON
is checked against docs/export-raw.schema.json, and both give the values written.

usage: export_check.py KESTROVA SCHEMA"""

import csv
import io
import json
import math
import os
import struct
import subprocess
import sys
import tempfile

import jsonschema


def real48(value):
    """The 6-byte real of a value with at most 40 significant bits."""
    if value == 0:
        return bytes(6)
    mantissa, exponent = math.frexp(abs(value))  # [0.5, 1)
    fraction = int(math.ldexp(mantissa * 2 - 1, 39))
    out = bytearray([exponent + 128]) + fraction.to_bytes(5, "little")
    if value < 0:
        out[5] |= 0x80
    return bytes(out)


class Record:
    def __init__(self):
        self.bytes = bytearray(573)

    def text(self, offset, n, value):
        raw = value.encode("cp437")
        assert len(raw) <= n
        self.bytes[offset] = len(raw)
        self.bytes[offset + 1:offset + 1 + len(raw)] = raw
        return self

    def real(self, offset, value):
        self.bytes[offset:offset + 6] = real48(value)
        return self

    def word(self, offset, value):
        self.bytes[offset:offset + 2] = struct.pack("<H", value)
        return self

    def byte(self, offset, value):
        self.bytes[offset] = value
        return self


def session(metric, name, exercise):
    r = Record()
    r.text(132, 20, name).text(161, 10, "03-07-2026").byte(430, metric).word(182, 0 if metric else 1)
    r.real(190, 40).real(196, 70)  # age, resting heart rate
    if metric:
        r.real(184, 70).real(202, 175)  # kilograms, centimeters
    else:
        r.real(184, 150).real(202, 69)  # pounds, inches
    r.text(276, 6, "32").text(283, 6, "38")  # waist, hips
    r.text(502, 20, exercise).text(523, 7, "185.0")
    r.real(220, 35.5).text(208, 5, "35")  # push-ups
    r.real(7, -12.125)  # male lean weight, a negative number
    return bytes(r.bytes)


FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def main():
    kestrova, schema_path = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)

    with tempfile.TemporaryDirectory(prefix="kestrova-export-check-") as tmp:
        metric = os.path.join(tmp, "metric.KV4")
        english = os.path.join(tmp, "english, \"two\".KV4")
        short = os.path.join(tmp, "short.KV4")
        with open(metric, "wb") as f:
            f.write(session(1, "Zoë Muñoz", 'Press, "incline"'))
        with open(english, "wb") as f:
            f.write(session(0, "Dana Whitfield", "Bench\u2502Press"))
        with open(short, "wb") as f:
            f.write(bytes(100))
        files = [metric, short, english]

        def run(*args):
            return subprocess.run([kestrova, "export", "--raw", *args, *files], capture_output=True)

        csv_run = run("--format", "csv")
        json_run = run("--format", "json")
        for name, done in (("csv", csv_run), ("json", json_run)):
            check(done.returncode == 1, f"{name}: exit code {done.returncode}, not 1")
            err = done.stderr.decode()
            check(err.count("\n") == 1 and short in err, f"{name}: standard error {err!r}")
            check(not done.stdout.startswith(b"KESTROVA"), f"{name}: the banner was printed")

        text = csv_run.stdout.decode("utf-8")
        check(text.endswith("\r\n"), "csv: the last line does not end in CR LF")
        rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
        header, data = rows[0], rows[1:]

        objects = json.loads(json_run.stdout)
        try:
            jsonschema.validate(objects, schema, cls=jsonschema.Draft202012Validator)
        except jsonschema.ValidationError as error:
            check(False, f"json does not validate: {error.message} at {list(error.path)}")

        check(len(data) == 2 and len(objects) == 2, f"{len(data)} rows, {len(objects)} objects")
        # JSON gives file_bytes beside the name (null for a name in UTF-8); CSV has no room.
        check(all(obj.pop("file_bytes") is None for obj in objects), "file_bytes of a UTF-8 name")
        check(header == list(objects[0].keys()), "csv header and json keys differ")
        properties = [p for p in schema["items"]["properties"] if p != "file_bytes"]
        check(properties == header, "schema and csv columns differ")

        # The CSV holds the same values as the JSON: numbers, integers, texts; null is empty.
        for row, obj in zip(data, objects):
            check(len(row) == len(header), f"a row of {len(row)} fields")
            for name, field in zip(header, row):
                value = obj[name]
                if value is None:
                    check(field == "", f"{name}: {field!r} for null")
                elif isinstance(value, bool):
                    check(False, f"{name}: a boolean")
                elif isinstance(value, int):
                    check(field == str(value), f"{name}: {field!r} != {value!r}")
                elif isinstance(value, float):
                    check(float(field) == value, f"{name}: {field!r} != {value!r}")
                else:
                    check(field == value, f"{name}: {field!r} != {value!r}")

        m, e = objects
        expected = [
            (m, "file", metric), (e, "file", english),
            (m, "user_name", "Zoë Muñoz"), (e, "user_name", "Dana Whitfield"),
            (m, "one_rm_exercise_name", 'Press, "incline"'), (e, "one_rm_exercise_name", "Bench│Press"),
            (m, "metric", 1), (e, "metric", 0), (m, "units_choice", 0), (e, "units_choice", 1),
            (m, "units", "metric"), (e, "units", "english"),
            (m, "weight_unit", "kilograms"), (e, "weight_unit", "pounds"),
            (m, "length_unit", "centimeters"), (e, "distance_unit", "miles"),
            (m, "body_weight", 70.0), (e, "height", 69.0), (m, "push_up_count", 35.5),
            (m, "male_lean_weight", -12.125), (m, "date_text", "03-07-2026"),
            (m, "view_bmi_text", "22.86"), (e, "view_bmi_text", "22.15"),
            (m, "view_waist_hip_ratio_text", " 0.84"), (m, "view_training_heart_rate", 141.5),
            (m, "view_exercise_heart_rate_text", "141.50"), (m, "view_units_display", "Metric"),
            (e, "view_units_display", "English"), (m, "view_one_rm_result_text", "185.0"),
            (m, "view_shoulders_display", "Right Shoulder: N/A, Left Shoulder: N/A"),
            (m, "view_vo2_absolute_text", "N/A"),
        ]
        for obj, name, value in expected:
            check(obj[name] == value, f"{name}: {obj[name]!r}, not {value!r}")
        check(abs(m["view_bmi"] - 70 / 1.75 ** 2) < 1e-9, f"view_bmi {m['view_bmi']}")

        # --output writes the same bytes as standard output.
        out = os.path.join(tmp, "out.csv")
        done = subprocess.run([kestrova, "export", "--output", out, metric], capture_output=True)
        alone = subprocess.run([kestrova, "export", metric], capture_output=True)
        with open(out, "rb") as f:
            check(done.returncode == 0 and f.read() == alone.stdout, "--output differs")

        # A usage error: one line, exit code 2.
        done = subprocess.run([kestrova, "export", "--bogus"], capture_output=True)
        check(done.returncode == 2 and done.stderr.count(b"\n") == 1, f"usage: {done}")

    for failure in FAILURES:
        print("FAIL:", failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
