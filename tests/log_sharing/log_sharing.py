#!/usr/bin/env python3
"""The real program shares log.txt with another program, on a virtual X display, typed into
with xdotool (the typed-ahead tests' session): a writer without the lock that writes a record
in two pieces through the descriptor it keeps open, and a tool that holds the lock.

In one run:
- an edit (Done) and a delete while the writer's line is unfinished: the rewrite waits for the
  line to be whole (the rest through the writer's descriptor), and every record of log.txt is
  whole and once;
- a band change while a line is unfinished: the program goes on, no "Error opening file.";
- a contact typed behind an unfinished line is held (shown, told "in memory only"), and
  written once the line is whole: the time from the rest's write to the contact's line;
- a tool holds the lock (flock on log.txt) for 30 s: contacts typed meanwhile are taken at
  their Enter (each shown in the recent contacts while the lock is still held; the time from
  Enter to the row is printed), none reaches log.txt before the lock is let go, all do after
  it, stored with the time of their Enter;
- File > Exit with a contact held behind an unfinished line whose rest comes while the program
  ends: every record whole and once; the next start loads the log, all its contacts listed.

Then, started again, beside another program that writes record after record in two pieces (it
opens log.txt by its name for each record, writes up to the county, pauses 0.2-1.0 s, writes
the rest through the same descriptor, closes it, and begins the next 20-100 ms later): contacts,
an edit, a delete, a band change and File > Exit, the writer stopped in the middle of a record
as the program ends. Every record of both sides whole and once, the writer's unfinished line
last; the program never ends for it; the next start loads the log, keeps the line and tells it.

What the window shows is read from the program's idle report (its message label and its
recent contacts). No verdict depends on the machine's speed but two generous bounds: a held
contact is written within 2 s of the line becoming whole, and lines a tool let go of within
10 s. The writer's unfinished line grows a byte every 0.3 s while the program is made to meet
it, so that it is never taken for abandoned (3 s without growing) on a slow machine.

  log_sharing.py --exe app/keystone [--keep]

Exits 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing."""
import argparse
import calendar
import contextlib
import fcntl
import itertools
import os
import random
import shutil
import sys
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "typed_ahead"))
sys.path.insert(0, str(HERE.parent / "keyer_typing"))
from keyer_typing import scratch_folder  # noqa: E402
from roads import typed  # noqa: E402
from typed_ahead import SKIPPED, lay_out, start, tools_missing  # noqa: E402
from x_session import Await, Display, Program, read_text, until  # noqa: E402

VALUES = 20  # of a record
LISTED = 20  # contacts the main window lists
CALL, TIME_OF_DAY = 0, 12
HELD_WRITTEN_BOUND = 2.0  # seconds from the line whole to the held contact in log.txt
PAUSE = (0.2, 1.0)  # seconds between the two pieces of a record of the writer of record after record
GAP = (0.02, 0.1)  # seconds between two of its records
LOCK_HELD = 30.0  # seconds
LET_GO_BOUND = 10.0  # seconds from the lock let go to the contacts in log.txt
DRIP = 0.3  # seconds between the bytes of a growing line


def other_record(call):
    return (f'"{call}","","","","Erie","","","","","","1","2026/10/10","16:05:33","CW","20",2,"","","77",""'
            "\r\n").encode()


def records(work, unfinished=b""):
    """The calls of log.txt in order, and what is wrong with it (a line not whole, a file not
    ending with a line end, or with another than the `unfinished` line that a writer left)."""
    data = (work / "log.txt").read_bytes()
    if unfinished and data.endswith(b"\r\n" + unfinished):
        data = data[:-len(unfinished)]
    problems = [] if not data or data.endswith(b"\r\n") else [f"log.txt ends in an unfinished line: {data[-60:]!r}"]
    calls = []
    for n, line in enumerate(data.split(b"\r\n")[:-1] if data.endswith(b"\r\n") else data.split(b"\r\n"), 1):
        values = line.decode(errors="replace").split(",")
        if len(values) != VALUES:
            problems.append(f"line {n} holds {len(values)} values: {line[:120]!r}")
        calls.append(values[CALL].strip('"'))
    return calls, problems


def whole_and_once(work, want, unfinished=b""):
    """What is wrong with log.txt, that should hold each call of `want` once, whole (and end with
    the `unfinished` line, when given)."""
    calls, problems = records(work, unfinished)
    problems += [f"{c} stands {calls.count(c)} times in log.txt" for c in sorted(set(want)) if calls.count(c) != 1]
    problems += [f"{c} is in log.txt, not wanted" for c in sorted(set(calls) - set(want))]
    return problems


class Writer:
    """Another program without the lock that writes a record in pieces through one descriptor,
    kept open; its first piece ends before the county."""

    def __init__(self, work, call):
        self.call, self.record = call, other_record(call)
        self.cut = self.record.index(b"Erie")
        self.fd = os.open(work / "log.txt", os.O_WRONLY | os.O_APPEND)
        os.write(self.fd, self.record[:self.cut])
        self.dripping = None

    def drip(self):
        """Grows the line a byte every DRIP seconds (a line still being written) until rest()."""
        self.stop = threading.Event()

        def grow():
            while not self.stop.wait(DRIP) and self.cut < len(self.record) - 8:
                os.write(self.fd, self.record[self.cut:self.cut + 1])
                self.cut += 1
        self.dripping = threading.Thread(target=grow, daemon=True)
        self.dripping.start()

    def rest(self):
        """The rest of the record through the descriptor; the time just after its write."""
        if self.dripping:
            self.stop.set()
            self.dripping.join()
        os.write(self.fd, self.record[self.cut:])
        os.close(self.fd)
        return time.monotonic()


class RecordsInPieces:
    """Another program without the lock that writes record after record, each in two pieces
    through a descriptor it opens by log.txt's name for that record (PAUSE between the pieces,
    GAP between records). Stopped, it leaves the record it is in unfinished, as a program that
    dies there."""

    def __init__(self, work, prefix, seed):
        self.work, self.prefix, self.rng = work, prefix, random.Random(seed)
        self.finished, self.unfinished = [], b""
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self.write, daemon=True)
        self.thread.start()

    def write(self):
        for n in itertools.count(1):
            call = f"{self.prefix}{n:03d}"
            record = other_record(call)
            cut = record.index(b"Erie")
            fd = os.open(self.work / "log.txt", os.O_WRONLY | os.O_APPEND)
            try:
                os.write(fd, record[:cut])
                if self.stopping.wait(self.rng.uniform(*PAUSE)):
                    self.unfinished = record[:cut]
                    return
                os.write(fd, record[cut:])
            finally:
                os.close(fd)
            self.finished.append(call)
            time.sleep(self.rng.uniform(*GAP))

    def stop_in_a_record(self):
        """Stops it in the record it is in, or in the next it begins."""
        self.stopping.set()
        self.thread.join()


def row_calls(program):
    s = program.state()
    rows = []
    for i in range(1, 9):
        if f"row{i}" in s:
            rows.append(s[f"row{i}"].split("|"))
    return rows


def shown(program, call):
    return any(call in row for row in row_calls(program))


def contact_keys(call, serial):
    return typed(f"{call.lower()} {serial} york|")


def row_button(row, tabs):
    """The row `row` (1 the newest) of the recent contacts chosen by keys and the button `tabs`
    tab stops after the list pressed: the entry line's boxes and the list's switch come first."""
    return ["Tab"] * 5 + ["Home"] + ["Down"] * (row - 1) + ["Tab"] * tabs + ["Return"]


def inode(work):
    return (work / "log.txt").stat().st_ino


class Run:
    def __init__(self, program, work):
        self.program, self.work = program, work
        self.want, self.failures, self.figures = [], [], []

    def fail(self, text):
        self.failures.append(text)
        print("FAILED: " + text)

    def keys(self, chords):
        problem = self.program.type_slowly(chords)
        if problem:
            self.fail(problem)
        return problem is None

    def contact(self, call, serial):
        """A contact typed and on the disk."""
        if self.keys(contact_keys(call, serial)):
            self.want.append(call)
            if not until(lambda: call in records(self.work)[0]):
                self.fail(f"{call} never reached log.txt")

    def check_log(self, step):
        problems = whole_and_once(self.work, self.want)
        for p in problems:
            self.fail(f"{step}: {p}")
        if not problems:
            print(f"{step}: {len(self.want)} records, each whole and once")

    def rewrite_meets_line(self, step, call, chords, then):
        """The writer's first piece, `chords` (a rewrite) typed with the line unfinished, then
        the rest through the old descriptor; log.txt whole once the program has carried it over."""
        before = inode(self.work)
        writer = Writer(self.work, call)
        writer.drip()
        done = self.keys(chords) and then()
        writer.rest()
        self.want.append(call)
        if not done:
            return
        if not until(lambda: inode(self.work) != before):
            self.fail(f"{step}: log.txt was not rewritten once the line was whole")
        if not until(lambda: not whole_and_once(self.work, self.want)):
            self.fail(f"{step}: the rest was not carried over")
        self.check_log(step)

    def edit(self):
        def done():
            return self.keys([Await("DEEditOut"), "Return", Await("Outfrm")])
        self.rewrite_meets_line("edit", "W9E001", row_button(2, 1), done)

    def delete(self):
        rows = row_calls(self.program)
        gone = next((c for c in (rows[0] if rows else []) if c in self.want), None)
        if gone is None:
            return self.fail(f"delete: no contact in the newest row {rows[:1]}")

        def done():
            if self.keys([Await("MsgBox Are you sure?"), "Return", Await("Outfrm")]):
                self.want.remove(gone)
                return True
            return False
        self.rewrite_meets_line(f"delete of {gone}", "W9D001", row_button(1, 2), done)

    def band_change(self):
        writer = Writer(self.work, "W9B001")
        writer.drip()
        self.keys(["alt+b", "Down", "Return"])  # 20 m to 80 m
        running = self.program.running()
        refused = [w for w in self.program.traced() if "Error" in w]
        message = self.program.state().get("message", "")
        writer.rest()
        self.want.append("W9B001")
        print(f"band change with a line unfinished: running {running}, message {message!r}")
        if not running or refused:
            self.fail(f"band change: the program {'ended' if not running else 'went on'}, windows {refused}")
        self.check_log("band change")

    def held_contact(self):
        writer = Writer(self.work, "W9H001")
        writer.drip()
        call = "K4HLD"
        typed_in = self.keys(contact_keys(call, 44))
        held = typed_in and until(lambda: shown(self.program, call) and "memory only" in
                                  self.program.state().get("message", ""))
        on_disk = call in records(self.work)[0]
        whole = writer.rest()
        self.want += ["W9H001", call]
        if not held or on_disk:
            self.fail(f"held contact: shown and told {held}, in log.txt before the line was whole {on_disk}: "
                      f"{self.program.state()}")
        if until(lambda: call in records(self.work)[0], bound=20.0):
            after = (self.work / "log.txt").stat().st_mtime_ns / 1e9 - (time.time() - (time.monotonic() - whole))
            self.figures.append(f"line whole -> held contact in log.txt: {after:.3f} s")
            print(self.figures[-1])
            if after > HELD_WRITTEN_BOUND:
                self.fail(f"held contact: written {after:.2f} s after the line was whole")
        else:
            self.fail("held contact: never written")
        self.check_log("held contact")

    def lock_held(self):
        calls = ["K5LCK", "K6LCK", "K7LCK"]
        fd = os.open(self.work / "log.txt", os.O_RDWR)
        fcntl.flock(fd, fcntl.LOCK_EX)
        taken = time.monotonic()
        entered, answered = {}, []
        try:
            for n, call in enumerate(calls):
                keys = contact_keys(call, 50 + n)
                if not self.keys(keys[:-1]):
                    return
                entered[call] = time.time()
                began = time.monotonic()
                self.keys(keys[-1:])
                if not until(lambda: shown(self.program, call), bound=LOCK_HELD):
                    self.fail(f"lock: {call} not shown while the lock was held: {self.program.state()}")
                answered.append(time.monotonic() - began)
            self.want += calls
            early = [c for c in calls if c in records(self.work)[0]]
            if early:
                self.fail(f"lock: {early} in log.txt while the lock was held")
            message = self.program.state().get("message", "")
            if "memory only" not in message:
                self.fail(f"lock: held contacts not told: {message!r}")
            if time.monotonic() - taken > LOCK_HELD:
                self.fail(f"lock: typing took longer than the {LOCK_HELD} s hold")
            time.sleep(max(0.0, LOCK_HELD - (time.monotonic() - taken)))
            still = [c for c in calls if c in records(self.work)[0]]
            if still:
                self.fail(f"lock: {still} in log.txt while the lock was held")
        finally:
            fcntl.flock(fd, fcntl.LOCK_UN)
            os.close(fd)
        let_go = time.monotonic()
        if not until(lambda: all(c in records(self.work)[0] for c in calls), bound=LET_GO_BOUND):
            return self.fail(f"lock: {calls} not all in log.txt {LET_GO_BOUND} s after the lock was let go")
        self.figures.append(f"lock held {LOCK_HELD:.0f} s: Enter -> row shown " +
                            ", ".join(f"{a:.3f}" for a in answered) +
                            f" s; lock let go -> all in log.txt {time.monotonic() - let_go:.3f} s or less")
        print(self.figures[-1])
        for line in (self.work / "log.txt").read_bytes().split(b"\r\n"):
            values = line.decode().split(",")
            if values[0].strip('"') in entered:
                stored = time.strptime(values[11].strip('"') + " " + values[TIME_OF_DAY].strip('"'),
                                       "%Y/%m/%d %H:%M:%S")
                off = calendar.timegm(stored) - entered[values[0].strip('"')]
                print(f"lock: {values[0]} stored {off:+.1f} s from its Enter")
                if not -2.0 <= off <= 2.0:
                    self.fail(f"lock: {values[0]} stored with a time {off:+.1f} s from its Enter")
        self.check_log("lock")

    def end(self):
        writer = Writer(self.work, "W9X001")
        writer.drip()
        call = "K8END"
        if not self.keys(contact_keys(call, 88)) or \
                not until(lambda: shown(self.program, call) and "memory only" in self.program.state().get("message", "")):
            writer.rest()
            return self.fail(f"end: {call} was not held: {self.program.state()}")
        self.want += ["W9X001", call]
        before = inode(self.work)
        self.program.display.xdotool("key", "alt+f", "e")  # File > Exit
        # The rest while the program ends: it lets the growing line finish first.
        time.sleep(1.0)
        writer.rest()
        if not self.program.ended_within(20.0):
            return self.fail("end: the program did not end after File > Exit")
        print(f"end: log.txt {'rewritten' if inode(self.work) != before else 'appended to'}; "
              f"told {read_text(self.program.err).strip()!r}")
        self.check_log("end")


def started_again(exe, display, home, work, run, unfinished=False):
    """The program started again on the log the run before left: it loads it, all its contacts
    listed, another program's `unfinished` line told; the program, or None when it did not."""
    for told in ("trace.txt", "idle.txt"):  # the run before's windows and report
        (home / told).unlink(missing_ok=True)
    program = Program(exe, display, home, work)
    problem = start(program)
    if problem:
        program.kill()
        return run.fail(f"next start: {problem}")
    refused = [w for w in program.traced() if "Error" in w]
    state = program.state()
    rows, message = state.get("rows", ""), state.get("message", "")
    newest = row_calls(program)[:1]
    data = (work / "log.txt").read_bytes()
    last = records(work, data[data.rfind(b"\r\n") + 2:])[0][-1:]  # of the whole lines
    print(f"next start: windows {program.traced()}, {rows} contacts listed, the newest {newest}, "
          f"message {message!r}")
    # The list shows the last LISTED contacts of the log, the newest first.
    if refused or rows != str(min(len(run.want), LISTED)) or not newest or last[0] not in newest[0]:
        run.fail(f"next start: windows {refused}, {rows} contacts listed of {len(run.want)}, "
                 f"the newest {newest} where log.txt's last record is {last}")
    if unfinished and "line unfinished" not in message:
        run.fail(f"next start: the unfinished line is not told: {message!r}")
    return program


def restart(exe, display, home, work, run, unfinished=False):
    program = started_again(exe, display, home, work, run, unfinished)
    if program:
        program.kill()


def records_in_pieces(exe, display, home, work, run):
    """The program started again beside the writer of record after record: contacts, an edit, a
    delete, a band change and File > Exit, the writer stopped in a record as the program ends;
    every record whole and once, and the next start loads the log and tells the line left."""
    program = started_again(exe, display, home, work, run)
    if not program or run.failures:
        return
    run.program = program
    writer = RecordsInPieces(work, "W8P", 70)
    try:
        run.contact("K1PCA", 61)
        before = inode(work)
        done = time.monotonic()
        if run.keys(row_button(2, 1) + [Await("DEEditOut"), "Return", Await("Outfrm")]):
            if until(lambda: inode(work) != before):
                run.figures.append(f"record after record: edit written {time.monotonic() - done:.3f} s after Done")
                print(run.figures[-1])
            else:
                run.fail("record after record: the edit was never written")
        run.contact("K1PCB", 62)
        if run.keys(row_button(1, 2) + [Await("MsgBox Are you sure?"), "Return", Await("Outfrm")]):
            run.want.remove("K1PCB")
            if not until(lambda: "K1PCB" not in records(work)[0]):
                run.fail("record after record: the delete was never written")
        run.keys(["alt+b", "Down", "Return"])
        if not program.running() or [w for w in program.traced() if "Error" in w]:
            run.fail(f"record after record: the band change ended the program or refused the log: {program.traced()}")
        run.contact("K1PCC", 63)
        program.display.xdotool("key", "alt+f", "e")  # File > Exit
    finally:
        writer.stop_in_a_record()
    if not program.ended_within(20.0):
        program.kill()
        return run.fail("record after record: the program did not end after File > Exit")
    run.want += writer.finished
    print(f"record after record: {len(writer.finished)} records written whole beside the program, "
          f"one left unfinished; told {read_text(program.err).strip()!r}")
    problems = whole_and_once(work, run.want, writer.unfinished)
    for p in problems:
        run.fail(f"record after record: {p}")
    if not problems:
        print(f"record after record: {len(run.want)} records, each whole and once, the writer's line last")
        restart(exe, display, home, work, run, unfinished=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True)
    p.add_argument("--keep", action="store_true")
    a = p.parse_args()
    if tools_missing():
        return SKIPPED
    exe = str(Path(a.exe).resolve())
    scratch = scratch_folder()
    with contextlib.ExitStack() as done:
        done.callback(lambda: print(f"kept {scratch}") if a.keep else shutil.rmtree(scratch, ignore_errors=True))
        home, work = lay_out(scratch, argparse.Namespace(window="out"))
        (work / "log.txt").write_bytes(other_record("W9A001") + other_record("W9A002"))
        display = Display(scratch)
        done.callback(display.close)
        program = Program(exe, display, home, work)
        done.callback(program.kill)
        run = Run(program, work)
        run.want += ["W9A001", "W9A002"]
        problem = start(program)
        if problem:
            run.fail(problem)
        else:
            for n, call in enumerate(["K1ONE", "K2TWO", "K3THR"]):
                run.contact(call, 11 + n)
            for step in (run.edit, run.delete, run.band_change, run.held_contact, run.lock_held, run.end):
                if run.failures or not program.running():
                    break
                step()
            if not run.failures:
                records_in_pieces(exe, display, home, work, run)
        for f in run.figures:
            print("figure: " + f)
        return 1 if run.failures else 0


if __name__ == "__main__":
    sys.exit(main())
