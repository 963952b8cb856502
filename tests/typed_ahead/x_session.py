"""The real program on a virtual X display of its own (Xvfb, with openbox as its window
manager), typed into through the X server's test extension (xdotool) as an operator types:
slowly, one key at a time, each waiting until the program says it has taken the key and has
nothing left to do; or at full speed while the program is stopped and resumed at random."""
import os
import random
import shutil
import signal
import subprocess
import threading
import time
from pathlib import Path

# Only keeps a broken run from hanging: no verdict depends on how long a step takes.
BOUND = 20.0


def until(reached, bound=BOUND, step=0.005):
    """Polls `reached` until it holds or `bound` seconds pass; whether it holds."""
    give_up = time.monotonic() + bound
    while not reached():
        if time.monotonic() > give_up:
            return False
        time.sleep(step)
    return True


def read_text(path):
    try:
        return Path(path).read_text(errors="replace")
    except OSError:
        return ""


def returns(chord):
    """Whether the key name strikes Return (alone or with modifiers)."""
    return chord.split("+")[-1] == "Return"


def presses(chord):
    """The key presses that reach the program for one key name ("alt+f" is two); the window
    manager keeps the F4 of Alt+F4 (it closes the active window) and the program sees the Alt."""
    return 1 if chord.lower() == "alt+f4" else len(chord.split("+"))


class Display:
    """Xvfb on a display number it chooses free, and openbox on it."""

    def __init__(self, scratch):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as told:
            while not number.endswith(b"\n"):
                c = told.read(1)
                if not c:
                    break
                number += c
        if not number.strip():
            self.close()
            raise RuntimeError("Xvfb told no display number")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.manager = None
        # openbox in a home of its own (its caches and settings are not shared with the runs
        # beside it); it has taken the screen once it has set its check window on the root.
        told = Path(scratch) / "openbox.txt"
        for _ in range(3):
            with open(told, "ab") as out:
                self.manager = subprocess.Popen(["openbox", "--sm-disable"], cwd=scratch, stdout=out, stderr=out,
                                                env=dict(self.env, HOME=str(scratch), XDG_CONFIG_HOME=str(scratch),
                                                         XDG_CACHE_HOME=str(scratch)))
            if until(lambda: "_NET_SUPPORTING_WM_CHECK" in self.xprop_root() or self.manager.poll() is not None,
                     bound=BOUND, step=0.05) and self.manager.poll() is None:
                return
        self.close()
        raise RuntimeError("openbox did not start: " + read_text(told)[-400:])

    def xprop_root(self):
        r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
                           text=True)
        return r.stdout if "window id" in r.stdout else ""

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=BOUND)

    def close(self):
        for proc in (getattr(self, "manager", None), self.server):
            if proc is None:
                continue
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


class Program:
    """The program in `work`, its account at `home`, on `display`; its trace of windows shown
    and its idle report in `home`."""

    def __init__(self, exe, display, home, work):
        self.display, self.home = display, Path(home)
        self.trace, self.report = self.home / "trace.txt", self.home / "idle.txt"
        self.err = self.home / "stderr.txt"
        env = dict(display.env, HOME=str(home), QT_QPA_PLATFORM="xcb", TZ="EST5",
                   KEYSTONE_TRACE_FORMS=str(self.trace), KEYSTONE_IDLE_REPORT=str(self.report))
        # Under the sanitizers, leaks that a system library keeps (lsan.supp) are not findings.
        suppressions = f"suppressions={Path(__file__).resolve().parent / 'lsan.supp'}"
        env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), suppressions]))
        for name in ("USERPROFILE", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "WAYLAND_DISPLAY",
                     "KEYSTONE_HOME"):
            env.pop(name, None)
        with open(self.err, "wb") as err:
            self.proc = subprocess.Popen([exe], cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=err, stderr=err)
        self.keys_sent = 0
        self.returns_sent = 0  # of the keys sent, those that strike Return
        # The characters keyed by the messages that the keys sent since the program was last seen
        # to have taken every key start (each a MessageKey of station_peers.py) before the keys
        # behind them come in.
        self.message_keys_ahead = []

    def sent(self, chords):
        """Counts the keys just sent."""
        self.keys_sent += sum(presses(c) for c in chords)
        self.returns_sent += sum(1 for c in chords if returns(c))

    def running(self):
        return self.proc.poll() is None

    def ended_within(self, bound=BOUND):
        return until(lambda: not self.running(), bound, step=0.02)

    def kill(self):
        if self.running():
            self.proc.send_signal(signal.SIGCONT)
            self.proc.kill()
        self.proc.wait()

    def traced(self):
        return [line for line in read_text(self.trace).splitlines() if line]

    def wait_traced(self, line):
        return until(lambda: line in self.traced() or not self.running(), step=0.02) and line in self.traced()

    def state(self):
        report = {}
        for line in read_text(self.report).splitlines():
            name, _, value = line.partition(" ")
            report[name] = value
        return report

    def idle_after(self, keys, s=None):
        """The program has received `keys` key presses in all, none waits in its queues, and
        the keyboard is where the program has its focus (by its report `s`, else as it is now)."""
        s = s if s is not None else self.state()
        idle = s.get("keys", "").isdigit() and int(s["keys"]) >= keys and s.get("waiting") == "0" \
            and s.get("settled") == "1"
        if idle and keys >= self.keys_sent:
            self.message_keys_ahead = []  # taken: none of them is ahead of a key typed from now on
        return idle

    def type_slowly(self, chords):
        """Each key (or step) once the program is idle after the one before; the problem when
        the program ended before the last one or did not become idle within the bound."""
        self.fast = False
        for i, chord in enumerate(chords):
            if not self.running():
                return f"the program ended before key {i + 1} of {len(chords)} ({chord})"
            if isinstance(chord, Step):
                problem = chord.take(self)
                if problem:
                    return problem
            else:
                self.display.xdotool("key", "--clearmodifiers", chord)
                self.sent([chord])
                if hasattr(chord, "characters"):
                    self.message_keys_ahead.append(chord.characters)
            if not self.wait_idle():
                if not self.running():
                    continue
                return f"not idle after key {i + 1} ({chord}): report {self.state()}"
        return None

    def wait_idle(self):
        """Idle after the keys sent, and so for a few readings in a row (a window that the
        window manager is still placing or focusing shows in the report meanwhile)."""
        calm = [0]

        def settled():
            if not self.running():
                return True
            calm[0] = calm[0] + 1 if self.idle_after(self.keys_sent) else 0
            return calm[0] >= 5

        return until(settled, step=0.01) and self.running()

    def type_fast(self, chords, seed):
        """All the keys at once, 0-8 ms apart, while the program is stopped at random; a step
        among them is taken when the keys before it have been sent. The problem of a step that
        could not be taken, else None."""
        self.fast = True
        draw = random.Random(seed)
        delay = str(draw.randint(0, 8))
        chords = [c for c in chords if not getattr(c, "slow_only", False)]
        with Stopper(self.proc.pid, draw.randrange(1 << 30)) as self.stopper:
            run = []
            for chord in chords + [None]:
                if isinstance(chord, str):
                    run.append(chord)
                    if hasattr(chord, "characters"):
                        self.message_keys_ahead.append(chord.characters)
                    continue
                if run:
                    self.display.xdotool("key", "--delay", delay, *run)
                    self.sent(run)
                    run = []
                if chord is not None:
                    problem = chord.take(self)
                    if problem:
                        return problem
        return None


class Step:
    """What a road does besides typing a key."""

    def take(self, program):
        """Done; the problem when it could not be done."""
        raise NotImplementedError


class Await(Step):
    """Waits until the window that a traced line names (a form's name, "MsgBox <title>",
    "InputBox <title>") is up and has the keyboard, the program having taken every key typed
    before: for what the window manager, not the program, does with a key (its close box
    closes the window it has made active). A window of the same name that keys typed earlier
    opened may still be up meanwhile, taking those keys: it is not the one awaited."""

    def __init__(self, traced):
        self.traced = traced

    def __repr__(self):
        return f"Await({self.traced})"

    def up(self, program):
        s = program.state()
        kind, _, title = self.traced.partition(" ")
        on_top = s.get("modal", "").startswith(title) if kind in ("MsgBox", "InputBox") and title \
            else s.get("window") == self.traced
        return on_top and program.idle_after(program.keys_sent, s)

    def take(self, program):
        if until(lambda: self.up(program) or not program.running()) and program.running():
            return None
        return f"{self.traced} never came up: {program.state()}"


class AwaitInSlowRun(Await):
    """In a slow run, waits for the window that a key's release opens (Space clicks a button as
    it is let go, and the idle report counts presses: the program is idle between the two); a
    fast run passes it by."""
    slow_only = True

    def __repr__(self):
        return f"AwaitInSlowRun({self.traced})"


class Expect(Step):
    """In a slow run, checks that the keyboard comes to `control` of `window` (the idle report's
    names; a window closed by Space goes only as the key is let go, after the report counted
    it); a fast run passes it by, so that it types on without a break."""
    slow_only = True

    def __init__(self, window, control):
        self.window, self.control = window, control

    def __repr__(self):
        return f"Expect({self.window}.{self.control})"

    def there(self, program):
        s = program.state()
        return (s.get("window"), s.get("control"), s.get("modal", "")) == (self.window, self.control, "")

    def take(self, program):
        if until(lambda: self.there(program) or not program.running()) and program.running():
            return None
        return f"the keyboard is not in {self.window}.{self.control}: {program.state()}"


class Idle(Step):
    """Waits until the program has taken every key sent and is idle: what an operator's pause
    gives before something that does not queue behind the keys (a signal)."""

    def __repr__(self):
        return "Idle()"

    def take(self, program):
        if program.wait_idle() or not program.running():
            return None
        return f"never idle with the keyboard in a window of its own (settled 1) after the keys: {program.state()}"


class WhileStopped(Step):
    """In a fast run, once the program has taken the keys before and is idle, `chords` (keys
    and clicks) struck while it is stopped, so that the window system addresses each of them
    as things stand before the program takes the first (a click struck behind the key that
    closes an open menu goes to the menu, which holds the pointer); in a slow run, typed one at
    a time."""

    def __init__(self, chords):
        self.chords = chords

    def __repr__(self):
        return f"WhileStopped({self.chords})"

    def take(self, program):
        if not getattr(program, "fast", False):
            return program.type_slowly(self.chords)
        if not program.wait_idle():
            return f"never idle before {self}: {program.state()}"
        with program.stopper.held():
            program.proc.send_signal(signal.SIGSTOP)
            try:
                for chord in self.chords:
                    if isinstance(chord, Step):
                        problem = chord.take(program)
                        if problem:
                            return problem
                    else:
                        program.display.xdotool("key", chord)
                        program.sent([chord])
            finally:
                program.proc.send_signal(signal.SIGCONT)
        return None


class Signal(Step):
    def __init__(self, number):
        self.number = number

    def __repr__(self):
        return f"Signal({signal.Signals(self.number).name})"

    def take(self, program):
        program.proc.send_signal(self.number)
        return None


def main_window(program):
    """The X window of the program's main window, or None. A search of the windows' tree ends
    early when a window goes while it looks (as the program's menus and dialogs do while keys
    are typed ahead), so it is looked for until found, and kept."""
    if getattr(program, "main_window", None) is None:
        found = []

        def look():
            found[:] = program.display.xdotool("search", "--onlyvisible", "--name", "^Keystone - ").stdout.split()
            return bool(found) or not program.running()
        until(look, step=0.05)
        program.main_window = found[0] if found else None
    return program.main_window


DOUBLE_CLICK_ASIDE = 20  # pixels, beyond the distance within which Qt takes two presses as one spot


BUTTONS = {"left": "1", "right": "3"}


class ClickAt(Step):
    """A click of the left button at `at` (pixels from the main window's top left corner); of
    `button` ("left" or "right") `count` times in a row (2: a double click)."""

    def __init__(self, at, what, button="left", count=1):
        self.at, self.what, self.button, self.count = at, what, button, count

    def __repr__(self):
        how = ("" if self.button == "left" else self.button + " ") + ("" if self.count == 1 else f"x{self.count} ")
        return f"ClickAt({how}{self.what})"

    def take(self, program):
        main = main_window(program)
        if main is None:
            return "no main window to click on"
        # Two presses on one spot within the double-click time make a double-click, however many
        # keys were typed between them: a click on the spot clicked last lands a little aside.
        at = self.at if getattr(program, "last_click", None) != self.at else (self.at[0] + DOUBLE_CLICK_ASIDE, self.at[1])
        program.last_click = at
        # A double click's two presses come within the double-click time of each other.
        program.display.xdotool("mousemove", "--window", main, *map(str, at), "click", "--repeat", str(self.count),
                                "--delay", "40", BUTTONS[self.button])
        return None


class ClickLastItem(Step):
    """The mouse on the menu bar's title at `menu_title_at` (in the main window), then on the
    last item of the menu that drops down."""

    def __init__(self, menu_title_at):
        self.at = menu_title_at

    def __repr__(self):
        return f"ClickLastItem{self.at}"

    @staticmethod
    def visible(program, name):
        """The program's shown windows whose title is `name`."""
        found = program.display.xdotool("search", "--onlyvisible", "--name", "").stdout.split()
        return [w for w in found if program.display.xdotool("getwindowname", w).stdout.strip() == name]

    def take(self, program):
        main = main_window(program)
        if main is None:
            return "no main window to click on"
        program.display.xdotool("mousemove", "--window", main, *map(str, self.at), "click", "1")
        menu = []

        def dropped():
            # The menu is a window of the program's title, without a frame of its own.
            for window in self.visible(program, "Keystone"):
                g = program.display.xdotool("getwindowgeometry", "--shell", window).stdout
                values = dict(line.split("=", 1) for line in g.split() if "=" in line)
                if int(values.get("HEIGHT", "0")) > 40:
                    menu[:] = [int(values["X"]), int(values["Y"]), int(values["HEIGHT"])]
                    return True
            return not program.running()
        if not until(dropped) or not menu:
            return "the menu did not drop down"
        x, y, height = menu
        program.display.xdotool("mousemove", str(x + 30), str(y + height - 10), "click", "1")
        return None


class Stopper:
    """Stops the program for a random `shortest` to `longest` ms (20 to 80 by default) of every
    100 ms while on, drawn from `seed`."""

    def __init__(self, pid, seed, shortest=20, longest=80):
        self.pid, self.draw, self.on = pid, random.Random(seed), False
        self.shortest, self.longest = shortest, longest
        self.lock = threading.Lock()

    def held(self):
        """The stops and resumes left alone while held (a step stops the program itself)."""
        return self.lock

    def __enter__(self):
        self.on = True
        self.thread = threading.Thread(target=self.loop, daemon=True)
        self.thread.start()
        return self

    def loop(self):
        try:
            while self.on:
                stopped = self.draw.randint(self.shortest, self.longest) / 1000
                with self.lock:
                    os.kill(self.pid, signal.SIGSTOP)
                    time.sleep(stopped)
                    os.kill(self.pid, signal.SIGCONT)
                time.sleep(0.1 - stopped)
        except ProcessLookupError:
            pass

    def __exit__(self, *exc):
        self.on = False
        self.thread.join()
        try:
            os.kill(self.pid, signal.SIGCONT)
        except ProcessLookupError:
            pass
