"""The station's devices for a run of the real program, each at the far end of a
pseudo-terminal: a CW keyer on serial port 1 (the program keys its DTR line, which the library
pty_modem_lines.c gives the pty, and which it logs with the time of each change), and a
Kenwood radio on serial port 2 that answers the rig poll and that a step tunes elsewhere.
Besides, the steps that these make for a road: a radio move, and an Enter timed against the
Morse being sent."""
import os
import select
import signal
import threading
import time
from pathlib import Path

from x_session import BOUND, Step, read_text, until

KEYER_PORT, RADIO_PORT = 1, 2
LOGS = "!"  # the first character of a message that logs the contact: it keys nothing
BAND_LINE, MODE_LINE = 9, 8  # QSOpref.txt's lines (from 0) of the band and the mode


def first_characters(message):
    """The characters that a message keys before the sender lets the keys typed behind the key
    that started it in: its first, unless that one logs the contact."""
    return 0 if not message or message[0] in LOGS else 1


class MessageKey(str):
    """A key that starts a message of the keyer (a function key in CW, a character typed in
    keyboard CW while nothing is sent): its handler keys `characters` of the message (its first)
    before it lets the keys typed behind it in."""

    def __new__(cls, key, characters):
        made = super().__new__(cls, key)
        made.characters = characters
        return made


def open_pty():
    """A pseudo-terminal: its master, raw, and the path of its slave."""
    master, slave = os.openpty()
    path = os.ttyname(slave)
    os.close(slave)
    os.set_blocking(master, False)
    return master, path


class Radio:
    """A Kenwood at the far end of a pty, answering FA; and MD; (and IF;) as the real one does,
    on a thread of its own; `tune` moves it."""

    def __init__(self, hertz, mode):
        self.master, self.path = open_pty()
        self.hertz, self.mode = hertz, mode
        self.on = True
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def tune(self, hertz, mode):
        self.hertz, self.mode = hertz, mode

    def answer(self, command):
        if command == "FA":
            return f"FA{self.hertz:011d};"
        if command == "MD":
            return f"MD{self.mode};"
        if command == "IF":
            return f"IF{self.hertz:011d}{'0' * 16}{self.mode}0{'0' * 6};"
        return ""

    def serve(self):
        pending = ""
        while self.on:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if not ready:
                continue
            try:
                pending += os.read(self.master, 4096).decode("latin-1")
            except OSError:
                time.sleep(0.05)  # no one has the line open yet, or it closed: the radio waits
                continue
            while ";" in pending:
                command, _, pending = pending.partition(";")
                reply = self.answer(command.strip())
                if reply:
                    try:
                        os.write(self.master, reply.encode("latin-1"))
                    except OSError:
                        pass

    def close(self):
        self.on = False
        self.thread.join()
        os.close(self.master)


# Return's keycode in the X server's default keymap (the keyer library logs key presses by code).
RETURN_KEYCODE = 36


class Keyer:
    """The keyer's line: a pty whose DTR the program keys; what it keyed, read from the log."""

    def __init__(self, scratch):
        self.master, self.path = open_pty()
        self.log = Path(scratch) / "keyed.txt"

    def marks(self, *mark):
        """The times (ns, the real-time clock) of the log's lines that say `mark`."""
        times = []
        for line in read_text(self.log).splitlines():
            parts = line.split()
            if tuple(parts[1:]) == mark and parts[0].isdigit():
                times.append(int(parts[0]))
        return times

    def downs(self):
        """The times at which the key went down."""
        return self.marks("1")

    def characters(self):
        """The times at which the program began to key a Morse character, before its first
        element."""
        return self.marks("c")

    def returns_read(self):
        """The times at which the program read a press of Return from the X server."""
        return self.marks("k", str(RETURN_KEYCODE))

    def written(self):
        """(time, call) of each record line the program wrote to log.txt, in order."""
        lines = (line.split() for line in read_text(self.log).splitlines())
        return [(int(p[0]), p[2]) for p in lines if len(p) == 3 and p[1] == "w" and p[0].isdigit()]

    def close(self):
        os.close(self.master)


class LogWatch:
    """When each call first shows in log.txt (ns, the real-time clock), watched on a thread of
    its own: the file's modification time at the first look that finds it."""

    def __init__(self, log, calls):
        self.log, self.calls = Path(log), list(calls)
        self.seen = {}
        self.on = bool(self.calls)
        self.thread = threading.Thread(target=self.watch, daemon=True)
        if self.on:
            self.thread.start()

    def watch(self):
        while self.on and len(self.seen) < len(self.calls):
            try:
                stat = os.stat(self.log)
                text = self.log.read_text(errors="replace")
            except OSError:
                time.sleep(0.002)
                continue
            for call in self.calls:
                if call not in self.seen and call in text:
                    self.seen[call] = stat.st_mtime_ns
            time.sleep(0.002)

    def stop(self):
        self.on = False
        if self.thread.is_alive():
            self.thread.join()


class RadioMove(Step):
    """The radio tuned to `hertz` in `mode` (the Kenwood's MD value); then waits until the
    program has taken the move: its settings file holds the band and the mode the move gives."""

    def __init__(self, hertz, mode, band, mode_name):
        self.hertz, self.mode, self.band, self.mode_name = hertz, mode, band, mode_name

    def __repr__(self):
        return f"RadioMove({self.band} {self.mode_name})"

    def taken(self, program):
        lines = read_text(program.work / "QSOpref.txt").splitlines()
        return len(lines) > BAND_LINE and lines[BAND_LINE].strip('"') == self.band \
            and lines[MODE_LINE].strip('"') == self.mode_name

    def take(self, program):
        program.peers.radio.tune(self.hertz, self.mode)
        if until(lambda: self.taken(program) or not program.running(), bound=BOUND) and program.running():
            return None
        return f"the program never took the radio's move to {self.band} {self.mode_name}"


class TimedEnter(Step):
    """Enter on a contact whose call is `call`, struck on its own and its time noted, so that the
    run can tell how much Morse was keyed before its line reached log.txt; noted with it, the
    characters keyed by the messages that keys typed before it, and perhaps not yet taken by the
    program, start (the program's `message_keys_ahead`)."""

    def __init__(self, call):
        self.call = call

    def __repr__(self):
        return f"TimedEnter({self.call})"

    def take(self, program):
        program.display.xdotool("key", "Return")
        program.sent(["Return"])
        program.enters[self.call] = (time.time_ns(), sum(program.message_keys_ahead), program.returns_sent)
        return None


class DisplayGone(Step):
    """The X server ends (the display gone from under the program)."""

    def __repr__(self):
        return "DisplayGone()"

    def take(self, program):
        program.display.server.send_signal(signal.SIGKILL)
        program.display.server.wait()
        return None


def morse_before_lines(enters, seen, characters, returns_read=(), written=()):
    """For each timed Enter whose line reached log.txt: how many Morse characters the program
    began to key between the moment it had the Enter and its line (`characters`, their times),
    when that is more than the messages started by keys typed before it allow. `enters` notes,
    by call, the stroke's time, what the messages allow and which of the Returns typed the Enter
    is; `seen`, when a watcher found each call in log.txt; `returns_read`, the times the program
    read each Return from the X server, in order; `written`, (time, call) for each record line
    the program wrote to log.txt. A busy machine may let the X server send a key late, and a
    watcher look late: no program takes a key before it has it, and the line is in the log
    when its write returns. So the count runs from the reading to the first write of the call
    after it; without a reading (or with one after the line, which cannot be this Enter's),
    from the stroke to the watcher's finding. The character under way at the reading is
    finished first; a key typed before the Enter that starts a message is struck between two
    characters and keys the message's first character before the keys behind it come in;
    nothing else is keyed before the Enter's turn."""
    late = {}
    for call, (struck, ahead, nth) in enters.items():
        if call not in seen:
            continue
        line = seen[call]
        if 0 < nth <= len(returns_read) and returns_read[nth - 1] <= line:
            struck = returns_read[nth - 1]
            line = next((t for t, c in written if c == call and t >= struck), line)
        begun = sum(1 for t in characters if struck < t < line)
        if begun > ahead:
            late[call] = begun
    return late
