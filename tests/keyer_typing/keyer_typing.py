#!/usr/bin/env python3
"""Contacts typed while Morse is sent reach log.txt between characters: the real program on a
virtual X display, out of state in mode CW, its keyer on DTR of a serial port (a pseudo-terminal
whose line changes are recorded, keyer_line.py) at 40 WPM; typed 30 ms a key: F1, a contact, F4
(replacing F1's message), a contact, F4 (replacing the first F4's), a contact. Each contact must
be in log.txt within 1 s of its Enter, and with at most one character begun between the two,
while the message goes on being keyed.

  keyer_typing.py --exe app/keystone --watch keyer_line_watch.so [--keep]

Why the bounds cannot fail for a slow machine's sake: no time compared is this script's. Each
key is typed on an X connection of the script's own and timed when the X server has answered
for it, by which time the server has passed the key on to the program (timed_typing.py); each
line's time is log.txt's modification time, set by the kernel at the program's write (a late
look of the watch cannot make a line early, and makes it late only if it misses a whole
contact's typing, some 0.4 s); the characters are the program's own changes of its keying line,
each timed as it was made. What lies between an Enter and its line is the program's own work:
keys taken between characters, it keys at most the character in hand, and the messages hold no
character longer than 8 units (240 ms at 40 WPM), so the 1 s bound is four times the longest
wait; and the characters begun meanwhile are counted on the program's own keying, which load
does not stretch: none should begin, one may (the key came just after the program looked). A
program that lets keys wait behind its message takes the rest of it: 2 s and more, 9
characters and more.

Exits 77 (skipped) when Xvfb, openbox, xdotool or xprop is missing."""
import argparse
import contextlib
import shutil
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "typed_ahead"))
from keyer_line import KeyerLine, cw_settings  # noqa: E402
from timed_typing import LogWatch, TimedTypist  # noqa: E402
from x_session import Display, Program, read_text, until  # noqa: E402

ROOT = HERE.parents[1]
SKIPPED = 77
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop")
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
    """The call and the keys of contact n: call, serial, county, Enter."""
    call = f"k{n}a{'abcdefgh'[n % 8]}"
    names = {" ": "space"}
    return call.upper(), [names.get(c, c) for c in f"{call} {n + 4} york"] + ["Return"]


# What is typed, without a pause: each F-key with the contact typed behind it.
STREAM = [("F1", 1), ("F4", 2), ("F4", 3)]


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


def type_stream(program, work):
    """Types the stream at full speed; for each contact its call, its Enter's time and its
    line's time (None when it never came)."""
    keys = []
    for fkey, n in STREAM:
        keys += [fkey] + contact(n)[1]
    watch = LogWatch(work / "log.txt")
    watch.start()
    with TimedTypist(program.display.name) as typist:
        at = typist.type(keys, every=KEY_DELAY_MS / 1000)
    program.keys_sent += len(keys)
    until(lambda: len(watch.written) >= len(STREAM) or not program.running(), bound=30.0)
    watch.stop()
    entered = [t for key, t in zip(keys, at) if key == "Return"]
    return [(contact(n)[0], entered[i], watch.written[i] if i < len(watch.written) else None)
            for i, (_, n) in enumerate(STREAM)]


def check(measured, work, line):
    failures = []
    chars = line.characters("DTR", gap=2 * UNIT)
    if not chars:
        return ["no Morse was keyed"]
    for call, entered, written in measured:
        if written is None:
            failures.append(f"{call}: never reached log.txt")
            continue
        begun = sum(1 for c in chars if entered < c.start < written)
        sending = any(c.start <= entered for c in chars) and any(c.start >= written for c in chars)
        print(f"{call}: Enter -> log.txt {written - entered:.3f} s, {begun} characters begun meanwhile")
        if written - entered > BOUND:
            failures.append(f"{call}: {written - entered:.2f} s from Enter to log.txt (at most {BOUND} s)")
        if begun > MOST_CHARACTERS_BEGUN:
            failures.append(f"{call}: {begun} characters keyed between Enter and log.txt")
        if not sending:
            failures.append(f"{call}: no message was being keyed at its Enter and after its line")
    want = [call for call, _, _ in measured]
    if logged(work) != want:
        failures.append(f"log.txt holds {logged(work)}, typed {want}")
    return failures


def run(exe, watch, keep):
    scratch = Path(tempfile.mkdtemp(prefix="keyer_typing_"))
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
        measured = type_stream(program, work)
        program.display.xdotool("key", "Escape", "alt+f", "e")  # the Morse stopped, File > Exit
        ended = program.ended_within(10.0)
        return check(measured, work, line) + ([] if ended else ["the program did not end after File > Exit"])


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True)
    p.add_argument("--watch", required=True, help="the line watch library (line_watch.cpp)")
    p.add_argument("--keep", action="store_true")
    a = p.parse_args()
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"SKIPPED: {', '.join(missing)} not installed (scripts/install-deps.sh installs them)")
        return SKIPPED
    failures = run(str(Path(a.exe).resolve()), a.watch, a.keep)
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
