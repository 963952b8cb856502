"""Chains of windows drawn at random: from a main window (out of state, in state, rover), a
sequence of steps, each opening a window that a key reaches (the menus, the hot keys, the list's
buttons, the function keys, Alt and a letter) and closing it again by one of its ways (Enter,
Esc, Alt+F4, its buttons, Tab and Space), with contacts, duplicates, half-typed entry lines,
band and mode changes between them, and an end (File > Exit by keys or the mouse, the close
box, SIGTERM).

A step is a tuple: its kind, then its choices (`("help", "enter")`, `("contact",)`). The model
replays the steps from the start and gives each its keys from the state it predicts: the main
window, the entry box that has the focus (how many of the entry line's values are typed), the
contacts logged (for duplicates, and for the list's rows), the band and the mode, and which
window is up. Each step leaves the main window up again; a step that its state does not allow
(a delete with no contact listed, the rover's county outside a rover's window) makes the chain
invalid, which is how a shortened chain is checked before it is typed."""
import random
import signal

from roads import BOX_AT, CLICK_FILE_EXIT, CLOSE_BOX, EXIT_BY_ACCESS_KEYS, EXIT_BY_ARROWS, FIRST_ROW_AT, MAIN, typed
from roads import CLICK_FIRST_ROW
from x_session import Await, AwaitInSlowRun, ClickAt, Expect, Idle, Signal

WINDOWS = ("out", "in", "rover")
COUNTIES = ("york", "erie", "bucks", "adams", "blair")
STATES = ("me", "oh", "vt")  # sections

# Windows opened by a key from the main window and closed by the window manager's close box.
HOT_KEYS = {"ctrl+f": "frmBandPlan", "ctrl+b": "SpectrumMap", "ctrl+r": "RigControlfrm",
            "ctrl+d": "PacketSpotfrm", "ctrl+c": "CWFrm", "ctrl+s": "CWFrm", "ctrl+p": "PhoneFrm",
            "ctrl+g": "frmRigTune"}
MENU_WINDOWS = {"alt+a": "CountyMapPA", "alt+b,p": "frmBandPlan", "alt+o,r": "RigControlfrm",
                "alt+o,d,c": "PacketSpotfrm", "alt+o,d,v": "SpectrumMap", "alt+o,v": "BlindFrm",
                "alt+o,t,c": "CWFrm", "alt+o,t,v": "PhoneFrm", "alt+f,w": "DECabrilloIn"}
IN_STATE_MENU_WINDOWS = {"alt+o,a,c": "Form6"}
# A message box of one button (OK) and one of two (Yes, the default, and No): their answers.
OK_ANSWERS = {"enter": ["Return"], "esc": ["Escape"], "space": ["space"], "tab_space": ["Tab", "space"]}
YES_NO_ANSWERS = {"enter_yes": ["Return"], "esc_no": ["Escape"], "tab_space_no": ["Tab", "space"],
                  "space_yes": ["space"]}
FORM_SIZE = "InputBox Please enter screen percentage."
FORM_SIZE_ANSWERS = {"refused": (typed("x|"), "MsgBox Numeric Values Required"),
                     "cancelled": (["Escape"], "MsgBox Numeric Values Required"),
                     "taken": (typed("95|"), "MsgBox For this setting to take effect please restart this program.")}
NEW_LOG_ANSWERS = {"yes": typed("yes|"), "no": typed("no|"), "esc": ["Escape"]}
GRAPH_LEAST = 7  # fewer contacts: the graph says so in a message box first
ENDS = ("exit_keys", "exit_arrows", "close_box", "exit_mouse", "sigterm")
FUNCTION_KEYS = ("F1", "F2", "F3", "F5", "F9", "F11")  # F10 is the menu bar's in CW
# The entry line's boxes in the order its values are typed (Space hands on to the next).
ENTRY_BOXES = {"out": ["txtCall", "txtRSTR", "txtSec"], "in": ["txtCall", "txtRSTR", "txtCntry", "txtSec"]}
EDITOR = {"out": "DEEditOut", "in": "DEEditInfrm", "rover": "DEEditInfrm"}


class Invalid(Exception):
    """A step that the state the model predicts does not allow."""


def close_box(window, main):
    """The window manager's close box, once the window is up; the keys behind it wait until the
    main window is back (the window manager's close comes after keys typed behind it)."""
    return [Await(window)] + CLOSE_BOX + [Await(main)]


class Model:
    def __init__(self, window):
        self.window, self.main = window, MAIN[window]
        self.values = 0  # values of the entry line typed; the focus is in the box after them
        self.current = None  # the values of the contact being typed
        self.logged = []  # (values, band, mode, own county) of each contact in the log, oldest first
        self.next_call = 1
        self.band, self.mode, self.own = 0, "c", "lehigh"
        self.keys, self.shows = [], []
        self.files_written = set()  # each file command once: a second would ask to overwrite
        self.shown_before_pause = 0  # windows shown before the operator's last pause (Idle)

    # The entry line.
    def entry_boxes(self):
        return 5 if self.window == "out" else 6

    def new_values(self, draw_value):
        n = self.next_call
        self.next_call += 1
        if self.window == "out":
            return [f"k{n}a{'abcdefgh'[n % 8]}", str(n + 4), COUNTIES[draw_value % len(COUNTIES)]]
        call = f"w{n}b{'abcdefgh'[n % 8]}"
        if draw_value % 2:
            return [call, str(n + 7), STATES[draw_value % len(STATES)]]
        return [call, str(n + 7), "pa", COUNTIES[draw_value % len(COUNTIES)]]

    def type_values(self, upto):
        for value in self.current[self.values:upto]:
            self.keys += typed(value + " ")
        self.values = max(self.values, upto)

    def log_current(self, duplicate=False):
        self.keys += ["Return"]
        if not duplicate:
            self.logged.append((self.current, *self.station()))
        self.current, self.values = None, 0

    def station(self):
        """What a duplicate shares besides the call: the band, the mode and, in the in-state
        window, the own county."""
        return self.band, self.mode, self.own if self.window != "out" else ""

    def home(self):
        if self.values:
            raise Invalid("the entry line is half typed")

    def click(self, step):
        """A click, struck once the windows that steps before it showed have gone: the window
        system gives a click to the window on top at its spot as it is struck, and a window that
        the window manager is taking down at that instant (its frame left without the window,
        or its grab of a click on the window for the focus) keeps the click from the program.
        Behind keys that open no window, the click is struck at once and waits its turn."""
        if len(self.shows) > self.shown_before_pause:
            self.keys.append(Idle())
            self.shown_before_pause = len(self.shows)
        self.keys.append(step)

    # The steps: each gives its keys and the windows it shows, and leaves the main window up.
    def step(self, kind, *choice):
        getattr(self, "step_" + kind)(*choice)
        self.keys.append(self.expect())

    def expect(self):
        """The slow run's check that the keyboard is where the model says once a step is done."""
        return Expect(self.main, ENTRY_BOXES["out" if self.window == "out" else "in"][self.values])

    def step_contact(self, draw_value):
        if self.current is None:
            self.current = self.new_values(draw_value)
        self.type_values(len(self.current) - 1)
        self.keys += typed(self.current[-1])
        self.log_current()

    def step_begin(self, draw_value, upto):
        """The first values of a contact, its last not yet typed."""
        self.home()
        self.current = self.new_values(draw_value)
        self.type_values(1 + upto % (len(self.current) - 1))

    def step_clear(self, how):
        """The half-typed line dropped by Esc or the Clear menu."""
        if not self.values:
            raise Invalid("nothing to clear")
        self.keys += ["Escape"] if how == "esc" else ["alt+c"]
        self.current, self.values = None, 0

    def step_dupe(self, which):
        """A contact logged before, typed again and refused (the line emptied)."""
        self.home()
        if self.window == "rover":
            raise Invalid("a rover's duplicates hang on its county line")
        same = [values for values, *station in self.logged if values is not None and tuple(station) == self.station()]
        if not same:
            raise Invalid("no contact on this band and mode")
        if self.window == "out":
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

    def step_picker(self, down):
        """The county picked from the list (Alt+I), then the contact logged."""
        self.home()
        self.current = self.new_values(0)
        self.current = self.current[:-1] + ["?"]
        self.type_values(len(self.current) - 1)
        self.keys += ["alt+i"] + ["Down"] * (1 + down % 4) + ["Return"]
        self.shows.append("frmCountyList")
        self.keys += ["Return"]
        self.logged.append((None, *self.station()))  # its county is the list's: no duplicate of it
        self.current, self.values = None, 0

    def step_help(self, how):
        self.keys += ["alt+h"]
        self.shows.append("Form5")
        self.keys += close_box("Form5", self.main) if how == "close_box" else ["Return"]

    def step_tool(self, keys, how="close_box"):
        table = dict(HOT_KEYS, **MENU_WINDOWS, **(IN_STATE_MENU_WINDOWS if self.window != "out" else {}))
        if keys not in table:
            raise Invalid(f"no window for {keys} here")
        self.keys += keys.split(",")
        self.shows.append(table[keys])
        self.keys += close_box(table[keys], self.main)

    def step_form_size(self, answer, how):
        answer_keys, message = FORM_SIZE_ANSWERS[answer]
        self.keys += ["alt+o", "a", "f"] + answer_keys + OK_ANSWERS[how]
        self.shows += [FORM_SIZE, message]

    def step_graph(self):
        self.keys += ["alt+g"] + (["Return"] if len(self.logged) < GRAPH_LEAST else [])
        self.shows.append("GraphQSO")
        self.keys += close_box("GraphQSO", self.main)

    def once(self, command):
        self.home()
        if command in self.files_written:
            raise Invalid(f"{command} done already")
        self.files_written.add(command)

    def step_new_log(self, answer):
        """File > New, answered "yes" (the log is started anew), "no" or by Esc."""
        self.once("new_log")
        self.keys += ["alt+f", "n"] + NEW_LOG_ANSWERS[answer]
        self.shows.append("InputBox WARNING")
        if answer == "yes":
            self.logged = []

    def step_archive(self):
        """File > Archive Current Log: its note, then the file box's Enter (the name offered)."""
        self.once("archive")
        self.keys += ["alt+f", "l", "Return", "Return"]
        self.shows += ["MsgBox Archive Information", "FileDialog"]

    def step_export_adif(self):
        """The power and the comment as offered, the file box's Enter, the note's OK."""
        self.once("export_adif")
        self.keys += ["alt+f", "a"] + ["Return"] * 4
        self.shows += ["InputBox Please enter your transmitter output power.", "InputBox Please enter a comment.",
                       "FileDialog", "MsgBox File Written Successfully."]

    def step_copy_list(self):
        self.keys += ["alt+f", "c"]

    def step_recall(self, county):
        """Recall (the newest contact's call and serial, the focus in the county box), then a
        county (a new contact, from another county) or Esc; in the out-of-state window."""
        self.home()
        if self.window != "out" or not self.logged or self.logged[-1][0] is None:
            raise Invalid("nothing to recall here")
        self.keys += ["alt+r"]
        if county == "esc":
            self.keys += ["Escape"]
            return
        values, *station = self.logged[-1]
        others = [c for c in COUNTIES if c != values[2]]
        self.keys += typed(others[int(county) % len(others)] + "|")
        self.logged.append(([values[0], values[1], others[int(county) % len(others)]], *station))

    def step_function_key(self, key):
        self.keys += [key]

    def list_button(self, tabs, reach):
        """To the list's first row (the newest contact) by Tab from the call box and Home, or by
        a click on it; then `tabs` further: 1 is Edit, 2 is Delete."""
        self.home()
        if not self.logged:
            raise Invalid("no contact listed")
        if reach == "click":
            self.click(CLICK_FIRST_ROW)
        else:
            self.keys += ["Tab"] * self.entry_boxes() + ["Home"]
        self.keys += ["Tab"] * tabs + ["space"]

    def step_click_boxes(self, draw_value):
        """A contact whose call is typed, then its last value and its serial each typed into the
        box clicked for it, then Enter."""
        self.home()
        self.current = self.new_values(draw_value | 1)  # in state: a station of another section
        last = "out.txtSec" if self.window == "out" else "in.txtCntry"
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
        self.list_button(1, reach)
        editor = EDITOR[self.window]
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
        self.home()
        self.keys += ["alt+b"] + ["Down"] * downs + ["Return"]
        self.band = downs

    def step_mode(self, letter):
        self.home()
        self.keys += ["alt+m", letter]
        self.mode = letter

    def step_county(self, county):
        """The rover's own county (Change County)."""
        self.home()
        if self.window != "rover":
            raise Invalid("only a rover changes county")
        self.keys += ["alt+n"] + typed(county + "|")
        self.shows.append("frmCountyChange")
        self.own = county

    def end(self, how):
        if how == "exit_keys":
            self.keys += EXIT_BY_ACCESS_KEYS
        elif how == "exit_arrows":
            self.keys += EXIT_BY_ARROWS
        elif how == "close_box":
            # The window manager closes the window active when the key reaches it: the
            # operator strikes it once the program has caught up, not while a dialog typed
            # ahead may still come up and take the close meant for the main window.
            self.keys += [Idle(), Await(self.main)] + CLOSE_BOX
        elif how == "exit_mouse":
            self.click(CLICK_FILE_EXIT)
        else:
            self.keys += [Idle(), Signal(signal.SIGTERM)]


def replay(window, steps, end):
    """The keys of a chain and the windows it must show; Invalid when a step is not allowed."""
    model = Model(window)
    for step in steps:
        model.step(*step)
    model.end(end)
    return model.keys, model.shows


# Drawing: each kind with its weight and a drawer of its choices.
def _tool_keys(draw, window):
    table = [*HOT_KEYS, *MENU_WINDOWS] + ([*IN_STATE_MENU_WINDOWS] if window != "out" else [])
    return (draw.choice(table),)


KINDS = [
    (6, "contact", lambda d, w: (d.randrange(30),)),
    (2, "begin", lambda d, w: (d.randrange(30), d.randrange(3))),
    (1, "clear", lambda d, w: (d.choice(["esc", "menu"]),)),
    (2, "dupe", lambda d, w: (d.randrange(10),)),
    (1, "picker", lambda d, w: (d.randrange(4),)),
    (3, "help", lambda d, w: (d.choice(["enter", "close_box"]),)),
    (3, "tool", _tool_keys),
    (3, "form_size", lambda d, w: (d.choice(list(FORM_SIZE_ANSWERS)), d.choice(list(OK_ANSWERS)))),
    (1, "function_key", lambda d, w: (d.choice(FUNCTION_KEYS),)),
    (3, "delete", lambda d, w: (d.choice(list(YES_NO_ANSWERS)), d.choice(["tabs", "click"]))),
    (3, "edit", lambda d, w: (d.choice(["done", "serial", "close_box"]), d.choice(["tabs", "click"]))),
    (2, "click_boxes", lambda d, w: (d.randrange(30),)),
    (1, "graph", lambda d, w: ()),
    (1, "new_log", lambda d, w: (d.choice(list(NEW_LOG_ANSWERS)),)),
    (1, "archive", lambda d, w: ()),
    (1, "export_adif", lambda d, w: ()),
    (1, "copy_list", lambda d, w: ()),
    (1, "recall", lambda d, w: (d.choice(["esc", d.randrange(4)]),)),
    (1, "list_switch", lambda d, w: ()),
    (1, "band", lambda d, w: (d.randrange(1, 7),)),
    (1, "mode", lambda d, w: (d.choice("cp"),)),
    (1, "county", lambda d, w: (d.choice(COUNTIES),)),
]


def draw_chain(seed, window=None, length=(6, 14)):
    """The chain of `seed`: its main window, its steps (each allowed where it stands) and its
    end. Contacts come first so that the list has rows."""
    draw = random.Random(seed)
    window = window or draw.choice(WINDOWS)
    steps = [("contact", draw.randrange(30))]
    weights = [k[0] for k in KINDS]
    while len(steps) < draw.randint(*length):
        _, kind, choose = draw.choices(KINDS, weights)[0]
        candidate = steps + [(kind, *choose(draw, window))]
        try:
            replay(window, candidate, "exit_keys")
        except Invalid:
            continue
        steps = candidate
    return window, steps, draw.choice(ENDS)


def valid(window, steps, end):
    try:
        replay(window, steps, end)
        return True
    except Invalid:
        return False


def shorter(window, steps, end):
    """Chains of fewer steps, each still allowed: halves, then quarters ..., then single steps
    left out (the first shortening that still fails is taken by the caller)."""
    size = len(steps) // 2
    while size >= 1:
        for start in range(0, len(steps), size):
            candidate = steps[:start] + steps[start + size:]
            if candidate != steps and valid(window, candidate, end):
                yield candidate
        size //= 2


def describe(window, steps, end):
    """The chain as text, which `parse` reads back."""
    return f"{window}: " + " ; ".join(" ".join(map(str, s)) for s in steps) + f" ; end {end}"


def parse(text):
    """A chain from its description: "out: contact 4 ; help enter ; end exit_keys"."""
    window, _, rest = text.partition(":")
    steps = [tuple(int(t) if t.isdigit() else t for t in part.split()) for part in rest.split(";") if part.strip()]
    if window.strip() not in WINDOWS or not steps or steps[-1][0] != "end" or len(steps[-1]) != 2:
        raise ValueError(f"not a chain: {text}")
    chain = (window.strip(), steps[:-1], steps[-1][1])
    replay(*chain)
    return chain
