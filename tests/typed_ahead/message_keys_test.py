#!/usr/bin/env python3
"""The chains' model marks the keys that start a message of the keyer, which a run counts
against the Morse characters begun before an Enter typed behind them: each function key in CW
and each character of keyboard CW; in phone no key starts Morse, and the key whose message
begins by logging keys nothing before the keys behind it.

  message_keys_test.py windows.json"""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import windows_listing  # noqa: E402
from chain_model import parse, replay  # noqa: E402
from station_peers import TimedEnter  # noqa: E402

LISTING = None


def characters_before_enters(text):
    """For each timed Enter of the chain `text`, the characters that the message keys typed
    before it (since the chain began) start."""
    ahead, told = 0, []
    for key in replay(LISTING, parse(LISTING, text)).keys:
        if isinstance(key, TimedEnter):
            told.append(ahead)
        ahead += getattr(key, "characters", 0)
    return told


class MessageKeys(unittest.TestCase):
    def test_keys_that_start_messages(self):
        cases = [
            ("two function keys in CW", "out+cw: start ready ; function_key F4 ; function_key F9 ; contact 1", [2]),
            ("a function key in phone", "out+cw: start ready ; mode p ; function_key F4 ; mode c ; contact 1", [0]),
            ("keyboard CW", "out+cw: start ready ; keyboard_cw tu ; contact 1", [2]),
            ("a message that logs first", "out+cw: start ready ; cw_log 3 ; contact 1", [0]),
        ]
        for what, steps, expected in cases:
            with self.subTest(what):
                self.assertEqual(characters_before_enters(steps + " ; end exit_keys"), expected)


if __name__ == "__main__":
    LISTING = windows_listing.Listing.load(sys.argv.pop(1))
    unittest.main()
