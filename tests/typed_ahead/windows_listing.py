"""The program's windows as the program itself lists them (list_windows.cpp, written as
windows.json): every window class it has; what the start-up shows; for each window the keys
that open it from a main window or from a window that one opens, with what shows on the way;
every way it closes, with where the keyboard goes back to; the main windows' menu commands
that open no window; and the keys that end the program. The chains' model (chain_model.py)
draws its windows and commands from here, and `missing` tells which windows the program can
show, and which commands it offers, that a drawing of chains leaves out."""
import json
import os
import subprocess

STATIONS = ("out", "in", "rover")

# Windows the program has that no key shows, each with the reason; `missing` takes them as
# drawn. A window that joins the program and that the listing does not reach must be reached
# (a key that opens it) or named here.
NEVER_SHOWN = {
    "Form1": "the dispatcher through which the rig and spot windows reach the main window: loaded, never shown",
    "frmSplash": "the start-up's first window: its load hides it and opens the setup window",
}


def make(lister, write=None):
    """The listing that the program `lister` writes; kept in the file `write` when given."""
    env = dict(os.environ, ASAN_OPTIONS=":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])))
    done = subprocess.run([lister], capture_output=True, text=True, env=env, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"{lister} failed ({done.returncode}): {done.stderr[-2000:]}")
    if write:
        with open(write, "w") as out:
            out.write(done.stdout)
    return Listing(json.loads(done.stdout))


def holds(entry, explored, devices):
    """Whether an opener or a way, found in the listing's runs with the devices of each of
    `entry["found_in"]`, holds for a station with `devices`, the window having been looked at
    in runs with the devices of each of `explored`: found in the run with the same devices, or
    else in the run with each of them alone that looked. The listing looks at a window again
    with a device only where the window differs with it: with none of the devices looked at
    alone, it holds as found in the run without devices (a button that opens a window only
    while the radio is polled holds not for a keyer alone); where no run looked, it holds."""
    found = [set(f) for f in entry["found_in"]]
    explored = [set(e) for e in explored]
    if set(devices) in explored:
        wanted = [set(devices)]
    else:
        wanted = [{d} for d in devices if {d} in explored] or ([set()] if set() in explored else [])
    return all(w in found for w in wanted)


def is_focus_free(keys):
    """Whether a way's keys do the same wherever the window's focus is: a button's letter, Esc
    (the cancel button), the close box. Enter and Tab depend on the control with the focus."""
    return keys in (["Escape"], ["close_box"]) or (len(keys) == 1 and keys[0].startswith("alt+"))


class Listing:
    def __init__(self, data):
        self.data = data
        self.windows = data["windows"]
        self.stations = data["stations"]
        self.routes_of = {}  # routes' arguments: the routes (drawing asks for them at every window step)

    @classmethod
    def load(cls, path):
        with open(path) as f:
            return cls(json.load(f))

    def classes(self):
        return {c["name"] for c in self.data["classes"]}

    def never_shown(self):
        return set(self.data["never_shown"])

    def main(self, station):
        return self.stations[station]["main"]

    def setup(self, station):
        return self.stations[station]["setup"]

    def startup_windows(self, station):
        """The windows the start-up shows, the setup window's ways to the main window included."""
        shown = [e.split(" ", 1)[1] for e in self.stations[station]["startup"] if e.startswith(("show ", "modal "))]
        for way in self.stations[station]["setup_ways"]:
            shown += [s for s in way["shows"] if " " not in s]
        return shown

    def setup_ways(self, station):
        """The setup window's ways to the main window (its "Open existing log?" on the way)."""
        return [w for w in self.stations[station]["setup_ways"] if w["back_to"] == self.main(station)]

    def commands(self, station):
        """The main window's menu items of `station` that open no window: each with its keys,
        its caption ("File > &Restore ..."), the boxes it showed (each answered as Enter answers
        it, a file box cancelled) and whether the log changed."""
        return [c for c in self.data.get("commands", []) if c["from"] == station]

    def ends(self, source):
        return [e["keys"] for e in self.data["ends"] if e["from"] == source]

    def openers(self, source, devices=None):
        """(window, opener) for each opener from `source` (a station, for its main window, or a
        window), with `devices` when given."""
        explored = self.windows[source]["explored_in"] if source in self.windows else [[]]
        return [(name, o) for name, w in sorted(self.windows.items()) for o in w["openers"]
                if o["from"] == source and (devices is None or holds(o, explored, devices))]

    def routes(self, station, devices=(), deepest=3):
        """Every chain of windows that keys open from the station's main window, one from
        another, with `devices`: lists of (window, opener), the main window's first; no window
        twice in one."""
        key = (station, tuple(devices), deepest)
        if key not in self.routes_of:
            self.routes_of[key] = self.find_routes(station, devices, deepest)
        return self.routes_of[key]

    def find_routes(self, station, devices, deepest):
        found = []

        def extend(route, source):
            for name, opener in self.openers(source, devices):
                if name in [w for w, _ in route] or name == self.main(station):
                    continue
                longer = route + [(name, opener)]
                found.append(longer)
                if len(longer) < deepest:
                    extend(longer, name)
        extend([], station)
        return found

    def ways(self, window, devices=()):
        """The ways out of `window` with `devices`."""
        explored = self.windows[window]["explored_in"]
        return [w for w in self.windows[window]["closes"] if holds(w, explored, devices)]

    def shown(self):
        """Every window the program showed in the listing's runs."""
        shown = set()
        for station in self.stations:
            shown.add(self.main(station))
            shown.update(self.startup_windows(station))
        for name, w in self.windows.items():
            if w["openers"]:
                shown.add(name)
        return shown


def command_name(station, command):
    """How `missing` names a command: its station and caption, without the access keys' "&"."""
    return f"{station}: {command['caption'].replace('&', '')}"


def missing(listing, drawn, commands=None):
    """The windows the program has or shows that `drawn` (the windows a drawing shows) lacks, by
    name with why: shown and not drawn, or never reached by the listing and not named in
    NEVER_SHOWN; and, when `commands` is given (the (station, keys) of each command a drawing
    strikes), each command of the listing that it never strikes."""
    told = {}
    if commands is not None:
        for station in listing.stations:
            for c in listing.commands(station):
                if (station, tuple(c["keys"])) not in commands:
                    told[command_name(station, c)] = f"a menu command ({','.join(c['keys'])}); no drawn chain strikes it"
    for name in sorted(listing.shown() - set(drawn)):
        told[name] = "the program shows it; the model draws it nowhere"
    for name in sorted(listing.classes() - listing.shown() - set(drawn) - set(NEVER_SHOWN)):
        told[name] = "a window class of the program that no key reached in the listing: reach it or say why not"
    return told
