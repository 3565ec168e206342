"""What both safety harnesses share: running parcelon in a folder of its own, and a folder's state."""

import fcntl
import hashlib
import os
import stat
import subprocess
from dataclasses import dataclass


@dataclass(frozen=True)
class FileState:
    digest: str
    executable: bool


@dataclass
class Run:
    code: int  # the exit code; None when it ran out of time
    stdout: str
    stderr: str
    output: bytes = b""  # stdout as it came


def file_digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        while chunk := f.read(1 << 20):
            h.update(chunk)
    return h.hexdigest()


def folder_state(folder):
    """Every entry of the folder (hidden ones too) with its digest; a non-regular file by its type."""
    state = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        info = os.lstat(path)
        if stat.S_ISREG(info.st_mode):
            state[name] = FileState(file_digest(path), bool(info.st_mode & stat.S_IXUSR))
        else:
            state[name] = FileState("mode %o" % stat.S_IFMT(info.st_mode), False)
    return state


def differences(expected, actual):
    """What the actual folder has wrong, one short text per name."""
    texts = []
    for name in sorted(set(expected) | set(actual)):
        if name not in actual:
            texts.append("%s missing" % name)
        elif name not in expected:
            texts.append("%s should not be there" % name)
        elif expected[name] != actual[name]:
            texts.append("%s differs" % name)
    return texts


def temporary_folder(home):
    return os.path.join(home, "tmp")


def program_environment(home):
    """A home of its own (the settings live there), temporary files inside it, and English texts, so
    messages can be read."""
    os.makedirs(os.path.join(home, "config"), exist_ok=True)
    os.makedirs(temporary_folder(home), exist_ok=True)
    env = dict(os.environ)
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"), TMPDIR=temporary_folder(home),
               LC_ALL="C.UTF-8", LANG="C.UTF-8")
    env.pop("LANGUAGE", None)
    return env


def filled_pipe(data):
    """The reading end of a pipe that holds all of `data` already, so that every run reads it in the
    same pieces (a pipe fed while the program reads gives pieces of any size)."""
    reading, writing = os.pipe()
    try:
        fcntl.fcntl(writing, getattr(fcntl, "F_SETPIPE_SZ", 1031), max(len(data), 4096))
        with os.fdopen(writing, "wb") as f:
            f.write(data)
    except BaseException:
        os.close(reading)
        raise
    return reading


def run_program(command, folder, env, timeout, stdin=None):
    """Runs a command with stdin closed (parcelon then never waits for an answer), or reading the
    bytes `stdin` from a pipe."""
    source = subprocess.DEVNULL if stdin is None else filled_pipe(stdin)
    try:
        done = subprocess.run(command, cwd=folder, env=env, stdin=source, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired as expired:
        return Run(None, (expired.stdout or b"").decode(errors="replace"),
                   (expired.stderr or b"").decode(errors="replace"), expired.stdout or b"")
    finally:
        if stdin is not None:
            os.close(source)
    return Run(done.returncode, done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace"),
               done.stdout)
