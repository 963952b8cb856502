"""Chains drawn at random: a station (out of state, in state, rover), with a keyer on a serial
line and a radio polled on another when the chain has them; a start-up (typed before the chain,
or as its first keys: a first run from the supplied files, or a run with a log); steps, each
opening windows that keys reach and closing them again, with contacts, duplicates, half-typed
entry lines, function keys, keyboard CW, band and mode changes and radio moves between them;
and an end (File > Exit by keys or the mouse, the close box, a signal, the display gone).

The windows come from the program's own listing (windows_listing.py): a window step draws a
chain of windows that keys open one from another, starting at the main window, and a way out
of each; so every window the program can show is drawn, opened by each of its keys and closed
each of its ways, and a window that joins the program joins the chains with it. The menu
commands that open no window come from the listing too; each is struck by a step, its boxes
answered as an operator answers them. Steps that carry data (a county picked from the list, a
contact edited or deleted) are the model's own; so are keys that do nothing or what a key alone
does (Shift, Ctrl+Shift, a function key with Shift or Alt) and double and right clicks on the
list. `drawn` tells what a drawing of chains reaches, for the check that it reaches everything
the listing has (windows_check.py).

A step is a tuple: its kind, then its choices (`("window", "Form5", "alt+h", "Return")`,
`("contact", 4)`). The model replays the steps from the start and gives each its keys from the
state it predicts: the main window, the entry box with the focus (how many of the entry line's
values are typed), the contacts logged (for duplicates, and for the list's rows), the band and
the mode, which windows stay loaded. Each step leaves the main window up again; a step that its
state does not allow makes the chain invalid, which is how a shortened chain is checked before
it is typed."""
import random
import signal
from dataclasses import dataclass, field

from roads import BOX_AT, CLICK_FILE_EXIT, CLOSE_BOX, EXIT_BY_ARROWS, typed
from roads import CLICK_FIRST_ROW, FIRST_ROW_AT, squeezed
from station_peers import DisplayGone, MessageKey, RadioMove, TimedEnter, first_characters
from windows_listing import STATIONS, is_focus_free
from x_session import Await, AwaitInSlowRun, ClickAt, Expect, Idle, Signal

DEVICES = ("cw", "rig")  # a keyer on a pty's DTR line; a radio polled on a pty
COUNTIES = ("york", "erie", "bucks", "adams", "blair")
STATES = ("me", "oh", "vt")  # sections
BAND_ITEMS = ("160", "80", "40", "20", "15", "10", "6", "2")  # the Band menu, Down from its first
START_BAND = "20"
# A message box of one button (OK) and one of two (Yes, the default, and No): their answers.
OK_ANSWERS = {"enter": ["Return"], "esc": ["Escape"], "space": ["space"], "tab_space": ["Tab", "space"]}
YES_NO_ANSWERS = {"enter_yes": ["Return"], "esc_no": ["Escape"], "tab_space_no": ["Tab", "space"],
                  "space_yes": ["space"]}
FORM_SIZE = "InputBox Please enter screen percentage."
FORM_SIZE_ANSWERS = {"refused": (typed("x|"), "MsgBox Numeric Values Required"),
                     "cancelled": (["Escape"], "MsgBox Numeric Values Required"),
                     "taken": (typed("95|"), "MsgBox For this setting to take effect please restart this program.")}
NEW_LOG = "InputBox WARNING"
NEW_LOG_ANSWERS = {"yes": typed("yes|"), "no": typed("no|"), "esc": ["Escape"]}
# "Open existing log?" at the start: Yes, or No and then the new log's question.
OPEN_LOG_ANSWERS = {"yes": ["Return"], "no_yes": ["Tab", "space"] + NEW_LOG_ANSWERS["yes"],
                    "no_no": ["Escape"] + NEW_LOG_ANSWERS["no"], "no_esc": ["Tab", "space", "Escape"]}
GRAPH_LEAST = 7  # fewer contacts: the graph says so in a message box first
ENDS = ("exit_keys", "exit_arrows", "close_box", "exit_mouse", "sigterm", "sighup", "sigint", "display_gone")
END_SIGNALS = {"sigterm": signal.SIGTERM, "sighup": signal.SIGHUP, "sigint": signal.SIGINT}
FUNCTION_KEYS = ("F1", "F2", "F4", "F5", "F6", "F7", "F8", "F9", "F11")  # F3 logs: step cw_log
# A function key with Shift or Alt held does what the key does alone (Alt+F4 is the window
# manager's close: the end close_box).
HELD_WITH_FUNCTION_KEYS = ("", "shift+", "alt+")
# Keys that do nothing in the main window: Ctrl+Shift with the letters that open windows with
# Ctrl alone (Ctrl+Shift+C, X and V would copy or paste). Shift or Ctrl+Shift struck alone is
# not drawn: xdotool leaves the X server holding them, and a Space on a button after it is no click;
# and Ctrl struck alone makes the main window drop the next character typed, as its rules say.
STRAY_KEYS = ("ctrl+shift+b", "ctrl+shift+d", "ctrl+shift+f", "ctrl+shift+g", "ctrl+shift+p", "ctrl+shift+r",
              "ctrl+shift+s")
LOGGING_KEY = "F3"  # its message starts with "!": the contact is logged as by Enter
# The keyer's messages (cw.txt), at KEYER_WPM; F3's "!" logs the contact.
KEYER_WPM = 40
CW_MESSAGES = ["CQ TEST", "5NN #", "!TU", "W3ABC", "TU $", "$?", "# #", "AGN?", "QRL?"]
CW_F10, CW_F11 = "^ ^", "QRZ?"
MESSAGE_OF_KEY = dict(zip([f"F{n}" for n in range(1, 10)], CW_MESSAGES)) | {"F10": CW_F10, "F11": CW_F11}
# The entry line's boxes in the order its values are typed (Space hands on to the next).
ENTRY_BOXES = {"out": ["txtCall", "txtRSTR", "txtSec"], "in": ["txtCall", "txtRSTR", "txtCntry", "txtSec"]}
EDITOR = {"out": "DEEditOut", "in": "DEEditInfrm", "rover": "DEEditInfrm"}
FIRST_RUN_CALL = "w3abc"
FIRST_RUN_COUNTY, FIRST_RUN_COUNTY_BOX = "lehigh", "Text8"  # as the listing's runs have them
# The radio: each band's frequency in hertz, and its modes (the Kenwood's MD values).
RADIO_BANDS = {"80": 3_540_000, "40": 7_037_000, "20": 14_026_000, "15": 21_030_000}
RADIO_MODES = {"c": 3, "p": 2}  # CW; USB (phone)
# The spotting window's Done (any way out of it but its close box) opens the DX strip along the
# bottom of the main window, the rest of the window moved up and shrunk to 0.9 of its height,
# and later Dones leave it open: the supplied files name no spot source (its list has no row
# chosen), which is not "None".
SPOTTING, DX_STRIP_SQUEEZE = "PacketSpotfrm", 0.9
# An option chosen in the CW window (an arrow in its group of keying lines) keys the messages
# by another line from then on: by a WinKey that is not there (a message box at the next
# message), the parallel port or none. The function keys and keyboard CW are drawn no more.
KEYER_WINDOW, CHOICE_KEYS = "CWFrm", ("Down", "Up")
# The Rig Interface: unloaded (its close box), it stops polling the radio.
RIG_WINDOW = "RigControlfrm"
# The list's first row clicked twice (it is chosen, as by one click), or by the right button
# (its mouse-up opens the contact editor, as Edit does).
DOUBLE_CLICK_FIRST_ROW = ClickAt(FIRST_ROW_AT, "the list's first row", count=2)
RIGHT_CLICK_FIRST_ROW = ClickAt(FIRST_ROW_AT, "the list's first row", button="right")
# The Mode menu's items by their letters: CW, PH, RTTY, PSK.
MODES = "cprk"
# Menu commands that open no window, drawn by the step "command" (the others that the listing
# has are steps of their own), by caption without the access keys' "&".
RESTORE = "File > Restore from Archive or Backup"
RESTORE_QUESTION = "MsgBox Are your sure?"  # asked only with contacts in the log
TASKBAR = "Options > Appearance > Taskbar"
TASKBAR_REFUSED = "MsgBox Please set your form size to 100% to use this option."
LIST_PREVIOUS = "Options > List Previous Contacts"
POST_CONTEST = "Options > Post Contest Mode"
RESTORE_ANSWERS = {"file_cancelled": [], "esc_no": ["Escape"], "tab_space_no": ["Tab", "space"]}
# While Post Contest Mode shows its date and time boxes, a contact is logged only with them
# filled: the steps drawn meanwhile log nothing and move no focus.
WHILE_POST_CONTEST = ("command", "band", "mode", "form_size", "strays")
# While List Previous Contacts is on, the list shows the earlier contacts of the call being
# typed, not the newest ones, and a duplicate is listed as well as refused: the steps that
# count on the list's rows or on a duplicate's refusal are not drawn meanwhile.
NOT_WHILE_LIST_PREVIOUS = ("edit", "delete", "dupe", "recall", "list_switch")


class Invalid(Exception):
    """A step that the state the model predicts does not allow."""


def keys_text(keys):
    """Keys as a chain's text has them: joined by ",", a key struck n times in a row as "key*n"."""
    runs = []
    for key in keys:
        if runs and runs[-1][0] == key:
            runs[-1][1] += 1
        else:
            runs.append([key, 1])
    return ",".join(key if n == 1 else f"{key}*{n}" for key, n in runs)


def keys_of(text):
    """The keys of `keys_text`'s text."""
    keys = []
    for part in text.split(","):
        key, _, n = part.partition("*")
        keys += [key] * (int(n) if n else 1)
    return keys


@dataclass
class Chain:
    station: str
    devices: tuple
    steps: list
    end: str


@dataclass
class Layout:
    """What the run lays out before the program starts, and how the start-up is typed."""
    station: str
    devices: tuple
    settings: bool = True    # the station's settings written; else the supplied ones (a first run)
    contacts: int = 0        # contacts in log.txt at the start
    slow_start: bool = True  # the start-up typed slowly before the chain, not part of it


@dataclass
class Replayed:
    keys: list
    shows: list
    layout: Layout
    timed: list = field(default_factory=list)  # the contacts whose Enter is timed, by call
    commands: set = field(default_factory=set)  # (station, keys) of each menu command struck


def close_box(window, parent):
    """The window manager's close box, once the window is up; the keys behind it wait until the
    window beneath is back (the window manager's close comes after keys typed behind it)."""
    return [Await(window)] + CLOSE_BOX + [Await(parent)]


class Model:
    def __init__(self, listing, station, devices=()):
        self.listing, self.station, self.devices = listing, station, tuple(devices)
        self.main = listing.main(station)
        self.layout = Layout(station, self.devices)
        self.values = 0  # values of the entry line typed; the focus is in the box after them
        self.current = None  # the values of the contact being typed
        self.logged = []  # (values, band, mode, own county) of each contact in the log, oldest first
        self.next_call = 1
        self.band, self.mode, self.own = START_BAND, "c", "lehigh"
        self.keys, self.shows, self.timed = [], [], []
        self.files_written = set()  # each file command once: a second would ask to overwrite
        self.shown_before_pause = 0  # windows shown before the operator's last pause (Idle)
        self.kept = set()  # windows opened before and kept loaded: their focus is where it was left
        self.strip_open = False  # the DX strip opened: the main window's controls moved up
        self.keying_chosen = False  # another keying line chosen in the CW window
        self.rig_polled = True  # the Rig Interface has not been unloaded
        self.started = False
        self.commands = set()  # (station, keys) of the menu commands struck
        self.form_size_taken = False  # a form size below 100 % stored (it takes effect next start)
        self.taskbar = False  # the window laid out over the work area instead of the screen
        self.post_contest = False
        self.list_previous = False

    # The entry line.
    def entry_boxes(self):
        return 5 if self.station == "out" else 6

    def new_values(self, draw_value):
        n = self.next_call
        self.next_call += 1
        if self.station == "out":
            return [f"k{n}a{'abcdefgh'[n % 8]}", str(n + 4), COUNTIES[draw_value % len(COUNTIES)]]
        call = f"w{n}b{'abcdefgh'[n % 8]}"
        if draw_value % 2:
            return [call, str(n + 7), STATES[draw_value % len(STATES)]]
        return [call, str(n + 7), "pa", COUNTIES[draw_value % len(COUNTIES)]]

    def type_values(self, upto):
        for value in self.current[self.values:upto]:
            self.keys += typed(value + " ")
        self.values = max(self.values, upto)

    def log_current(self, duplicate=False, key="Return"):
        """The contact logged by `key` (Enter, or the function key whose message logs); with the
        keyer, its Enter is timed against the Morse being sent."""
        if "cw" in self.devices and key == "Return" and not duplicate:
            self.keys.append(TimedEnter(self.current[0].upper()))
            self.timed.append(self.current[0].upper())
        else:
            self.keys += [key]
        if not duplicate:
            self.logged.append((self.current, *self.station_values()))
        self.current, self.values = None, 0

    def station_values(self):
        """What a duplicate shares besides the call: the band, the mode and, in the in-state
        window, the own county."""
        return self.band, self.mode, self.own if self.station != "out" else ""

    def home(self):
        if self.values:
            raise Invalid("the entry line is half typed")

    def need(self, device):
        if device not in self.devices:
            raise Invalid(f"no {device} in this chain")

    def click(self, step):
        """A click, struck once the windows that steps before it showed have gone: the window
        system gives a click to the window on top at its spot as it is struck, and a window that
        the window manager is taking down at that instant (its frame left without the window,
        or its grab of a click on the window for the focus) keeps the click from the program.
        Behind keys that open no window, the click is struck at once and waits its turn."""
        if self.taskbar:
            raise Invalid("the Taskbar command laid the window out anew: the clicks' spots are another's")
        if len(self.shows) > self.shown_before_pause:
            self.keys.append(Idle())
            self.shown_before_pause = len(self.shows)
        self.keys.append(squeezed(step, DX_STRIP_SQUEEZE) if self.strip_open and isinstance(step, ClickAt) else step)

    # The steps: each gives its keys and the windows it shows, and leaves the main window up.
    def step(self, kind, *choice):
        if (kind == "start") != (not self.started):
            raise Invalid("a chain starts with its start-up, and only there")
        if self.post_contest and kind not in WHILE_POST_CONTEST:
            raise Invalid("Post Contest Mode is on")
        if self.list_previous and kind in NOT_WHILE_LIST_PREVIOUS:
            raise Invalid("List Previous Contacts is on")
        getattr(self, "step_" + kind)(*choice)
        self.keys.append(self.expect())

    def command(self, keys):
        """The keys of a menu command of the main window, noted as struck."""
        self.keys += keys
        self.commands.add((self.station, tuple(keys)))

    def expect(self):
        """The slow run's check that the keyboard is where the model says once a step is done."""
        return Expect(self.main, ENTRY_BOXES["out" if self.station == "out" else "in"][self.values])

    def step_start(self, how, *choice):
        """The start-up: "ready" (the station's settings and an empty log laid out, and the
        setup window's Done and Yes to the log typed slowly before the chain); "log" (the same
        with `count` contacts in the log, the start-up typed as the chain's first keys: the
        setup window's way `way` to the main window, then "Open existing log?" answered); "first"
        (a first run: the supplied files only, the station's call typed into the setup window,
        the station chosen, then the same)."""
        self.started = True
        if how == "ready":
            return
        setup = self.listing.setup(self.station)
        self.layout.slow_start = False
        self.keys.append(Await(setup))
        if how == "log":
            count, way, answer = choice
            self.layout.contacts = count
            self.logged = [(None, *self.station_values()) for _ in range(count)]
        elif how == "first":
            way, answer = choice
            if "rig" in self.devices:
                raise Invalid("a first run has no radio set up")
            self.layout.settings = False
            self.keys += typed(FIRST_RUN_CALL) + self.choose_station()
        else:
            raise Invalid(f"no start-up {how}")
        ways = {keys_text(w["keys"]): w for w in self.listing.setup_ways(self.station)}
        if way not in ways:
            raise Invalid(f"no way {way} from the setup window to the main window")
        self.keys += keys_of(way)
        self.shows += [s for s in ways[way]["shows"] if s != self.main and not s.startswith("MsgBox Open existing")]
        self.keys += OPEN_LOG_ANSWERS[answer]
        self.shows += ["MsgBox Open existing log?"] + ([NEW_LOG] if answer.startswith("no") else [])
        if answer == "no_yes":
            self.logged = []
        self.shows.append(self.main)

    def choose_station(self):
        """From the setup window's first box (the call's), as the listing's runs fill it: the
        county typed into its box; then the station's options (the supplied settings are a
        station's out of the state): Tab to the group "in Pennsylvania?" and the arrow to its
        other option, and for a rover Tab on to the group "a rover?" and the same; then Tab
        round to the first box again, where the ways out of the window start."""
        order = self.listing.stations[self.station]["setup_tab_order"]
        if FIRST_RUN_COUNTY_BOX not in order:
            raise Invalid("no county box in the setup window")
        at = order.index(FIRST_RUN_COUNTY_BOX)
        keys = ["Tab"] * (at + 1) + typed(FIRST_RUN_COUNTY)
        groups = [("Option1", "Option2")] if self.station != "out" else []
        groups += [("Option3", "Option4")] if self.station == "rover" else []
        for group in groups:
            stops = [n for n, name in enumerate(order) if name in group]
            if not stops or stops[0] < at:
                raise Invalid(f"no {group} after the county box in the setup window's tab order")
            keys += ["Tab"] * (stops[0] - at) + ["Up"]
            at = stops[0]
        return keys + ["Tab"] * (len(order) - at)

    def step_contact(self, draw_value):
        if self.current is None:
            self.current = self.new_values(draw_value)
        self.type_values(len(self.current) - 1)
        self.keys += typed(self.current[-1])
        self.log_current()

    def step_cw_log(self, draw_value):
        """A contact logged by the function key whose message starts with "!" (the keyer's
        logging), in the keyer's mode."""
        self.need("cw")
        self.keying_as_laid_out()
        if self.mode != "c":
            raise Invalid("the keyer's messages are the CW mode's")
        if self.current is None:
            self.current = self.new_values(draw_value)
        self.type_values(len(self.current) - 1)
        self.keys += typed(self.current[-1])
        self.log_current(key=LOGGING_KEY)

    def step_begin(self, draw_value, upto):
        """The first values of a contact, its last not yet typed."""
        self.home()
        self.current = self.new_values(draw_value)
        self.type_values(1 + upto % (len(self.current) - 1))

    def step_clear(self, how):
        """The half-typed line dropped by Esc or the Clear menu. While the keyer may be sending,
        Esc stops the sending instead: its chains clear by the menu."""
        if not self.values:
            raise Invalid("nothing to clear")
        if how == "esc" and "cw" in self.devices:
            raise Invalid("Esc stops the Morse being sent")
        if how == "esc":
            self.keys += ["Escape"]
        else:
            self.command(["alt+c"])
        self.current, self.values = None, 0

    def step_dupe(self, which):
        """A contact logged before, typed again and refused (the line emptied)."""
        self.home()
        if self.station == "rover":
            raise Invalid("a rover's duplicates hang on its county line")
        same = [values for values, *station in self.logged if values is not None and tuple(station) == self.station_values()]
        if not same:
            raise Invalid("no contact on this band and mode")
        if self.station == "out":
            self.current = same[which % len(same)]
            self.type_values(len(self.current) - 1)
            self.keys += typed(self.current[-1])
            self.log_current(duplicate=True)
        else:
            # A Pennsylvania station's line is filled from its earlier contact as the call box
            # is left, and refused by the Enter after its serial; another's at once. The window
            # then holds the program, and a line refused as the call box is left takes the keys
            # typed during the hold as its own rest: the operator waits for the refusal before
            # typing the next station.
            values = same[which % len(same)]
            self.keys += typed(values[0] + " ") + (typed(values[1] + "|") if values[2] == "pa" else [])
            self.keys.append(Idle())

    def opener_keys(self, window, source):
        """The keys of `window`'s first opener from `source` in the listing."""
        for name, opener in self.listing.openers(source):
            if name == window:
                return opener["keys"]
        raise Invalid(f"nothing opens {window} from {source}")

    def step_picker(self, down):
        """The county picked from the list, then the contact logged."""
        self.home()
        self.current = self.new_values(0)
        self.current = self.current[:-1] + ["?"]
        self.type_values(len(self.current) - 1)
        self.keys += self.opener_keys("frmCountyList", self.station) + ["Down"] * (1 + down % 4) + ["Return"]
        self.shows.append("frmCountyList")
        self.keys += ["Return"]
        self.logged.append((None, *self.station_values()))  # its county is the list's: no duplicate of it
        self.current, self.values = None, 0

    def step_window(self, names, openers, ways):
        """Windows opened one from another from the main window, each by the keys of one of its
        openers in the listing, then closed again, the last first, each by one of its ways:
        `names`, `openers` and `ways` give each window's, joined by ">" (an opener's or a way's
        keys joined by ","); a window that a way of one opened from it closes with it has "-".
        An opener or a way that changes the log, or a way that leaves the main window's focus
        elsewhere, is no window step (the picker, the editor and delete are steps of their own)."""
        names, openers, ways = names.split(">"), openers.split(">"), ways.split(">")
        if not len(names) == len(openers) == len(ways):
            raise Invalid("a window, an opener and a way for each")
        above = [self.main] + names  # above[i] is the window that names[i] opens from
        for i, (name, keys) in enumerate(zip(names, openers)):
            found = [o for n, o in self.listing.openers(self.station if i == 0 else above[i], self.devices)
                     if n == name and o["keys"] == keys_of(keys)]
            if not found:
                raise Invalid(f"{keys} does not open {name} from {above[i]}")
            opener = found[0]
            if opener["log_changed"]:
                raise Invalid(f"{keys} changes the log")
            if i > 0 and above[i] in self.kept and not is_focus_free(opener["keys"]):
                raise Invalid(f"{above[i]}'s focus is where it was left: {keys} may go elsewhere")
            if opener["keys"][0] == "Tab":
                self.home()  # counted from the call box
                if self.list_previous:
                    raise Invalid("List Previous Contacts is on: the list's rows are the call's")
            if above[i] == KEYER_WINDOW and set(CHOICE_KEYS) & set(opener["keys"]):
                self.keying_chosen = True
            if "Home" in opener["keys"] and not self.logged:
                raise Invalid("no contact listed")
            self.keys += opener["keys"]
            for shown in opener["shows"]:
                self.shows.append(shown)
                if shown.startswith(("MsgBox ", "InputBox ")):
                    self.keys.append("Return")  # answered as the listing answered it
            if name == "GraphQSO" and len(self.logged) < GRAPH_LEAST:
                self.keys.append("Return")  # too few contacts to draw: said first
        main_focus = self.listing.stations[self.station]["main_focus"]
        i = len(names) - 1
        while i >= 0:
            name = names[i]
            found = [w for w in self.listing.ways(name, self.devices) if w["keys"] == keys_of(ways[i])]
            if not found or found[0]["back_to"] not in above[:i + 1]:
                raise Invalid(f"{ways[i]} is no way out of {name} here")
            way = found[0]
            back = above.index(way["back_to"])
            if any(w != "-" for w in ways[back:i]):
                raise Invalid(f"{ways[i]} closes {names[back:i]} with {name}")
            if (i < len(names) - 1 or name in self.kept) and not is_focus_free(way["keys"]):
                raise Invalid(f"{name}'s focus is where it was left: {ways[i]} may go elsewhere")
            if way["log_changed"] or (back == 0 and way["focus"] != main_focus):
                raise Invalid(f"{ways[i]} changes more than the windows")
            if way["keys"] == ["close_box"]:
                self.keys += close_box(name, above[back])
            else:
                self.keys += way["keys"]
                self.strip_open |= name == SPOTTING
            for shown in way["shows"]:
                self.shows.append(shown)
                if shown.startswith(("MsgBox ", "InputBox ")):
                    self.keys.append("Return")
            for gone in names[back:i + 1]:
                if not way["unloads"]:
                    self.kept.add(gone)
                elif gone == RIG_WINDOW:
                    self.rig_polled = False
            i = back - 1

    def step_form_size(self, answer, how):
        answer_keys, message = FORM_SIZE_ANSWERS[answer]
        self.command(["alt+o", "a", "f"])
        self.keys += answer_keys + OK_ANSWERS[how]
        self.shows += [FORM_SIZE, message]
        self.form_size_taken |= answer == "taken"

    def once(self, command):
        self.home()
        if command in self.files_written:
            raise Invalid(f"{command} done already")
        self.files_written.add(command)

    def step_new_log(self, answer):
        """File > New, answered "yes" (the log is started anew), "no" or by Esc."""
        self.once("new_log")
        self.command(["alt+f", "n"])
        self.keys += NEW_LOG_ANSWERS[answer]
        self.shows.append(NEW_LOG)
        if answer == "yes":
            self.logged = []

    def step_archive(self):
        """File > Archive Current Log: its note, then the file box's Enter (the name offered)."""
        self.once("archive")
        self.command(["alt+f", "l"])
        self.keys += ["Return", "Return"]
        self.shows += ["MsgBox Archive Information", "FileDialog"]

    def step_export_adif(self):
        """The power and the comment as offered, the file box's Enter, the note's OK."""
        self.once("export_adif")
        self.command(["alt+f", "a"])
        self.keys += ["Return"] * 4
        self.shows += ["InputBox Please enter your transmitter output power.", "InputBox Please enter a comment.",
                       "FileDialog", "MsgBox File Written Successfully."]

    def step_copy_list(self):
        self.command(["alt+f", "c"])

    def step_recall(self, county):
        """Recall (the newest contact's call and serial, the focus in the county box), then a
        county (a new contact, from another county; in the out-of-state window) or Esc."""
        self.home()
        if not self.logged or self.logged[-1][0] is None or (self.station != "out" and county != "esc"):
            raise Invalid("nothing to recall here")
        if county == "esc" and "cw" in self.devices:
            raise Invalid("Esc stops the Morse being sent")
        self.command(["alt+r"])
        if county == "esc":
            self.keys += ["Escape"]
            return
        values, *station = self.logged[-1]
        others = [c for c in COUNTIES if c != values[2]]
        self.keys += typed(others[int(county) % len(others)] + "|")
        self.logged.append(([values[0], values[1], others[int(county) % len(others)]], *station))

    def keying_as_laid_out(self):
        if self.keying_chosen:
            raise Invalid("another keying line was chosen in the CW window")

    def step_function_key(self, key):
        """A function key, alone or with Shift or Alt held (as alone)."""
        plain = key.split("+")[-1]
        self.keying_as_laid_out()
        if key == "alt+F4":
            raise Invalid("Alt+F4 is the window manager's close")
        if plain == LOGGING_KEY and "cw" in self.devices and self.mode == "c":
            raise Invalid("F3 logs in CW: step cw_log")
        self.keys += [self.message_key(key, MESSAGE_OF_KEY.get(plain, ""))]

    def step_strays(self, key):
        """A key of STRAY_KEYS, which does nothing, wherever the entry line stands."""
        if key not in STRAY_KEYS:
            raise Invalid(f"{key} is no stray key")
        self.keys.append(key)

    def step_command(self, keys, answer):
        """A menu command of the listing that opens no window, by its keys, its boxes answered:
        Restore (its note's OK; with contacts in the log, "Are you sure?" answered No, or Yes
        and the file box cancelled: the log stays), Taskbar (refused while a form size below
        100 % is stored, its message answered by `answer`; else the window laid out over the
        work area or the screen by turns), List Previous Contacts and Post Contest Mode (each on
        and off by turns)."""
        self.home()
        found = [c for c in self.listing.commands(self.station) if c["keys"] == keys_of(keys)]
        if not found:
            raise Invalid(f"{keys} is no command of the listing")
        caption = found[0]["caption"].replace("&", "")
        if caption == RESTORE:
            self.restore(found[0], answer)
        elif caption == TASKBAR:
            self.command(found[0]["keys"])
            if self.form_size_taken:
                self.keys += OK_ANSWERS[answer]
                self.shows.append(TASKBAR_REFUSED)
            else:
                self.taskbar = not self.taskbar
        elif caption == LIST_PREVIOUS:
            self.command(found[0]["keys"])
            self.list_previous = not self.list_previous
        elif caption == POST_CONTEST:
            self.command(found[0]["keys"])
            self.post_contest = not self.post_contest
        else:
            raise Invalid(f"{caption} is a step of its own")

    def restore(self, command, answer):
        if answer not in RESTORE_ANSWERS or (answer != "file_cancelled" and not self.logged):
            raise Invalid(f"no answer {answer} to Restore here")
        self.command(command["keys"])
        for box in command["shows"]:
            if box == RESTORE_QUESTION and not self.logged:
                continue
            self.shows.append(box)
            if box == RESTORE_QUESTION and answer != "file_cancelled":
                self.keys += [AwaitInSlowRun(box)] + RESTORE_ANSWERS[answer]
                return
            self.keys.append("Escape" if box.startswith("FileDialog") else "Return")

    def message_key(self, key, message):
        """`key`, which starts `message` when the keyer sends in this mode: the keys typed behind it
        come in once the message's first character has been keyed."""
        if "cw" in self.devices and self.mode == "c":
            return MessageKey(key, first_characters(message))
        return key

    def step_keyboard_cw(self, text):
        """Keyboard CW: F12, the text (sent as it is typed, none of it into the entry line), F12."""
        self.need("cw")
        self.keying_as_laid_out()
        if self.mode != "c":
            raise Invalid("keyboard CW is the CW mode's")
        # Each character typed while no message is sent starts one of its own.
        self.keys += ["F12"] + [self.message_key(k, c) for k, c in zip(typed(text), text)] + ["F12"]

    def list_button(self, tabs, reach):
        """To the list's first row (the newest contact) by Tab from the call box and Home, or by
        a click on it; then `tabs` further: 1 is Edit, 2 is Delete."""
        self.home()
        if not self.logged:
            raise Invalid("no contact listed")
        if reach in ("click", "double"):
            self.click(CLICK_FIRST_ROW if reach == "click" else DOUBLE_CLICK_FIRST_ROW)
        else:
            self.keys += ["Tab"] * self.entry_boxes() + ["Home"]
        self.keys += ["Tab"] * tabs + ["space"]

    def step_click_boxes(self, draw_value):
        """A contact whose call is typed, then its last value and its serial each typed into the
        box clicked for it, then Enter."""
        self.home()
        self.current = self.new_values(draw_value | 1)  # in state: a station of another section
        last = "out.txtSec" if self.station == "out" else "in.txtCntry"
        self.type_values(1)
        for box, value in ((last, self.current[2]), ("txtRSTR", self.current[1])):
            # What the box holds already (the window may fill it) is replaced.
            self.click(ClickAt(BOX_AT[box], box))
            self.keys += ["Home", "shift+End"] + typed(value)
        self.log_current()

    def step_delete(self, answer, reach="tabs"):
        self.list_button(2, reach)
        self.keys += [AwaitInSlowRun("MsgBox Are you sure?")] + YES_NO_ANSWERS[answer]
        self.shows.append("MsgBox Are you sure?")
        if answer.endswith("yes"):
            self.logged.pop()

    def step_edit(self, how, reach="tabs"):
        """The contact editor, opened by its opener in the listing (Tab to the list, Home, Tab to
        Edit and Space) or by a click on the list's first row and Tab and Space; then Done,
        its serial changed and Done, or its close box."""
        editor = EDITOR[self.station]
        self.home()
        if not self.logged:
            raise Invalid("no contact listed")
        opener = self.opener_keys(editor, self.station)
        if reach in ("click", "double"):
            self.click(CLICK_FIRST_ROW if reach == "click" else DOUBLE_CLICK_FIRST_ROW)
            self.keys += ["Tab", "space"]
        elif reach == "right":
            self.click(RIGHT_CLICK_FIRST_ROW)
        else:
            self.keys += opener
        self.keys.append(AwaitInSlowRun(editor))
        self.shows.append(editor)
        if how == "done":
            self.keys += ["Return"]
        elif how == "serial":
            self.keys += ["Tab", "End", "BackSpace", "BackSpace", "BackSpace", "4", "2", "Return"]
            values, *station = self.logged[-1]
            if values is not None:
                self.logged[-1] = ([values[0], "42"] + values[2:], *station)
        else:
            self.keys += close_box(editor, self.main)

    def step_list_switch(self):
        """Last 20 / All, the button before the list; it hands the focus back to the call box."""
        self.home()
        self.keys += ["Tab"] * (self.entry_boxes() - 1) + ["space"]

    def step_band(self, downs):
        """A band from the Band menu; the radio's chains take the radio's band."""
        self.home()
        if "rig" in self.devices:
            raise Invalid("the radio sets the band")
        self.command(["alt+b"] + ["Down"] * downs + ["Return"])
        self.band = BAND_ITEMS[downs]

    def step_mode(self, letter):
        self.home()
        if "rig" in self.devices:
            raise Invalid("the radio sets the mode")
        if letter not in MODES:
            raise Invalid(f"no mode {letter}")
        self.command(["alt+m", letter])
        self.mode = letter

    def step_radio(self, band, mode):
        band = str(band)
        """The radio tuned to another band or mode: the operator goes on once the main window
        shows it (what an operator watches), so that the contacts typed on either side of the
        move have their band from the keys alone."""
        self.need("rig")
        if not self.rig_polled:
            raise Invalid("the Rig Interface was unloaded: the radio is no longer polled")
        self.home()
        if band not in RADIO_BANDS or mode not in RADIO_MODES:
            raise Invalid(f"no radio move to {band} {mode}")
        if (band, mode) == (self.band, self.mode):
            raise Invalid("the radio is there already")
        self.keys.append(RadioMove(RADIO_BANDS[band], RADIO_MODES[mode], band, "CW" if mode == "c" else "PH"))
        self.band, self.mode = band, mode

    def step_county(self, county):
        """The rover's own county (Change County)."""
        self.home()
        if self.station != "rover":
            raise Invalid("only a rover changes county")
        self.keys += self.opener_keys("frmCountyChange", self.station) + typed(county + "|")
        self.shows.append("frmCountyChange")
        self.own = county

    def end(self, how):
        if not self.started:
            raise Invalid("no start-up")
        if how == "exit_keys":
            ends = [keys for keys in self.listing.ends(self.station) if keys[0].startswith("alt+")]
            if not ends:
                raise Invalid("no menu item ends the program")
            self.keys += ends[0]
        elif how == "exit_arrows":
            self.keys += EXIT_BY_ARROWS
        elif how == "close_box":
            # The window manager closes the window active when the key reaches it: the
            # operator strikes it once the program has caught up, not while a dialog typed
            # ahead may still come up and take the close meant for the main window.
            self.keys += [Idle(), Await(self.main)] + CLOSE_BOX
        elif how == "exit_mouse":
            self.click(CLICK_FILE_EXIT)
        elif how == "display_gone":
            self.keys += [Idle(), DisplayGone()]
        else:
            self.keys += [Idle(), Signal(END_SIGNALS[how])]


def replay(listing, chain):
    """The keys of a chain, the windows it must show, its lay-out and its timed contacts;
    Invalid when a step is not allowed."""
    model = Model(listing, chain.station, chain.devices)
    for step in chain.steps:
        model.step(*step)
    model.end(chain.end)
    return Replayed(model.keys, model.shows, model.layout, model.timed, model.commands)


# Drawing: each kind with its weight and a drawer of its choices.
def _draw_start(draw, listing, chain):
    how = draw.choice(["ready", "ready", "log", "first"])
    if how == "ready":
        return ("ready",)
    way = keys_text(draw.choice(listing.setup_ways(chain.station))["keys"])
    answer = draw.choice(list(OPEN_LOG_ANSWERS))
    return ("log", draw.randint(1, 8), way, answer) if how == "log" else ("first", way, answer)


def _draw_window(draw, listing, chain):
    routes = listing.routes(chain.station, chain.devices)
    if not routes:
        return None
    route = draw.choice(routes)
    names = [name for name, _ in route]
    above = [listing.main(chain.station)] + names
    ways = ["-"] * len(names)
    i = len(names) - 1
    while i >= 0:
        out = [w for w in listing.ways(names[i], chain.devices) if w["back_to"] in above[:i + 1]]
        if not out:
            return None
        way = draw.choice(out)
        ways[i] = keys_text(way["keys"])
        i = above.index(way["back_to"]) - 1
    return (">".join(names), ">".join(keys_text(o["keys"]) for _, o in route), ">".join(ways))


def _draw_radio(draw, listing, chain):
    return (draw.choice(list(RADIO_BANDS)), draw.choice(list(RADIO_MODES)))


def _draw_command(draw, listing, chain):
    """A command of the listing that the step "command" strikes, and an answer."""
    commands = [c for c in listing.commands(chain.station)
                if c["caption"].replace("&", "") in (RESTORE, TASKBAR, LIST_PREVIOUS, POST_CONTEST)]
    if not commands:
        return None
    command = draw.choice(commands)
    answers = RESTORE_ANSWERS if command["caption"].replace("&", "") == RESTORE else OK_ANSWERS
    return (keys_text(command["keys"]), draw.choice(list(answers)))


KINDS = [
    (6, "contact", lambda d, l, c: (d.randrange(30),)),
    (2, "begin", lambda d, l, c: (d.randrange(30), d.randrange(3))),
    (1, "clear", lambda d, l, c: (d.choice(["esc", "menu"]),)),
    (2, "dupe", lambda d, l, c: (d.randrange(10),)),
    (1, "picker", lambda d, l, c: (d.randrange(4),)),
    (8, "window", _draw_window),
    (2, "form_size", lambda d, l, c: (d.choice(list(FORM_SIZE_ANSWERS)), d.choice(list(OK_ANSWERS)))),
    (1, "function_key", lambda d, l, c: (d.choice(HELD_WITH_FUNCTION_KEYS) + d.choice(FUNCTION_KEYS),)),
    (3, "delete", lambda d, l, c: (d.choice(list(YES_NO_ANSWERS)), d.choice(["tabs", "click", "double"]))),
    (3, "edit", lambda d, l, c: (d.choice(["done", "serial", "close_box"]), d.choice(["tabs", "click", "double", "right"]))),
    (2, "click_boxes", lambda d, l, c: (d.randrange(30),)),
    (1, "new_log", lambda d, l, c: (d.choice(list(NEW_LOG_ANSWERS)),)),
    (1, "archive", lambda d, l, c: ()),
    (1, "export_adif", lambda d, l, c: ()),
    (1, "copy_list", lambda d, l, c: ()),
    (1, "recall", lambda d, l, c: (d.choice(["esc", d.randrange(4)]),)),
    (1, "list_switch", lambda d, l, c: ()),
    (1, "band", lambda d, l, c: (d.randrange(len(BAND_ITEMS)),)),
    (1, "mode", lambda d, l, c: (d.choice(MODES),)),
    (2, "command", _draw_command),
    (1, "strays", lambda d, l, c: (d.choice(STRAY_KEYS),)),
    (1, "county", lambda d, l, c: (d.choice(COUNTIES),)),
    # With the keyer: function keys and contacts typed while Morse is sent.
    (6, "function_key", lambda d, l, c: (d.choice(HELD_WITH_FUNCTION_KEYS) + d.choice(FUNCTION_KEYS),)
     if "cw" in c.devices else None),
    (3, "cw_log", lambda d, l, c: (d.randrange(30),)),
    (2, "keyboard_cw", lambda d, l, c: (d.choice(["tu", "5nn", "agn", "qrz"]),)),
    (3, "radio", _draw_radio),
]


# The areas a chain may reach where faults are known to be open; a share of the test command
# that must stay green leaves them out (chains.py --avoid), while the soaks draw everything.
AREAS = {
    "startup": "the start-up typed ahead from the setup window",
    "tool_windows": "keys typed ahead into a window shown beside the main window (not modal)",
    "keyer": "keys typed while the keyer sends Morse",
    "radio": "the radio moved right behind a contact typed ahead",
}


def areas(listing, chain):
    """The areas of AREAS that `chain` reaches."""
    reached = set()
    if chain.steps and chain.steps[0] != ("start", "ready"):
        reached.add("startup")
    if "cw" in chain.devices:
        reached.add("keyer")
    if any(step[0] == "radio" for step in chain.steps):
        reached.add("radio")
    for step in chain.steps:
        if step[0] != "window":
            continue
        names, openers, ways = (str(part).split(">") for part in step[1:])
        above = [chain.station] + names
        for i, name in enumerate(names):
            modeless = [o for n, o in listing.openers(above[i]) if n == name and o["keys"] == keys_of(openers[i])
                        and not o["modal"]]
            typed_into = i + 1 < len(names) or ways[i] not in ("close_box", "-")
            if modeless and typed_into:
                reached.add("tool_windows")
    return reached


def draw_chain(listing, seed, station=None, devices=None, allowed=DEVICES, length=(6, 14), avoid=(), reach=()):
    """The chain of `seed`: its station and devices (`devices`, else drawn from `allowed`), its
    start-up, its steps (each allowed where it stands) and its end, reaching none of the areas
    `avoid` and each of `reach` (drawn again from the seed until it does). Contacts come first
    so that the list has rows."""
    for attempt in range(200):
        chain = _draw_chain(listing, random.Random(f"{seed}/{attempt}" if attempt else seed), station, devices,
                            allowed, length, avoid)
        if set(reach) <= areas(listing, chain):
            return chain
    raise ValueError(f"no chain of seed {seed} reaches {reach}")


def _draw_chain(listing, draw, station, devices, allowed, length, avoid):
    station = station or draw.choice(STATIONS)
    drawn = tuple(d for d in DEVICES if draw.random() < 0.5)
    if devices is None:
        devices = tuple(d for d in drawn if d in allowed and not (d == "cw" and "keyer" in avoid))
    chain = Chain(station, tuple(devices), [], draw.choice(ENDS))
    chain.steps = [("start", *_draw_start(draw, listing, chain)), ("contact", draw.randrange(30))]
    if not valid(listing, chain) or areas(listing, chain) & set(avoid):
        chain.steps = [("start", "ready"), chain.steps[1]]
    weights = [k[0] for k in KINDS]
    target = draw.randint(*length)
    while len(chain.steps) < target:
        _, kind, choose = draw.choices(KINDS, weights)[0]
        choice = choose(draw, listing, chain)
        if choice is None:
            continue
        candidate = Chain(chain.station, chain.devices, chain.steps + [(kind, *choice)], chain.end)
        if valid(listing, candidate) and not areas(listing, candidate) & set(avoid):
            chain = candidate
    return chain


def valid(listing, chain):
    try:
        replay(listing, chain)
        return True
    except Invalid:
        return False


def shorter(listing, chain):
    """Chains of fewer steps, each still allowed: halves, then quarters ..., then single steps
    left out (the first shortening that still fails is taken by the caller); the start-up is
    kept, or made the plain one."""
    start, steps = chain.steps[:1], chain.steps[1:]
    plain = [("start", "ready")]
    if start != plain:
        candidate = Chain(chain.station, chain.devices, plain + steps, chain.end)
        if valid(listing, candidate):
            yield candidate
    size = len(steps) // 2
    while size >= 1:
        for first in range(0, len(steps), size):
            candidate = Chain(chain.station, chain.devices, start + steps[:first] + steps[first + size:], chain.end)
            if candidate.steps != chain.steps and valid(listing, candidate):
                yield candidate
        size //= 2
    for device in chain.devices:
        candidate = Chain(chain.station, tuple(d for d in chain.devices if d != device), chain.steps, chain.end)
        if valid(listing, candidate):
            yield candidate


def describe(chain):
    """The chain as text, which `parse` reads back."""
    head = "+".join((chain.station,) + chain.devices)
    return f"{head}: " + " ; ".join(" ".join(map(str, s)) for s in chain.steps) + f" ; end {chain.end}"


def parse(listing, text):
    """A chain from its description: "out+cw: start ready ; contact 4 ; window Form5 alt+h Return
    ; end exit_keys"."""
    head, _, rest = text.partition(":")
    station, *devices = head.strip().split("+")
    steps = [tuple(int(t) if t.isdigit() else t for t in part.split()) for part in rest.split(";") if part.strip()]
    if station not in STATIONS or any(d not in DEVICES for d in devices) or not steps or steps[-1][0] != "end" \
            or len(steps[-1]) != 2:
        raise ValueError(f"not a chain: {text}")
    chain = Chain(station, tuple(devices), steps[:-1], steps[-1][1])
    replay(listing, chain)
    return chain


# The drawing that the windows' check looks at: chains of these fixed seeds, drawn as the soaks
# draw them (every station and device), enough that each window and command the listing has is
# reached several times over.
DRAWN_SEEDS = range(1, 1501)


def drawn(listing, seeds=DRAWN_SEEDS):
    """What the chains of `seeds` show and strike, drawn and replayed (nothing typed): the
    windows (each chain's start-up windows and main window, and those its steps show) and the
    (station, keys) of the menu commands."""
    windows, commands = set(), set()
    for seed in seeds:
        chain = draw_chain(listing, seed)
        replayed = replay(listing, chain)
        windows.add(listing.main(chain.station))
        windows.update(listing.startup_windows(chain.station))
        windows.update(s for s in replayed.shows if " " not in s)
        commands |= replayed.commands
    return windows, commands
