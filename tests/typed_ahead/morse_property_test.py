#!/usr/bin/env python3
"""How a chain's run judges an Enter typed while Morse is sent: its line must reach log.txt
before the program begins another Morse character than the first of each message that a key
typed before it starts, counted from the moment the program read the Enter from the X server;
the characters begun before that or after its line do not count, and a line never written is
the comparison's to find."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from station_peers import morse_before_lines  # noqa: E402

ENTER, LINE = 1_000, 2_000  # ns: the Enter struck, its line seen in log.txt


def begun(before=0, between=0, after=0):
    """Times the characters began: `before` the Enter, `between` it and its line, `after` the
    line."""
    return [ENTER - 1 - n for n in range(before)] + [ENTER + 1 + n for n in range(between)] + \
        [LINE + 1 + n for n in range(after)]


class MorseBeforeLines(unittest.TestCase):
    def test_in_its_turn(self):
        cases = [
            ("nothing sent", begun(), 0),
            ("the character under way finished", begun(before=1), 0),
            ("a whole message before the Enter and after the line", begun(before=7, after=7), 0),
            # F4 and F9 typed ahead: W and Q keyed before the Enter's turn
            ("the first characters of the messages typed ahead", begun(before=1, between=2, after=3), 2),
        ]
        for what, characters, ahead in cases:
            with self.subTest(what):
                self.assertEqual(morse_before_lines({"K1AB": (ENTER, ahead, 1)}, {"K1AB": LINE}, characters), {})

    def test_later_than_its_turn(self):
        cases = [
            ("a character begun after the Enter", 1, 0),
            ("a message keyed out before the line", 7, 0),
            ("one character more than the messages typed ahead start", 3, 2),
        ]
        for what, between, ahead in cases:
            with self.subTest(what):
                late = morse_before_lines({"K1AB": (ENTER, ahead, 1), "K2AB": (LINE + 100, 0, 2)},
                                          {"K1AB": LINE, "K2AB": LINE + 200}, begun(between=between))
                self.assertEqual(late, {"K1AB": between})

    def test_counted_from_the_reading_of_the_enter(self):
        # The X server sent the Enter (the second Return typed) late, while three characters
        # began.
        characters = [ENTER + 100, ENTER + 200, ENTER + 300]
        cases = [
            ("read after all three", [ENTER - 900, ENTER + 400], {}),
            ("read before the third", [ENTER - 900, ENTER + 250], {"K1AB": 1}),
            ("no reading logged: from the stroke", [], {"K1AB": 3}),
            ("a reading after the line is not this Enter's", [ENTER - 900, LINE + 1], {"K1AB": 3}),
        ]
        for what, returns_read, expected in cases:
            with self.subTest(what):
                late = morse_before_lines({"K1AB": (ENTER, 0, 2)}, {"K1AB": LINE}, characters, returns_read)
                self.assertEqual(late, expected)

    def test_counted_to_the_write_of_the_line(self):
        # The watcher found the line late, after three more characters had begun.
        characters = [ENTER + 20, LINE - 300, LINE - 200, LINE - 100]
        read = [ENTER + 50]
        cases = [
            ("written before the three", [(ENTER + 10, "K1AB"), (LINE - 400, "K1AB")], {}),
            ("the write of an earlier contact of the call is not this one's", [(ENTER + 10, "K1AB")], {"K1AB": 3}),
            ("written after the first", [(LINE - 250, "K1AB")], {"K1AB": 1}),
            ("no write logged: to the watcher's finding", [(LINE - 400, "K2AB")], {"K1AB": 3}),
        ]
        for what, written, expected in cases:
            with self.subTest(what):
                late = morse_before_lines({"K1AB": (ENTER, 0, 1)}, {"K1AB": LINE}, characters, read, written)
                self.assertEqual(late, expected)

    def test_a_line_never_written_is_not_judged_here(self):
        self.assertEqual(morse_before_lines({"K1AB": (ENTER, 0, 1)}, {}, begun(between=7)), {})


if __name__ == "__main__":
    unittest.main()
