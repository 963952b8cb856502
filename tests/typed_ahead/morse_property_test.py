#!/usr/bin/env python3
"""How a chain's run judges an Enter typed while Morse is sent: its line must reach log.txt
before the keyer has keyed more than the rest of one character; the elements keyed before the
Enter or after its line do not count, and a line never written is the comparison's to find."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from station_peers import CHARACTER_ELEMENTS, morse_before_lines  # noqa: E402

ENTER, LINE = 1_000, 2_000  # ns: the Enter struck, its line seen in log.txt


def downs(before=0, between=0, after=0):
    """Key-down times: `before` the Enter, `between` it and its line, `after` the line."""
    return [ENTER - 1 - n for n in range(before)] + [ENTER + 1 + n for n in range(between)] + \
        [LINE + 1 + n for n in range(after)]


class MorseBeforeLines(unittest.TestCase):
    def test_within_one_character(self):
        cases = [
            ("nothing sent", downs()),
            ("the rest of the longest character", downs(between=CHARACTER_ELEMENTS)),
            ("a whole message before the Enter and after the line", downs(before=40, between=2, after=40)),
        ]
        for what, keyed in cases:
            with self.subTest(what):
                self.assertEqual(morse_before_lines({"K1AB": ENTER}, {"K1AB": LINE}, keyed), {})

    def test_later_than_one_character(self):
        cases = [
            ("one element more than a character", CHARACTER_ELEMENTS + 1),
            ("a message keyed out before the line", 30),
        ]
        for what, between in cases:
            with self.subTest(what):
                late = morse_before_lines({"K1AB": ENTER, "K2AB": LINE + 100}, {"K1AB": LINE, "K2AB": LINE + 200},
                                          downs(between=between))
                self.assertEqual(late, {"K1AB": between})

    def test_a_line_never_written_is_not_judged_here(self):
        self.assertEqual(morse_before_lines({"K1AB": ENTER}, {}, downs(between=30)), {})


if __name__ == "__main__":
    unittest.main()
