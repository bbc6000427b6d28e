#!/usr/bin/env python3
"""Reads an `strace -f -y -e trace=%file` log and fails when the traced game touched a path under a
forbidden folder (read, looked up or written), or wrote anywhere but under an allowed folder.

    trace_check.py TRACE CWD --forbid DIR... --write-only-under DIR...
"""
import argparse
import os
import re
import sys

# Calls that change the file system; for open calls only the flags say so.
WRITES = {
    "creat", "mkdir", "mkdirat", "rename", "renameat", "renameat2", "link", "linkat", "symlink",
    "symlinkat", "unlink", "unlinkat", "rmdir", "truncate", "chmod", "fchmodat", "chown", "lchown",
    "fchownat", "utime", "utimes", "utimensat", "futimesat", "mknod", "mknodat", "setxattr",
    "lsetxattr", "removexattr", "lremovexattr",
}
OPENS = {"open", "openat", "openat2"}
WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC")
CALL = re.compile(r"^(\d+)\s+([a-z0-9_]+)\((.*)$")
RESUMED = re.compile(r"^(\d+)\s+<\.\.\. ([a-z0-9_]+) resumed>(.*)$")
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
DIRFD = re.compile(r"^\s*(?:AT_FDCWD|-?\d+)(?:<([^>]*)>)?")


def unescape(text):
    return text.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1").decode("utf-8", "replace")


def paths(call, args, cwd):
    """The absolute paths a call names: each string argument, joined to its directory argument."""
    base = cwd
    at = DIRFD.match(args)
    if call.endswith("at") or call in ("renameat2", "openat2"):
        if at and at.group(1):
            base = at.group(1)
    out = []
    for m in STRING.finditer(args):
        p = unescape(m.group(1))
        out.append(os.path.normpath(p if os.path.isabs(p) else os.path.join(base, p)))
    # A call on a descriptor alone (fchmodat with AT_EMPTY_PATH and the like) names its file there.
    if not out and at and at.group(1):
        out.append(at.group(1))
    return out


def calls_of(trace):
    """(call, arguments and result) of each traced call, a call split by another thread's rejoined."""
    pending = {}
    with open(trace, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = CALL.match(line)
            if m:
                pid, call, rest = m.groups()
                if rest.endswith("<unfinished ...>"):
                    pending[pid] = (call, rest[: -len("<unfinished ...>")])
                else:
                    yield call, rest
                continue
            m = RESUMED.match(line)
            if m and m.group(1) in pending:
                call, start = pending.pop(m.group(1))
                yield call, start + m.group(3)
    yield from pending.values()


def under(path, folders):
    return any(path == f or path.startswith(f.rstrip("/") + "/") for f in folders)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("trace")
    ap.add_argument("cwd")
    ap.add_argument("--forbid", nargs="+", default=[])
    ap.add_argument("--write-only-under", nargs="+", default=[])
    a = ap.parse_args()
    forbid = [os.path.normpath(f) for f in a.forbid]
    allowed = [os.path.normpath(f) for f in a.write_only_under] + ["/dev/null"]
    problems = []
    calls = 0
    for call, args in calls_of(a.trace):
        calls += 1
        named = paths(call, args, a.cwd)
        for p in named:
            if under(p, forbid):
                problems.append(f"touched {p}: {call}({args}")
        writes = call in WRITES or (call in OPENS and WRITE_FLAGS.search(args))
        # Making a folder that is there already changes nothing (the per-user folder's parents).
        if call.startswith("mkdir") and args.rstrip().endswith("EEXIST (File exists)"):
            writes = False
        if writes:
            for p in named:
                if not under(p, allowed):
                    problems.append(f"wrote outside the data folder, {p}: {call}({args}")
    if calls == 0:
        print(f"{a.trace}: no calls traced", file=sys.stderr)
        return 1
    for p in problems[:20]:
        print(p, file=sys.stderr)
    if problems:
        print(f"{len(problems)} forbidden file operations of {calls}", file=sys.stderr)
        return 1
    print(f"{calls} file operations, none outside what is allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
