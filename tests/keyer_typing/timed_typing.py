"""Times for the real program's keys and log lines, taken where they happen, not where a test
happens to look: keys typed through the X server's test extension on a connection of our own,
each timed when the server has it (and so has sent it on to the program), and the time each
line of log.txt was written, by the file's modification time.

    typist = TimedTypist(display.name)
    at = typist.type(["F1", "k", "1", "Return"], every=0.03)   # one time per key
    watch = LogWatch(work / "log.txt"); watch.start() ... watch.stop(); watch.written
"""
import ctypes
import ctypes.util
import os
import threading
import time


class TimedTypist:
    """Presses and releases keys (X keysym names: "a", "1", "space", "Return", "F4") on the
    display named `display`, one connection for all of them."""

    def __init__(self, display):
        libraries = {name: ctypes.util.find_library(name) for name in ("X11", "Xtst")}
        if None in libraries.values():
            raise RuntimeError(f"no X library: {libraries}")
        self.x11 = ctypes.CDLL(libraries["X11"])
        self.xtst = ctypes.CDLL(libraries["Xtst"])
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display}")

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _code(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        if code == 0:
            raise ValueError(f"no key for {name!r}")
        return code

    def key(self, name):
        """Strikes one key; the time (time.time()) at which the X server had it."""
        code = self._code(name)
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XSync(self.display, 0)
        return time.time()

    def hold(self, name, seconds):
        """Holds one key down for `seconds` (the X server repeats it meanwhile, as it repeats a
        held key); the time just before its press (what it starts may begin before the server
        has answered for it) and the time at which the server had its release."""
        code = self._code(name)
        down = time.time()
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.x11.XSync(self.display, 0)
        time.sleep(seconds)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XSync(self.display, 0)
        return down, time.time()

    def type(self, names, every):
        """Strikes the keys `every` seconds apart (on the monotonic clock, so a late key does not
        delay those after it); the time of each."""
        times = []
        next_at = time.monotonic()
        for name in names:
            delay = next_at - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            times.append(self.key(name))
            next_at += every
        return times


class LogWatch(threading.Thread):
    """The time each line added to log.txt since the watch was made was written, by the file's
    modification time (set by the kernel at the write): read when a look finds one line more
    than the look before, and the same count just after, it is that line's write. Lines that
    two writes added between two looks both take the later write's time: a late look can make
    a line late, never early."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path, self.written, self._on = path, [], True
        self._there = self._lines()

    def _lines(self):
        try:
            with open(self.path, "rb") as f:
                return sum(1 for line in f if line.strip())
        except OSError:
            return 0

    def run(self):
        while self._on:
            before = self._lines() - self._there
            try:
                mtime = os.stat(self.path).st_mtime_ns / 1e9
            except OSError:
                mtime = None
            if mtime is not None and before > len(self.written) and before == self._lines() - self._there:
                self.written += [mtime] * (before - len(self.written))
            time.sleep(0.001)

    def stop(self):
        self._on = False
        self.join()
