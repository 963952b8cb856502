#!/usr/bin/env python3
"""Contacts typed while Morse is sent reach log.txt between characters: the real program on a
virtual X display, out of state in mode CW, its keyer on DTR of a serial port (a pseudo-terminal
whose line changes are recorded, keyer_line.py) at 40 WPM; typed 30 ms a key while the program
is stopped at random (20-80 ms of every 100 ms, as the typed-ahead tests starve it), one stream
after another in one run: F1 and a contact; F1, a contact, F4 (replacing F1's message), a
contact, F4 (replacing the first F4's), a contact; F4 and a contact three times; F1 and a
contact four times. Each contact must be in log.txt within 1 s of its Enter, and with at most
one character begun between the two, while the message goes on being keyed. Between the
streams Esc stops the message. Last, F1 is held down 1.5 s, the X server repeating it as it
repeats a held key, and a contact typed right after, the program not stopped: the key counts
once, so what is keyed from its press on is its message once (key-downs counted: a program that
takes each repeat for a stroke starts the message again at every repeat) and the keying ends
within the message's time (F1 tapped then, as keyed) of the key's release, and the contact is in
log.txt within 1 s.

  keyer_typing.py --exe app/keystone --watch keyer_line_watch.so [--no-starve] [--seed N] [--keep]

Why the bounds cannot fail for a slow machine's sake: no time compared is this script's. Each
key is typed on an X connection of the script's own and timed when the X server has answered
for it, by which time the server has passed the key on to the program (timed_typing.py); each
line's time is log.txt's modification time, set by the kernel at the program's write (a late
look of the watch cannot make a line early, and makes it late only if it misses a whole
contact's typing, some 0.4 s; the kernel's coarse clock may make it a few ms early); the
characters are the program's own changes of its keying line, each timed as it was made. A gap
between two characters counts only for its longest stretch that the program ran through
unstopped (a stop may stretch a gap within a character or hide one between two: the count is a
lower bound, never a character made of a stop); whether a message was being keyed looks at
every key-down. What lies between an Enter and its line is the program's own work: keys taken
between characters, it keys at most the character in hand, and the messages hold no character
longer than 8 units (240 ms at 40 WPM); stopped for at most 80 ms of every 100, the program
still has the Enter's line written within some 0.6 s, a machine slower than the stops make it
has 0.4 s more; and none of the characters counted should begin meanwhile, one may (the key
came just after the program looked). A program that lets keys wait behind its message takes
the rest of it: 2 s and more. The run's folders lie in memory (scratch_folder).

Exits 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing."""
import argparse
import contextlib
import os
import random
import shutil
import signal
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "typed_ahead"))
from keyer_line import KeyerLine, cw_settings  # noqa: E402
from timed_typing import LogWatch, TimedTypist  # noqa: E402
from typed_ahead import SKIPPED, tools_missing  # noqa: E402
from x_session import Display, Program, Stopper, read_text, until  # noqa: E402

ROOT = HERE.parents[1]
WPM = 40
UNIT = 1.2 / WPM  # seconds
KEY_DELAY_MS = 30
BOUND = 1.0  # seconds from an Enter to its line in log.txt
MOST_CHARACTERS_BEGUN = 1
# Messages of short characters (none longer than S or the word space, 8 units), long enough to
# be under way when the next F-key comes: F1 some 8 s, F4 some 5 s.
MESSAGES = {1: " ".join(["TEST"] * 8), 4: " ".join(["SEE", "TEST"] * 4)}
# Station settings: out of state, mode CW on 20 m, no rig.
TEXTS = ["W3ABC", "PA", "USA", "EPA", "JOE", "SINGLE OP", "Lehigh", "ALLENTOWN", "CW", "20"]
VALUES = ["5", "75.5", "40.6", '"NA"', "100", "40960", "255", "3600", '"PA"', "1", "0", "0", '"None"', "0", "1"]


def contact(n):
    """The call and the keys of contact n (1 to 26): call, serial, county, Enter."""
    call = f"k{n % 10}a{chr(ord('a') + n - 1)}"
    names = {" ": "space"}
    return call.upper(), [names.get(c, c) for c in f"{call} {n + 4} york"] + ["Return"]


# The streams, each typed without a pause: the F-keys, each with the contact typed behind it.
STREAMS = [["F1"], ["F1", "F4", "F4"], ["F4"] * 3, ["F1"] * 4]
HELD_SECONDS = 1.5  # F1 held down: the X server repeats it from 0.66 s on, 25 times a second
MORSE = {"T": "-", "E": ".", "S": "..."}  # the messages' letters


def until_quiet(program, line, since):
    """Until the message keyed from `since` on has ended: keyed, then no change of the line for
    a second (its longest gap, a word space, is some 8 units)."""
    def quiet():
        last = max((t.at for t in line.transitions("DTR")), default=0)
        return last > since and time.time() - last > 1.0
    until(lambda: quiet() or not program.running(), bound=60.0)


class NotedStopper(Stopper):
    """Stops the program at random as the typed-ahead tests do, noting each stop as (from, to)
    on the monotonic clock: from before the program was stopped to after it was resumed."""

    def __init__(self, pid, seed):
        super().__init__(pid, seed)
        self.stops = []

    def loop(self):
        try:
            while self.on:
                stopped = self.draw.randint(self.shortest, self.longest) / 1000
                with self.lock:
                    since = time.monotonic()
                    os.kill(self.pid, signal.SIGSTOP)
                    time.sleep(stopped)
                    os.kill(self.pid, signal.SIGCONT)
                    self.stops.append((since, time.monotonic()))
                time.sleep(0.1 - stopped)
        except ProcessLookupError:
            pass


def lay_out(scratch, line):
    home, work = scratch / "home", scratch / "work"
    home.mkdir()
    shutil.copytree(ROOT / "data", work)
    (work / "QSOpref.txt").write_bytes(("".join(f'"{t}"\r\n' for t in TEXTS) +
                                        "".join(f"{v}\r\n" for v in VALUES)).encode())
    (work / "log.txt").write_bytes(b"")
    (work / "cw.txt").write_bytes(cw_settings(MESSAGES, WPM, keying="DTR", port=line.port).encode())
    line.name_in_settings(home)
    return home, work


def start(program):
    """Enter for Done in the station's settings and for Yes to "Open existing log?"."""
    for window in ("frmStationID", "MsgBox Open existing log?"):
        if not program.wait_traced(window):
            return f"no {window}: {program.traced()}"
        problem = program.type_slowly(["Return"])
        if problem:
            return problem
    if not program.wait_traced("Outfrm") or not program.wait_idle():
        return f"no main window: {program.traced()} {program.state()}"
    return None


def logged(work):
    """The calls in log.txt, in order."""
    return [line.split(",")[0].strip().strip('"') for line in read_text(work / "log.txt").splitlines() if line.strip()]


def type_stream(program, work, line, fkeys, first, stopper):
    """Types F-key and contact pairs (contacts `first` on) at full speed, with the program
    starved by `stopper` (None: not starved), until their lines are in log.txt and the message
    goes on (a key-down after the last line: it may be in a word space). The time just
    before the first key, and for each contact its call, its Enter's time and its line's time
    (None when it never came)."""
    keys, calls = [], []
    for i, fkey in enumerate(fkeys):
        call, typed = contact(first + i)
        keys += [fkey] + typed
        calls.append(call)
    watch = LogWatch(work / "log.txt")
    watch.start()
    with stopper or contextlib.nullcontext(), TimedTypist(program.display.name) as typist:
        began = time.time()
        at = typist.type(keys, every=KEY_DELAY_MS / 1000)
        program.keys_sent += len(keys)
        until(lambda: len(watch.written) >= len(calls) or not program.running(), bound=30.0)
        last = max(watch.written, default=None)
        if last is not None:
            until(lambda: any(t.down and t.at > last for t in line.transitions("DTR")) or not program.running(),
                  bound=5.0)
    watch.stop()
    entered = [t for key, t in zip(keys, at) if key == "Return"]
    return began, [(call, entered[i], watch.written[i] if i < len(watch.written) else None)
                   for i, call in enumerate(calls)]


def check(name, measured, chars, downs):
    """The failures of one stream, its figures printed: `chars` the characters keyed, `downs`
    the times of every key-down (a stopped program may make two characters look one)."""
    failures = []
    if not chars:
        return [f"{name}: no Morse was keyed"]
    for call, entered, written in measured:
        if written is None:
            failures.append(f"{name}, {call}: never reached log.txt")
            continue
        begun = sum(1 for c in chars if entered < c.start < written)
        sending = any(t <= entered for t in downs) and any(t >= written for t in downs)
        print(f"{name}, {call}: Enter -> log.txt {written - entered:.3f} s, {begun} characters begun meanwhile")
        if written - entered > BOUND:
            failures.append(f"{name}, {call}: {written - entered:.2f} s from Enter to log.txt (at most {BOUND} s)")
        if begun > MOST_CHARACTERS_BEGUN:
            failures.append(f"{name}, {call}: {begun} characters keyed between Enter and log.txt")
        if not sending:
            failures.append(f"{name}, {call}: no message was being keyed at its Enter and after its line")
    return failures


def type_held(program, work, line, first):
    """F1 held down HELD_SECONDS while nothing is sent, then contact `first` typed at full
    speed; its call and the failures."""
    call, typed = contact(first)
    watch = LogWatch(work / "log.txt")
    watch.start()
    with TimedTypist(program.display.name) as typist:
        down, up = typist.hold("F1", HELD_SECONDS)
        entered = typist.type(typed, every=KEY_DELAY_MS / 1000)[-1]
        program.keys_sent += 1 + len(typed)
        until(lambda: watch.written or not program.running(), bound=30.0)
        until_quiet(program, line, down)
    watch.stop()
    downs = [t for t in line.transitions("DTR") if t.down and t.at >= down]
    ended = max((t.at for t in line.transitions("DTR") if not t.down), default=up) - up
    # The message's time: F1 tapped, as keyed from its first key-down to its last key-up.
    with TimedTypist(program.display.name) as typist:
        tapped = time.time()  # before the press: the keying may begin before the server answers
        typist.key("F1")
    program.keys_sent += 1
    until_quiet(program, line, tapped)
    tap = [t for t in line.transitions("DTR") if t.at >= tapped]
    takes = tap[-1].at - tap[0].at if tap else 0.0
    want = sum(len(MORSE[c]) for c in MESSAGES[1] if c != " ")
    name = f"F1 held {HELD_SECONDS} s+contact"
    failures = []
    print(f"{name}: {len(downs)} key-downs from its press (its message has {want}), keying ended {ended:.1f} s "
          f"after its release (the message takes {takes:.1f} s)")
    if len(downs) != want:
        failures.append(f"{name}: {len(downs)} key-downs from its press, its message has {want}: the held key "
                        "did not count once")
    if ended > takes:
        failures.append(f"{name}: keying ended {ended:.1f} s after the key's release, the message takes {takes:.1f} s")
    if not watch.written:
        failures.append(f"{name}, {call}: never reached log.txt")
    else:
        print(f"{name}, {call}: Enter -> log.txt {watch.written[0] - entered:.3f} s")
        if watch.written[0] - entered > BOUND:
            failures.append(f"{name}, {call}: {watch.written[0] - entered:.2f} s from Enter to log.txt "
                            f"(at most {BOUND} s)")
    return call, failures


def scratch_folder():
    """A new folder for the run, in memory where the machine has a memory file system: the
    program makes each contact's line durable before it goes on, and a disk that a busy machine
    shares may take a second and more for that; what is measured here is where keys wait."""
    memory = Path("/dev/shm")
    in_memory = memory.is_dir() and os.access(memory, os.W_OK)
    return Path(tempfile.mkdtemp(prefix="keyer_typing_", dir=memory if in_memory else None))


def run(exe, watch, starve, seed, keep):
    scratch = scratch_folder()
    with contextlib.ExitStack() as done:
        done.callback(lambda: print(f"kept {scratch}") if keep else shutil.rmtree(scratch, ignore_errors=True))
        line = done.enter_context(KeyerLine(scratch, watch))
        home, work = lay_out(scratch, line)
        display = Display(scratch)
        done.callback(display.close)
        program = Program(exe, line.seen_by(display), home, work)
        done.callback(program.kill)
        problem = start(program)
        if problem:
            return [problem]
        draw = random.Random(seed)
        stops, failures, want, first = [], [], [], 1
        print(f"{'starved' if starve else 'not starved'}, seed {seed}")
        for fkeys in STREAMS:
            stopper = NotedStopper(program.proc.pid, draw.randrange(1 << 30)) if starve else None
            began, measured = type_stream(program, work, line, fkeys, first, stopper)
            stops += stopper.stops if stopper else []
            chars = [c for c in line.characters("DTR", gap=2 * UNIT, stops=stops) if c.start > began]
            downs = [t.at for t in line.transitions("DTR") if t.down and t.at > began]
            name = " ".join(f"{k}+contact" for k in fkeys)
            failures += check(name, measured, chars, downs)
            want += [call for call, _, _ in measured]
            first += len(fkeys)
            program.display.xdotool("key", "Escape")  # the Morse stopped before the next stream
            program.keys_sent += 1
            if not program.wait_idle():
                failures.append(f"{name}: not idle after Esc: {program.state()}")
                break
        else:
            call, problems = type_held(program, work, line, first)
            failures += problems
            want.append(call)
        if logged(work) != want:
            failures.append(f"log.txt holds {logged(work)}, typed {want}")
        program.display.xdotool("key", "alt+f", "e")  # File > Exit
        ended = program.ended_within(10.0)
        return failures + ([] if ended else ["the program did not end after File > Exit"])


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True)
    p.add_argument("--watch", required=True, help="the line watch library (line_watch.cpp)")
    p.add_argument("--no-starve", dest="starve", action="store_false", help="the program never stopped")
    p.add_argument("--seed", type=int, default=63, help="the stops drawn")
    p.add_argument("--keep", action="store_true")
    a = p.parse_args()
    if tools_missing():
        return SKIPPED
    failures = run(str(Path(a.exe).resolve()), a.watch, a.starve, a.seed, a.keep)
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
