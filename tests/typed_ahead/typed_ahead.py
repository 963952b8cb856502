#!/usr/bin/env python3
"""Keys typed ahead across the windows that keys open and close: each road of the table (roads.py)
is typed into the real program on a virtual X display twice over, slowly (one key at a time,
each once the program has taken the one before and is idle) and at full speed while the
program is stopped at random; both must leave the same log.txt, QSOpref.txt and windows shown,
and the program must have ended.

  typed_ahead.py --exe app/keystone --road NAME [--seeds N] [--seed S] [--keep]
  typed_ahead.py --list

--seeds N: how many fast runs (seeds 1 .. N, or drawn afresh when KEYSTONE_TYPED_AHEAD_FRESH is
set; KEYSTONE_TYPED_AHEAD_SEEDS sets N too, 1 unless set). --seed S: the one fast run of seed S
(a failure's seed, to replay it).
--keep: the scratch folders are kept and named. Exits 77 (skipped) when Xvfb, openbox, xdotool
or xprop is missing."""
import argparse
import os
import random
import re
import shutil
import signal
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from roads import DATA_FOLDER, ROADS, settings  # noqa: E402
from x_session import Display, Program, read_text, until  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
SKIPPED = 77
MAIN_WINDOWS = ("Outfrm", "Infrm")
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop")


def tools_missing():
    """Whether a tool a run on a virtual display needs is missing (said on stdout as ctest's
    skip); the caller then returns SKIPPED."""
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"SKIPPED: {', '.join(missing)} not installed (scripts/install-deps.sh installs them)")
    return bool(missing)
STARTUP = ("frmStationID", "MsgBox Open existing log?")  # each answered by Enter
DATE, TIME = 11, 12  # the values of a log line that the clock gives
OPERATING_TIME = 17  # the line of QSOpref.txt (from 0) with the seconds operated, a clock's value
END_BOUND = 10.0  # seconds the program may take to end after the last key, stopped no more


def lay_out(scratch, road):
    home, work = scratch / "home", scratch / "work"
    home.mkdir()
    shutil.copytree(ROOT / "data", work)
    (work / "QSOpref.txt").write_bytes(settings(road.window).encode())
    (work / "log.txt").write_bytes(b"")
    return home, work


def start(program, answering=True):
    """Past the logo, through the start-up windows by Enter (Done in the station's settings,
    then Yes to open the log) to the main window; or, not `answering`, to the first of them."""
    answered = 0
    for _ in range(4):
        def next_step():
            shown = program.traced()
            return any(w in shown for w in MAIN_WINDOWS) or len([w for w in shown if w in STARTUP]) > answered
        if not until(next_step) or not program.wait_idle():
            return f"the start-up stopped at {program.traced()}: {program.state()}"
        if any(w in program.traced() for w in MAIN_WINDOWS) or not answering:
            return None
        answered += 1
        failed = program.type_slowly(["Return"])
        if failed:
            return failed
    return f"no main window after the start-up: {program.traced()}"


def log_lines(path):
    """A log's lines with the clock's values blanked."""
    lines = []
    for line in read_text(path).splitlines():
        if not line.strip():
            continue
        values = line.split(",")
        if len(values) > TIME:
            values[DATE] = values[TIME] = '"-"'
        lines.append(",".join(values))
    return lines


def prefs_lines(work):
    """QSOpref.txt with the operating time blanked."""
    lines = read_text(work / "QSOpref.txt").splitlines()
    if len(lines) > OPERATING_TIME:
        lines[OPERATING_TIME] = "-"
    return lines


def copies(home):
    """The logs in the backup folder (archives, backups, copies kept): each once, by its name with
    the clock's digits blanked and without the "-2", "-3" ... that a copy takes when another was
    made in the same minute. Whether two copies fell in one minute or two (one file or two of the
    same log; "-2" or not) is the clock's doing, not the keys'."""
    folder = home / DATA_FOLDER / "BACKUP"
    if not folder.is_dir():
        return []
    kept = set()
    for f in folder.iterdir():
        if f.is_file():
            name = re.sub(r"([0-9]{12})-[0-9]+(?=\.log$)", r"\1", f.name, flags=re.IGNORECASE)
            kept.add((re.sub(r"[0-9]", "#", name), tuple(log_lines(f))))
    return sorted(kept)


class Outcome:
    def __init__(self, ended, log, prefs, windows, copies, problem):
        self.ended, self.log, self.prefs, self.windows, self.problem = ended, log, prefs, windows, problem
        self.copies = copies

    def differences(self, other):
        told = []
        if not other.ended:
            told.append("the program did not end")
        if other.problem:
            told.append(other.problem)
        for name in ("log", "prefs", "windows", "copies"):
            mine, theirs = getattr(self, name), getattr(other, name)
            if mine != theirs:
                told.append(f"{name} differs:\n    slow: {mine}\n    fast: {theirs}")
        return told


def end_run(scratch, keep, program, display, *peers):
    """After a run: the program killed if it still runs, its display and then `peers` (each
    None or with a close()) closed, and the scratch folder removed, or kept and named."""
    if program is not None and program.running():
        program.kill()
    for closing in (display, *peers):
        if closing is not None:
            closing.close()
    if keep:
        print(f"  kept {scratch}")
    else:
        shutil.rmtree(scratch, ignore_errors=True)


def run(exe, road, seed, keep):
    """One run of `road`: slowly when `seed` is None, else fast with that seed."""
    scratch = Path(tempfile.mkdtemp(prefix=f"typed_ahead_{road.name}_"))
    display = program = None
    problem = None
    try:
        home, work = lay_out(scratch, road)
        display = Display(scratch)
        program = Program(exe, display, home, work)
        problem = start(program, not road.from_start) or program.type_slowly(road.setup)
        if problem:
            return Outcome(False, [], "", [], {}, "before the road: " + problem)
        if road.damage:
            road.damage(home, work)
        shown_before = len(program.traced())
        problem = program.type_slowly(road.keys) if seed is None else program.type_fast(road.keys, seed)
        ended = program.ended_within(END_BOUND)
        if ended and program.proc.returncode not in (0, -signal.SIGTERM):
            # A crash, a sanitizer's finding or an end that failed (an end by SIGTERM, the log
            # secured, ends by the signal): its account is in stderr.
            told = read_text(program.err)[-2000:]
            problem = (problem + "; " if problem else "") + f"the program exited with {program.proc.returncode}:\n{told}"
        if not ended:
            program.kill()
        windows = program.traced()[shown_before:]
        return Outcome(ended, log_lines(work / "log.txt"), prefs_lines(work), windows, copies(home), problem)
    finally:
        end_run(scratch, keep, program, display)


def check_road(exe, road, seeds, keep):
    started = time.monotonic()
    slow = run(exe, road, None, keep)
    failures = []
    if slow.problem or not slow.ended:
        failures.append(f"slow: {slow.problem or 'the program did not end'}")
    missing = [w for w in road.shows if not any(line.startswith(w) for line in slow.windows)]
    if missing:
        failures.append(f"slow: the road never showed {missing} (shown: {slow.windows})")
    print(f"{road.name}: slow run shows {slow.windows}; {len(slow.log)} contacts")
    for seed in seeds:
        fast = run(exe, road, seed, keep)
        told = slow.differences(fast)
        verdict = "same" if not told else "DIFFERS"
        print(f"{road.name} seed {seed}: {verdict}")
        for t in told:
            print("  " + t)
        if told:
            failures.append(f"seed {seed}: " + "; ".join(t.splitlines()[0] for t in told))
    print(f"{road.name}: {time.monotonic() - started:.1f} s")
    return failures


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--exe")
    p.add_argument("--road", action="append")
    p.add_argument("--list", action="store_true")
    p.add_argument("--list-open", action="store_true", help="the roads of faults not mended yet")
    p.add_argument("--seeds", type=int, default=int(os.environ.get("KEYSTONE_TYPED_AHEAD_SEEDS", "1")))
    p.add_argument("--seed", type=int)
    p.add_argument("--keep", action="store_true")
    a = p.parse_args()
    if a.list or a.list_open:
        print(";".join(r.name for r in ROADS if r.open_fault or not a.list_open))
        return 0
    if tools_missing():
        return SKIPPED
    roads = [r for r in ROADS if a.road is None or r.name in a.road]
    if not roads:
        print(f"no road named {a.road}")
        return 2
    failed = {}
    for road in roads:
        # Seeds 1 .. N, or N drawn afresh when KEYSTONE_TYPED_AHEAD_FRESH is set; each is printed
        # so that a failure can be typed again with --seed.
        fresh = os.environ.get("KEYSTONE_TYPED_AHEAD_FRESH")
        seeds = [a.seed] if a.seed is not None else \
            [random.randrange(1 << 31) if fresh else n for n in range(1, a.seeds + 1)]
        failures = check_road(str(Path(a.exe).resolve()), road, seeds, a.keep)
        if failures:
            failed[road.name] = failures
    for name, failures in failed.items():
        print(f"FAILED {name}: " + " | ".join(failures))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
