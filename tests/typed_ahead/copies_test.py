#!/usr/bin/env python3
"""The backup folder as the typed-ahead tests compare a slow run's with a fast run's: the minute
each copy was made in must not count, a copy missing or different must."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from typed_ahead import DATA_FOLDER, copies  # noqa: E402

FIRST = '"W1BB","","","PA","York","","Lehigh","","","","001","-","-","CW","20",2,"","","8",""\n'
SECOND = '"W2BC","","","PA","Blair","","Lehigh","","","","001","-","-","CW","20",2,"","","9",""\n'
ARCHIVE = {"W3ABC2026-12-13.log": FIRST}


def backed_up(files):
    with tempfile.TemporaryDirectory() as scratch:
        home = Path(scratch)
        folder = home / DATA_FOLDER / "BACKUP"
        folder.mkdir(parents=True)
        for name, text in files.items():
            (folder / name).write_text(text)
        return copies(home)


class Copies(unittest.TestCase):
    def test_the_minute_of_each_copy_does_not_count(self):
        cases = [
            ("two logs in one minute, or in two",
             {"202612130405.log": FIRST, "202612130405-2.log": SECOND},
             {"202612130405.log": FIRST, "202612130406.log": SECOND}),
            ("one log copied twice in one minute, or in two",
             {"202612130405.log": FIRST},
             {"202612130405.log": FIRST, "202612130406.log": FIRST}),
            ("beside an archive of the day",
             {**ARCHIVE, "202612130459.log": FIRST, "202612130459-2.log": SECOND},
             {**ARCHIVE, "202612130459.log": FIRST, "202612130500.log": SECOND}),
        ]
        for what, slow, fast in cases:
            with self.subTest(what):
                self.assertEqual(backed_up(slow), backed_up(fast))

    def test_a_copy_missing_or_different_counts(self):
        cases = [
            ("a copy missing", {"202612130405.log": FIRST, "202612130406.log": SECOND}, {"202612130405.log": SECOND}),
            ("a copy of another log", {"202612130405.log": FIRST}, {"202612130405.log": SECOND}),
            ("an archive missing", {**ARCHIVE, "202612130405.log": SECOND}, {"202612130405.log": SECOND}),
        ]
        for what, slow, fast in cases:
            with self.subTest(what):
                self.assertNotEqual(backed_up(slow), backed_up(fast))


if __name__ == "__main__":
    unittest.main()
