#!/usr/bin/env python3
"""The check that the chains' model draws every window the program can show fails for each
window a model leaves out, and for a window class that the listing never reached.

  windows_check_test.py windows.json"""
import copy
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import windows_listing  # noqa: E402
from chain_model import drawn_windows  # noqa: E402

LISTING = None


def without_openers(listing, name):
    """The listing as a model that left `name` out would see it: nothing opens the window."""
    data = copy.deepcopy(listing.data)
    data["windows"][name]["openers"] = []
    return windows_listing.Listing(data)


class Check(unittest.TestCase):
    def test_the_model_draws_every_window_the_program_shows(self):
        self.assertEqual(windows_listing.missing(LISTING, drawn_windows(LISTING)), {})

    def test_a_window_left_out_of_the_model_fails_the_check(self):
        opened = sorted(name for name, w in LISTING.windows.items() if w["openers"])
        self.assertTrue(opened)
        for name in opened:
            with self.subTest(name):
                missing = windows_listing.missing(LISTING, drawn_windows(without_openers(LISTING, name)))
                self.assertIn(name, missing)

    def test_a_start_up_or_main_window_left_out_fails_the_check(self):
        for station in windows_listing.STATIONS:
            for name in set(LISTING.startup_windows(station)) | {LISTING.main(station)}:
                with self.subTest(name):
                    drawn = drawn_windows(LISTING) - {name}
                    self.assertIn(name, windows_listing.missing(LISTING, drawn))

    def test_a_window_class_that_no_key_reaches_fails_unless_said_why(self):
        data = copy.deepcopy(LISTING.data)
        data["classes"].append({"type": "ks::frmNew", "name": "frmNew", "caption": "New"})
        data["never_shown"].append("frmNew")
        listing = windows_listing.Listing(data)
        self.assertIn("frmNew", windows_listing.missing(listing, drawn_windows(listing)))
        for name in windows_listing.NEVER_SHOWN:
            self.assertNotIn(name, windows_listing.missing(listing, drawn_windows(listing)))


if __name__ == "__main__":
    LISTING = windows_listing.Listing.load(sys.argv.pop(1))
    unittest.main()
