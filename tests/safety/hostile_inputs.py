#!/usr/bin/env python3
"""Hostile recovery files beside a set's parts, each row run through join, repair and verify.

Every row starts from the same set (three parts, two recovery slices, a checksum file, and the
user's own important.txt and .bashrc beside them), changes its recovery files the way the row says,
and runs `parcelon join`, `repair` and `verify` on it, each once to its end and once interrupted
with SIGINT. A second table does the same with a CSV split's set (data-001.csv ... and the checksum
file that tells the header's length), its checksum file and parts made hostile, through a join, a
deleting join and verify. After every run:

- nothing outside the set's parts changed: a part that changed holds the original's bytes, a new
  file is only the join's output (the original's bytes, or fewer that the run named as incomplete
  when it ended early) or a kept damaged part;
- the run ended within its time and stayed within its memory bound;
- an interrupted run ended within a second of SIGINT.

    hostile_inputs.py PARCELON [--row NAME]
"""

import argparse
import hashlib
import os
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from safety_support import differences, folder_state, program_environment  # noqa: E402

NAME = "movie.avi"
PART_SIZE = 100 * 1024
TIME_BOUND = 20.0  # seconds a run may take; every row ends in well under one
MEMORY_BOUND = 256 << 20  # bytes resident
ADDRESS_LIMIT = 4 << 30  # a runaway allocation fails here rather than taking the machine
INTERRUPT_AFTER = 0.3

MAGIC = b"PAR2\0PKT"
MAIN = b"PAR 2.0\0Main\0\0\0\0"
DESCRIPTION = b"PAR 2.0\0FileDesc"
CHECKSUMS = b"PAR 2.0\0IFSC\0\0\0\0"
SLICE = b"PAR 2.0\0RecvSlic"


def packet(set_id, kind, body):
    digest = hashlib.md5(set_id + kind + body).digest()
    return MAGIC + struct.pack("<Q", 64 + len(body)) + digest + set_id + kind + body


def packets_of(data):
    """(type, set id, body) of each packet of one of our recovery files, in order."""
    found, at = [], 0
    while at + 64 <= len(data):
        length = struct.unpack("<Q", data[at + 8:at + 16])[0]
        found.append((data[at + 48:at + 64], data[at + 32:at + 48], data[at + 64:at + length]))
        at += length
    return found


def main_body(slice_size, ids):
    return struct.pack("<QI", slice_size, len(ids)) + b"".join(ids)


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def index_with(folder, slice_size, entries_per_file=1):
    """Replaces the set with one of `slice_size`, every packet hashed right: the files' descriptions
    as they were, `entries_per_file` slice checksums each. The volumes then belong to another set."""
    old = packets_of(read(folder, NAME + ".par2"))
    descriptions = [body for kind, _, body in old if kind == DESCRIPTION]
    ids = sorted((body[:16] for body in descriptions), key=lambda i: i[::-1])
    body = main_body(slice_size, ids)
    set_id = hashlib.md5(body).digest()
    data = packet(set_id, MAIN, body)
    for description in descriptions:
        data += packet(set_id, DESCRIPTION, description)
        data += packet(set_id, CHECKSUMS, description[:16] + (b"\0" * 20) * entries_per_file)
    write(folder, NAME + ".par2", data)


def wrapping_slice(folder):
    """A recovery slice packet whose length wraps round to point back at itself."""
    set_id = packets_of(read(folder, NAME + ".par2"))[0][1]
    with open(os.path.join(folder, NAME + ".par2"), "ab") as f:
        f.write(MAGIC + struct.pack("<Q", 2**64 - 4) + b"\0" * 16 + set_id + SLICE + b"\0" * 4)


def huge_length(folder):
    """A critical packet claiming 2^63 bytes, at the start of the index."""
    data = read(folder, NAME + ".par2")
    write(folder, NAME + ".par2", data[:8] + struct.pack("<Q", 2**63) + data[16:])


def big_main_under_several_names(folder):
    """A 64 MiB main packet, hashed right, in the index and three hard links under volume names."""
    body = struct.pack("<QI", PART_SIZE, (64 << 20) // 16) + os.urandom(64 << 20)
    write(folder, NAME + ".par2", packet(hashlib.md5(body).digest(), MAIN, body))
    for name in ["vol10+01", "vol11+01", "vol12+01"]:
        os.link(os.path.join(folder, NAME + ".par2"), os.path.join(folder, "%s.%s.par2" % (NAME, name)))


def replace_volume(folder, make):
    path = os.path.join(folder, NAME + ".vol00+01.par2")
    os.remove(path)
    make(path)


def flip(folder, name, offset):
    data = bytearray(read(folder, name))
    data[offset if offset >= 0 else len(data) + offset] ^= 0x10
    write(folder, name, bytes(data))


def truncate(folder, name, size):
    with open(os.path.join(folder, name), "r+b") as f:
        f.truncate(size)


def covering(other):
    """A set made by par2 over the parts and the sender's own `other`, beside the receiver's own
    `other`: a set that would replace that file."""

    def change(folder):
        for name in os.listdir(folder):
            if name.endswith(".par2"):
                os.remove(os.path.join(folder, name))
        own = read(folder, other)
        write(folder, other, b"the sender's bytes\n")
        subprocess.run(["par2", "create", "-q", "-q", "-s102400", "-c2", "-n1", NAME + ".par2", NAME + ".001",
                        NAME + ".002", NAME + ".003", other], cwd=folder, check=True, stdout=subprocess.DEVNULL)
        write(folder, other, own)

    return change


# The recovery files of an earlier split of the same name whose original had other bytes at one place.
STALE_SET = {}


def stale_set(folder):
    for name in os.listdir(folder):
        if name.endswith(".par2"):
            os.remove(os.path.join(folder, name))
    for name, data in STALE_SET.items():
        write(folder, name, data)


def checksum_file_without(number):
    """The set's checksum file with one part's line taken out: it no longer describes the set."""

    def change(folder):
        lines = read(folder, NAME + ".sha256").splitlines(keepends=True)
        write(folder, NAME + ".sha256", b"".join(line for line in lines if not line.rstrip().endswith(
            ("%s.%03d" % (NAME, number)).encode())))

    return change


# name, what is done to the recovery files, the part deleted first (or None)
ROWS = [
    ("slice size 0", lambda f: index_with(f, 0), 2),
    ("slice size 2^40", lambda f: index_with(f, 2**40), 2),
    ("slice size 2^62", lambda f: index_with(f, 2**62), None),
    ("more slices than a set can have", lambda f: index_with(f, 8, PART_SIZE // 8), 2),
    ("slice packet length wraps", wrapping_slice, None),
    ("slice packet length wraps, part lost", wrapping_slice, 3),
    ("packet length 2^63", huge_length, 2),
    ("64 MiB main packet under four names", big_main_under_several_names, 2),
    ("volume a link to /dev/zero", lambda f: replace_volume(f, lambda p: os.symlink("/dev/zero", p)), 2),
    ("volume a FIFO", lambda f: replace_volume(f, os.mkfifo), 2),
    ("volume a folder", lambda f: replace_volume(f, os.mkdir), 2),
    ("flipped bit in a volume's packet length", lambda f: flip(f, NAME + ".vol01+01.par2", 9), None),
    ("flipped bit in a volume's packet length, part lost", lambda f: flip(f, NAME + ".vol01+01.par2", 9), 1),
    ("flipped bit in a recovery slice", lambda f: flip(f, NAME + ".vol00+01.par2", 5000), 3),
    ("truncated volume", lambda f: truncate(f, NAME + ".vol00+01.par2", 50000), 3),
    ("flipped bit in the index", lambda f: flip(f, NAME + ".par2", 200), 2),
    ("set covering important.txt", covering("important.txt"), None),
    ("set covering .bashrc", covering(".bashrc"), None),
    ("set covering the checksum file", covering(NAME + ".sha256"), None),
    ("set covering important.txt, part lost", covering("important.txt"), 2),
    ("stale set of other bytes", stale_set, None),
    ("stale set of other bytes, its part lost", stale_set, 3),
    ("checksum file without a part", checksum_file_without(2), None),
]

COMMANDS = [
    ("join", ["join", NAME + ".001", "-y"]),
    ("repair", ["repair", NAME]),
    ("verify", ["verify", NAME + ".sha256"]),
]

CSV_NAME = "data.csv"


def csv_checksum_file(header_line=None, parts=None):
    """The CSV set's checksum file with another first line, or listing parts 1 to `parts` (the lines
    beyond the real ones with digests of nothing)."""

    def change(folder):
        lines = read(folder, CSV_NAME + ".sha256").splitlines(keepends=True)
        if header_line is not None:
            lines[0] = header_line
        if parts is not None:
            listed = [line for line in lines[1:-1]]
            extra = [b"%s  data-%03d.csv\n" % (hashlib.sha256(b"").hexdigest().encode(), n)
                     for n in range(len(listed) + 1, parts + 1)]
            lines = lines[:1] + listed + extra + lines[-1:]
        write(folder, CSV_NAME + ".sha256", b"".join(lines))

    return change


def replace_csv_part(make):
    def change(folder):
        path = os.path.join(folder, "data-002.csv")
        os.remove(path)
        make(path)

    return change


# name, what is done to the CSV set
CSV_ROWS = [
    ("header length 2^62", csv_checksum_file(b"# csv-header-bytes: 4611686018427387904\n")),
    ("header length 16 MiB", csv_checksum_file(b"# csv-header-bytes: 16777216\n")),
    ("header length 1", csv_checksum_file(b"# csv-header-bytes: 1\n")),
    ("header length without digits", csv_checksum_file(b"# csv-header-bytes: 12x\n")),
    ("20,000 parts listed", csv_checksum_file(parts=20_000)),
    ("part a link to /dev/zero", replace_csv_part(lambda p: os.symlink("/dev/zero", p))),
    ("part a FIFO", replace_csv_part(os.mkfifo)),
    ("part a folder", replace_csv_part(os.mkdir)),
    ("checksum file a FIFO", lambda f: (os.remove(os.path.join(f, CSV_NAME + ".sha256")),
                                        os.mkfifo(os.path.join(f, CSV_NAME + ".sha256")))),
    ("journal of another join beside the output",
     lambda f: write(f, "." + CSV_NAME + ".parcelon-join", os.urandom(4000))),
]

CSV_COMMANDS = [
    ("CSV join", ["join", "data-001.csv", "-y"]),
    ("CSV deleting join", ["join", "data-003.csv", "--delete-parts", "-y"]),
    ("CSV verify", ["verify", "data-002.csv"]),
]


def limits():
    resource.setrlimit(resource.RLIMIT_AS, (ADDRESS_LIMIT, ADDRESS_LIMIT))


def run_bounded(command, folder, env, interrupt):
    """Runs a command; SIGINT after a moment with `interrupt`. (exit code or None, peak resident bytes,
    seconds it took, seconds it outlived SIGINT, what it said on stderr)."""
    with open(os.devnull, "wb") as null, tempfile.TemporaryFile() as said:
        process = subprocess.Popen(command, cwd=folder, env=env, stdin=subprocess.DEVNULL, stdout=null,
                                   stderr=said, preexec_fn=limits)
        code, memory, seconds, outlived = wait_bounded(process, interrupt)
        said.seek(0)
        return code, memory, seconds, outlived, said.read().decode(errors="replace")


def wait_bounded(process, interrupt):
    start = time.monotonic()
    interrupted_at = None
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        now = time.monotonic()
        if pid:
            process.returncode = os.waitstatus_to_exitcode(status)
            outlived = now - interrupted_at if interrupted_at else 0.0
            return process.returncode, usage.ru_maxrss * 1024, now - start, outlived
        if interrupt and interrupted_at is None and now - start >= INTERRUPT_AFTER:
            process.send_signal(signal.SIGINT)
            interrupted_at = now
        if now - start > TIME_BOUND or (interrupted_at and now - interrupted_at > 5):
            process.kill()
            process.wait()
            return None, 0, now - start, now - interrupted_at if interrupted_at else 0.0
        time.sleep(0.01)


def make_set(folder, parcelon, env, original):
    write(folder, NAME, original)
    subprocess.run([parcelon, "split", NAME, "-s", "100K", "--recovery", "2", "-y", "-q"], cwd=folder, env=env,
                   check=True, stdin=subprocess.DEVNULL)
    os.remove(os.path.join(folder, NAME))
    for name in ["movie.avi.bat", "movie.avi.sh"]:
        os.remove(os.path.join(folder, name))
    write(folder, "important.txt", b"the user's own words\n")
    write(folder, ".bashrc", b"alias ll='ls -l'\n")


def make_csv_set(folder, parcelon, env, original):
    write(folder, CSV_NAME, original)
    subprocess.run([parcelon, "split", CSV_NAME, "--csv", "--rows", "500", "--checksums", "--no-script", "--no-batch",
                    "-y", "-q"], cwd=folder, env=env, check=True, stdin=subprocess.DEVNULL)
    os.remove(os.path.join(folder, CSV_NAME))
    write(folder, "important.txt", b"the user's own words\n")
    write(folder, ".bashrc", b"alias ll='ls -l'\n")


def allowed(before, after, folder, parts, original_digest, output, said):
    """What changed that may not: a part is back to its own bytes, the output is the original, or
    (every part still there) fewer bytes that stderr `said` are incomplete; a part is gone only
    while the output is the original."""
    problems = []
    output_whole = output in after and after[output].digest == original_digest
    output_told_incomplete = "%s' is incomplete" % output in said and all(name in after for name in parts)
    for text in differences(before, after):
        name = text.split(" ")[0]
        if name in parts and name in after and after[name].digest == parts[name]:
            continue
        if name in parts and name not in after and output_whole:
            continue
        if name == output and (output_whole or output_told_incomplete):
            continue
        if ".damaged" in name and text.endswith("should not be there"):
            continue
        problems.append(text)
    return problems


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("parcelon")
    arguments.add_argument("--row")
    options = arguments.parse_args()
    parcelon = os.path.abspath(options.parcelon)
    root = tempfile.mkdtemp(prefix="hostile-")
    env = program_environment(os.path.join(root, "home"))
    original = os.urandom(3 * PART_SIZE - 1234)
    original_digest = hashlib.sha256(original).hexdigest()
    base = os.path.join(root, "base")
    os.makedirs(base)
    make_set(base, parcelon, env, original)
    stale = os.path.join(root, "stale")
    os.makedirs(stale)
    make_set(stale, parcelon, env, original[:250000] + b"EDIT" + original[250004:])
    STALE_SET.update({name: read(stale, name) for name in os.listdir(stale) if name.endswith(".par2")})
    parts = {name: state.digest for name, state in folder_state(base).items() if name[-4:-3] == "." and
             name[-3:].isdigit()}
    csv_original = b"id,text\r\n" + b"".join(b'%d,"a, ""b""\nc",%d\r\n' % (i, i * i) for i in range(2000))
    csv_base = os.path.join(root, "csv-base")
    os.makedirs(csv_base)
    make_csv_set(csv_base, parcelon, env, csv_original)
    csv_parts = {name: state.digest for name, state in folder_state(csv_base).items() if name.startswith("data-")}
    tables = [(base, ROWS, COMMANDS, parts, original_digest, NAME),
              (csv_base, [(row, change, None) for row, change in CSV_ROWS], CSV_COMMANDS, csv_parts,
               hashlib.sha256(csv_original).hexdigest(), CSV_NAME)]
    failures, runs, slowest, largest, longest_after_interrupt = [], 0, 0.0, 0, 0.0
    for table_base, rows, commands, table_parts, table_digest, output in tables:
        for row, change, lost in rows:
            if options.row and options.row != row:
                continue
            for command_name, command in commands:
                for interrupt in (False, True):
                    folder = os.path.join(root, "case")
                    shutil.rmtree(folder, ignore_errors=True)
                    shutil.copytree(table_base, folder, symlinks=True)
                    change(folder)
                    if lost:
                        os.remove(os.path.join(folder, "%s.%03d" % (NAME, lost)))
                    before = folder_state(folder)
                    code, memory, seconds, outlived, said = run_bounded([parcelon] + command, folder, env,
                                                                        interrupt)
                    runs += 1
                    slowest, largest = max(slowest, seconds), max(largest, memory)
                    longest_after_interrupt = max(longest_after_interrupt, outlived)
                    where = "%s / %s%s" % (row, command_name, " / SIGINT" if interrupt else "")
                    if code is None:
                        failures.append("%s: still running after %.1f s" % (where, seconds))
                    elif interrupt and outlived > 1.0:
                        failures.append("%s: ended %.2f s after SIGINT" % (where, outlived))
                    if memory > MEMORY_BOUND:
                        failures.append("%s: %d MiB resident" % (where, memory >> 20))
                    for problem in allowed(before, folder_state(folder), folder, table_parts, table_digest, output,
                                           said):
                        failures.append("%s: %s" % (where, problem))
    for device in ["/dev/null", "/dev/zero"]:
        if not stat.S_ISCHR(os.stat(device).st_mode):
            failures.append("%s is no longer a character device" % device)
    shutil.rmtree(root, ignore_errors=True)
    print("%d runs of %d rows: slowest %.2f s, largest %d MiB resident, longest after SIGINT %.2f s" %
          (runs, len(ROWS) + len(CSV_ROWS), slowest, largest >> 20, longest_after_interrupt))
    for failure in failures:
        print("FAILED " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
