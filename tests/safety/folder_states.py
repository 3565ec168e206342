#!/usr/bin/env python3
"""Seeded random folders of the user's own files beside parcelon's, and random runs in them.

Each case makes a folder with the user's file NAME and, at random, the user's own files named like
parts and companions (NAME.004, NAME.sh, NAME.bat, NAME.sha256 by sha256sum, NAME.nfo, NAME without
its extension, a CSV split's STEM-001.EXT and STEM-004.EXT), earlier sets of ours with and without
checksum files, ordinary and CSV ones, and another tool's parts (GNU split's NAME.000... and
NAME.00...). Then it runs splits, joins, verifies and deleting joins, of both kinds, some killed
(SIGKILL) at a random moment and repeated. After every run:

- no file of the user changed or disappeared, unless the command named it: the parts a split writes
  (asked about, answered by -y), a join's output, the parts of a deleting join;
- a join that exits 0 wrote the original of the set, when the folder says which set that is;
- after a killed or failed deleting join, every byte of the set is in its remaining parts or at its
  place in the output.

    folder_states.py PARCELON [--seed S] [--cases N] [--case I] [--strict] [--workers N]

The seed is printed; give it back (or set PARCELON_STATES_SEED) to repeat a run, and --case I to
repeat one case, with the commands it ran (the moments of the kills vary). --strict ignores the table
of expected failures.
"""

import argparse
import concurrent.futures
import fnmatch
import hashlib
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

sys.dont_write_bytecode = True  # no cache folder in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from safety_support import file_digest, program_environment, run_program  # noqa: E402

NAMES = ["movie.avi", "report 2024.pdf", "setup"]

# Known failures of today's program, each with its reason: (step, violation) -> why; shell patterns.
# Remove an entry once its fault is mended; --strict shows everything.
EXPECTED_FAILURES = {}
PART = re.compile(r"\.(\d{3,})$")

# The user's own files a case may start with: the name after NAME and what it holds. None stands
# for NAME without its extension, which a join that strips one must not write.
USER_FILES = [
    (".004", lambda rng: rng.randbytes(rng.randrange(1, 3000))),
    (".017", lambda rng: b"y\n"),
    (".001", lambda rng: rng.randbytes(rng.randrange(1, 3000))),
    (".sh", lambda rng: b"#!/bin/sh\necho my own script\n"),
    (".bat", lambda rng: b"@echo my own batch file\r\n"),
    (".nfo", lambda rng: b"release notes\n"),
    (None, lambda rng: b"the user's own file\n"),
]
# The user's own files named like a CSV split's parts: their numbers.
CSV_LOOKALIKES = [1, 4]


@dataclass
class KnownSet:
    """The set of our latest split: its original and its parts' names and bytes."""
    original: bytes
    parts: list  # (name, bytes) in order
    checksums: str = None  # what our checksum file held, when one was written
    csv: bool = False  # a CSV split's: the parts repeat the header, only the whole original holds them


@dataclass
class Case:
    index: int
    folder: str
    env: dict
    program: str
    rng: random.Random
    name: str = ""
    user: dict = field(default_factory=dict)  # the user's files: name -> digest
    known: KnownSet = None
    log: list = field(default_factory=list)
    step: str = "preparing"
    violations: list = field(default_factory=list)

    def path(self, name):
        return os.path.join(self.folder, name)

    def write_user_file(self, name, data):
        if self.known and name in dict(self.known.parts):
            self.known = None  # the user wrote over one of our parts: the set is no longer ours
        with open(self.path(name), "wb") as f:
            f.write(data)
        self.user[name] = hashlib.sha256(data).hexdigest()
        self.log.append("user writes %s (%d bytes)" % (name, len(data)))

    def run(self, arguments, kill_after=None):
        self.log.append("parcelon " + " ".join(quote(a) for a in arguments) +
                        (" (killed after %.3f s)" % kill_after if kill_after is not None else ""))
        if kill_after is None:
            return run_program([self.program] + arguments, self.folder, self.env, 120).code
        process = subprocess.Popen([self.program] + arguments, cwd=self.folder, env=self.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(kill_after)
        process.send_signal(signal.SIGKILL)
        return process.wait()

    def violation(self, kind, detail):
        self.violations.append((self.step, kind, "%s: %s" % (detail, self.log[-1])))


def quote(text):
    return "'%s'" % text if " " in text or "*" in text else text


def numbered(folder, name):
    """NAME.NNN files (number 1 and up) in the folder, by number."""
    found = []
    for entry in os.listdir(folder):
        match = PART.search(entry)
        if entry.startswith(name + ".") and match and entry == name + match.group(0) and int(match.group(1)) > 0:
            found.append((int(match.group(1)), entry))
    return [entry for _, entry in sorted(found)]


def contiguous_from_one(folder, name):
    names = set(os.listdir(folder))
    run, number = [], 1
    while True:
        part = name + "." + ("%03d" % number)
        if part not in names:
            return run
        run.append(part)
        number += 1


def csv_part(name, number):
    """The name a CSV split gives part `number` of `name`: STEM-001.EXT."""
    dot = name.rfind(".")
    stem_end = dot if dot > 0 else len(name)
    return "%s-%03d%s" % (name[:stem_end], number, name[stem_end:])


def is_csv_part(name, entry):
    prefix, suffix = csv_part(name, 1).split("-001")
    return re.fullmatch(re.escape(prefix) + r"-\d{3,}" + re.escape(suffix), entry) is not None


def checksum_names(case):
    try:
        with open(case.path(case.name + ".sha256")) as f:
            return [line.split("  ", 1)[1].rstrip("\n") for line in f if "  " in line]
    except (FileNotFoundError, UnicodeDecodeError):
        return []


def set_is_clear(case):
    """The folder says which set a join of NAME takes: our checksum file is there as we wrote it, or
    the numbered files are exactly our latest parts and no other tool's parts are beside them."""
    known = case.known
    if known is None or known.csv:
        return False
    if known.checksums is not None:
        try:
            with open(case.path(case.name + ".sha256")) as f:
                if f.read() == known.checksums:
                    return True
        except FileNotFoundError:
            pass
    entries = set(os.listdir(case.folder))
    if any(e.startswith(case.name + ".0") and re.fullmatch(r"0+", e[len(case.name) + 1:]) for e in entries):
        return False
    return numbered(case.folder, case.name) == [n for n, _ in known.parts]


def lost_parts(case):
    """Parts of the known set whose bytes are neither in the part nor at their place in the output."""
    try:
        with open(case.path(case.name), "rb") as f:
            output = f.read()
    except FileNotFoundError:
        output = b""
    if case.known.csv and output == case.known.original:
        return []
    lost, offset = [], 0
    for name, data in case.known.parts:
        kept = False
        try:
            with open(case.path(name), "rb") as f:
                kept = f.read() == data
        except FileNotFoundError:
            pass
        if not kept and (case.known.csv or output[offset:offset + len(data)] != data):
            lost.append(name)
        offset += len(data)
    return lost


def check_user_files(case, allowed):
    """Every file of the user is as it was, unless the command named it; a named one that changed is
    the program's from now on."""
    for name, digest in list(case.user.items()):
        exists = os.path.exists(case.path(name))
        if exists and file_digest(case.path(name)) == digest:
            continue
        if name in allowed:
            del case.user[name]
        else:
            case.violation("changed a file of the user's" if exists else "removed a file of the user's", name)
            del case.user[name]


# The runs a case chooses from. Each returns nothing; it checks what it did.

def split_step(case):
    if not os.path.exists(case.path(case.name)):
        return
    case.step = "split"
    size = os.path.getsize(case.path(case.name))
    part_size = case.rng.choice([700, 1000, 4096, 65536, 300_000])
    options = {o: case.rng.random() < 0.5 for o in ("batch", "script", "checksums")}
    arguments = ["split", case.name, "-s", str(part_size), "-y", "-q"]
    arguments += ["--%s%s" % ("" if on else "no-", o) for o, on in options.items()]
    count = size // part_size + 1
    allowed = {case.name + "." + ("%03d" % n) for n in range(1, count + 1)}
    allowed |= {case.name + "." + ext for ext, o in (("bat", "batch"), ("sh", "script"), ("sha256", "checksums"))
                if options[o]}
    with open(case.path(case.name), "rb") as f:
        original = f.read()
    if case.rng.random() < 0.2:
        case.run(arguments, case.rng.uniform(0.0, 0.05))
        check_user_files(case, allowed)
        case.step = "split, repeated after a kill"
    code = case.run(arguments)
    check_user_files(case, allowed)
    if code != 0:
        case.known = None
        return
    # A split that ran to its end wrote every part it names, also one whose bytes equal what the
    # user had there (another tool's part of the same size): from now on it is the program's.
    for number in range(1, -(-size // part_size) + 1):
        case.user.pop(case.name + "." + ("%03d" % number), None)
    try:
        parts = []
        for n in range(1, count + 1):
            part = case.name + "." + ("%03d" % n)
            with open(case.path(part), "rb") as f:
                parts.append((part, f.read()))
        checksums = None
        if options["checksums"]:
            with open(case.path(case.name + ".sha256")) as f:
                checksums = f.read()
    except FileNotFoundError as missing:
        case.violation("exit 0 with a wrong result", "no " + os.path.basename(missing.filename))
        case.known = None
        return
    if b"".join(data for _, data in parts) != original:
        case.violation("exit 0 with a wrong result", "the parts are not the original")
    case.known = KnownSet(original, parts, checksums)


def csv_split_step(case):
    """A CSV split by rows, with its checksum file: it may write its parts, the checksum file and the
    script, and remove what an earlier set of ours left, never a file of the user's beyond its parts."""
    if not os.path.exists(case.path(case.name)):
        return
    case.step = "CSV split"
    rows = case.rng.choice([1, 7, 200, 5000])
    script = case.rng.random() < 0.5
    arguments = ["split", case.name, "--csv", "--rows", str(rows), "--checksums", "--no-batch", "-y", "-q",
                 "--script" if script else "--no-script"]
    with open(case.path(case.name), "rb") as f:
        original = f.read()
    code = case.run(arguments)
    parts = [n for n in checksum_names(case) if n != case.name] if code == 0 else []
    allowed = set(parts) | {case.name + ".sha256"} | ({case.name + ".sh"} if script else set())
    if code != 0:  # parts written before it failed; no earlier file is removed before the last part
        allowed |= {e for e in os.listdir(case.folder) if is_csv_part(case.name, e)}
    check_user_files(case, allowed)
    if code != 0 or not parts:
        case.known = None
        return
    for part in parts:
        case.user.pop(part, None)
    try:
        with open(case.path(case.name + ".sha256")) as f:
            checksums = f.read()
        case.known = KnownSet(original, [(p, open(case.path(p), "rb").read()) for p in parts], checksums, csv=True)
    except FileNotFoundError as missing:
        case.violation("exit 0 with a wrong result", "no " + os.path.basename(missing.filename))
        case.known = None


def csv_join_step(case, delete):
    """A join given one part of a CSV set: only the parts its checksum file lists may go."""
    listed = [n for n in checksum_names(case) if n != case.name]
    given = case.rng.choice(listed or [csv_part(case.name, case.rng.choice(CSV_LOOKALIKES))])
    case.step = "%sCSV join" % ("deleting " if delete else "")
    arguments = ["join", given, "-y", "-q", "--delete-parts" if delete else "--keep-parts"]
    allowed = {case.name} | (set(listed) if delete else set())
    known = case.known
    clear = known is not None and known.csv and known.checksums is not None and \
        os.path.exists(case.path(case.name + ".sha256")) and \
        open(case.path(case.name + ".sha256")).read() == known.checksums
    kill_after = case.rng.uniform(0.0, 0.08) if delete and case.rng.random() < 0.5 else None
    before = file_digest(case.path(case.name)) if os.path.exists(case.path(case.name)) else None
    code = case.run(arguments, kill_after)
    check_user_files(case, allowed)
    if kill_after is not None:
        if clear and lost_parts(case):
            case.violation("lost bytes", "of " + ", ".join(lost_parts(case)))
        # The output takes its name only once it is whole: the file there is as it was, or the original.
        after = file_digest(case.path(case.name)) if os.path.exists(case.path(case.name)) else None
        if clear and after not in (before, hashlib.sha256(known.original).hexdigest()):
            case.violation("a partial file under the original's name", case.name)
        case.step += ", repeated after a kill"
        code = case.run(arguments)
        check_user_files(case, allowed)
    check_join_result(case, code, clear, delete)


def join_step(case, delete):
    form = case.rng.choice(["first part", "name", "glob"])
    if form == "first part":
        given = [case.name + ".001"]
    elif form == "name":
        given = [case.name]
    else:
        given = sorted(e for e in os.listdir(case.folder) if e.startswith(case.name + "."))
    if not given:
        return
    case.step = "%sjoin (%s)" % ("deleting " if delete else "", form)
    arguments = ["join"] + given + ["-y", "-q", "--delete-parts" if delete else "--keep-parts"]
    names_a_part = form != "name" or not os.path.exists(case.path(case.name))
    allowed = {case.name} if names_a_part else set()
    if delete and names_a_part:
        allowed |= set(contiguous_from_one(case.folder, case.name)) | set(checksum_names(case))
        if form == "glob":
            allowed |= {g for g in given if PART.search(g) and int(PART.search(g).group(1)) > 0}
        allowed.discard(case.name + ".sha256")
    clear = set_is_clear(case)
    kill_after = case.rng.uniform(0.0, 0.08) if delete and case.rng.random() < 0.5 else None
    code = case.run(arguments, kill_after)
    check_user_files(case, allowed)
    if kill_after is not None:
        if clear and lost_parts(case):
            case.violation("lost bytes", "of " + ", ".join(lost_parts(case)))
        case.step += ", repeated after a kill"
        code = case.run(arguments)
        check_user_files(case, allowed)
    check_join_result(case, code, clear and names_a_part, delete)


def check_join_result(case, code, clear, delete):
    if not clear:
        case.known = None if delete else case.known
        return
    if code == 0:
        with open(case.path(case.name), "rb") as f:
            if f.read() != case.known.original:
                case.violation("exit 0 with a wrong result", "the output is not the original")
    elif delete and lost_parts(case):
        case.violation("lost bytes", "of " + ", ".join(lost_parts(case)))
    if delete:
        case.known = None


def verify_step(case):
    case.step = "verify"
    case.run(["verify", case.rng.choice([case.name + ".sha256", case.name + ".002", case.name,
                                         csv_part(case.name, 2)])])
    check_user_files(case, set())


def not_a_part_step(case):
    """A join of a single file that is no part: it must not write anything of the user's."""
    case.step = "join of a file that is no part"
    case.run(["join", case.name + case.rng.choice([".sh", ".bat", ".sha256", ".nfo"]), "-y", "-q"])
    check_user_files(case, set())


def user_changes_step(case):
    case.step = "user"
    case.write_user_file(case.name, case.rng.randbytes(case.rng.randrange(0, 400_000)))


STEPS = [
    (split_step, 4),
    (lambda case: join_step(case, delete=False), 2),
    (lambda case: join_step(case, delete=True), 4),
    (verify_step, 1),
    (not_a_part_step, 1),
    (user_changes_step, 1),
    (csv_split_step, 2),
    (lambda case: csv_join_step(case, delete=False), 1),
    (lambda case: csv_join_step(case, delete=True), 2),
]


def prepare_folder(case):
    """The user's file, then in random order: the user's look-alikes, an earlier set of ours,
    another tool's parts."""
    rng = case.rng
    case.name = rng.choice(NAMES)
    stem = os.path.splitext(case.name)[0]
    actions = []
    for suffix, content in USER_FILES:
        if rng.random() < 0.3:
            actions.append(("user", suffix, content))
    for number in CSV_LOOKALIKES:
        if rng.random() < 0.3:
            actions.append(("user CSV lookalike", number))
    if rng.random() < 0.3:
        actions.append(("user checksum file",))
    if rng.random() < 0.5:
        actions.append(("earlier set",))
    if rng.random() < 0.3:
        actions.append(("other tool", rng.choice([["-a", "3"], []])))
    rng.shuffle(actions)
    case.write_user_file(case.name, rng.randbytes(rng.randrange(2_000, 400_000)))
    for action in actions:
        if action[0] == "user":
            _, suffix, content = action
            name = case.name + suffix if suffix else stem
            if name != case.name:
                case.write_user_file(name, content(rng))
        elif action[0] == "user CSV lookalike":
            case.write_user_file(csv_part(case.name, action[1]), b"id,note\nthe user's own\n")
        elif action[0] == "user checksum file":
            digest = file_digest(case.path(case.name))
            case.write_user_file(case.name + ".sha256", ("%s  %s\n" % (digest, case.name)).encode())
        elif action[0] == "earlier set":
            rng.choice([split_step, csv_split_step])(case)
            user_changes_step(case)
        else:
            size = str(rng.choice([1000, 30_000]))
            before = {entry: file_digest(case.path(entry)) for entry in os.listdir(case.folder)}
            subprocess.run(["split", "-b", size, "-d"] + action[1] + [case.name, case.name + "."], cwd=case.folder,
                           check=True)
            # Only what the other tool wrote is the user's; an earlier part of ours beyond its last
            # stays ours.
            for entry in os.listdir(case.folder):
                if entry.startswith(case.name + ".") and re.fullmatch(r"0\d+", entry[len(case.name) + 1:]):
                    digest = file_digest(case.path(entry))
                    if before.get(entry) != digest:
                        case.user[entry] = digest
            case.log.append("user runs GNU split -d %s" % " ".join(action[1]))
            if action[1]:
                case.known = None  # its NAME.001... may be where our parts were


def expected_reason(step, kind):
    for (step_pattern, kind_pattern), reason in EXPECTED_FAILURES.items():
        if fnmatch.fnmatchcase(step, step_pattern) and fnmatch.fnmatchcase(kind, kind_pattern):
            return reason
    return None


def run_case(index, seed, program, parent):
    case_seed = seed * 1_000_003 + index
    folder = tempfile.mkdtemp(dir=parent)
    work = os.path.join(folder, "work")
    os.makedirs(work)
    case = Case(index, work, program_environment(os.path.join(folder, "home")), program,
                random.Random(case_seed))
    try:
        prepare_folder(case)
        steps, weights = zip(*STEPS)
        for _ in range(case.rng.randrange(2, 7)):
            case.rng.choices(steps, weights)[0](case)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return case


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--seed", type=int, default=int(os.environ.get("PARCELON_STATES_SEED", "0")) or None)
    parser.add_argument("--cases", type=int, default=int(os.environ.get("PARCELON_STATES_CASES", "300")))
    parser.add_argument("--case", type=int, help="run only this case, and show its commands")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--strict", action="store_true")
    options = parser.parse_args()
    seed = options.seed or random.SystemRandom().randrange(1, 1 << 31)
    print("seed %d (repeat with --seed %d or PARCELON_STATES_SEED=%d)" % (seed, seed, seed), flush=True)
    program = os.path.abspath(options.program)
    indices = [options.case] if options.case is not None else range(options.cases)
    parent = tempfile.mkdtemp(prefix="parcelon-states-")
    started, runs, failing, expected = time.monotonic(), 0, [], {}
    try:
        with concurrent.futures.ThreadPoolExecutor(options.workers) as pool:
            for case in pool.map(lambda i: run_case(i, seed, program, parent), indices):
                runs += sum(1 for line in case.log if line.startswith("parcelon "))
                for violation in list(case.violations):
                    reason = None if options.strict else expected_reason(*violation[:2])
                    if reason:
                        expected.setdefault(reason, []).append(case.index)
                        case.violations.remove(violation)
                if case.violations or options.case is not None:
                    failing.append(case)
    finally:
        shutil.rmtree(parent, ignore_errors=True)
    for case in failing:
        print("case %d (--seed %d --case %d), in a folder of %r:" % (case.index, seed, case.index, case.name))
        print("".join("    %s\n" % line for line in case.log), end="")
        print("".join("  VIOLATION %s: %s (%s)\n" % v for v in case.violations), end="")
    for reason in sorted(set(EXPECTED_FAILURES.values()) - set(expected)):
        print("expected but not seen in this run (mended? then remove it): " + reason)
    for reason, cases in sorted(expected.items()):
        print("expected (%s): %d, e.g. --case %d" % (reason, len(cases), cases[0]))
    bad = sum(1 for c in failing if c.violations)
    print("%d cases, %d runs of parcelon, %d cases with violations, %d expected failures, %.0f s" % (
        len(indices), runs, bad, sum(len(c) for c in expected.values()), time.monotonic() - started))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
