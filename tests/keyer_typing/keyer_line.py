"""A CW keyer's serial line for the real program: a pseudo-terminal that the program opens as
serial port N (named in the [SerialPorts] section of its settings file), made to behave as a
port with modem-control lines by the line watch (line_watch.cpp, preloaded into the program),
which records every change of DTR and RTS with its time.

    line = KeyerLine(scratch, watch_library)          # opens the pseudo-terminal
    line.name_in_settings(home)                       # ~/.config/keystone/Keystone.ini names it
    (work / "cw.txt").write_text(cw_settings({1: "CQ TEST"}, wpm=40))
    program = Program(exe, line.seen_by(display), home, work)
    ...
    line.characters("DTR")                            # what was keyed: [Character(start, end)]
    line.close()

A pseudo-terminal has no modem-control lines of its own: without the watch, the program finds
that it cannot raise DTR or RTS and keys nothing."""
import os
import termios
import tty
from dataclasses import dataclass
from pathlib import Path

NS = 1e9


@dataclass(frozen=True)
class Transition:
    at: float        # seconds on the system's clock (time.time(), the clock of file times)
    monotonic: float  # seconds on the monotonic clock (time.monotonic())
    line: str        # "DTR" or "RTS"
    down: bool       # raised: the key is down


@dataclass(frozen=True)
class Character:
    start: float  # the first key-down of the character (time.time() seconds)
    end: float    # its last key-up


class KeyerLine:
    """The pseudo-terminal pair; the program opens the slave as serial port `port`. The master
    stays open (and unread: the keyer writes nothing) until close()."""

    def __init__(self, scratch, watch_library, port=1):
        self.port = port
        self.watch_library = str(Path(watch_library).resolve())
        self.record = Path(scratch) / f"keyer-line-{port}.txt"
        self.master, slave = os.openpty()
        tty.setraw(self.master, termios.TCSANOW)
        self.path = os.ttyname(slave)
        os.close(slave)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.master >= 0:
            os.close(self.master)
            self.master = -1

    def name_in_settings(self, home):
        """Names the line as the program's serial port in home/.config/keystone/Keystone.ini,
        keeping what else the file holds."""
        folder = Path(home) / ".config" / "keystone"
        folder.mkdir(parents=True, exist_ok=True)
        ini = folder / "Keystone.ini"
        sections, current = {}, None
        if ini.exists():
            for raw in ini.read_text().splitlines():
                line = raw.strip()
                if line.startswith("[") and line.endswith("]"):
                    current = sections.setdefault(line[1:-1], {})
                elif "=" in line and current is not None:
                    key, _, value = line.partition("=")
                    current[key.strip()] = value.strip()
        sections.setdefault("SerialPorts", {})[f"Port{self.port}"] = self.path
        ini.write_text("".join(f"[{name}]\n" + "".join(f"{k}={v}\n" for k, v in values.items())
                               for name, values in sections.items()))

    def program_env(self):
        """What the program's environment needs for the line to work and be watched."""
        asan = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
        return {"LD_PRELOAD": self.watch_library, "KEYER_LINE_WATCH_TTY": self.path,
                "KEYER_LINE_WATCH_FILE": str(self.record), "ASAN_OPTIONS": asan}

    def seen_by(self, display):
        """`display` (x_session.Display) as the program started on it sees it: with the line
        watch in its environment. xdotool runs as before."""
        return _DisplayWithEnv(display, self.program_env())

    def transitions(self, line=None):
        """Every change recorded so far, of `line` ("DTR", "RTS") or of both, in order."""
        out = []
        try:
            text = self.record.read_text()
        except OSError:
            return out
        for row in text.splitlines():
            parts = row.split()
            if len(parts) != 4 or (line is not None and parts[2] != line):
                continue
            out.append(Transition(int(parts[0]) / NS, int(parts[1]) / NS, parts[2], parts[3] == "1"))
        return out

    def characters(self, line="DTR", gap=0.05, stops=()):
        """The characters keyed on `line`: key-down runs whose key-up gaps are shorter than
        `gap` seconds belong to one character (the gap between the elements of a character is
        one Morse unit, between characters three: pass two units). While the program was
        stopped (`stops`, (from, to) on the monotonic clock) a gap within a character grows, and
        one between characters may pass unseen (the program keys by the clock and catches up),
        so a gap counts only for its longest stretch that the program ran through unstopped:
        no character is made of a stopped one, and a character begun right after a stop may be
        counted with the one before it."""
        def running(since, until):
            edges = [since] + [t for a, b in sorted(stops) if b > since and a < until for t in (a, b)] + [until]
            return max(max(0.0, min(edges[i + 1], until) - max(edges[i], since)) for i in range(0, len(edges), 2))

        chars = []
        start = last_up = last_up_monotonic = None
        for t in self.transitions(line):
            if t.down:
                if start is not None and last_up is not None and running(last_up_monotonic, t.monotonic) >= gap:
                    chars.append(Character(start, last_up))
                    start = None
                if start is None:
                    start = t.at
            elif start is not None:
                last_up, last_up_monotonic = t.at, t.monotonic
        if start is not None and last_up is not None:
            chars.append(Character(start, last_up))
        return chars


class _DisplayWithEnv:
    def __init__(self, display, extra):
        self._display = display
        self.env = dict(display.env, **extra)
        self.name = display.name

    def xdotool(self, *args):
        return self._display.xdotool(*args)


def cw_settings(messages, wpm, keying="DTR", port=1, show_text=True, word_space=0, repeat_seconds=0):
    """The text of cw.txt: `messages` maps F-keys (1 to 11) to their texts; the keyer on DTR or
    RTS of serial port `port` at `wpm` words per minute, the "show CW text" box ticked or not."""
    keyings = {"none": 0, "RTS": 1, "DTR": 2, "parallel": 3}

    def text(value):
        return f'"{value}"\r\n'

    out = "".join(text(messages.get(n, "")) for n in range(1, 10))
    out += text(port) + text(wpm) + text(messages.get(10, "")) + text(messages.get(11, "")) + text(word_space)
    out += f"{keyings[keying]}\r\n" + text("&H378") + f"{1 if show_text else 0}\r\n" + text(repeat_seconds)
    return out
