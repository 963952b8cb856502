#!/usr/bin/env python3
"""The check that the chains' drawing reaches every window and command the program has fails for
a drawing that leaves a window or a command out, for a window class that the listing never
reached, and for a command of the listing that the model has no step for.

  windows_check_test.py windows.json"""
import contextlib
import copy
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import chain_model  # noqa: E402
import windows_listing  # noqa: E402

LISTING = None


@contextlib.contextmanager
def kinds(**drawers):
    """The drawing with the drawer of each kind named replaced (None: the kind never drawn)."""
    kept = chain_model.KINDS
    chain_model.KINDS = [(0 if drawers.get(kind, True) is None else weight, kind,
                          drawers.get(kind) or choose) for weight, kind, choose in kept]
    try:
        yield
    finally:
        chain_model.KINDS = kept


def missing(listing=None):
    listing = listing or LISTING
    return windows_listing.missing(listing, *chain_model.drawn(listing))


def window_steps_avoiding(name):
    """A drawer of window steps that never takes a route through `name`."""
    def draw(d, listing, chain):
        step = chain_model._draw_window(d, listing, chain)
        return None if step and name in step[0].split(">") else step
    return draw


class Check(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.drawn = chain_model.drawn(LISTING)
        with kinds(window=None):
            cls.without_window_steps = missing()

    def test_the_drawing_reaches_every_window_and_command_of_the_listing(self):
        self.assertEqual(windows_listing.missing(LISTING, *self.drawn), {})

    def test_the_listing_has_the_commands_that_show_only_boxes(self):
        captions = {c["caption"].replace("&", "") for s in LISTING.stations for c in LISTING.commands(s)}
        for caption in (chain_model.RESTORE, chain_model.TASKBAR, chain_model.LIST_PREVIOUS,
                        chain_model.POST_CONTEST, "Mode > RTTY", "Mode > PSK"):
            self.assertIn(caption, captions)

    def test_a_drawing_without_window_steps_fails_for_the_windows_only_they_open(self):
        only_by_window_steps = set(self.without_window_steps)
        self.assertTrue(only_by_window_steps)
        self.assertLessEqual(only_by_window_steps, LISTING.shown())
        for why in self.without_window_steps.values():
            self.assertIn("the model draws it nowhere", why)

    def test_a_drawing_that_never_takes_a_route_through_a_window_fails_for_it(self):
        # One window that only window steps open, the first by name: each costs a drawing.
        name = sorted(self.without_window_steps)[0]
        with kinds(window=window_steps_avoiding(name)):
            self.assertIn(name, missing())

    def test_a_drawing_without_the_command_step_fails_for_each_command_it_strikes(self):
        with kinds(command=None):
            told = missing()
        for station in windows_listing.STATIONS:
            for c in LISTING.commands(station):
                if c["caption"].replace("&", "") in (chain_model.RESTORE, chain_model.TASKBAR,
                                                     chain_model.LIST_PREVIOUS, chain_model.POST_CONTEST):
                    self.assertIn(windows_listing.command_name(station, c), told)

    def test_a_command_of_the_listing_that_the_model_has_no_step_for_fails(self):
        data = copy.deepcopy(LISTING.data)
        data["commands"].append({"from": "in", "keys": ["alt+f", "z"], "caption": "&File > &Zap", "shows": [],
                                 "log_changed": False})
        listing = windows_listing.Listing(data)
        self.assertIn("in: File > Zap", windows_listing.missing(listing, *self.drawn))

    def test_a_start_up_or_main_window_left_out_fails_the_check(self):
        windows, commands = self.drawn
        for station in windows_listing.STATIONS:
            for name in set(LISTING.startup_windows(station)) | {LISTING.main(station)}:
                with self.subTest(name):
                    self.assertIn(name, windows_listing.missing(LISTING, windows - {name}, commands))

    def test_a_window_class_that_no_key_reaches_fails_unless_said_why(self):
        data = copy.deepcopy(LISTING.data)
        data["classes"].append({"type": "ks::frmNew", "name": "frmNew", "caption": "New"})
        data["never_shown"].append("frmNew")
        listing = windows_listing.Listing(data)
        told = windows_listing.missing(listing, *self.drawn)
        self.assertIn("frmNew", told)
        for name in windows_listing.NEVER_SHOWN:
            self.assertNotIn(name, told)


if __name__ == "__main__":
    LISTING = windows_listing.Listing.load(sys.argv.pop(1))
    unittest.main()
