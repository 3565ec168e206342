#!/usr/bin/env python3
"""Texts split at line ends by the built parcelon, from a file and from a pipe: every part ends
with a whole line (record), each CSV part opens in Python's csv module with the header first, and
the join (into a file and to standard output) and the script both rebuild the original byte for
byte. Sets with recovery files pass par2 verify, and lost or damaged parts are rebuilt by our repair, by
par2 repair and by the script. Then what a CSV set's join, verify and later splits do beside the user's
own files."""

import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile

PROGRAM = os.path.abspath(sys.argv[1])
BOM = b"\xef\xbb\xbf"
MIB = 1 << 20


def straddling_csv():
    """A CSV whose quoted fields (commas, doubled quotes, line breaks) lie across the 1 MiB buffer's end."""
    header = b'id,text,note\r\n'
    rows = []
    size = len(header)
    index = 0
    while size < 2 * MIB + 5000:
        row = b'%d,"line one, with ""quotes""\r\nline two\nline three",%s\r\n' % (index, b"x" * (index % 97))
        rows.append(row)
        size += len(row)
        index += 1
    return header + b"".join(rows)


def uneven_lines():
    return b"".join(b"%d:%s\n" % (i, b"y" * (i * 37 % 211)) for i in range(400))


# (label, bytes, file name, options, exit code, how many parts at least[, damage done to a recovery set])
CASES = [
    ("lf", b"a\nbb\nccc\nd\n", "log.txt", ["--lines-whole", "-s", "6"], 0, 2),
    ("crlf", b"a\r\nbb\r\nc\r\n", "log.txt", ["--lines-whole", "-s", "5"], 0, 3),
    ("no final line break", b"aa\nbb\ncc", "log.txt", ["--lines-whole", "-s", "4"], 0, 3),
    ("empty", b"", "log.txt", ["--rows", "2"], 0, 1),
    ("line longer than the size", b"a\n" + b"b" * 20 + b"\nc\n", "log.txt", ["--lines-whole", "-s", "5"], 0, 3),
    ("by count", b"".join(b"%05d\n" % i for i in range(1000)), "log.txt", ["--lines-whole", "-n", "7"], 0, 7),
    ("header longer than the size", b"header,longer\n1,2\n", "data.csv", ["--csv", "-s", "8"], 3, 0),
    ("csv across the buffer", straddling_csv(), "data.csv", ["--csv", "--rows", "1000"], 0, 2),
    ("csv by size", straddling_csv(), "data.csv", ["--csv", "-s", "300K"], 0, 7),
    ("bom", BOM + b"name,town\n\xc3\x84rger,K\xc3\xb6ln\nB,\"x\ny\"\n", "data.csv", ["--csv", "--rows", "1"], 0, 2),
    ("semicolon", b'a;b\n1;"x\ny"\n2;z\n3;"q;""r"""\n', "data.csv", ["--csv", "--csv-delimiter", ";", "--rows", "1"],
     0, 3),
    ("tab", b'a\tb\n1\t"x\ny"\n2\tz\n', "data.csv", ["--csv", "--csv-delimiter", "tab", "--rows", "1"], 0, 2),
    ("lines whole, two parts lost", uneven_lines(), "log.txt", ["--lines-whole", "-s", "3000", "--recovery", "2"], 0,
     10, "lose two"),
    ("csv, a byte flipped in every part", straddling_csv(), "data.csv", ["--csv", "--rows", "5000", "--recovery", "10%"],
     0, 4, "flip every"),
]


def damage(folder, parts, how):
    if how == "lose two":
        for part in (parts[1], parts[-1]):
            os.remove(os.path.join(folder, part))
        return
    for part in parts:
        with open(os.path.join(folder, part), "r+b") as f:
            f.seek(os.path.getsize(f.name) // 2)
            byte = f.read(1)
            f.seek(-1, os.SEEK_CUR)
            f.write(bytes([byte[0] ^ 0x55]))


def check_recovery(folder, name, parts, data, how):
    """par2 verify takes the set; each repair of a damaged copy gives back every part, and the join the original."""
    failures = []
    recovery = sorted(f for f in os.listdir(folder) if f.startswith(name + ".") and f.endswith(".par2"))
    if name + ".par2" not in recovery or len(recovery) < 2:
        return [f"recovery files {recovery}"]
    has_par2 = shutil.which("par2") is not None
    if has_par2:
        verify = subprocess.run(["par2", "verify", name + ".par2"], cwd=folder, capture_output=True)
        if verify.returncode != 0:
            failures.append(f"par2 verify exit {verify.returncode}: {verify.stdout.decode()[-400:]}")
    originals = {p: open(os.path.join(folder, p), "rb").read() for p in parts}
    repairs = {"repair": [PROGRAM, "repair", name + ".par2"], "join": None}
    if has_par2:
        repairs["par2 repair"] = ["par2", "repair", name + ".par2"]
        repairs["script"] = ["sh", name + ".sh"]
    for way, command in repairs.items():
        copy = os.path.join(folder, "after " + way)
        os.mkdir(copy)
        for f in parts + recovery + [name + ".sh", name + ".sha256"]:
            shutil.copy(os.path.join(folder, f), copy)
        damage(copy, parts, how)
        if command:
            done = subprocess.run(command, cwd=copy, capture_output=True)
        else:
            done = run(["join", name, "-o", name], copy)
        if done.returncode != 0:
            failures.append(f"{way} exit {done.returncode}: {done.stdout.decode()[-300:]} {done.stderr.decode()}")
            continue
        if way in ("join", "script"):
            if open(os.path.join(copy, name), "rb").read() != data:
                failures.append(f"{way} does not rebuild the original")
        elif any(open(os.path.join(copy, p), "rb").read() != originals[p] for p in parts):
            failures.append(f"{way} does not rebuild every part")
    return failures


def run(args, folder, stdin=None):
    return subprocess.run([PROGRAM] + args, cwd=folder, input=stdin, capture_output=True)


def part_names(folder, name):
    stem, ext = os.path.splitext(name)
    if ext == ".csv":
        return sorted(f for f in os.listdir(folder) if f.startswith(stem + "-") and f.endswith(ext))
    return sorted(f for f in os.listdir(folder) if f.startswith(name + ".") and f[len(name) + 1:].isdigit())


def delimiter_of(options):
    if "--csv-delimiter" not in options:
        return ","
    value = options[options.index("--csv-delimiter") + 1]
    return "\t" if value == "tab" else value


def check_case(label, data, name, options, expected_exit, least_parts, from_pipe, how=None):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, name)
        with open(source, "wb") as f:
            f.write(data)
        common = ["-y", "--checksums", "--script", "--batch-keep-parts", "--batch-keep-self"]
        if from_pipe:
            os.remove(source)
            done = run(["split", "-", "--name", name] + options + common, folder, stdin=data)
        else:
            done = run(["split", name] + options + common, folder)
        if done.returncode != expected_exit:
            return [f"split exit {done.returncode}: {done.stderr.decode()}"]
        parts = part_names(folder, name)
        if expected_exit != 0:
            return [f"wrote {parts} though refused"] if parts else []
        if len(parts) < least_parts:
            failures.append(f"{len(parts)} parts, expected at least {least_parts}")
        is_csv = "--csv" in options
        header = None
        records = 0
        for part in parts:
            with open(os.path.join(folder, part), "rb") as f:
                body = f.read()
            if body and part != parts[-1] and not body.endswith(b"\n"):
                failures.append(f"{part} does not end with a line break")
            if is_csv:
                text = body.decode("utf-8-sig")
                rows = list(csv.reader(io.StringIO(text, newline=""), delimiter=delimiter_of(options), strict=True))
                header = header or rows[0]
                if rows[0] != header:
                    failures.append(f"{part} starts with {rows[0]!r}, not the header")
                records += len(rows) - 1
        if is_csv:
            whole = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline=""),
                                    delimiter=delimiter_of(options)))
            if records != len(whole) - 1:
                failures.append(f"{records} records in the parts, {len(whole) - 1} in the original")
        out = os.path.join(folder, "out")
        os.mkdir(out)
        joined = run(["join", parts[0], "-d", "out"], folder)
        if joined.returncode != 0:
            failures.append(f"join exit {joined.returncode}: {joined.stderr.decode()}")
        elif open(os.path.join(out, name), "rb").read() != data:
            failures.append("the join differs from the original")
        piped = run(["join", parts[-1], "-o", "-"], folder)
        if piped.returncode != 0 or piped.stdout != data:
            failures.append(f"join to standard output exit {piped.returncode}, {len(piped.stdout)} bytes: "
                            f"{piped.stderr.decode()}")
        # The script, run where the original is not.
        script_folder = os.path.join(folder, "script")
        os.mkdir(script_folder)
        for f in parts + [name + ".sh", name + ".sha256"]:
            shutil.copy(os.path.join(folder, f), script_folder)
        script = subprocess.run(["sh", name + ".sh"], cwd=script_folder, capture_output=True)
        if script.returncode != 0:
            failures.append(f"script exit {script.returncode}: {script.stderr.decode()}")
        elif open(os.path.join(script_folder, name), "rb").read() != data:
            failures.append("the script's file differs from the original")
        if how:
            failures += check_recovery(folder, name, parts, data, how)
        elif any(f.endswith(".par2") for f in os.listdir(folder)):
            failures.append("recovery files without --recovery")
    return failures


def check_set_operations():
    """A CSV set with the user's own files named like its parts beside it: data-004.csv beyond the
    set, and in a folder without any checksum file data-001.csv. Only what the set's checksum file
    lists and matches is ever deleted; verify takes a part for its set; a re-split into fewer parts
    removes the proven higher ones, and one of the other naming over it the whole earlier set."""
    failures = []
    data = b'id,text\n' + b"".join(b'%d,"a, b\nc"\n' % i for i in range(6))
    mine = b"id,text\nthe user's own\n"

    def expect(done, code, what):
        if done.returncode != code:
            failures.append(f"{what}: exit {done.returncode}, not {code}: {done.stderr.decode()}")

    def names(folder):
        return sorted(os.listdir(folder))

    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "data.csv"), "wb") as f:
            f.write(data)
        with open(os.path.join(folder, "data-004.csv"), "wb") as f:
            f.write(mine)
        expect(run(["split", "data.csv", "--csv", "--rows", "2", "--checksums", "--no-script", "-y"], folder), 0,
               "split into three")
        expect(run(["verify", "data-002.csv"], folder), 0, "verify a part")
        os.rename(os.path.join(folder, "data.csv"), os.path.join(folder, "kept.csv"))
        expect(run(["verify", "data.csv.sha256"], folder), 0, "verify without the original")
        named = run(["join", "data-002.csv", "-o", "copy.csv", "--json"], folder)
        expect(named, 0, "join under another name")
        result = json.loads(named.stdout.decode().splitlines()[-1]) if named.stdout else {}
        if result.get("outcome") != "done" or not any(f.endswith("copy.csv") for f in result.get("filesWritten", [])):
            failures.append(f"the join's JSON result line is {result}")
        if open(os.path.join(folder, "copy.csv"), "rb").read() != data:
            failures.append("the join under another name differs from the original")
        os.remove(os.path.join(folder, "copy.csv"))
        # The original's name, where it is not, stands for its set as NAME stands for NAME.001 ...
        expect(run(["join", "data.csv", "-o", "copy.csv"], folder), 0, "join given the original's name")
        if open(os.path.join(folder, "copy.csv"), "rb").read() != data:
            failures.append("the join given the original's name differs from the original")
        os.remove(os.path.join(folder, "copy.csv"))
        expect(run(["join", "data-003.csv", "--delete-parts", "-y"], folder), 0, "deleting join")
        if names(folder) != ["data-004.csv", "data.csv", "data.csv.sha256", "kept.csv"]:
            failures.append(f"the deleting join left {names(folder)}")
        expect(run(["split", "data.csv", "--csv", "--rows", "4", "--checksums", "--no-script", "-y"], folder), 0, "split into two")
        expect(run(["split", "data.csv", "--csv", "--rows", "6", "--checksums", "--no-script", "-y"], folder), 0, "split into one")
        if names(folder) != ["data-001.csv", "data-004.csv", "data.csv", "data.csv.sha256", "kept.csv"]:
            failures.append(f"the split into fewer parts left {names(folder)}")
        expect(run(["split", "data.csv", "-s", "40", "--checksums", "--no-batch", "--no-script", "-y"], folder), 0,
               "an ordinary split over it")
        if "data-001.csv" in names(folder) or "data.csv.002" not in names(folder):
            failures.append(f"the ordinary split left {names(folder)}")
        if open(os.path.join(folder, "data-004.csv"), "rb").read() != mine:
            failures.append("the user's data-004.csv changed")
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "data-001.csv"), "wb") as f:
            f.write(mine)
        expect(run(["join", "data-001.csv", "--delete-parts", "-y"], folder), 3, "a join of the user's file")
        expect(run(["verify", "data-001.csv"], folder), 3, "verify of the user's file")
        if names(folder) != ["data-001.csv"] or open(os.path.join(folder, "data-001.csv"), "rb").read() != mine:
            failures.append(f"the user's data-001.csv did not survive: {names(folder)}")
    return failures


def main():
    os.environ["HOME"] = tempfile.mkdtemp()
    os.environ["XDG_CONFIG_HOME"] = os.path.join(os.environ["HOME"], ".config")
    failed = 0
    for label, data, name, options, expected_exit, least_parts, *how in CASES:
        for from_pipe in (False, True):
            # A pipe cannot say how many parts of even size it makes; an empty one is refused.
            if from_pipe and ("-n" in options or not data):
                continue
            where = "pipe" if from_pipe else "file"
            for failure in check_case(label, data, name, options, expected_exit, least_parts, from_pipe, *how):
                print(f"FAIL {label} ({where}): {failure}")
                failed += 1
    for failure in check_set_operations():
        print(f"FAIL set operations: {failure}")
        failed += 1
    shutil.rmtree(os.environ["HOME"])
    print("failures:", failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
