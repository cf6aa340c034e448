#!/usr/bin/python3
"""Reads back, with Python's own json and csv modules, what quorvane-cli
writes for scripts and spreadsheets, and holds it to the text report of the
same run: every JSON document matches its published schema and renders back
to the very bytes of the text report, its typed values say what the shown
texts say, and the CSV table (UTF-8 with a byte-order mark, CR LF) holds the
same files and values, names with kanji, half-width katakana, commas and
quotation marks whole.

    report_formats_test.py QUORVANE_CLI FIXTURES_DIR SCHEMA_DIR
"""
import base64
import csv
import datetime
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema

CLI, FIXTURES, SCHEMAS = sys.argv[1:4]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def run(*args):
    done = subprocess.run([CLI, *args], capture_output=True, env={**os.environ, "TZ": "JST-9"})
    return done.returncode, done.stdout, done.stderr


def schema_validator(name):
    with open(os.path.join(SCHEMAS, name), encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


REPORT_SCHEMA = schema_validator("report.schema.json")
INFO_SCHEMA = schema_validator("info.schema.json")


def parse_json(out, validator, what):
    document = json.loads(out.decode("utf-8"))
    for error in validator.iter_errors(document):
        failures.append(f"{what}: outside the schema at /{'/'.join(map(str, error.absolute_path))}: "
                        f"{error.message}")
    return document


# --- the text report's own rules, restated --------------------------------

def bytes_of(value):
    """A JSON name or value: a string, or {"base64": ...} of bytes that are no UTF-8."""
    return base64.b64decode(value["base64"]) if isinstance(value, dict) else value.encode("utf-8")


def mended(raw):
    """A name or value as a report line shows it: each control character (C0,
    DEL, C1, and a byte 0x80 to 0x9F of no character) a blank, a UTF-16 unit
    without its partner U+FFFD, every other byte as it is."""
    out = bytearray()
    i = 0
    while i < len(raw):
        if raw[i] == 0xED and i + 2 < len(raw) and 0xA0 <= raw[i + 1] <= 0xBF:
            out += "\ufffd".encode()
            i += 3
            continue
        for length in (1, 2, 3, 4):
            try:
                character = raw[i:i + length].decode("utf-8")
            except UnicodeDecodeError:
                continue
            code = ord(character)
            out += b" " if code < 0x20 or 0x7F <= code <= 0x9F else raw[i:i + length]
            i += length
            break
        else:
            out += b" " if 0x80 <= raw[i] <= 0x9F else raw[i:i + 1]
            i += 1
    return bytes(out)


def shown_name(raw):
    return b'""' if raw == b"" else mended(raw)


FACTS = ("time", "size", "product_version", "file_version")
LABELS = {"time": ("time a: ", "     b: "), "size": ("size a: ", "     b: "),
          "product_version": ("prod a: ", " ver b: "), "file_version": ("file a: ", " ver b: ")}


def text_from_json(doc):
    """The text report that the document tells of."""
    from_data = "data_file" in doc["a"]
    lines = []
    for found in doc["differences"]:
        lines.append(shown_name(bytes_of(found["name"])))
        for key in ("original_filename_b", "company_name_b"):
            if bytes_of(found[key]):
                lines.append(mended(bytes_of(found[key])))
        for fact in FACTS:
            if fact in found["differing"]:
                lines.append(LABELS[fact][0].encode() + mended(bytes_of(found["a"][fact])))
                lines.append(LABELS[fact][1].encode() + mended(bytes_of(found["b"][fact])))
        lines.append(b"")
    headings = {"only_in_a": "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ" if from_data else "Aにだけあるﾌｧｲﾙ",
                "only_in_b": "Bにだけあるﾌｧｲﾙ"}
    for side, heading in headings.items():
        if doc.get(side):
            lines += [heading.encode()] + [shown_name(bytes_of(n)) for n in doc[side]] + [b""]
    counts = doc["counts"]
    lines.append(("差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数" if from_data else "差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数").encode())
    lines.append(f"{counts['differing']} / {counts['same_name']}".encode())
    if doc["options"]["unmatched"]:
        lines.append(("ﾃﾞｰﾀﾌｧｲﾙにだけ / Bにだけ" if from_data else "Aにだけ / Bにだけ").encode())
        lines.append(f"{counts['only_in_a']} / {counts['only_in_b']}".encode())
    return b"".join(line + b"\n" for line in lines)


def written_at(path):
    """A file's last write as the report dates it: at two-second steps."""
    seconds = os.stat(path).st_mtime_ns // 1_000_000_000
    return seconds - seconds % 2


def check_typed(facts, path, what):
    """The typed values say what the shown texts say: the size as a number
    (null for -1), the ISO time the same clock time as the text (yyyy/MM/dd
    HH:mm:ss here) and the file's true moment of writing."""
    size = facts["size"]
    expected_size = int(size) if re.fullmatch(r"0|[1-9][0-9]*", size) else None
    check(facts["size_bytes"] == expected_size, f"{what}: size_bytes {facts['size_bytes']} for {size}")
    iso = facts["time_iso8601"]
    if path is None:
        check(iso is None, f"{what}: a recorded time has no ISO form, not {iso}")
        return
    if not check(iso is not None, f"{what}: no ISO time beside {facts['time']}"):
        return
    clock = iso[:19].replace("-", "/").replace("T", " ")
    check(clock == facts["time"], f"{what}: ISO time {iso} is not the shown {facts['time']}")
    moment = datetime.datetime.fromisoformat(iso)
    check(moment.utcoffset() == datetime.timedelta(hours=9), f"{what}: offset of {iso}")
    check(int(moment.timestamp()) == written_at(path), f"{what}: {iso} is not when {path} was written")


CSV_HEADER = ["name", "original_filename_b", "company_name_b", "time_a", "size_a",
              "product_version_a", "file_version_a", "time_b", "size_b", "product_version_b",
              "file_version_b", "differing", "only_in"]


def as_in_csv(raw):
    """A name or value as the table gives it: mended as in the report, with
    each byte that is part of no UTF-8 character as U+FFFD, and after an
    apostrophe where it begins as a spreadsheet's formula does."""
    text = mended(raw).decode("utf-8", errors="replace")
    if text[:1] in ("=", "+", "-", "@") and not re.fullmatch(r"-[0-9]+", text):
        return "'" + text
    return text


def as_shown(field):
    """A field of the table as the text report shows it."""
    return field[1:] if field[:1] == "'" and field[1:2] in ("=", "+", "-", "@") else field


def read_csv(raw, what):
    """The rows of a table, after checking its byte-order mark and CR LF line ends."""
    check(raw.startswith(b"\xef\xbb\xbf"), f"{what}: no byte-order mark")
    check(b"\n" not in raw.replace(b"\r\n", b"") and b"\r" not in raw.replace(b"\r\n", b""),
          f"{what}: a line end other than CR LF")
    check(raw.endswith(b"\r\n"), f"{what}: the last row has no line end")
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8-sig"), newline=""), strict=True))
    check(rows[:1] == [CSV_HEADER], f"{what}: header {rows[:1]}")
    for row in rows:
        check(len(row) == len(CSV_HEADER), f"{what}: a row of {len(row)} fields: {row}")
    return [dict(zip(CSV_HEADER, row)) for row in rows[1:]]


def text_from_csv(rows, from_data):
    """The text report that the table tells of, but for the summary, which
    a table of files has no row for."""
    lines = []
    for row in (r for r in rows if r["only_in"] == ""):
        lines.append(as_shown(row["name"]) or '""')
        lines += [as_shown(row[key]) for key in ("original_filename_b", "company_name_b") if row[key]]
        for fact in row["differing"].split(" "):
            lines.append(LABELS[fact][0] + as_shown(row[fact + "_a"]))
            lines.append(LABELS[fact][1] + as_shown(row[fact + "_b"]))
        lines.append("")
    for side, heading in (("a", "ﾃﾞｰﾀﾌｧｲﾙにだけあるﾌｧｲﾙ" if from_data else "Aにだけあるﾌｧｲﾙ"),
                          ("b", "Bにだけあるﾌｧｲﾙ")):
        names = [as_shown(r["name"]) or '""' for r in rows if r["only_in"] == side]
        if names:
            lines += [heading] + names + [""]
    return "".join(line + "\n" for line in lines)


def without_summary(text):
    for heading in ("差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n".encode(), "差異ﾌｧｲﾙ数/同名ﾌｧｲﾙ数\n".encode()):
        if text.startswith(heading):
            return b""
        at = text.find(b"\n" + heading)
        if at >= 0:
            return text[:at + 1]
    return text


def check_csv_against_json(rows, doc, what):
    """Every value of every row is the document's, as the table gives it."""
    differences = [r for r in rows if r["only_in"] == ""]
    check(len(differences) == len(doc["differences"]), f"{what}: {len(differences)} rows")
    for row, found in zip(differences, doc["differences"]):
        expected = {"name": found["name"], "original_filename_b": found["original_filename_b"],
                    "company_name_b": found["company_name_b"]}
        for fact in FACTS:
            expected[fact + "_a"] = found["a"][fact]
            expected[fact + "_b"] = found["b"][fact]
        for key, value in expected.items():
            check(row[key] == as_in_csv(bytes_of(value)), f"{what}: {key} {row[key]!r}")
        check(row["differing"] == " ".join(found["differing"]), f"{what}: {row['differing']}")
    for side in ("a", "b"):
        names = [r["name"] for r in rows if r["only_in"] == side]
        check(names == [as_in_csv(bytes_of(n)) for n in doc.get("only_in_" + side, [])],
              f"{what}: only in {side}: {names}")


# --- the trees --------------------------------------------------------------

work = tempfile.mkdtemp(prefix="quorvane-formats-")
A = os.path.join(work, "a")
B = os.path.join(work, "b")
os.makedirs(A)
os.makedirs(B)
MORNING = 1012262708  # 2002-01-29 09:05:08 in Japan


def put(side, name, data, when):
    path = os.path.join(side.encode(), name)
    with open(path, "wb") as f:
        f.write(data)
    os.utime(path, (when, when))


def copy(side, name, fixture, when):
    path = os.path.join(side.encode(), name)
    shutil.copyfile(os.path.join(FIXTURES, "pe", fixture), path)
    os.utime(path, (when, when))


TRICKY = '設定ｶﾀｶﾅ, "引用".txt'.encode()  # kanji, half-width katakana, a comma and a quote
put(A, TRICKY, b"1", MORNING)
put(B, TRICKY, b"22", MORNING)
copy(A, b"app.dll", "first.dll", MORNING)
copy(B, b"app.dll", "first_v2.dll", MORNING + 86400 + 3)  # an odd second counts as the even one
put(A, b"bad\xff\xfe name.txt", b"1", MORNING)
put(B, b"bad\xff\xfe name.txt", b"1", MORNING + 7200)
put(A, b"line\nbreak.txt", b"1", MORNING)
put(B, b"line\nbreak.txt", b"333", MORNING)
copy(A, b"forged.dll", "first.dll", MORNING)
copy(B, b"forged.dll", "forged.dll", MORNING)
put(A, b"same.txt", b"1", MORNING)
put(B, b"same.txt", b"1", MORNING)
FORMULA = b"=HYPERLINK(\"example\").txt"  # a spreadsheet would run it
put(A, FORMULA, b"1", MORNING)
put(B, FORMULA, b"22", MORNING)
put(A, b"-only-a.txt", b"1", MORNING)
put(A, b"only-a.txt", b"1", MORNING)
put(B, "only-b ｶﾅ.txt".encode(), b"1", MORNING)


def path_in(side, found):
    return os.path.join(side.encode(), bytes_of(found["name"]))


# --- compare ------------------------------------------------------------------

for args, data_file in (([A, B], False), (["-u", A, B], False), (["--same-names-only", A, B], False),
                        (["--facts", "size", A, B], False),
                        (["--data", os.path.join(work, "a.dat"), B], True),
                        (["--same-names-only", "--data", os.path.join(work, "a.dat"), B], True)):
    if data_file:
        status, _, err = run("save", A, os.path.join(work, "a.dat"))
        check(status == 0, f"save: {err}")
    what = "compare " + " ".join(args)
    text_status, text, _ = run("compare", *args)
    json_status, out, err = run("compare", "--format", "json", *args)
    check(json_status == text_status == 1, f"{what}: status {json_status}, text {text_status}: {err}")
    doc = parse_json(out, REPORT_SCHEMA, what)
    check(text_from_json(doc) == text,
          f"{what}: the JSON tells another report:\n{text_from_json(doc)!r}\n{text!r}")
    for found in doc["differences"]:
        name = bytes_of(found["name"])
        check_typed(found["a"], None if data_file else path_in(A, found), f"{what}: {name} a")
        check_typed(found["b"], path_in(B, found), f"{what}: {name} b")

    csv_status, raw, err = run("compare", "--format", "csv", *args)
    check(csv_status == text_status, f"{what} as CSV: status {csv_status}: {err}")
    rows = read_csv(raw, what + " as CSV")
    told = text_from_csv(rows, data_file)
    shown = without_summary(text).decode("utf-8", errors="replace")
    check(told == shown, f"{what}: the CSV tells another report:\n{told!r}\n{shown!r}")
    check_csv_against_json(rows, doc, what + " as CSV")
    tricky = [r for r in rows if r["name"] == TRICKY.decode()]
    check(len(tricky) == 1, f"{what}: the name with a comma and quotes did not come back whole")
    check('"設定ｶﾀｶﾅ, ""引用"".txt"'.encode() in raw, f"{what}: the name is not quoted as RFC 4180 has it")
    check(b'"\'=HYPERLINK(""example"").txt"' in raw,
          f"{what}: a name that begins as a formula does is written as one")
    # A name that is not UTF-8 is told of, and only that one.
    listed = [f["name"] for f in doc["differences"]] + doc.get("only_in_a", []) + \
        doc.get("only_in_b", [])
    not_utf8 = [as_in_csv(bytes_of(n)) for n in listed if isinstance(n, dict)]
    check(("bad\ufffd\ufffd name.txt" in not_utf8) == ("--facts" not in args),
          f"{what}: names that are not UTF-8: {not_utf8}")
    told_of = [line for line in err.decode("utf-8").splitlines() if "U+FFFD" in line]
    check(told_of == [f"quorvane-cli: {n}: UTF-8 でない文字を CSV では U+FFFD (\ufffd) で示します"
                      for n in not_utf8], f"{what}: standard error {err!r}")

# --- a comparison that stops ---------------------------------------------------

# A file of A whose time cannot be converted stops the comparison: the text
# report shows what it had found, with no summary; JSON and CSV, whose
# documents could not be told from whole ones, are not written at all.
put(A, b"zz-old.txt", b"1", 100)  # 1970
put(B, b"zz-old.txt", b"1", 100)
text_status, text, text_err = run("compare", A, B)
summary = "\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n".encode()
check(text_status == 2 and text.endswith(b"\n\n") and summary not in b"\n" + text,
      f"stopped text report: {text_status} {text!r}")
for form in ("json", "csv"):
    saved = os.path.join(work, "stopped." + form)
    status, out, err = run("compare", "--format", form, "-o", saved, A, B)
    check(status == 2 and out == b"" and err == text_err,
          f"stopped {form}: status {status}, {out!r}, {err!r}")
    check(not os.path.exists(saved), f"stopped {form}: a file was saved")
os.remove(os.path.join(A, "zz-old.txt"))
os.remove(os.path.join(B, "zz-old.txt"))

# --- info ---------------------------------------------------------------------

INFO_KEYS = {"ﾌｧｲﾙ名": "name", "正式ﾌｧｲﾙ名": "OriginalFilename", "製品名": "ProductName",
             "内部名": "InternalName", "会社名": "CompanyName", "著作権": "LegalCopyright",
             "製品ﾊﾞｰｼﾞｮﾝ": "ProductVersion", "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ": "FileVersion",
             "説明": "FileDescription", "ｺﾒﾝﾄ": "Comments", "日付": "time", "ﾌｧｲﾙｻｲｽﾞ": "size"}

files = [os.path.join(B.encode(), n) for n in (b"app.dll", TRICKY, b"forged.dll")]
for lookup in ([], ["--first"]):
    what = "info " + " ".join(lookup)
    status, text, _ = run("info", *lookup, *files)
    json_status, out, err = run("info", "--format", "json", *lookup, *files)
    check(status == json_status == 0, f"{what}: status {json_status}, text {status}: {err}")
    documents = parse_json(out, INFO_SCHEMA, what)
    shown = []
    for line in text.decode("utf-8").split("\n"):
        if line.startswith("ﾌｧｲﾙ名:"):
            shown.append({})
        label, _, value = line.partition(":")
        if label in INFO_KEYS:
            shown[-1][INFO_KEYS[label]] = value.lstrip("\t")
    check(len(shown) == len(documents) == len(files), f"{what}: {len(documents)} of {len(files)} files")
    for message, document, path in zip(shown, documents, files):
        for key, value in message.items():
            told = mended(bytes_of(document[key])).decode("utf-8")
            if key == "size":
                told += " bytes"
            check(told == value, f"{what}: {key} {told!r} where the message shows {value!r}")
        check(bytes_of(document["file"]) == path, f"{what}: file {document['file']}")
        check_typed(document, path, f"{what}: {path}")

shutil.rmtree(work)
for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
print("PASS" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
