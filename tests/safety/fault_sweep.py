#!/usr/bin/env python3
"""Fails every I/O system call of parcelon's main operations in turn, one run per call, with strace's
fault injection, and checks what a user is left with:

- exit 0 only with the result a run without the fault gives (same files, same bytes, same output);
- a failure exits 1 or 3 and names the file and the system's reason on stderr; a failed fsync,
  fdatasync or close of a file it writes is a failure;
- files the operation does not write are unchanged, and no temporary file is left behind;
- EINTR on the calls that are retried (open, fsync, fdatasync, ftruncate, writes to stdout) changes
  nothing at all;
- afterwards the same command without the fault gives that result, or, for a deleting join, refuses
  with every byte still in the remaining parts and the output's start.

    fault_sweep.py PARCELON [--settings-save PROGRAM] [--only NAME] [--strict] [--cap N] [--workers N]

--settings-save names the program that saves settings as the window does (built as settings_save);
without it the settings save is left out. --strict ignores the table of expected failures; --cap
samples at most N calls per system call and error (evenly, first and last included).
"""

import argparse
import concurrent.futures
import errno
import fnmatch
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zlib
from dataclasses import dataclass, field

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from safety_support import differences, folder_state, program_environment, run_program, temporary_folder  # noqa: E402

NAME = "data.bin"
# A CSV split's original: its parts are data-001.csv, ... each beginning with the header.
CSV_NAME = "data.csv"

# Steps that prepare a folder: write the file as it was before, or as the command finds it; remove it;
# a function writes what another tool leaves there; any other list is a parcelon command.
OLDER, CURRENT, DROP = "older", "current", "drop"
SPLIT_SET = ["--no-batch", "--no-script", "-y", "-q"]
RECOVERY_SET = ["split", NAME, "-s", "100000", "--recovery", "1"] + SPLIT_SET


def parts_in(folder):
    names = [n for n in os.listdir(folder) if re.fullmatch(re.escape(NAME) + r"\.\d{3,}", n)]
    for name in sorted(names, key=lambda n: int(n[len(NAME) + 1:])):
        with open(os.path.join(folder, name), "rb") as f:
            yield name, f.read()


def write_text(folder, name, text):
    with open(os.path.join(folder, name), "w") as f:
        f.write(text)


def md5sum_of_parts(folder):
    write_text(folder, NAME + ".md5", "".join("%s  %s\n" % (hashlib.md5(data).hexdigest(), name)
                                             for name, data in parts_in(folder)))


def sfv_of_parts(folder):
    write_text(folder, NAME + ".sfv", "; made by another tool\r\n" + "".join(
        "%s %08X\r\n" % (name, zlib.crc32(data)) for name, data in parts_in(folder)))


def crc_of_original(folder):
    with open(os.path.join(folder, NAME), "rb") as f:
        data = f.read()
    write_text(folder, NAME + ".crc", "filename=%s\nsize=%d\ncrc32=%08X\n" % (NAME, len(data), zlib.crc32(data)))


def lose(name):
    """A step that removes a part."""
    return lambda folder: os.remove(os.path.join(folder, name))


def damage(name):
    """A step that changes the first byte of a part."""
    def change(folder):
        with open(os.path.join(folder, name), "r+b") as f:
            first = f.read(1)
            f.seek(0)
            f.write(bytes([first[0] ^ 0xFF]))
    return change


def damage_every_part(folder):
    """A step that flips a byte near the start and one in the middle of every part."""
    for name, data in list(parts_in(folder)):
        with open(os.path.join(folder, name), "r+b") as f:
            for at in sorted({min(7, len(data) - 1), len(data) // 2}):
                f.seek(at)
                f.write(bytes([data[at] ^ 0xFF]))


@dataclass
class Scenario:
    name: str
    size: int
    setup: list
    command: list
    deletes_parts: bool = False
    joined: bool = False  # the command writes NAME from its parts
    cap: int = None  # at most this many faults per call and error, instead of --cap
    settings: str = None  # the stored settings the command reads
    stdin: bool = False  # the original's bytes come through a pipe
    stdout_joined: bool = False  # the joined bytes go to standard output, a pipe
    saves_settings: bool = False  # the command is the settings save; the settings' folder is what it writes
    csv: bool = False  # the original is CSV_NAME, text split by records

    def original(self):
        return CSV_NAME if self.csv else NAME


SCENARIOS = [
    Scenario("split", 300_001, [CURRENT],
             ["split", NAME, "-s", "100000", "--batch", "--script", "--checksums", "-y", "-q"]),
    # The recovery sums are read and written by threads of their own: a call's number may fall on
    # another thread from run to run. Three of each call and error keep the sweep short.
    Scenario("split with recovery files", 300_001, [CURRENT],
             ["split", NAME, "-s", "100000", "--checksums", "--recovery", "2", "--no-batch", "--no-script", "-y", "-q"],
             cap=3),
    Scenario("split over an earlier one", 300_001,
             [OLDER, ["split", NAME, "-s", "60000", "--checksums", "--batch", "--script", "-y", "-q"], CURRENT],
             ["split", NAME, "-s", "100000", "--batch", "--script", "--checksums", "-y", "-q"]),
    # Reading the settings fails: their defaults would write the companions the user turned off.
    Scenario("split as the settings say", 300_001, [CURRENT], ["split", NAME, "-s", "100000", "-y", "-q"],
             settings="[General]\nBatchFile=0\nShellScript=0\nChecksumFile=0\n"),
    Scenario("cut", 300_001, [CURRENT],
             ["cut", NAME, "--at", "0=head.bin", "--at", "1000=middle.bin", "--at", "200000=tail.bin", "-y", "-q"]),
    Scenario("join", 300_001, [CURRENT, ["split", NAME, "-s", "100000", "--no-checksums"] + SPLIT_SET, DROP],
             ["join", NAME + ".001", "--keep-parts", "-y", "-q"], joined=True),
    Scenario("join with checksums", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--checksums"] + SPLIT_SET, DROP],
             ["join", NAME + ".001", "--keep-parts", "-y", "-q"], joined=True),
    Scenario("deleting join", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--no-checksums"] + SPLIT_SET, DROP],
             ["join", NAME + ".001", "--delete-parts", "-y", "-q"], deletes_parts=True, joined=True),
    Scenario("deleting join with checksums", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--checksums"] + SPLIT_SET, DROP],
             ["join", NAME + ".001", "--delete-parts", "-y", "-q"], deletes_parts=True, joined=True),
    # Parts are deleted in batches of 64 MiB: this one deletes some while it still has parts to copy.
    Scenario("long deleting join", 9 * (8 << 20) + 12_345,
             [CURRENT, ["split", NAME, "-s", "8M", "--checksums"] + SPLIT_SET, DROP],
             ["join", NAME + ".001", "--delete-parts", "-y", "-q"], deletes_parts=True, joined=True, cap=10),
    Scenario("verify", 300_001, [CURRENT, ["split", NAME, "-s", "100000", "--checksums"] + SPLIT_SET],
             ["verify", NAME + ".sha256"]),
    Scenario("verify a part", 300_001, [CURRENT, ["split", NAME, "-s", "100000", "--checksums"] + SPLIT_SET],
             ["verify", NAME + ".002"]),
    Scenario("split from a pipe", 300_001, [],
             ["split", "-", "--name", NAME, "-s", "100000", "--checksums"] + SPLIT_SET, stdin=True),
    Scenario("join to a pipe", 300_001, [CURRENT, ["split", NAME, "-s", "100000", "--checksums"] + SPLIT_SET, DROP],
             ["join", NAME + ".001", "-o", "-", "-y", "-q"], stdout_joined=True),
    Scenario("join with .md5", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--no-checksums"] + SPLIT_SET, md5sum_of_parts, DROP],
             ["join", NAME + ".001", "--keep-parts", "-y", "-q"], joined=True),
    Scenario("join with .sfv", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--no-checksums"] + SPLIT_SET, sfv_of_parts, DROP],
             ["join", NAME + ".001", "--keep-parts", "-y", "-q"], joined=True),
    Scenario("join with .crc", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--no-checksums"] + SPLIT_SET, crc_of_original, DROP],
             ["join", NAME + ".001", "--keep-parts", "-y", "-q"], joined=True),
    Scenario("verify .md5", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--no-checksums"] + SPLIT_SET, md5sum_of_parts, DROP],
             ["verify", NAME + ".md5"]),
    Scenario("verify .sfv", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--no-checksums"] + SPLIT_SET, sfv_of_parts, DROP],
             ["verify", NAME + ".sfv"]),
    Scenario("verify .crc", 300_001, [CURRENT, crc_of_original], ["verify", NAME + ".crc"]),
    # What the window does with every changed setting: the file is read, and replaced whole.
    Scenario("settings save", 0, [], ["SizeIndex=10", "BatchFile=1"],
             settings="[General]\nBatchFile=0\nLanguage=de\n", saves_settings=True),
    # The rebuild reads on two threads; strace counts `when=` per thread, so each number fails the
    # worker's call of that number too.
    Scenario("repair", 300_001, [CURRENT, RECOVERY_SET + ["--checksums"], DROP, damage(NAME + ".002")],
             ["repair", NAME], cap=4),
    Scenario("rebuilding join", 300_001, [CURRENT, RECOVERY_SET + ["--no-checksums"], DROP, lose(NAME + ".002")],
             ["join", NAME + ".001", "--keep-parts", "-y", "-q"], joined=True, cap=4),
    Scenario("rebuilding deleting join", 300_001,
             [CURRENT, RECOVERY_SET + ["--checksums"], DROP, damage(NAME + ".003")],
             ["join", NAME + ".001", "--delete-parts", "-y", "-q"], deletes_parts=True, joined=True, cap=4),
    # Fine slices: the sums past the first window of each slice are made from the source read again.
    Scenario("split with fine-slice recovery files", 300_001, [CURRENT],
             ["split", NAME, "-s", "100000", "--checksums", "--recovery", "10%", "--no-batch", "--no-script", "-y",
              "-q"], cap=3),
    Scenario("fine-slice repair", 300_001,
             [CURRENT, ["split", NAME, "-s", "100000", "--recovery", "5%", "--checksums"] + SPLIT_SET, DROP,
              damage_every_part],
             ["repair", NAME], cap=4),
    Scenario("split over an earlier one with recovery files", 300_001,
             [OLDER, ["split", NAME, "-s", "60000", "--checksums", "--recovery", "1"] + SPLIT_SET, CURRENT],
             ["split", NAME, "-s", "100000", "--checksums", "--recovery", "0"] + SPLIT_SET, cap=4),
    # The parts go only once the rebuilt original is in place and matched its checksum file.
    Scenario("deleting join of a CSV set", 300_001,
             [CURRENT, ["split", CSV_NAME, "--csv", "--rows", "1500", "--checksums"] + SPLIT_SET, DROP],
             ["join", "data-001.csv", "--delete-parts", "-y", "-q"], deletes_parts=True, joined=True, csv=True),
    Scenario("join of a CSV set to a pipe", 300_001,
             [CURRENT, ["split", CSV_NAME, "--csv", "--rows", "1500", "--checksums"] + SPLIT_SET, DROP],
             ["join", "data-001.csv", "-o", "-", "-y", "-q"], stdout_joined=True, csv=True),
]

# Known failures of today's program, each with its reason: (scenario, "call file", violation) -> why,
# as shell patterns; the file is the one the failed call concerns ("work" is the parts' folder).
# Remove an entry once its fault is mended; --strict shows everything.
EXPECTED_FAILURES = {
    # Accepted: once a complete join has removed its journal, a removal lost in a crash leaves the
    # journal of a complete join, which the next join recognises and removes.
    ("*deleting join*", "fsync work after unlink .data.*.parcelon-join", "exit 0 after a failed fsync"):
        "the folder's fsync after a complete join removes its journal is not checked",
    # Accepted: every record of the journal was synced as it was written; closing it as a complete,
    # verified join removes it can lose nothing, and must not call that join failed.
    ("*deleting join*", "close .*.parcelon-join", "exit 0 after a failed close"):
        "a failed close of the removed journal of a complete join is not reported",
    # Accepted: the settings are read through a private copy in the temporary folder, which nothing
    # but this run reads; its lock file's sync and its removal do not touch the user's files.
    ("split as the settings say", "* settings.conf*", "exit 0 after a failed *"):
        "a failed sync or close of the private copy of the settings is not reported",
    ("split as the settings say", "* #*", "exit 0 after a failed *"):
        "a failed sync or close of the private copy's lock file is not reported",
    # QSettings gives no reason for what it could not read; the message names Parcelon.conf.
    ("split as the settings say", "* settings.conf", "failure not named"):
        "a failure on the private copy of the settings is told for Parcelon.conf, without the system's reason",
    ("split as the settings say", "mkdir parcelon-*", "failure not named"):
        "a failure on the private copy of the settings is told for Parcelon.conf, without the system's reason",
    ("split as the settings say", "*", "left temporary files"):
        "the private copy of the settings stays in the temporary folder when removing it fails",
    # Accepted: a repair's record that could not be removed names no temporary left; the next
    # repair of the set reads and removes it.
    ("*", "unlink .data.bin.parcelon-repair", "exit 0 with a wrong result"):
        "a completed repair leaves its record when removing it fails",
}

# strace counts `when=` per thread: a fault meant for a worker thread's first calls (OpenSSL reading
# its configuration for MD5) also fails the main thread's loading of libraries, before the program runs.
EXPECTED_FAILURES[("*", "*", "fault fell on the loader")] = \
    "a fault for a worker thread's early call fell on the program's loading of libraries"

# The settings save reads the store through the same private copy as a command does (there Qt names
# its folder qt_temp-* and puts files in place with linkat), then saves it through QSaveFile.
for (scenario, call_pattern, violation), reason in list(EXPECTED_FAILURES.items()):
    if scenario == "split as the settings say":
        private_copy = ["* qt_temp-*", "* #*", "linkat *"] if violation == "failure not named" else []
        for pattern in [call_pattern] + private_copy:
            EXPECTED_FAILURES[("settings save", pattern, violation)] = reason
EXPECTED_FAILURES.update({
    # The new settings file is synced by our own checked fsync before QSaveFile syncs and closes it again.
    ("settings save", "* #*", "exit 0 after a failed *"):
        "Qt does not check its own sync and close of a file it saved (the synced new settings file, the private copy)",
    ("settings save", "access Parcelon.conf", "failure not named"):
        "QSaveFile tells a failed look at the settings file's permissions as 'not writable', without the reason",
})

# The calls swept, where the program makes them; the rest of the run is left alone.
SWEPT_CALLS = ["open", "openat", "read", "write", "pread64", "pwrite64", "copy_file_range", "sendfile",
               "fstat", "newfstatat", "statx", "stat", "lstat", "access", "faccessat", "faccessat2",
               "getdents64", "unlink", "unlinkat", "rename", "renameat", "renameat2", "fsync", "fdatasync",
               "ftruncate", "close", "fchmod", "lseek", "readlink", "readlinkat", "fstatfs", "getcwd",
               "mkdir", "link", "linkat"]
FD_CALLS = {"read", "write", "pread64", "pwrite64", "copy_file_range", "sendfile", "fstat", "getdents64",
            "fsync", "fdatasync", "ftruncate", "close", "fchmod", "lseek", "fstatfs"}
WRITING_CALLS = {"write", "pwrite64", "copy_file_range", "sendfile", "fsync", "fdatasync", "ftruncate", "open",
                 "openat", "rename", "renameat", "renameat2", "mkdir", "link", "linkat"}
PATH_CALLS = {"open", "openat", "stat", "lstat", "newfstatat", "statx", "access", "faccessat", "faccessat2",
              "unlink", "unlinkat", "rename", "renameat", "renameat2", "readlink", "readlinkat", "mkdir"}
RETRIED_ON_EINTR = {"open", "openat", "fsync", "fdatasync", "ftruncate"}
NAMING_CALLS = {"unlink", "unlinkat", "rename", "renameat", "renameat2", "mkdir", "link", "linkat"}


def errors_for(call):
    errors = [errno.EIO, errno.EINTR]
    if call in WRITING_CALLS:
        errors.append(errno.ENOSPC)
    if call in PATH_CALLS:
        errors.append(errno.EACCES)
    return errors


@dataclass
class Call:
    """One occurrence of a system call in a run without faults."""
    call: str
    number: int  # counted per call and per process, as strace counts for `when=`
    files: list  # the files it concerns
    fd: int = None
    writes: bool = False  # a close of a file opened for writing
    after: str = ""  # the last name its process made or removed before it ("unlink .data.bin.parcelon-join")
    other_threads_files: list = field(default_factory=list)  # of the same call and number in other threads

    def concerns(self):
        return os.path.basename(self.files[0].rstrip("/")) if self.files else ""


@dataclass
class Baseline:
    before: dict
    after: dict
    stdout: str
    calls: list
    original: bytes
    parts: list = field(default_factory=list)  # (name, bytes) of the template's parts in order


@dataclass
class Point:
    scenario: Scenario
    call: Call
    error: int


LINE = re.compile(r"^(\d+) +(\w+)\((.*)$")
FD_ANNOTATION = re.compile(r"(?:^|, )(-?\d+)<([^>]*)>")
QUOTED = re.compile(r'"((?:[^"\\]|\\.)*)"')
OPENED = re.compile(r"\) += (\d+)<")


def parse_trace(text, root):
    """The calls after the program reached its own work (the first one that concerns a file under
    root), counted per process."""
    calls = []
    counts = {}
    before_work = {}  # call -> how many the main thread made before its work: `when=` hits those too
    started = set()
    writing = set()  # (pid, fd) opened for writing
    named = {}  # pid -> the last name it made or removed
    main = None
    for line in text.splitlines():
        match = LINE.match(line)
        if not match:  # also "<... resumed>": a call is counted where it starts
            continue
        pid, call, arguments = match.groups()
        if call not in SWEPT_CALLS:
            continue
        main = main or pid
        counts[(pid, call)] = counts.get((pid, call), 0) + 1
        plain = re.sub(r"AT_FDCWD<[^>]*>", "AT_FDCWD", arguments)
        if pid != main or root in plain:
            started.add(pid)
        if pid not in started:
            before_work[call] = counts[(pid, call)]
            continue
        fds = FD_ANNOTATION.findall(plain)
        quoted = [q for q in QUOTED.findall(plain) if q]
        if call in FD_CALLS or (call == "newfstatat" and not quoted):
            files = [path for _, path in fds[:2 if call in ("copy_file_range", "sendfile") else 1]]
        elif call.startswith("rename"):
            files = quoted[-1:]
        else:
            files = quoted[:1]
        fd = int(fds[0][0]) if fds else None
        opened = OPENED.search(plain)
        if opened and call in ("open", "openat"):
            key = (pid, int(opened.group(1)))
            (writing.add if re.search(r"O_WRONLY|O_RDWR", plain) else writing.discard)(key)
        calls.append(Call(call, counts[(pid, call)], files, fd, call == "close" and (pid, fd) in writing,
                          named.get(pid, "")))
        if call in NAMING_CALLS and files:
            named[pid] = "%s %s" % (call, calls[-1].concerns())
    # `when=` fails that call of every thread: a message may rightly name any of their files.
    same_number = {}
    for c in calls:
        same_number.setdefault((c.call, c.number), []).extend(c.files)
    for c in calls:
        c.other_threads_files = [f for f in same_number[(c.call, c.number)] if f not in c.files]
    # A worker thread's call whose number the main thread reached while loading the program.
    return [c for c in calls if c.number > before_work.get(c.call, 0)]


def original_bytes(size, seed, csv=False):
    if not csv:
        return random.Random(seed).randbytes(size)
    # Records with quoted commas and line breaks, cut to `size` bytes at a record's end.
    rows = [b"id,text,note\r\n"]
    length = len(rows[0])
    generator = random.Random(seed)
    while length < size:
        row = b'%d,"%s, ""quoted""\nsecond line",%d\r\n' % (len(rows), generator.randbytes(8).hex().encode(),
                                                            generator.randrange(1 << 30))
        rows.append(row)
        length += len(row)
    return b"".join(rows)


def prepare(scenario, folder, program, env):
    for step in scenario.setup:
        if step in (OLDER, CURRENT):
            size = scenario.size if step == CURRENT else scenario.size * 3 // 2
            with open(os.path.join(folder, scenario.original()), "wb") as f:
                f.write(original_bytes(size, 1 if step == CURRENT else 2, scenario.csv))
        elif step == DROP:
            os.remove(os.path.join(folder, scenario.original()))
        elif callable(step):
            step(folder)
        else:
            run = run_program([program] + step, folder, env, 120)
            if run.code != 0:
                raise RuntimeError("preparing %s: %s exited %s: %s" % (scenario.name, step, run.code, run.stderr))


def strace_command(program, arguments, trace_to, call=None, error=None, number=None):
    calls = call or ",".join("?" + c for c in SWEPT_CALLS)
    command = ["strace", "-f", "--seccomp-bpf", "--quiet=all", "-o", trace_to, "-e", "trace=" + calls]
    if call:
        command += ["-e", "inject=%s:error=%s:when=%d" % (call, errno.errorcode[error], number)]
    else:
        command += ["-y"]
    return command + ["--", program] + arguments


class Sandbox:
    """A folder per run: root/home (settings), root/work (the files), made from the scenario's template.
    `watched` is the folder the command writes: the work folder, or the settings' folder."""

    def __init__(self, parent, template, scenario):
        self.root = tempfile.mkdtemp(dir=parent)
        self.home = os.path.join(self.root, "home")
        self.work = os.path.join(self.root, "work")
        shutil.copytree(template, self.work)
        settings_folder = os.path.join(self.home, "config", "Brimvale")
        if scenario.settings:
            os.makedirs(settings_folder)
            with open(os.path.join(settings_folder, "Parcelon.conf"), "w") as f:
                f.write(scenario.settings)
        self.watched = settings_folder if scenario.saves_settings else self.work
        self.stdin = original_bytes(scenario.size, 1, scenario.csv) if scenario.stdin else None

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def normalised(text, sandbox):
    return text.replace(sandbox.root, "ROOT")


def part_names(state, csv=False):
    if csv:
        names = (n for n in state if re.fullmatch(r"data-\d{3,}\.csv", n))
        return sorted(names, key=lambda n: int(n[len("data-"):-len(".csv")]))
    return sorted((n for n in state if re.fullmatch(re.escape(NAME) + r"\.\d{3,}", n)), key=lambda n: int(n[len(NAME) + 1:]))


def make_baseline(scenario, program, parent, template):
    box = Sandbox(parent, template, scenario)
    try:
        env = program_environment(box.home)
        before = folder_state(box.watched)
        trace = os.path.join(box.root, "trace")
        run = run_program(strace_command(program, scenario.command, trace), box.work, env, 300, box.stdin)
        if run.code != 0:
            raise RuntimeError("%s fails without a fault: %s %s" % (scenario.name, run.code, run.stderr))
        original = original_bytes(scenario.size, 1, scenario.csv)
        after = folder_state(box.watched)
        with open(trace) as f:
            calls = parse_trace(f.read(), box.root)
        baseline = Baseline(before, after, normalised(run.stdout, box), calls, original)
        for name in part_names(before, scenario.csv):
            with open(os.path.join(template, name), "rb") as f:
                baseline.parts.append((name, f.read()))
        if scenario.joined:
            with open(os.path.join(box.work, scenario.original()), "rb") as f:
                assert f.read() == original, "%s: the join without a fault is wrong" % scenario.name
        if scenario.stdout_joined:
            assert run.output == original, "%s: the join without a fault is wrong" % scenario.name
        return baseline
    finally:
        box.remove()


def lost_bytes(folder, baseline, scenario):
    """Parts whose bytes are neither in the part nor at their place in the output; a CSV set's
    output holds them only as a whole, the repeated headers left out."""
    try:
        with open(os.path.join(folder, scenario.original()), "rb") as f:
            output = f.read()
    except FileNotFoundError:
        output = b""
    if scenario.csv and output == baseline.original:
        return []
    lost = []
    offset = 0
    for name, data in baseline.parts:
        path = os.path.join(folder, name)
        kept = False
        for where in (path, path + ".damaged"):  # a damaged part a rebuild replaced is kept aside
            if not kept and os.path.exists(where):
                with open(where, "rb") as f:
                    kept = f.read() == data
        if not kept and (scenario.csv or output[offset:offset + len(data)] != data):
            lost.append(name)
        offset += len(data)
    return lost


def names_the_failure(stderr, call, error, cwd):
    """The system's reason and the file: its name, or the name a temporary file is saved under; the
    folder the command runs in may be called "."."""
    names = {"stdout", "standard output"} if call.fd == 1 else set()
    for path in call.files + call.other_threads_files if call.fd != 1 else []:
        if path.startswith("pipe:["):  # standard input or output, whichever descriptor holds it now
            names.update({"standard input", "standard output", "stdout"})
            continue
        if re.fullmatch(r".*/#\d+|/proc/self/fd/\d+", path):  # a file without a name yet: the reason must do
            continue
        base = os.path.basename(path.rstrip("/")) or path
        names.add(re.sub(r"(\.tmp.*|\.new)$", "", base))
        if base == os.path.basename(os.path.normpath(cwd)):  # the runs' folders have one name
            names.update((".:", "'.'"))
    return os.strerror(error) in stderr and (not names or any(name in stderr for name in names))


def check_point(point, program, parent, template, baseline):
    """The violations of one run with one fault: a list of (kind, detail)."""
    scenario, call, error = point.scenario, point.call, point.error
    box = Sandbox(parent, template, scenario)
    try:
        env = program_environment(box.home)
        command = strace_command(program, scenario.command, "/dev/null", call.call, error, call.number)
        run = run_program(command, box.work, env, 300, box.stdin)
        state = folder_state(box.watched)
        found = []
        if run.code is None:
            return [("hang", "no end within 300 s")]
        if run.code == 127 and "error while loading shared libraries" in run.stderr:
            return [("fault fell on the loader", run.stderr)]
        litter = os.listdir(temporary_folder(box.home))
        if litter:
            found.append(("left temporary files", ", ".join(litter)))
        protected = {n: s for n, s in baseline.before.items() if baseline.after.get(n) == s}
        changed = differences(protected, {n: state[n] for n in protected if n in state})
        if changed:
            found.append(("changed a file it does not write", ", ".join(changed)))
        if scenario.deletes_parts:
            lost = lost_bytes(box.work, baseline, scenario)
            if lost:
                found.append(("lost bytes", "of " + ", ".join(lost)))
        if run.code == 0 and error != errno.EINTR and (call.call in ("fsync", "fdatasync") or call.writes):
            found.append(("exit 0 after a failed %s" % call.call, ", ".join(call.files)))
        if scenario.saves_settings:
            torn = [n for n in baseline.before if state.get(n) not in (baseline.before[n], baseline.after.get(n))]
            if torn:
                found.append(("a file neither as before nor as after", ", ".join(torn)))
        if run.code == 0:
            wrong = differences(baseline.after, state)
            # A script the file system would not make executable is told, and still runs as "sh NAME.sh".
            if wrong == [NAME + ".sh differs"] and call.concerns() == NAME + ".sh" and \
                    call.call in ("fchmod", "fstat", "newfstatat") and names_the_failure(run.stderr, call, error, box.work):
                wrong = []
            if scenario.stdout_joined and run.output != baseline.original:
                wrong.append("standard output differs (%d bytes)" % len(run.output))
            elif not scenario.stdout_joined and normalised(run.stdout, box) != baseline.stdout:
                wrong.append("stdout: " + run.stdout.strip())
            if wrong:
                found.append(("exit 0 with a wrong result", ", ".join(wrong)))
            return found
        if error == errno.EINTR and (call.call in RETRIED_ON_EINTR or (call.call == "write" and call.fd == 1)):
            found.append(("EINTR not retried", "exit %d: %s" % (run.code, run.stderr.strip()[:200])))
        if run.code not in (1, 3):
            found.append(("exit %d" % run.code, run.stderr.strip()[:200]))
        if call.fd != 2 and not names_the_failure(run.stderr, call, error, box.work):
            found.append(("failure not named", "%s / %s: %r" % (", ".join(call.files), os.strerror(error),
                                                               run.stderr.strip()[:300])))
        again = run_program([program] + scenario.command, box.work, env, 300, box.stdin)
        state = folder_state(box.watched)
        if again.code == 0 and not differences(baseline.after, state):
            return found
        if again.code == 0:
            found.append(("repeated without the fault: wrong result", ", ".join(differences(baseline.after, state))))
        elif not scenario.deletes_parts:
            found.append(("repeated without the fault: exit %s" % again.code, again.stderr.strip()[:200]))
        elif lost_bytes(box.work, baseline, scenario):
            found.append(("repeated without the fault: lost bytes", ", ".join(lost_bytes(box.work, baseline, scenario))))
        return found
    finally:
        box.remove()


def sample(numbers, cap):
    if cap <= 0 or len(numbers) <= cap:
        return numbers
    step = (len(numbers) - 1) / (cap - 1)
    return sorted({numbers[round(i * step)] for i in range(cap)})


def points_of(scenario, baseline, cap):
    by_call = {}
    for call in baseline.calls:
        by_call.setdefault(call.call, {}).setdefault(call.number, call)
    points = []
    for name, numbered in sorted(by_call.items()):
        for error in errors_for(name):
            for number in sample(sorted(numbered), cap):
                points.append(Point(scenario, numbered[number], error))
    return points


def expected_reason(point, kind, strict):
    if strict:
        return None
    call = "%s %s" % (point.call.call, point.call.concerns())
    # A pattern may also say what the call came after: "fsync work after unlink .data.*.parcelon-join".
    calls = [call, "%s after %s" % (call, point.call.after)]
    for (scenario, call_pattern, violation), reason in EXPECTED_FAILURES.items():
        if fnmatch.fnmatchcase(point.scenario.name, scenario) and \
                any(fnmatch.fnmatchcase(c, call_pattern) for c in calls) and fnmatch.fnmatchcase(kind, violation):
            return reason
    return None


def strace_works():
    """strace is installed and may trace here (a container may forbid ptrace)."""
    try:
        done = subprocess.run(["strace", "-f", "-o", "/dev/null", "true"], capture_output=True, text=True)
    except FileNotFoundError:
        print("strace is not installed (Debian package strace; make deps installs it)")
        return False
    if done.returncode != 0:
        print("strace cannot trace here: " + done.stderr.strip())
    return done.returncode == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--settings-save", help="the program that saves settings as the window does")
    parser.add_argument("--only", help="run the scenarios whose name contains this")
    parser.add_argument("--strict", action="store_true")
    parser.add_argument("--cap", type=int, default=int(os.environ.get("PARCELON_SWEEP_CAP", "24")))
    parser.add_argument("--workers", type=int, default=2)
    options = parser.parse_args()
    program = os.path.abspath(options.program)
    if not strace_works():
        return 1
    started = time.monotonic()
    parent = tempfile.mkdtemp(prefix="parcelon-sweep-")
    violations, expected, tried = [], {}, 0
    try:
        with concurrent.futures.ThreadPoolExecutor(options.workers) as pool:
            for scenario in SCENARIOS:
                if options.only and options.only not in scenario.name:
                    continue
                if scenario.saves_settings and not options.settings_save:
                    print("%-30s left out: no --settings-save" % scenario.name)
                    continue
                runs = os.path.abspath(options.settings_save) if scenario.saves_settings else program
                scenario_started = time.monotonic()
                template = os.path.join(parent, "template-" + scenario.name.replace(" ", "-"))
                os.makedirs(template)
                prepare(scenario, template, program, program_environment(os.path.join(parent, "home")))
                baseline = make_baseline(scenario, runs, parent, template)
                points = points_of(scenario, baseline, scenario.cap or options.cap)
                results = pool.map(lambda p: (p, check_point(p, runs, parent, template, baseline)), points)
                for point, found in results:
                    tried += 1
                    for kind, detail in found:
                        where = "%s: %s #%d (%s) %s" % (scenario.name, point.call.call, point.call.number,
                                                        point.call.concerns(), errno.errorcode[point.error])
                        reason = expected_reason(point, kind, options.strict)
                        if reason:
                            expected.setdefault(reason, []).append(where)
                        else:
                            violations.append("%s: %s (%s)" % (where, kind, " | ".join(detail.splitlines())))
                print("%-30s %4d calls in the run, %4d faults tried, %4.0f s" % (
                    scenario.name, len(baseline.calls), len(points), time.monotonic() - scenario_started), flush=True)
                shutil.rmtree(template)
    finally:
        shutil.rmtree(parent, ignore_errors=True)
    for reason in sorted(set(EXPECTED_FAILURES.values()) - set(expected) if not options.only else []):
        print("expected but not seen in this run (mended? then remove it): " + reason)
    for reason, places in sorted(expected.items()):
        print("expected (%s): %d, e.g. %s" % (reason, len(places), places[0]))
    for violation in violations:
        print("VIOLATION " + violation)
    print("%d faults tried, %d violations, %d expected failures, %.0f s" % (
        tried, len(violations), sum(len(p) for p in expected.values()), time.monotonic() - started))
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())
