"""kestrova export and import, the real program, read by the tools their users have:
Python's csv and json, the JSON Schemas, sqlite3's .import --csv and pandas. Files that
cannot be results files are refused, and the others still exported."""

import base64
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

import jsonschema
import pandas

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import results_files  # noqa: E402

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)


def main():
    kestrova, docs, readme = sys.argv[1], sys.argv[2], sys.argv[3]
    schemas = {name: json.load(open(os.path.join(docs, name + ".schema.json"), encoding="utf-8"))
               for name in ("export", "export-raw", "history")}
    for schema in schemas.values():
        jsonschema.Draft202012Validator.check_schema(schema)

    with tempfile.TemporaryDirectory(prefix="kestrova-tools-") as tmp:
        tmpb = os.fsencode(tmp)
        formulas = ['=HYPERLINK("http://x")', "+1+2", "-1+2", "@SUM(A1)"]
        good = []
        for i, name in enumerate(formulas):
            path = os.path.join(tmp, f"f{i}.KV4")
            with open(path, "wb") as f:
                f.write(results_files.record(name=name, SitReachText="-5", SitReachValue=-5))
            good.append(os.fsencode(path))
        latin = os.path.join(tmpb, b"lat\xe9.KV4")
        with open(latin, "wb") as f:
            f.write(results_files.record(name="Zoe", metric=False, HeightText="67", Height=67))
        good.append(latin)

        long_name = bytearray(results_files.record())
        long_name[132] = 200
        refused = {
            b"README.md": open(readme, "rb").read(),
            b"zero.KV4": bytes(573),
            b"long.KV4": bytes(long_name),
            b"cut.KV4": results_files.record()[:400],
        }
        bad = []
        for name, data in refused.items():
            path = os.path.join(tmpb, name)
            with open(path, "wb") as f:
                f.write(data)
            bad.append(path)
        files = good[:2] + bad + good[2:]

        def run(*args, stdin=None):
            return subprocess.run([kestrova, *args], capture_output=True, input=stdin)

        # Refusals: each named with its reason, exit 1, the others exported.
        done = run("export", *files)
        check(done.returncode == 1, f"export with bad files exits {done.returncode}")
        errors = done.stderr.decode("utf-8").splitlines()
        check(len(errors) == len(bad), f"stderr: {errors}")
        for path, line in zip(bad, errors):
            check(line.startswith(f"kestrova: {os.fsdecode(path)}: not a results file ("),
                  f"refusal of {path}: {line}")

        # CSV: UTF-8 throughout, formulas as text after an apostrophe, numbers as numbers.
        text = done.stdout.decode("utf-8")  # raises on invalid UTF-8
        rows = list(csv.DictReader(io.StringIO(text, newline="")))
        check(len(rows) == len(good), f"{len(rows)} csv rows")
        for row, name in zip(rows, formulas):
            check(row["name"] == "'" + name[:20], f"formula cell {row['name']!r}")  # 20 characters kept
            check(float(row["sit_and_reach_cm"]) == -5, f"negative number {row['sit_and_reach_cm']!r}")
        check(rows[-1]["file"].endswith("lat\\xE9.KV4"), f"escaped name {rows[-1]['file']!r}")

        # JSON: the schema holds, file_bytes reaches the file.
        for units in ("metric", "english"):
            objects = json.loads(run("export", "-f", "json", "-u", units, *good).stdout)
            try:
                jsonschema.validate(objects, schemas["export"], cls=jsonschema.Draft202012Validator)
            except jsonschema.ValidationError as error:
                check(False, f"tidy export ({units}) against its schema: {error.message}")
            check(os.path.exists(base64.b64decode(objects[-1]["file_bytes"])), "file_bytes")
            check(all(o["file_bytes"] is None for o in objects[:-1]), "file_bytes of UTF-8 names")
        raw = json.loads(run("export", "--raw", "-f", "json", *good).stdout)
        try:
            jsonschema.validate(raw, schemas["export-raw"], cls=jsonschema.Draft202012Validator)
            history = json.loads(run("history", "-f", "json", *good).stdout)
            jsonschema.validate(history, schemas["history"], cls=jsonschema.Draft202012Validator)
        except jsonschema.ValidationError as error:
            check(False, f"raw export or history against its schema: {error.message}")

        # pandas: every result column numeric, a missing one NaN.
        frame = pandas.read_csv(io.StringIO(text))
        texts = {"file", "name", "sex", "date", "date_text", "one_rm_exercise", "bmi_class",
                 "body_fat_class", *(c for c in frame.columns if c.endswith("_category")),
                 "shoulder_right", "shoulder_left"}
        for column in frame.columns:
            if column not in texts:
                check(pandas.api.types.is_numeric_dtype(frame[column]), f"pandas: {column} not numeric")
        check(frame["sit_ups"].isna().all(), "pandas: an unmeasured result is not NaN")
        check(frame["height_cm"].iloc[-1] == 67 * 2.54, "pandas: the English height in cm")

        # sqlite3 .import --csv: one table row a session.
        csv_path = os.path.join(tmp, "export.csv")
        with open(csv_path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        db = subprocess.run(["sqlite3", ":memory:", f".import --csv {csv_path} s",
                             "select count(*), sum(push_ups = ''), max(cast(height_cm as real)) from s;"],
                            capture_output=True, text=True)
        check(db.stdout.strip() == f"{len(good)}|{len(good)}|170.18", f"sqlite3: {db.stdout!r} {db.stderr!r}")

        # import: the export comes back as the same rows; a bad cell is named and nothing written.
        out = os.path.join(tmp, "imported")
        os.mkdir(out)
        metric_csv = run("export", *good[:-1]).stdout
        done = run("import", "-d", out, "-", stdin=metric_csv)
        check(done.returncode == 0, f"import: {done.stderr!r}")
        again = run("export", *sorted(os.path.join(out, n) for n in os.listdir(out))).stdout
        strip = lambda data: [r[1:] for r in csv.reader(io.StringIO(data.decode(), newline=""))]
        check(strip(again) == strip(metric_csv), "round trip export -> import -> export")
        empty = os.path.join(tmp, "empty")
        os.mkdir(empty)
        done = run("import", "-d", empty, "-", stdin=b"name,sex,age\r\nAnn,male,old\r\n")
        check(done.returncode == 1 and b"-:2: age: 'old' is not a number" in done.stderr,
              f"bad cell: {done.stderr!r}")
        check(os.listdir(empty) == [], "a bad row wrote files")

    for failure in FAILURES:
        print("FAIL:", failure)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
