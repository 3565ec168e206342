#!/usr/bin/env python3
"""The rejoin batch file a split writes, run by Wine's cmd: it rebuilds the file only when the
SHA-256 that certutil gives matches the checksum file, keeps every part when it does not, and
says so when certutil is missing. Wine has no certutil: a stand-in batch prints certutil's
output for the file it is asked about. Skipped (77) without Wine."""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

PROGRAM = os.path.abspath(sys.argv[1])
# Blanks, "&", "^", "!", an apostrophe and umlauts: each means something to cmd.
NAME = "Grüße & ^x! it's.bin"
# Wine's cmd expands a "%" in a batch's arguments once more, so the stand-in cannot be handed a
# name with "%"; without certutil the batch meets such a name alone.
PERCENT_NAME = "Grüße & 100% %OS% ^x! it's.bin"
PART_SIZE = 100
PART_COUNT = 12  # more than ten: the batch copies through intermediate files
ORIGINAL = bytes((i * 7 + i // 251) % 256 for i in range(PART_SIZE * PART_COUNT - 37))


def wine_program():
    for candidate in ("wine", "wine64", "/usr/lib/wine/wine64"):
        found = shutil.which(candidate)
        if found:
            return found
    return None


def stand_in_certutil(digest):
    """certutil's output for the file it is asked about, the way a Windows version prints it:
    `digest` as it appears on the hash line, or None when the stand-in finds no such file."""
    return "\r\n".join([
        "@echo off",
        'if not "%~1"=="-hashfile" exit /b 1',
        'if /i not "%~3"=="SHA256" exit /b 1',
        'if not exist "%~2" echo CertUtil: -hashfile command FAILED: 0x80070002 (WIN32: 2 ERROR_FILE_NOT_FOUND)',
        'if not exist "%~2" exit /b 1',
        'echo SHA256 hash of "%~2":',
        "echo " + digest,
        "echo CertUtil: -hashfile command completed successfully.",
        "",
    ]).encode("ascii")


def older_windows_format(digest):
    """Windows 7 prints the hash in upper-case byte pairs separated by blanks."""
    return " ".join(digest[i:i + 2] for i in range(0, len(digest), 2)).upper()


class Wine:
    def __init__(self, program, root):
        self.program = program
        self.tools = os.path.join(root, "tools")
        os.mkdir(self.tools)
        self.env = dict(os.environ, WINEPREFIX=os.path.join(root, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=", WINEPATH="Z:" + self.tools.replace("/", "\\"))
        self.env.pop("DISPLAY", None)
        subprocess.run([program, "wineboot", "-i"], env=self.env, capture_output=True, timeout=300)

    def run_batch(self, folder, batch_name, certutil_output):
        certutil = os.path.join(self.tools, "certutil.bat")
        if os.path.exists(certutil):
            os.remove(certutil)
        if certutil_output is not None:
            with open(certutil, "wb") as f:
                f.write(certutil_output)
        # The batch deletes itself at its end; "call" from a plain name keeps cmd's own reading simple.
        with open(os.path.join(folder, "run.bat"), "wb") as f:
            f.write(b'call "' + batch_name.replace("%", "%%").encode("cp850") + b'"\r\n')
        result = subprocess.run([self.program, "cmd", "/c", "run.bat"], cwd=folder, env=self.env,
                                input=b"\r\n" * 20, capture_output=True, timeout=120)
        os.remove(os.path.join(folder, "run.bat"))
        return result.stdout.decode("utf-8", "replace") + result.stderr.decode("utf-8", "replace")


def split(folder, name=NAME):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(ORIGINAL)
    result = subprocess.run([PROGRAM, "split", name, "-s", str(PART_SIZE), "--batch", "--checksums",
                             "--batch-delete-parts", "--batch-delete-self", "--no-script"],
                            cwd=folder, capture_output=True)
    if result.returncode != 0:
        raise AssertionError("split failed: %r" % result.stderr)
    os.remove(os.path.join(folder, name))
    parts = sorted(f for f in os.listdir(folder) if f.startswith(name + ".") and f[len(name) + 1:].isdigit())
    if len(parts) != PART_COUNT:
        raise AssertionError("expected %d parts, got %r" % (PART_COUNT, parts))
    return parts


def joined_parts(folder, parts):
    data = b""
    for part in parts:
        with open(os.path.join(folder, part), "rb") as f:
            data += f.read()
    return data


def damage(folder, parts):
    with open(os.path.join(folder, parts[4]), "r+b") as f:
        f.seek(17)
        byte = f.read(1)
        f.seek(17)
        f.write(bytes([byte[0] ^ 0x40]))


# (label, original's name, whether a part is damaged, how certutil prints the hash (None: no
#  certutil), whether the file is rebuilt, words the batch says)
CASES = [
    ("matches", NAME, False, lambda digest: digest, True, "Checksum correct."),
    ("matches, older certutil", NAME, False, older_windows_format, True, "Checksum correct."),
    ("damaged part", NAME, True, lambda digest: digest, False, "does not match its checksum"),
    ("no certutil", PERCENT_NAME, False, None, True, "the rebuilt file is not checked"),
    ("damaged part, no certutil", PERCENT_NAME, True, None, True, "the rebuilt file is not checked"),
]


def check_case(wine, root, case):
    label, name, damaged, certutil_format, rebuilt, words = case
    folder = os.path.join(root, label.replace(" ", "-").replace(",", ""))
    os.mkdir(folder)
    parts = split(folder, name)
    if damaged:
        damage(folder, parts)
    expected_rebuild = joined_parts(folder, parts)
    certutil = None
    if certutil_format is not None:
        certutil = stand_in_certutil(certutil_format(hashlib.sha256(expected_rebuild).hexdigest()))
    said = wine.run_batch(folder, name + ".bat", certutil)
    problems = []
    if words not in said:
        problems.append("the batch did not say %r" % words)
    left = set(os.listdir(folder))
    if rebuilt:
        target = os.path.join(folder, name)
        if not os.path.isfile(target):
            problems.append("no rebuilt file")
        else:
            with open(target, "rb") as f:
                if f.read() != expected_rebuild:
                    problems.append("the rebuilt file differs from its parts")
        if left - {name, name + ".sha256"}:
            problems.append("left behind: %r" % sorted(left - {name, name + ".sha256"}))
    else:
        if name in left:
            problems.append("a file stands under the original's name")
        missing = set(parts + [name + ".bat", name + ".sha256"]) - left
        if missing:
            problems.append("gone: %r" % sorted(missing))
        if left - set(parts + [name + ".bat", name + ".sha256"]):
            problems.append("left behind: %r" % sorted(left - set(parts + [name + ".bat", name + ".sha256"])))
        if joined_parts(folder, parts) != expected_rebuild:
            problems.append("a part changed")
    return ["%s: %s\n%s" % (label, problem, said) for problem in problems]


def check_file_in_the_way(wine, root):
    """A file under the rebuilt file's temporary name is the user's: the batch stops untouched."""
    folder = os.path.join(root, "in-the-way")
    os.mkdir(folder)
    parts = split(folder)
    theirs = os.path.join(folder, NAME + ".tmp")
    with open(theirs, "wb") as f:
        f.write(b"not ours")
    digest = hashlib.sha256(joined_parts(folder, parts)).hexdigest()
    said = wine.run_batch(folder, NAME + ".bat", stand_in_certutil(digest))
    problems = []
    with open(theirs, "rb") as f:
        if f.read() != b"not ours":
            problems.append("the file in the way was overwritten")
    if os.path.exists(os.path.join(folder, NAME)) or sorted(os.listdir(folder)) != sorted(
            parts + [NAME + ".bat", NAME + ".sha256", NAME + ".tmp"]):
        problems.append("the folder changed: %r" % sorted(os.listdir(folder)))
    if "is not overwritten" not in said:
        problems.append("the batch did not name the file in the way")
    return ["file in the way: %s\n%s" % (problem, said) for problem in problems]


def main():
    program = wine_program()
    if program is None:
        print("skipped: Wine is not installed")
        return 77
    root = tempfile.mkdtemp(prefix="parcelon-wine-")
    try:
        wine = Wine(program, root)
        failures = []
        for case in CASES:
            failures += check_case(wine, root, case)
        failures += check_file_in_the_way(wine, root)
        wineserver = shutil.which("wineserver") or shutil.which("/usr/lib/wine/wineserver64")
        if wineserver:
            subprocess.run([wineserver, "-k"], env=wine.env, capture_output=True)
        for failure in failures:
            print(failure)
        return 1 if failures else 0
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
