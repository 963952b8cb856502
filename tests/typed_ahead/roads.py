"""The roads: short key sequences, each opening and closing by keys a window that a key reaches
from a main window, with contacts typed on either side of it, and each ending the program by
keys (or by the mouse or a signal, where that end is the road). A road's `setup` is typed
slowly in both runs (contacts for the lists to hold); its `keys` are what the fast run types
at full speed. Besides key names, `keys` holds steps (x_session.py) for what is no key: the
mouse, a signal, and the wait for a window that only the window manager's close box closes.
`shows` names what the slow run must show (the start of a traced line: a window's name,
"MsgBox <title>", "InputBox <title>", "FileDialog <title>"), so that a road that no longer
reaches its window fails instead of passing idly. `damage` changes the files (in the account's
home and in the working folder) after the setup, before the road's keys."""
import signal
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Optional

from x_session import Await, ClickAt, ClickLastItem, Idle, Signal, WhileStopped

# The program's folder in the account's documents: the backups and archives in its BACKUP.
DATA_FOLDER = Path("Documents", "Corvane Software", "Pennsylvania")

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
    damage: Optional[Callable] = None
    # The keys begin at the first start-up window (the station's settings, "Setup Information"),
    # not at the main window.
    from_start: bool = False
    # A fault not mended yet: the road runs only when asked for (KEYSTONE_TYPED_AHEAD_OPEN).
    open_fault: bool = False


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
# The File menu's title at the left of the menu bar, clicked; then its last item, Exit.
CLICK_FILE_EXIT = ClickLastItem(menu_title_at=(15, 8))
MAIN = {"out": "Outfrm", "in": "Infrm", "rover": "Infrm"}
# Where a click lands in the main window (pixels from its top left corner, on the test's
# 1366 x 768 screen): the entry boxes and the list's first row (the newest contact).
BOX_AT = {"txtCall": (80, 340), "txtRSTR": (240, 340), "out.txtSec": (450, 340), "in.txtCntry": (460, 340)}
FIRST_ROW_AT = (100, 99)
CLICK_FIRST_ROW = ClickAt(FIRST_ROW_AT, "the list's first row")
# The tops of the controls those spots lie on, in pixels below the menu bar: the entry boxes',
# the list's.
MENU_BAR_HEIGHT = 19
CONTROL_TOP = {"txtCall": 317, "txtRSTR": 317, "out.txtSec": 317, "in.txtCntry": 317, "the list's first row": 51}


def squeezed(click, factor):
    """`click` once the main window's controls have moved up to `factor` of their tops (the DX
    strip opened beneath them): the spot keeps its distance below its control's top."""
    x, y = click.at
    return ClickAt((x, y - round(CONTROL_TOP[click.what] * (1 - factor))), click.what, click.button, click.count)


def both(name, make):
    """The road in the out-of-state window and in the in-state window."""
    return [make(f"{name}_{w}", w) for w in ("out", "in")]


def _list_button(w, tabs):
    # From the call box: the entry line's boxes (the in-state window has one more) and the
    # list's switch, then the list (its first row, the newest contact), then its buttons Edit
    # and Delete, which follow the list while a row is chosen.
    return ["Tab"] * (5 if w == "out" else 6) + ["Home"] + ["Tab"] * tabs


def edit_road(name, w):
    keys = _list_button(w, 1) + ["space"] + ["Tab", "End", "BackSpace", "BackSpace", "BackSpace", "4", "2", "Return"]
    return Road(name, w, keys + contacts(w, 3, 2) + EXIT_BY_ACCESS_KEYS, setup=contacts(w, 1, 2),
                shows=["DEEditOut" if w == "out" else "DEEditInfrm"])


def delete_road(name, w):
    keys = _list_button(w, 2) + ["space", "Return"]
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


def _county_picker_keys(w):
    start = typed("k1aa 5 ") if w == "out" else typed("w1ba 8 pa ")
    return start + ["alt+i"]


def county_picker_road(name, w):
    keys = _county_picker_keys(w) + ["Down", "Return"] + contacts(w, 2, 2)
    return Road(name, w, keys + EXIT_BY_ARROWS, shows=["frmCountyList"])


def new_log_road(answer):
    def make(name, w):
        keys = ["alt+f", "n"] + answer + contacts(w, 3, 2) + EXIT_BY_ACCESS_KEYS
        return Road(name, w, keys, setup=contacts(w, 1, 2),
                    shows=["InputBox WARNING"])
    return make


def archive_road(name, w):
    # The note, then the file dialog's Enter, which saves under the name it offers.
    keys = ["alt+f", "l", "Return", "Return"] + contacts(w, 3, 1) + EXIT_BY_ACCESS_KEYS
    return Road(name, w, keys, setup=contacts(w, 1, 2), shows=["MsgBox Archive Information", "FileDialog"])


def export_adif_road(name, w):
    # The power and the comment as offered, the file dialog's Enter (the name it offers), and
    # the OK of the note that the file was written.
    keys = ["alt+f", "a"] + ["Return"] * 4 + contacts(w, 3, 1) + EXIT_BY_ACCESS_KEYS
    return Road(name, w, keys, setup=contacts(w, 1, 2),
                shows=["InputBox Please enter your transmitter output power.", "InputBox Please enter a comment.",
                       "FileDialog", "MsgBox File Written Successfully."])


ARCHIVED = "archived.log"


def _archived_log(home, work):
    """An archive of two contacts, in the folder the file dialog opens in."""
    backup = home / DATA_FOLDER / "BACKUP"
    backup.mkdir(parents=True, exist_ok=True)
    lines = ['"N8ZZ","","","OH","","","Lehigh","","","","001","2026/10/10","16:05:00","CW","20",2,"","","1",""',
             '"VE3ZZ","","","ON","","","Lehigh","","","","002","2026/10/10","16:06:00","CW","40",2,"","","2",""']
    (backup / ARCHIVED).write_bytes("".join(line + "\r\n" for line in lines).encode())


def restore_road(name, w):
    # The note, Yes to replacing the contacts, then the archive's name typed into the dialog.
    keys = ["alt+f", "r", "Return", "Return"] + typed(ARCHIVED + "|") + contacts(w, 3, 1) + EXIT_BY_ARROWS
    return Road(name, w, keys, setup=contacts(w, 1, 2), damage=_archived_log,
                shows=["MsgBox Opening Archived Data Information", "MsgBox Are your sure?", "FileDialog"])


def tool_road(open_keys, shown, close_keys=None, end=EXIT_BY_ACCESS_KEYS):
    """A window opened by `open_keys` and closed by `close_keys` between contacts; by default
    by its close box (Alt+F4). That key is the window manager's, which closes the window it has
    made active when the key reaches it, by a message of its own that comes to the program
    after keys typed behind Alt+F4 have come straight from the keyboard: an order that no
    program can mend. So the close box waits until the window is up, and the keys behind it
    until the window it returns to is, as an operator's would; the rest is typed at full speed."""
    def make(name, w):
        close = close_keys if close_keys is not None else [Await(shown)] + CLOSE_BOX + [Await(MAIN[w])]
        return Road(name, w, contacts(w, 1, 1) + open_keys + close + contacts(w, 2, 2) + end,
                    shows=[shown] if shown else [])
    return make


def tools_by_their_keys_road(tools):
    """Four times one of `tools` by turns (its keys, the window they open, the keys that close it
    the first time and those that close it again, the focus left on its Done) opened, closed by
    its own keys and followed by a contact, all typed without a pause; then File > Exit. A window
    that leaves the main window usable takes the keys typed behind the key that opened it, and
    the main window those behind the key that closed it."""
    def make(name, w):
        keys, shows = [], []
        for n in range(1, 5):
            open_keys, shown, first_close, close_again = tools[n % len(tools)]
            keys += open_keys + (close_again if shown in shows else first_close) + contacts(w, n, 1)
            shows.append(shown)
        return Road(name, w, keys + EXIT_BY_ACCESS_KEYS, shows=shows)
    return make


# Tool windows that leave the main window usable, each closed by its own keys.
DX_SPOTTING_SETUP = (["ctrl+d"], "PacketSpotfrm", ["alt+d"], ["alt+d"])
RIG_INTERFACE = (["ctrl+r"], "RigControlfrm", ["alt+d"], ["alt+d"])
# From the option group to Done.
VOICE_NAVIGATION = (["alt+o", "v"], "BlindFrm", ["Tab", "space"], ["space"])
# From the F1 message back to Done.
CW_WINDOW = (["ctrl+c"], "CWFrm", ["shift+Tab"] * 7 + ["space"], ["space"])


def from_start_road(name, w):
    """From the first start-up window: Enter (Done), Enter (Yes to "Open existing log?"), three
    contacts and File > Exit, typed without a pause."""
    keys = ["Return", "Return"] + contacts(w, 1, 3) + EXIT_BY_ACCESS_KEYS
    return Road(name, w, keys, shows=["MsgBox Open existing log?", MAIN[w]], from_start=True)


def from_start_new_log_road(no, answer):
    """From the first start-up window: Enter (Done), No to "Open existing log?" (by `no`), the new
    log's typed question answered by `answer` (the box comes up as the first one goes, before the
    main window is shown), then two contacts and File > Exit, typed without a pause."""
    def make(name, w):
        keys = ["Return"] + no + answer + contacts(w, 1, 2) + EXIT_BY_ACCESS_KEYS
        return Road(name, w, keys, shows=["MsgBox Open existing log?", "InputBox WARNING", MAIN[w]],
                    from_start=True)
    return make


def _damaged_line(home, work):
    """A line of two values, added at the end of log.txt by another program."""
    with open(work / "log.txt", "ab") as log:
        log.write(b'K3XYZ,"Adams"\r\n')


def failed_load_end(name, w):
    # A band change reloads the log; the damaged file is refused ("File Error") and its OK ends.
    return Road(name, w, ["alt+b", "Down", "Return", "Return"], setup=contacts(w, 1, 2), damage=_damaged_line,
                shows=["MsgBox File Error"])


def exit_by_mouse(name, w):
    return Road(name, w, contacts(w, 1, 2) + [CLICK_FILE_EXIT])


def sigterm_over(open_keys, shown):
    """SIGTERM once the window that `open_keys(w)` open, `shown(w)`, is up: the program ends and
    keeps the contacts typed before it."""
    def make(name, w):
        return Road(name, w, contacts(w, 3, 1) + open_keys(w) + [Await(shown(w)), Signal(signal.SIGTERM)],
                    setup=contacts(w, 1, 2), shows=[shown(w)])
    return make


FORM_SIZE_REFUSED = ["alt+o", "a", "f"] + typed("x|") + ["Return"]  # "Numeric Values Required", its OK


def _delete_answered(w, answer):
    return _list_button(w, 2) + ["space"] + answer


def _editor_closed(w, close):
    editor = "DEEditOut" if w == "out" else "DEEditInfrm"
    return _list_button(w, 1) + ["space"] + (close if close else [Await(editor)] + CLOSE_BOX + [Await(MAIN[w])])


def box_then_help_road(box_keys, shown, setup_contacts=0):
    """Six times a message box answered by a key, then the help window opened by Alt+H and
    closed by Enter, then a contact."""
    def make(name, w):
        keys = []
        for n in range(3, 9):
            keys += box_keys(w) + ["alt+h", "Return"] + contacts(w, n, 1)
        return Road(name, w, keys + EXIT_BY_ACCESS_KEYS, setup=contacts(w, 1, setup_contacts),
                    shows=[shown, "Form5"])
    return make


def window_chain_road():
    """One window after another with contacts between: help twice, the editor's Done, the
    delete question answered No by Esc and by Tab and Space, Form Size refused, the editor
    closed by its close box; File > Exit by Alt+F, Up, Enter at the end."""
    def make(name, w):
        keys = contacts(w, 3, 1) + ["alt+h", "Return", "alt+h", "Return"] + contacts(w, 4, 1)
        keys += _editor_closed(w, ["Return"]) + contacts(w, 5, 1)
        keys += _delete_answered(w, ["Escape"]) + _delete_answered(w, ["Tab", "space"]) + contacts(w, 6, 1)
        keys += FORM_SIZE_REFUSED + contacts(w, 7, 1) + _editor_closed(w, None) + contacts(w, 8, 1)
        return Road(name, w, keys + EXIT_BY_ARROWS, setup=contacts(w, 1, 2),
                    shows=["Form5", "DEEditOut" if w == "out" else "DEEditInfrm", "MsgBox Are you sure?",
                           "MsgBox Numeric Values Required"])
    return make


def editor_done_then_close_box(name, w):
    """The editor's Done by Enter; once the program has caught up, the main window's close box
    (which the window manager gives the active window: the program's must be)."""
    return Road(name, w, contacts(w, 1, 1) + _editor_closed(w, ["Return"]) + [Idle(), Await(MAIN[w])] + CLOSE_BOX,
                shows=["DEEditOut" if w == "out" else "DEEditInfrm"])


def click_row_then_delete(name, w):
    """Four times a contact into an empty log, then a click on the list's first row, its Delete
    and Yes: the click takes its turn after the contact, so there is a row to click and it is
    deleted."""
    keys = []
    for n in range(1, 5):
        keys += contacts(w, n, 1) + [CLICK_FIRST_ROW, "Tab", "Tab", "space", "Return"]
    return Road(name, w, keys + contacts(w, 5, 1) + EXIT_BY_ARROWS, shows=["MsgBox Are you sure?"])


def in_state_duplicate_then_contact(name, w):
    """A call logged before typed again and refused as the call box is left, then, once the
    refusal is seen (the hold after it over), two contacts."""
    keys = typed("w1bb ") + [Idle()] + contacts(w, 2, 2)
    return Road(name, w, keys + EXIT_BY_ACCESS_KEYS, setup=contacts(w, 1, 1))


def click_behind_menu_key(name, w):
    """The Mode menu opened, then, while it is open and holds the pointer, its item's letter
    and a contact whose section and serial are each typed into the box clicked for it, all
    struck before the program takes the letter: the window system addresses the clicks to the
    menu, and they land on the boxes under the pointer once the letter has closed it."""
    def into(box, value):
        return [ClickAt(BOX_AT[box], box), "Home", "shift+End"] + typed(value)
    struck = ["p"] + typed("w2bc ") + into("in.txtCntry", "me") + into("txtRSTR", "9|")
    keys = ["alt+m", WhileStopped(struck)] + contacts(w, 3, 1)
    return Road(name, w, keys + EXIT_BY_ACCESS_KEYS, setup=contacts(w, 1, 1))


ROADS = [
    *both("contacts_close_box", plain_road(CLOSE_BOX)),
    *both("exit_by_mouse", exit_by_mouse),
    *both("edit_contact", edit_road),
    *both("delete_contact", delete_road),
    *both("file_new_yes", new_log_road(typed("yes|"))),
    *both("file_new_no", new_log_road(typed("no|"))),
    *both("file_new_cancel", new_log_road(["Escape"])),
    *both("archive", archive_road),
    *both("restore", restore_road),
    *both("county_picker", county_picker_road),
    change_county_road("change_county_rover", "rover"),
    rover_county_line_road("rover_county_line", "in"),
    *both("help_window", tool_road(["alt+h"], "Form5", ["Return"])),
    *both("county_map", tool_road(["alt+a"], "CountyMapPA")),
    # With one contact the graph first says that there are too few to draw.
    *both("activity_graph", tool_road(["alt+g", "Return"], "GraphQSO", end=CLOSE_BOX)),
    *both("band_privileges", tool_road(["alt+b", "p"], "frmBandPlan")),
    *both("rig_interface", tool_road(["alt+o", "r"], "RigControlfrm")),
    *both("dx_spotting_setup", tool_road(["alt+o", "d", "c"], "PacketSpotfrm")),
    *both("spectrum_map", tool_road(["alt+o", "d", "v"], "SpectrumMap")),
    *both("voice_navigation", tool_road(["alt+o", "v"], "BlindFrm")),
    tool_road(["alt+o", "a", "c"], "Form6")("colors_in", "in"),
    *both("export_adif", export_adif_road),
    *both("cw_setup", tool_road(["alt+o", "t", "c"], "CWFrm", end=EXIT_BY_ARROWS)),
    *both("voice_setup", tool_road(["alt+o", "t", "v"], "PhoneFrm")),
    *both("submission_window", tool_road(["alt+f", "w"], "DECabrilloIn")),
    *both("form_size_refused", tool_road(["alt+o", "a", "f"] + typed("abc|"), "MsgBox Numeric Values Required",
                                         ["Return"])),
    *both("post_contest_mode", tool_road(["alt+o", "p"], None, [])),
    *both("failed_load_end", failed_load_end),
    *both("sigterm_over_editor", sigterm_over(lambda w: _list_button(w, 1) + ["space"],
                                              lambda w: "DEEditOut" if w == "out" else "DEEditInfrm")),
    *both("sigterm_over_new_log_question", sigterm_over(lambda w: ["alt+f", "n"], lambda w: "InputBox WARNING")),
    *both("sigterm_over_message_box", sigterm_over(lambda w: _list_button(w, 2) + ["space"],
                                                   lambda w: "MsgBox Are you sure?")),
    *both("sigterm_over_county_picker", sigterm_over(_county_picker_keys, lambda w: "frmCountyList")),
    *both("form_size_refused_then_help", box_then_help_road(lambda w: FORM_SIZE_REFUSED,
                                                             "MsgBox Numeric Values Required")),
    *both("delete_no_by_esc_then_help", box_then_help_road(lambda w: _delete_answered(w, ["Escape"]),
                                                            "MsgBox Are you sure?", setup_contacts=2)),
    *both("window_chain", window_chain_road()),
    *both("dx_spotting_setup_by_keys", tools_by_their_keys_road([DX_SPOTTING_SETUP])),
    *both("rig_interface_by_keys", tools_by_their_keys_road([RIG_INTERFACE])),
    *both("voice_navigation_by_keys", tools_by_their_keys_road([VOICE_NAVIGATION])),
    *both("cw_window_by_keys", tools_by_their_keys_road([CW_WINDOW])),
    tools_by_their_keys_road([DX_SPOTTING_SETUP, RIG_INTERFACE])("spotting_and_rig_by_keys_out", "out"),
    *both("from_start", from_start_road),
    *both("from_start_no_yes", from_start_new_log_road(["Tab", "space"], typed("yes|"))),
    *both("from_start_no_no", from_start_new_log_road(["Escape"], typed("no|"))),
    *both("from_start_no_esc", from_start_new_log_road(["Tab", "space"], ["Escape"])),
    # Faults that drawn chains found.
    *both("editor_done_then_close_box", editor_done_then_close_box),
    *both("click_row_then_delete", click_row_then_delete),
    in_state_duplicate_then_contact("in_state_duplicate_then_contact", "in"),
    click_behind_menu_key("click_behind_menu_key", "in"),
]
