#!/usr/bin/env python3
# Types into the real program on a virtual X display as a fast operator does, 8 ms a key with
# xdotool, while the program is short of processor time, and tells how many of the typed
# contacts log.txt holds as typed. A developer's tool, not part of the build or the tests
# (the tests type through the Qt view on virtual time); it needs Xvfb, openbox and xdotool
# (apt-get install xvfb openbox xdotool x11-utils imagemagick).
#
#   python3 scripts/starved_typing.py [--exe build/run/app/keystone] [--runs 3]
#       [--window out|in] [--stops] [--load N] [--delay MS] [--pause S] [--screenshot FILE]
#
# --window out: the out-of-state window; each run types 20 lines of the Mode menu by its
#   access key, then p or c, then a contact ("{Alt+M}p k1moa 5 york {Enter}", ...).
# --window in:  the in-state window; each run types 150 contacts, some of them duplicates
#   (refused as the call box is left, or a PA station's by its Enter), with a change of band
#   by the Band menu (Alt+B, Down ..., Enter) every 30 contacts.
# --stops: the program is stopped for 50 ms of every 100 ms (SIGSTOP / SIGCONT) while typed.
# --load N: N busy loops (`yes > /dev/null`) run while typed.
# --delay MS, --pause S: milliseconds from key to key (8) and seconds between lines (0); a slow
#   typist (--delay 100 --pause 4) gives what the fast runs are compared with by eye.
#
# The program starts once over an empty log; each run types calls of its own. After a run
# the script waits until the program is idle and compares the contacts the run added to
# log.txt with what was typed (call, serial, state or country, county, band and mode), and
# prints the count of contacts right and what differs.
import argparse
import contextlib
import difflib
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "typed_ahead"))
from x_session import Stopper  # noqa: E402
BANDS = ["160", "80", "40", "20", "15", "10", "6"]  # the Band menu's items, top to bottom
MODES = {"c": "CW", "p": "PH"}


def sh(*args, check=True, **kw):
    return subprocess.run(list(args), check=check, capture_output=True, text=True, **kw)


def wait_window(name, timeout=20.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        r = sh("xdotool", "search", "--onlyvisible", "--name", name, check=False)
        if r.stdout.split():
            return r.stdout.split()[0]
        time.sleep(0.1)
    sys.exit(f'No window "{name}" appeared.')


def settings(out_of_state):
    texts = ["W3ABC", "PA", "USA", "EPA", "JOE", "SINGLE OP", "Lehigh", "ALLENTOWN", "CW", "20"]
    values = ["5", "75.5", "40.6", '"NA"', "100", "40960", "255", "3600", '"PA"', str(out_of_state), "0", "0",
              '"None"', "0", "1"]
    return "".join(f'"{t}"\r\n' for t in texts) + "".join(f"{v}\r\n" for v in values)


def read_log(path):
    records = []
    for line in path.read_text(errors="replace").splitlines():
        if not line.strip():
            continue
        fields = [f.strip().strip('"') for f in line.split(",")]
        records.append(fields)
    return records


def key_names(text):
    names = {" ": "space", "\r": "Return"}
    return [names.get(ch, ch) for ch in text]


def out_of_state_run(run):
    """Lines of keys and the contact each should log (None for none)."""
    lines = []
    for i in range(20):
        menu = "p" if i % 2 == 0 else "c"
        call = f"k{run}mo{chr(ord('a') + i)}"
        keys = ["alt+m", menu] + key_names(f"{call} 5 york\r")
        lines.append((keys, (call.upper(), "5", "", "York", "20", MODES[menu])))
    return lines


# Exchanges the in-state window takes: its sections (a state such as NY, CA or TX that the
# sections divide is refused with "Invalid Section!", and the line stays for the operator).
STATES = ["me", "oh", "eny", "snj", "mdc", "va", "sdg", "stx", "nfl", "wma"]
COUNTIES = ["york", "erie", "blair", "centre", "potter", "adams", "berks", "bucks"]


def in_state_run(run):
    draw = random.Random(run)
    lines, worked, band = [], [], 3  # 20 m
    for n in range(150):
        if n % 30 == 29:
            step = draw.choice([1, 2, 3])
            keys = ["alt+b"] + ["Down"] * step + ["Return"]
            band = step  # the menu opens on its first item, 160
            lines.append((keys, None))
        if n % 9 == 4 and worked:
            call, state, county, b = draw.choice(worked)
            if b == band:  # worked on this band already: refused as a duplicate, the whole line typed
                lines.append((key_names(f"{call} {draw.randint(1, 99)} {state} {county}".rstrip() + "\r"), None))
                continue
        call = None
        while call is None or any(call == w[0] for w in worked):  # a new station, never a duplicate
            letters = "".join(draw.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(3))
            call = f"{draw.choice(['w', 'k', 'n'])}{run}{letters}"
        if draw.random() < 0.5:
            state, county = "pa", draw.choice(COUNTIES)
        else:
            state, county = draw.choice(STATES), ""
        serial = str(draw.randint(1, 400))
        text = f"{call} {serial} {state}" + (f" {county}" if county else "") + "\r"
        worked.append((call, state, county, band))
        lines.append((key_names(text), (call.upper(), serial, state.upper(), county.capitalize(), BANDS[band], "CW")))
    return lines


def compare(expected, got):
    """Contacts stored as typed, and what differs (typed lines matched with stored ones in order)."""
    want = [e for _, e in expected if e is not None]
    matcher = difflib.SequenceMatcher(a=want, b=got, autojunk=False)
    right = sum(block.size for block in matcher.get_matching_blocks())
    diffs = []
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag != "equal":
            diffs.append(f"  typed {want[i1:i2]}, stored {got[j1:j2]}")
    return right, len(want), diffs


def stored(record, in_state):
    # call, serial received, state or country, county, band, mode
    return (record[0], record[18], record[3] if in_state else "", record[4], record[14], record[13])


def wait_idle(log, quiet=4.0):
    last, since = None, time.monotonic()
    while time.monotonic() - since < quiet:
        size = log.stat().st_size
        if size != last:
            last, since = size, time.monotonic()
        time.sleep(0.2)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", default=str(ROOT / "build/run/app/keystone"))
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--window", choices=["out", "in"], default="out")
    p.add_argument("--stops", action="store_true")
    p.add_argument("--load", type=int, default=0)
    p.add_argument("--display", default=":99")
    p.add_argument("--delay", type=int, default=8, help="milliseconds from key to key")
    p.add_argument("--pause", type=float, default=0, help="seconds between lines")
    p.add_argument("--screenshot")
    p.add_argument("--stderr", help="a file for the program's error output")
    a = p.parse_args()

    scratch = Path(tempfile.mkdtemp())
    home, work = scratch / "home", scratch / "work"
    home.mkdir()
    shutil.copytree(ROOT / "data", work)
    (work / "QSOpref.txt").write_bytes(settings(1 if a.window == "out" else 0).encode())
    (work / "log.txt").write_bytes(b"")
    env = dict(os.environ, DISPLAY=a.display, HOME=str(home), TZ="EST5", QT_QPA_PLATFORM="xcb")
    os.environ["DISPLAY"] = a.display
    started = []
    try:
        started.append(subprocess.Popen(["Xvfb", a.display, "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
        started.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
        errors = open(a.stderr, "w") if a.stderr else subprocess.DEVNULL
        program = subprocess.Popen([str(Path(a.exe).resolve())], cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=errors)
        started.append(program)
        sh("xdotool", "windowactivate", "--sync", wait_window("Setup Information"), "key", "Return")
        wait_window("Open existing log")
        time.sleep(0.5)
        sh("xdotool", "key", "Return")
        main_window = wait_window("Pennsylvania QSO Party")
        time.sleep(2)
        sh("xdotool", "windowactivate", "--sync", main_window, "key", "alt+l")  # Log "Time On"
        time.sleep(1)
        total_right = total = 0
        for run in range(1, a.runs + 1):
            lines = out_of_state_run(run) if a.window == "out" else in_state_run(run)
            before = len(read_log(work / "log.txt"))
            loads = [subprocess.Popen(["sh", "-c", "exec yes > /dev/null"]) for _ in range(a.load)]
            try:
                with Stopper(program.pid, 0, 50, 50) if a.stops else contextlib.nullcontext():
                    for keys, _ in lines:
                        sh("xdotool", "key", "--delay", str(a.delay), *keys)
                        time.sleep(a.pause)
                wait_idle(work / "log.txt")
            finally:
                for load in loads:
                    load.kill()
                    load.wait()
            got = [stored(r, a.window == "in") for r in read_log(work / "log.txt")[before:]]
            right, count, diffs = compare(lines, got)
            total_right += right
            total += count
            print(f"run {run}: {right} of {count} right")
            for d in diffs[:12]:
                print(d)
            if a.screenshot:
                sh("import", "-window", "root", a.screenshot.replace(".png", f"-{run}.png"))
            sh("xdotool", "windowactivate", "--sync", main_window, "key", "Escape")
            time.sleep(0.5)
        print(f"all runs: {total_right} of {total} right")
    finally:
        for proc in reversed(started):
            try:
                os.kill(proc.pid, signal.SIGCONT)
            except ProcessLookupError:
                pass
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
