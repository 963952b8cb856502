"""One run of a drawn chain (chain_model.py) in the real program on a virtual X display, slowly
or fast (as typed_ahead.py runs a road), with what the chain's lay-out asks for: the station's
settings or only the supplied files (a first run), contacts already in log.txt, a keyer on a
pty (serial port 1, keyed by DTR) and a radio on another (port 2), and the start-up typed
slowly before the chain or as its first keys. Besides what a road's run compares, it tells each
contact whose Enter reached log.txt after the program had begun more Morse characters than the
messages started by the keys typed before it allow (station_peers.morse_before_lines)."""
import shutil
import signal
import tempfile
from pathlib import Path

import chain_model
from roads import settings
from station_peers import KEYER_PORT, RADIO_PORT, Keyer, LogWatch, Radio, morse_before_lines
from typed_ahead import END_BOUND, ROOT, Outcome, copies, end_run, log_lines, prefs_lines, start
from x_session import Display, Program, read_text

# How each end may leave the program: its exit status (a signal's as its negative number).
ENDED_WELL = {0, -signal.SIGTERM, -signal.SIGHUP, -signal.SIGINT}
DISPLAY_GONE_STATUS = {0, 1}  # Qt ends the program with exit(1) when the display goes


FREQUENCY = 19  # the value of a log line that the radio gives


def without_frequency(line):
    """A log line with its frequency blanked: a contact takes the radio's frequency only when the
    radio was polled since the contact before, which is the clock's doing, not the keys'."""
    values = line.split(",")
    if len(values) > FREQUENCY:
        values[FREQUENCY] = '"-"'
    return ",".join(values)


def log_line(n, station):
    """A contact of another run of the same station, as log.txt holds it: out of state, the
    county worked; in state (and rover), the state worked and the own county. The contact
    editor refuses to store a contact of the other kind (an out-of-state one without a county)."""
    worked = '"","","","Lehigh","","","","",""' if station == "out" else '"","","OH","","","Lehigh","","",""'
    return f'"W9Z{"abcdefgh"[n % 8]}{n}",{worked},"{n:03d}","2013/10/12","16:05:00","CW","20",2,"","","{n}",""'


def cw_settings():
    """cw.txt: the messages, the keying port and speed, DTR keying."""
    texts = chain_model.CW_MESSAGES + [str(KEYER_PORT), str(chain_model.KEYER_WPM), chain_model.CW_F10,
                                       chain_model.CW_F11, "0"]
    lines = [f'"{t}"' for t in texts] + ["2", '"&H378"', "0", '"0"']
    return "".join(line + "\r\n" for line in lines)


def rig_settings():
    """RigCntrl.txt: a Kenwood on port 2 at 4800,N,8,2, its frequency and mode polled."""
    values = ['"4800 "', '"N"', '"8"', '"2"', '"MD;"', '"FA;"', '"4800,N,8,2"', str(RADIO_PORT), '"N"', '"M"',
              '"Kenwood"', "0", "1", "1"]
    return "".join(v + "\r\n" for v in values)


class Peers:
    """The devices of a lay-out, and the serial ports that name them."""

    def __init__(self, layout, scratch, home):
        self.keyer = Keyer(scratch) if "cw" in layout.devices else None
        self.radio = Radio(chain_model.RADIO_BANDS[chain_model.START_BAND], chain_model.RADIO_MODES["c"]) \
            if "rig" in layout.devices else None
        ports = []
        if self.keyer:
            ports.append(f"Port{KEYER_PORT}={self.keyer.path}")
        if self.radio:
            ports.append(f"Port{RADIO_PORT}={self.radio.path}")
        if ports:
            folder = Path(home) / ".config" / "keystone"
            folder.mkdir(parents=True, exist_ok=True)
            (folder / "Keystone.ini").write_text("[SerialPorts]\n" + "\n".join(ports) + "\n")

    def close(self):
        for peer in (self.keyer, self.radio):
            if peer:
                peer.close()


def lay_out(scratch, layout):
    home, work = scratch / "home", scratch / "work"
    home.mkdir()
    shutil.copytree(ROOT / "data", work)
    if layout.settings:
        text = settings(layout.station)
        if "rig" in layout.devices:
            text = text.replace('"None"\r\n', '"Kenwood"\r\n')
        (work / "QSOpref.txt").write_bytes(text.encode())
    (work / "log.txt").write_bytes("".join(log_line(n, layout.station) + "\r\n" for n in range(1, layout.contacts + 1)).encode())
    if "cw" in layout.devices:
        (work / "cw.txt").write_bytes(cw_settings().encode())
    if "rig" in layout.devices:
        (work / "RigCntrl.txt").write_bytes(rig_settings().encode())
    return home, work


def start_program(exe, display, home, work, scratch, peers, shim):
    """The program, with the keyer's line given modem lines (the library preloaded) when the
    lay-out has a keyer."""
    if not peers.keyer:
        return Program(exe, display, home, work)
    if not shim:
        raise RuntimeError("a chain with a keyer needs the library pty_modem_lines (--keyer-lines)")
    plain = display.env
    display.env = dict(plain, LD_PRELOAD=str(shim), TYPED_AHEAD_KEY_LOG=str(peers.keyer.log),
                       ASAN_OPTIONS=":".join(filter(None, [plain.get("ASAN_OPTIONS"), "verify_asan_link_order=0"])))
    try:
        return Program(exe, display, home, work)
    finally:
        display.env = plain


def run(exe, name, replayed, seed, keep, shim=None):
    """One run of the chain `replayed` (chain_model.replay's): slowly when `seed` is None, else
    fast with that seed."""
    layout = replayed.layout
    scratch = Path(tempfile.mkdtemp(prefix=f"typed_ahead_{name}_"))
    display = program = peers = watch = None
    try:
        home, work = lay_out(scratch, layout)
        peers = Peers(layout, scratch, home)
        display = Display(scratch)
        program = start_program(exe, display, home, work, scratch, peers, shim)
        program.peers, program.work, program.enters = peers, work, {}
        shown_before = 0
        if layout.slow_start:
            problem = start(program)
            if problem:
                return Outcome(False, [], "", [], {}, "before the chain: " + problem)
            shown_before = len(program.traced())
        watch = LogWatch(work / "log.txt", replayed.timed)
        problem = program.type_slowly(replayed.keys) if seed is None else program.type_fast(replayed.keys, seed)
        ended = program.ended_within(END_BOUND)
        watch.stop()
        gone = replayed.keys and type(replayed.keys[-1]).__name__ == "DisplayGone"
        if ended and program.proc.returncode not in (DISPLAY_GONE_STATUS | ENDED_WELL if gone else ENDED_WELL):
            # A crash, a sanitizer's finding or an end that failed: its account is in stderr.
            told = read_text(program.err)[-2000:]
            problem = (problem + "; " if problem else "") + f"the program exited with {program.proc.returncode}:\n{told}"
        if not ended:
            program.kill()
        if peers.keyer and peers.keyer.downs() and not peers.keyer.characters():
            problem = (problem + "; " if problem else "") + \
                "the keyer's log marks no Morse character begun: nothing tells when an Enter's turn came"
        elif peers.keyer:
            late = morse_before_lines(program.enters, watch.seen, peers.keyer.characters(), peers.keyer.returns_read(),
                                      peers.keyer.written())
            if late:
                told = ", ".join(f"{call} after {n}" for call, n in late.items())
                problem = (problem + "; " if problem else "") + \
                    "Enter reached log.txt after more Morse characters than the one under way and the first of " \
                    f"each message typed ahead of it (characters begun after the program read the Enter, before it wrote the line): {told}"
        windows = program.traced()[shown_before:]
        log, kept = log_lines(work / "log.txt"), copies(home)
        if peers.radio:
            log = [without_frequency(line) for line in log]
            kept = sorted({(name, tuple(without_frequency(line) for line in lines)) for name, lines in kept})
        return Outcome(ended, log, prefs_lines(work), windows, kept, problem)
    finally:
        if watch is not None:
            watch.stop()
        end_run(scratch, keep, program, display, peers)
