"""The roads: short key sequences, each opening and closing by keys a window that a key reaches
from a main window, with contacts typed on either side of it, and each ending the program by
keys. A road's `setup` is typed slowly in both runs (contacts for the lists to hold); its
`keys` are what the fast run types at full speed. `shows` names what the slow run must show
(the start of a traced line: a window's name, "MsgBox <title>", "InputBox <title>"), so that a
road that no longer reaches its window fails instead of passing idly."""
from dataclasses import dataclass, field

# Station settings: 10 texts, then 15 values; `window` is "out" (the out-of-state window),
# "in" (the in-state window) or "rover" (the in-state window of a rover).
TEXTS = ["W3ABC", "PA", "USA", "EPA", "JOE", "SINGLE OP", "Lehigh", "ALLENTOWN", "CW", "20"]


def settings(window):
    values = ["5", "75.5", "40.6", '"NA"', "100", "40960", "255", "3600", '"PA"',
              "1" if window == "out" else "0", "1" if window == "rover" else "0", "0", '"None"', "0", "1"]
    return "".join(f'"{t}"\r\n' for t in TEXTS) + "".join(f"{v}\r\n" for v in values)


def typed(text):
    """The keys that type `text` ("|" stands for Enter)."""
    names = {" ": "space", "|": "Return", ".": "period", "-": "minus"}
    return [names.get(c, "shift+" + c.lower() if c.isupper() else c) for c in text]


@dataclass
class Road:
    name: str
    window: str
    keys: list
    setup: list = field(default_factory=list)
    shows: list = field(default_factory=list)


def out_contact(n):
    return typed(f"k{n}a{'abcdefgh'[n % 8]} {n + 4} york|")


def in_contact(n):
    """An out-of-state station (its section) and a Pennsylvania one (its county), by turns."""
    call = f"w{n}b{'abcdefgh'[n % 8]}"
    return typed(f"{call} {n + 7} me|" if n % 2 else f"{call} {n + 7} pa erie|")


def contacts(window, first, count):
    keys = []
    for n in range(first, first + count):
        keys += out_contact(n) if window == "out" else in_contact(n)
    return keys


# The ends, by keys.
EXIT_BY_ACCESS_KEYS = ["alt+f", "e"]
EXIT_BY_ARROWS = ["alt+f", "Up", "Return"]
CLOSE_BOX = ["alt+F4"]
MAIN = {"out": "Outfrm", "in": "Infrm", "rover": "Infrm"}


def both(name, make):
    """The road in the out-of-state window and in the in-state window."""
    return [make(f"{name}_{w}", w) for w in ("out", "in")]


def _list_button(tabs):
    # From the call box: the entry line's boxes and the list's switch, then the list (its first
    # row, the newest contact), then its buttons Edit and Delete.
    return ["Tab"] * 5 + ["Home"] + ["Tab"] * tabs


def edit_road(name, w):
    keys = _list_button(1) + ["space"] + ["Tab", "End", "BackSpace", "BackSpace", "BackSpace", "4", "2", "Return"]
    return Road(name, w, keys + contacts(w, 3, 2) + EXIT_BY_ACCESS_KEYS, setup=contacts(w, 1, 2),
                shows=["DEEditOut" if w == "out" else "DEEditInfrm"])


def delete_road(name, w):
    keys = _list_button(2) + ["space", "Return"]
    return Road(name, w, keys + contacts(w, 3, 2) + EXIT_BY_ARROWS, setup=contacts(w, 1, 2),
                shows=["MsgBox Are you sure?"])


def plain_road(end):
    return lambda name, w: Road(name, w, contacts(w, 1, 2) + end)


def change_county_road(name, w):
    keys = []
    for n, county in enumerate(["york", "erie", "bucks", "adams", "blair"], start=1):
        keys += ["alt+n"] + typed(county + "|") + in_contact(n)
    return Road(name, w, keys + EXIT_BY_ACCESS_KEYS, shows=["frmCountyChange"])


def rover_county_line_road(name, w):
    keys = ["alt+n", "alt+r"] + typed("adams|york|") + ["alt+d"]
    return Road(name, "rover", keys + contacts(w, 1, 2) + EXIT_BY_ARROWS, shows=["frmCountyChangeRover"])


def county_picker_road(name, w):
    start = typed("k1aa 5 ") if w == "out" else typed("w1ba 8 pa ")
    keys = start + ["alt+i", "Down", "Return"] + contacts(w, 2, 2)
    return Road(name, w, keys + EXIT_BY_ARROWS, shows=["frmCountyList"])


def new_log_road(answer):
    def make(name, w):
        keys = ["alt+f", "n"] + answer + contacts(w, 3, 2) + EXIT_BY_ACCESS_KEYS
        return Road(name, w, keys, setup=contacts(w, 1, 2),
                    shows=["InputBox WARNING"])
    return make


def tool_road(open_keys, shown, close_keys=CLOSE_BOX, end=EXIT_BY_ACCESS_KEYS):
    """A window opened by `open_keys` and closed by `close_keys` between contacts."""
    def make(name, w):
        return Road(name, w, contacts(w, 1, 1) + open_keys + close_keys + contacts(w, 2, 2) + end,
                    shows=[shown] if shown else [])
    return make


ROADS = [
    *both("contacts_close_box", plain_road(CLOSE_BOX)),
    *both("exit_by_access_keys", plain_road(EXIT_BY_ACCESS_KEYS)),
    *both("exit_by_arrows", plain_road(EXIT_BY_ARROWS)),
    *both("edit_contact", edit_road),
    *both("delete_contact", delete_road),
    *both("file_new_yes", new_log_road(typed("yes|"))),
    *both("file_new_no", new_log_road(typed("no|"))),
    *both("file_new_cancel", new_log_road(["Escape"])),
    *both("county_picker", county_picker_road),
    change_county_road("change_county_rover", "rover"),
    rover_county_line_road("rover_county_line", "in"),
    *both("help_window", tool_road(["alt+h"], "Form5", ["Return"])),
    *both("county_map", tool_road(["alt+a"], "CountyMapPA")),
    *both("activity_graph", tool_road(["alt+g"], "GraphQSO", end=CLOSE_BOX)),
    *both("band_privileges", tool_road(["alt+b", "p"], "frmBandPlan")),
    *both("cw_setup", tool_road(["alt+o", "t", "c"], "CWFrm", end=EXIT_BY_ARROWS)),
    *both("voice_setup", tool_road(["alt+o", "t", "v"], "PhoneFrm")),
    *both("submission_window", tool_road(["alt+f", "w"], "DECabrilloIn")),
    *both("form_size_refused", tool_road(["alt+o", "a", "f"] + typed("abc|"), "MsgBox Numeric Values Required",
                                         ["Return"])),
    *both("post_contest_mode", tool_road(["alt+o", "p"], None, [])),
]
