#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plants the faults of scripts/mutations.txt one at a time in a scratch copy of the working tree,
rebuilds, runs the quick tests and tells which faults no test caught. With --windows it plants the
faults of the Windows program instead, and runs the Windows stage's tests under Wine on each.

The working tree itself is never written to. The copy holds the tracked files and the untracked
ones that git does not ignore, so that work in progress is tested as it stands. It is configured
and built once; each fault then costs an incremental rebuild and one run of the quick tier.

A fault is
  caught          when the quick tests fail (or time out) with it in place;
  survived        when they all pass: no test notices it;
  does not build  when the tree no longer compiles: such a fault tests the compiler, not the
                  tests, and its entry should be changed;
  stale           when its old text is not found exactly once in its file, or the file is not
                  compiled at all: the entry no longer fits the code.
Exit status: 0 when every fault planted was caught or did not build, 1 when one survived or an
entry is stale, 2 when the list cannot be read or the unchanged tree does not build or pass.
"""

import argparse
import dataclasses
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
DEFAULT_LIST = REPO / "scripts" / "mutations.txt"
FIELDS = ("id", "file", "old", "new", "breaks")
OPTIONAL = ("tree",)  # "linux" (the default): the quick tests; "windows": the Windows stage
TREES = ("linux", "windows")


@dataclasses.dataclass
class Mutation:
    id: str
    file: str
    old: str
    new: str
    breaks: str
    line: int  # where the entry starts in the list
    tree: str = "linux"


class ListError(Exception):
    pass


def unescape(value: str, where: str) -> str:
    r"""\n is a line break, \t a tab, \s a space, \\ a backslash; any other backslash is an error."""
    out = []
    i = 0
    while i < len(value):
        c = value[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        nxt = value[i + 1] if i + 1 < len(value) else ""
        if nxt not in ("n", "t", "s", "\\"):
            raise ListError(f"{where}: unknown escape \\{nxt} (write \\\\ for a backslash)")
        out.append({"n": "\n", "t": "\t", "s": " ", "\\": "\\"}[nxt])
        i += 2
    return "".join(out)


def parse_list(path: Path) -> list[Mutation]:
    entries: list[Mutation] = []
    fields: dict[str, str] = {}
    start = 0

    def finish():
        if not fields:
            return
        missing = [f for f in FIELDS if f not in fields]
        if missing:
            raise ListError(f"{path.name}:{start}: entry without {', '.join(missing)}")
        m = Mutation(line=start, **fields)
        if not re.fullmatch(r"[A-Za-z0-9_.-]+", m.id):
            raise ListError(f"{path.name}:{start}: id {m.id!r} is not letters, digits, '-', '_', '.'")
        if m.old == "":
            raise ListError(f"{path.name}:{start}: {m.id}: empty old text")
        if m.tree not in TREES:
            raise ListError(f"{path.name}:{start}: {m.id}: tree is {m.tree!r}, not one of {', '.join(TREES)}")
        if m.old == m.new:
            raise ListError(f"{path.name}:{start}: {m.id}: old and new texts are the same")
        if any(e.id == m.id for e in entries):
            raise ListError(f"{path.name}:{start}: id {m.id} is used twice")
        entries.append(m)
        fields.clear()

    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if raw.startswith("#"):
            continue
        if raw.strip() == "":
            finish()
            continue
        key, sep, value = raw.partition(":")
        if not sep or key not in FIELDS + OPTIONAL:
            raise ListError(f"{path.name}:{number}: expected one of {', '.join(FIELDS + OPTIONAL)} then ':'")
        if key in fields:
            raise ListError(f"{path.name}:{number}: {key} given twice in one entry")
        if not fields:
            start = number
        if value.startswith(" "):
            value = value[1:]
        if value != value.rstrip():
            raise ListError(f"{path.name}:{number}: trailing white space (write \\s for a space)")
        fields[key] = unescape(value, f"{path.name}:{number}")
    finish()
    return entries


def occurrences(data: bytes, needle: bytes) -> int:
    """How many places the needle starts at, overlapping ones included."""
    count = 0
    at = data.find(needle)
    while at >= 0:
        count += 1
        at = data.find(needle, at + 1)
    return count


def select(entries: list[Mutation], patterns: list[str]) -> list[Mutation]:
    """An entry is chosen by its exact id, or by a pattern found in its id, file or breaks text."""
    if not patterns:
        return entries
    chosen = []
    for m in entries:
        for p in patterns:
            if m.id == p or re.search(p, f"{m.id} {m.file} {m.breaks}"):
                chosen.append(m)
                break
    return chosen


class Run:
    """A command run in its own process group, so that a time-out ends all of it."""

    @staticmethod
    def call(cmd: list[str], cwd: Path, timeout: float | None = None) -> tuple[int | None, str]:
        proc = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                start_new_session=True)
        try:
            out, _ = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            out, _ = proc.communicate()
            return None, out.decode("utf-8", "replace")
        except BaseException:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
            raise
        return proc.returncode, out.decode("utf-8", "replace")


def copy_tree(dest: Path) -> int:
    listing = subprocess.run(["git", "-C", str(REPO), "ls-files", "-z", "-c", "-o", "--exclude-standard"],
                             check=True, stdout=subprocess.PIPE).stdout
    copied = 0
    for name in sorted(set(listing.decode("utf-8").split("\0")) - {""}):
        source = REPO / name
        if not source.exists() and not source.is_symlink():
            continue  # tracked but deleted in the working tree
        target = dest / name
        target.parent.mkdir(parents=True, exist_ok=True)
        if source.is_symlink():
            target.symlink_to(os.readlink(source))
        else:
            shutil.copy2(source, target)
        copied += 1
    return copied


def write_newer(path: Path, data: bytes, than_ns: int) -> None:
    """Writes the file and makes sure its time stamp is later than than_ns, so that the next
    incremental build sees it as changed even on a file system with coarse time stamps."""
    path.write_bytes(data)
    while path.stat().st_mtime_ns <= than_ns:
        time.sleep(0.01)
        os.utime(path)


def build_inputs(build: Path) -> str:
    """Everything the build and the tests read, as text to search for a file's path: the sources
    and headers each object was compiled from, the CMake files and the test scripts."""
    parts = [Run.call(["ninja", "-C", str(build), "-t", "deps"], build)[1],
             (build / "build.ninja").read_text(encoding="utf-8", errors="replace")]
    parts += [f.read_text(encoding="utf-8", errors="replace") for f in build.rglob("CTestTestfile.cmake")]
    return "\n".join(parts)


def tail(text: str, lines: int = 30) -> str:
    return "\n".join(text.rstrip().splitlines()[-lines:])


def failed_tests(ctest_output: str) -> list[str]:
    names = []
    for line in ctest_output.splitlines():
        m = re.match(r"\s*\d+ - (\S+) \((Failed|SEGFAULT|Timeout|Subprocess aborted|Exception|"
                     r"Child aborted|Not Run|[^)]*)\)", line)
        if m:
            names.append(m.group(1))
    return names


def first_error(build_output: str) -> str:
    for line in build_output.splitlines():
        if " error: " in line or line.startswith("error:") or "undefined reference" in line:
            return line.strip()
    return tail(build_output, 1)


def interrupt(signum, frame):
    """A termination signal ends the run through the clean-up, like Ctrl-C."""
    raise KeyboardInterrupt


def main() -> int:
    parser = argparse.ArgumentParser(
        description="Plant the listed faults one at a time in a scratch copy of the working tree "
                    "and report those the quick tests do not catch.")
    parser.add_argument("patterns", nargs="*", metavar="PATTERN",
                        help="run only the entries with this id, or whose id, file or 'breaks' "
                             "text matches this regular expression (grep -E style)")
    parser.add_argument("--list", type=Path, default=DEFAULT_LIST, help="the list of faults")
    parser.add_argument("--check", action="store_true",
                        help="only check that each chosen entry's old text is found exactly once "
                             "in the working tree; build nothing")
    parser.add_argument("--windows", action="store_true",
                        help="plant the entries of the Windows tree (tree: windows) and run the Windows "
                             "stage's tests under Wine on each (scripts/test_windows.sh "
                             "--no-installer --stop-on-failure); without it, the others")
    parser.add_argument("--keep", action="store_true", help="keep the scratch directory")
    parser.add_argument("--timeout", type=float, default=None,
                        help="seconds one run of the tests may take (default 300, with --windows 1800)")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1,
                        help="parallel build and test jobs (default: the number of processors)")
    args = parser.parse_args()

    try:
        entries = select(parse_list(args.list), args.patterns)
    except ListError as e:
        print(f"mutate: {e}", file=sys.stderr)
        return 2
    if not entries:
        print("mutate: no entry matches", file=sys.stderr)
        return 2

    if args.timeout is None:
        args.timeout = 1800 if args.windows else 300
    if args.check:
        stale = 0
        for m in entries:
            path = REPO / m.file
            n = occurrences(path.read_bytes(), m.old.encode()) if path.is_file() else -1
            if n != 1:
                stale += 1
                found = "no such file" if n < 0 else f"old text found {n} times"
                print(f"stale           {m.id}  ({m.file}: {found}; list line {m.line})")
        print(f"{len(entries)} checked, {stale} stale")
        return 1 if stale else 0
    entries = [m for m in entries if m.tree == ("windows" if args.windows else "linux")]
    if not entries:
        print("mutate: no entry of this tree matches", file=sys.stderr)
        return 2

    scratch = Path(tempfile.mkdtemp(prefix="tirval-mutate-"))
    signal.signal(signal.SIGTERM, interrupt)
    try:
        return run(entries, scratch, args)
    except KeyboardInterrupt:
        print("mutate: interrupted", file=sys.stderr)
        return 2
    finally:
        if args.keep:
            print(f"scratch directory kept: {scratch}")
        else:
            shutil.rmtree(scratch, ignore_errors=True)


class Linux:
    """The Linux build in the scratch copy, and its quick tests."""

    def __init__(self, src: Path, scratch: Path, args: argparse.Namespace):
        self.build = scratch / "build"
        # Warnings are not errors here: a fault that only draws a warning still makes a wrong
        # program, and whether the tests notice it is the question. The benchmarks are not needed.
        self.configure = [["cmake", "-S", str(src), "-B", str(self.build), "-G", "Ninja",
                           "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=ON", "-DTIRVAL_WERROR=OFF",
                           "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"]]
        self.build_cmds = [["cmake", "--build", str(self.build), "-j", str(args.jobs)]]
        # Without the check that every entry fits the code, which the planted fault itself fails.
        self.test_cmd = ["ctest", "--test-dir", str(self.build), "-L", "quick", "-E", "^PlantedFaultsStillApply$",
                         "-j", str(args.jobs), "--timeout", str(int(args.timeout)), "--stop-on-failure",
                         "--output-on-failure"]
        self.tests = "the quick tests"

    def inputs(self) -> str:
        return build_inputs(self.build)


class Windows:
    """Both Windows trees in the scratch copy, and the Windows stage's tests under Wine."""

    def __init__(self, src: Path, scratch: Path, args: argparse.Namespace):
        self.builds = [src / "build-windows32", src / "build-windows"]
        self.configure = [["cmake", "--preset", "windows32", "-DTIRVAL_WERROR=OFF"],
                          ["cmake", "--preset", "windows", "-DTIRVAL_WERROR=OFF"]]
        self.build_cmds = [["cmake", "--build", "--preset", "windows32"],
                           ["cmake", "--build", "--preset", "windows"]]
        self.test_cmd = ["bash", str(src / "scripts" / "test_windows.sh"), "--no-installer",
                         "--stop-on-failure"]
        self.tests = "the Windows tests"
        os.environ["CMAKE_BUILD_PARALLEL_LEVEL"] = str(args.jobs)
        os.environ["CTEST_PARALLEL_LEVEL"] = str(args.jobs)

    def inputs(self) -> str:
        return "\n".join(build_inputs(b) for b in self.builds)


def call_all(cmds: list[list[str]], cwd: Path) -> tuple[int | None, str]:
    """Runs the commands in turn until one fails; the output of all that ran."""
    outs = []
    for cmd in cmds:
        rc, out = Run.call(cmd, cwd)
        outs.append(out)
        if rc != 0:
            return rc, "\n".join(outs)
    return 0, "\n".join(outs)


def run(entries: list[Mutation], scratch: Path, args: argparse.Namespace) -> int:
    started = time.monotonic()
    src = scratch / "src"
    src.mkdir()
    print(f"copied {copy_tree(src)} files into {scratch}", flush=True)

    # The copy has no git history: the packages the tests make take the last commit's time, as
    # in the working tree, not the time of each build.
    if "SOURCE_DATE_EPOCH" not in os.environ:
        os.environ["SOURCE_DATE_EPOCH"] = subprocess.run(
            ["git", "-C", str(REPO), "log", "-1", "--format=%ct"], check=True,
            stdout=subprocess.PIPE, text=True).stdout.strip()

    runtime = scratch / "runtime"  # Qt wants a private runtime directory
    runtime.mkdir(mode=0o700)
    os.environ.setdefault("XDG_RUNTIME_DIR", str(runtime))

    tree = Windows(src, scratch, args) if args.windows else Linux(src, scratch, args)
    build_cmd = tree.build_cmds
    test_cmd = tree.test_cmd

    rc, out = call_all(tree.configure, src)
    if rc != 0:
        print(f"mutate: the unchanged tree does not configure:\n{tail(out)}", file=sys.stderr)
        return 2
    rc, out = call_all(build_cmd, src)
    if rc != 0:
        print(f"mutate: the unchanged tree does not build (someone's edit in progress?):\n{tail(out)}",
              file=sys.stderr)
        return 2
    t0 = time.monotonic()
    rc, out = Run.call(test_cmd, src, args.timeout)
    if rc != 0:
        print(f"mutate: {tree.tests} fail on the unchanged tree; fix that first:\n"
              f"{tail(out)}", file=sys.stderr)
        return 2
    print(f"baseline: builds, {tree.tests} pass ({time.monotonic() - t0:.1f} s)", flush=True)
    built_at = time.time_ns()
    inputs = tree.inputs()

    counts = {"caught": 0, "survived": 0, "does not build": 0, "stale": 0}
    survivors: list[Mutation] = []
    for m in entries:
        t0 = time.monotonic()
        path = src / m.file
        original = path.read_bytes() if path.is_file() else None
        n = occurrences(original, m.old.encode()) if original is not None else -1
        if n != 1:
            counts["stale"] += 1
            found = "no such file" if n < 0 else f"old text found {n} times"
            print(f"stale           {m.id}  ({m.file}: {found}; list line {m.line})", flush=True)
            continue
        if str(path) not in inputs:
            counts["stale"] += 1
            print(f"stale           {m.id}  ({m.file} is not built or read by the tests; "
                  f"list line {m.line})", flush=True)
            continue

        write_newer(path, original.replace(m.old.encode(), m.new.encode(), 1), built_at)
        try:
            rc, out = call_all(build_cmd, src)
            built_at = time.time_ns()
            if rc != 0:
                outcome, detail = "does not build", first_error(out).replace(f"{src}/", "")
            elif out.count("ninja: no work to do") == len(build_cmd):
                outcome, detail = "stale", f"{m.file} is not compiled in this build"
            else:
                rc, out = Run.call(test_cmd, src, args.timeout)
                if rc is None:
                    outcome, detail = "caught", f"{tree.tests} ran over {args.timeout:.0f} s"
                elif rc != 0:
                    names = failed_tests(out)
                    outcome = "caught"
                    detail = ("by " + ", ".join(names[:3]) + (" …" if len(names) > 3 else "")
                              if names else f"{tree.tests} fail")
                else:
                    outcome, detail = "survived", m.breaks
        finally:
            write_newer(path, original, built_at)
        counts[outcome] += 1
        if outcome == "survived":
            survivors.append(m)
        print(f"{outcome:<15} {m.id}  ({detail}; {time.monotonic() - t0:.0f} s)", flush=True)

    # Every file is back as it was: the tree must build and pass again, or a result above is
    # in doubt.
    rc, out = call_all(build_cmd, src)
    if rc == 0:
        rc, out = Run.call(test_cmd, src, args.timeout)
    if rc != 0:
        print(f"mutate: the restored tree no longer passes; the results are in doubt:\n{tail(out)}",
              file=sys.stderr)
        return 2

    planted = len(entries) - counts["stale"]
    print()
    if survivors:
        print("survived:")
        for m in survivors:
            print(f"  {m.id} ({m.file}): {m.breaks}")
    print(f"{planted} planted, {counts['caught']} caught, {counts['survived']} survived, "
          f"{counts['does not build']} did not build, {counts['stale']} stale "
          f"({time.monotonic() - started:.0f} s)")
    return 1 if counts["survived"] or counts["stale"] else 0


if __name__ == "__main__":
    sys.exit(main())
