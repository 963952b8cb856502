#!/usr/bin/env python3
"""The chains' model predicts what the program does where the program's listing leaves it to
the model: which openers and ways hold for a chain's devices, where a click lands once the
spotting window has opened the DX strip, that no radio move is drawn once the Rig Interface is
unloaded, and that no Morse is drawn once another keying line is chosen in the CW window.

  chain_model_test.py windows.json"""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import chain_model  # noqa: E402
import windows_listing  # noqa: E402
from x_session import ClickAt  # noqa: E402

LISTING = None


class Holds(unittest.TestCase):
    def test_an_entry_holds_as_the_runs_that_looked_with_the_chains_devices_found_it(self):
        seen_with_radio = [[], ["rig"]]  # the window differs while the radio is polled
        cases = [
            # (found in, explored in, the chain's devices, holds)
            ([["rig"]], seen_with_radio, ("cw",), False),  # a keyer alone: as without devices
            ([["rig"]], seen_with_radio, (), False),
            ([["rig"]], seen_with_radio, ("cw", "rig"), True),
            ([["rig"]], seen_with_radio, ("rig",), True),
            ([[], ["rig"]], seen_with_radio, ("cw",), True),
            ([[]], seen_with_radio, ("rig",), False),
            ([[]], [[]], ("cw", "rig"), True),  # no device differs there
            ([["rig"]], [["rig"]], ("cw",), True),  # no run looked as the chain has it
        ]
        for found, explored, devices, holds in cases:
            with self.subTest(found=found, explored=explored, devices=devices):
                self.assertEqual(windows_listing.holds({"found_in": found}, explored, devices), holds)


def clicks(chain_text):
    replayed = chain_model.replay(LISTING, chain_model.parse(LISTING, chain_text))
    return [(k.what, k.at) for k in replayed.keys if isinstance(k, ClickAt)]


@unittest.skipIf(len(sys.argv) < 2, "needs the listing (windows.json)")
class DxStrip(unittest.TestCase):
    def test_a_click_after_the_spotting_windows_done_lands_on_its_control_moved_up(self):
        ways = [w["keys"] for w in LISTING.ways(chain_model.SPOTTING) if w["back_to"] == LISTING.main("out")]
        openers = [o["keys"] for name, o in LISTING.openers("out") if name == chain_model.SPOTTING]
        self.assertIn(["close_box"], ways)
        self.assertTrue(openers and len(ways) > 1)
        after = " ; click_boxes 3 ; delete enter_yes click ; end sigterm"
        plain = clicks("out: start ready ; contact 1" + after)
        for way in ways:
            with self.subTest(way=way):
                window = f" ; window {chain_model.SPOTTING} {chain_model.keys_text(openers[0])} {chain_model.keys_text(way)}"
                moved = clicks("out: start ready ; contact 1" + window + after)
                if way == ["close_box"]:
                    self.assertEqual(moved, plain)
                    continue
                self.assertEqual([what for what, _ in moved], [what for what, _ in plain])
                for (what, (x, y)), (_, (x0, y0)) in zip(moved, plain):
                    self.assertEqual(x, x0, what)
                    self.assertLess(y, y0, what)


def valid(chain_text):
    try:
        chain_model.parse(LISTING, chain_text)
        return True
    except chain_model.Invalid:
        return False


@unittest.skipIf(len(sys.argv) < 2, "needs the listing (windows.json)")
class KeyingChosen(unittest.TestCase):
    def test_no_morse_is_drawn_after_another_keying_line_is_chosen_in_the_cw_window(self):
        window = chain_model.KEYER_WINDOW
        main = LISTING.main("out")
        opener = [o["keys"] for name, o in LISTING.openers("out", ("cw",)) if name == window][0]
        out = [w["keys"] for w in LISTING.ways(window, ("cw",))
               if w["back_to"] == main and windows_listing.is_focus_free(w["keys"])][0]
        chosen = [(name, o["keys"]) for name, o in LISTING.openers(window, ("cw",))
                  if set(chain_model.CHOICE_KEYS) & set(o["keys"])]
        self.assertTrue(chosen)
        text = chain_model.keys_text
        for morse in ("function_key F1", "cw_log 3", "keyboard_cw tu"):
            with self.subTest(morse=morse):
                self.assertTrue(valid(f"out+cw: start ready ; contact 1 ; window {window} {text(opener)} {text(out)}"
                                      f" ; {morse} ; end sigterm"))
                for name, keys in chosen:
                    back = [w["keys"] for w in LISTING.ways(name, ("cw",)) if w["back_to"] == window][0]
                    step = f"window {window}>{name} {text(opener)}>{text(keys)} {text(out)}>{text(back)}"
                    self.assertTrue(valid(f"out+cw: start ready ; contact 1 ; {step} ; end sigterm"), step)
                    self.assertFalse(valid(f"out+cw: start ready ; contact 1 ; {step} ; {morse} ; end sigterm"), step)


@unittest.skipIf(len(sys.argv) < 2, "needs the listing (windows.json)")
class RigUnloaded(unittest.TestCase):
    def test_no_radio_move_is_drawn_once_the_rig_interface_is_unloaded(self):
        window = chain_model.RIG_WINDOW
        devices = ("rig",)
        opener = [o["keys"] for name, o in LISTING.openers("out", devices) if name == window][0]
        ways = [w for w in LISTING.ways(window, devices) if w["back_to"] == LISTING.main("out")]
        text = chain_model.keys_text
        for way in ways:
            step = f"window {window} {text(opener)} {text(way['keys'])}"
            chain = f"out+rig: start ready ; contact 1 ; {step} ; radio 40 p ; end sigterm"
            with self.subTest(way=way["keys"]):
                self.assertEqual(valid(chain), not way["unloads"], chain)
        self.assertTrue(any(w["unloads"] for w in ways))
        self.assertTrue(any(not w["unloads"] for w in ways))


def command_keys(station, caption):
    return [chain_model.keys_text(c["keys"]) for c in LISTING.commands(station)
            if c["caption"].replace("&", "") == caption][0]


@unittest.skipIf(len(sys.argv) < 2, "needs the listing (windows.json)")
class Commands(unittest.TestCase):
    def test_each_command_is_drawn_as_its_boxes_and_its_state_allow(self):
        restore, taskbar = command_keys("out", chain_model.RESTORE), command_keys("out", chain_model.TASKBAR)
        post, previous = command_keys("out", chain_model.POST_CONTEST), command_keys("out", chain_model.LIST_PREVIOUS)
        info, file_box = "MsgBox Opening Archived Data Information", "FileDialog"
        question, refused = chain_model.RESTORE_QUESTION, chain_model.TASKBAR_REFUSED
        cases = [
            # (steps after the start-up, the boxes shown in order; None: not drawn)
            (f"command {restore} file_cancelled", [info, file_box]),  # an empty log: nothing asked
            (f"contact 1 ; command {restore} file_cancelled", [info, question, file_box]),
            (f"contact 1 ; command {restore} esc_no", [info, question]),
            (f"command {restore} esc_no", None),
            (f"command {taskbar} enter ; click_boxes 3", None),  # the window laid out anew
            (f"command {taskbar} enter ; command {taskbar} enter ; click_boxes 3", []),
            (f"form_size taken enter ; command {taskbar} esc", [chain_model.FORM_SIZE, "MsgBox For", refused]),
            (f"command {post} - ; contact 1", None),
            (f"command {post} - ; band 2 ; command {post} - ; contact 1", []),
            (f"contact 1 ; command {previous} - ; delete enter_yes", None),
            (f"contact 1 ; command {previous} - ; contact 2 ; command {previous} - ; delete enter_yes",
             ["MsgBox Are you sure?"]),
            ("contact 1 ; edit done right", [chain_model.EDITOR["out"]]),
            ("contact 1 ; strays ctrl+shift+d ; function_key shift+F2", []),
            ("function_key alt+F4", None),
        ]
        for steps, shows in cases:
            text = f"out: start ready ; {steps} ; end sigterm"
            with self.subTest(steps):
                self.assertEqual(valid(text), shows is not None)
                if shows is not None:
                    shown = chain_model.replay(LISTING, chain_model.parse(LISTING, text)).shows
                    self.assertEqual(len(shown), len(shows))
                    for s, w in zip(shown, shows):
                        self.assertTrue(s.startswith(w), (s, w))


if __name__ == "__main__":
    if len(sys.argv) > 1:
        LISTING = windows_listing.Listing.load(sys.argv[1])
    unittest.main(argv=sys.argv[:1])
