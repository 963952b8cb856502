#!/usr/bin/env python3
"""Whether the chains' drawing reaches every window and command the program has: the program
lists its windows and its menu commands that open no window itself (list_windows), the drawing
draws the chains of a fixed set of seeds (chain_model.drawn, model-only: nothing is typed), and
each window that the program has or shows, and each command it offers, that no drawn chain
reaches fails the check, named with why.

  windows_check.py --lister list_windows [--write windows.json]   the listing made, and kept
  windows_check.py --windows windows.json                         a listing made before
  --write-only: the listing made and kept, not checked (for the tests that read it)"""
import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import windows_listing  # noqa: E402
from chain_model import DRAWN_SEEDS, drawn  # noqa: E402


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--lister")
    p.add_argument("--write")
    p.add_argument("--windows")
    p.add_argument("--write-only", action="store_true")
    a = p.parse_args()
    if not a.lister and not a.windows or a.write_only and not (a.lister and a.write):
        p.error("--lister or --windows; --write-only with --lister and --write")
    listing = windows_listing.Listing.load(a.windows) if a.windows else windows_listing.make(a.lister, a.write)
    if a.write_only:
        print(f"{a.write}: {len(listing.classes())} window classes, {len(listing.windows)} windows that keys open")
        return 0
    windows, commands = drawn(listing)
    missing = windows_listing.missing(listing, windows, commands)
    listed = sum(len(listing.commands(s)) for s in listing.stations)
    print(f"{len(listing.classes())} window classes; the program showed {len(listing.shown())}, "
          f"{len(DRAWN_SEEDS)} drawn chains show {len(windows)}: {', '.join(sorted(windows))}; "
          f"of the {listed} menu commands that open no window they strike {len(commands)}")
    for name, why in missing.items():
        print(f"NOT DRAWN {name}: {why}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
