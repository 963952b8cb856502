#!/usr/bin/env python3
"""Chains drawn at random (chain_model.py) from the program's own listing of its windows
(list_windows, windows_listing.py), each typed into the real program as a road of the table is
(chain_run.py): slowly, each key once the program is idle, and at full speed while the program
is stopped at random; both must leave the same log.txt, QSOpref.txt, backups and windows shown,
the program must have ended, and no contact's Enter may reach log.txt after the program has
begun another Morse character than the first of each message that a key typed before it starts.
The slow run must also show the windows the model
predicts, in their order, so that a chain that no longer reaches its windows fails instead of
passing idly.

  chains.py --exe app/keystone --windows windows.json --seed S     one chain, S its seed
  chains.py ... --first A --count N [--jobs J]      the chains of seeds A .. A+N-1
  chains.py ... --fresh --count N                   N seeds drawn afresh
  chains.py ... --chain "out: start ready ; contact 4 ; end exit_keys" [--seed S]
                                        a chain as a failure prints it, typed with fast seed S
  --station out|in|rover, --devices cw,rig (or "none"): the chains' station and devices.
  --avoid startup,tool_windows,keyer,radio: chains that reach none of these areas (chain_model.AREAS),
    where faults are known to be open; --reach AREA,...: chains that reach each of them.
  --lister list_windows: the listing made by the program instead of read (--windows).
  --keyer-lines pty_modem_lines.so: the library that gives the keyer's pty its DTR line
    (needed by the chains with a keyer; they are left out without it).

--fast-runs K: fast runs of each chain (seeds S, S+1000003, ...), 1 by default; 0 types the
chains slowly only, which checks the model against the program. --shrink R: a failing chain is
shortened, up to R chains tried, each typed again with the fast seeds that failed; the shortest
that still fails is printed with its seed. --keep keeps the scratch folders. Each chain prints
its seed, its steps and its verdict; the last line counts the chains passed and failed, the
time taken and the load meanwhile (of one minute, read as each chain ends). Exits 77 (skipped)
without Xvfb, openbox, xdotool or xprop."""
import argparse
import multiprocessing
import os
import random
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import windows_listing  # noqa: E402
from chain_model import AREAS, DEVICES, describe, draw_chain, parse, replay, shorter  # noqa: E402
from chain_run import run  # noqa: E402
from typed_ahead import SKIPPED, tools_missing  # noqa: E402

SEED_STRIDE = 1000003


def unshown(predicted, shown):
    """The predicted windows that the slow run did not show in their order, else []."""
    at = 0
    for n, window in enumerate(predicted):
        while at < len(shown) and not shown[at].startswith(window):
            at += 1
        if at == len(shown):
            return predicted[n:]
        at += 1
    return []


class Checker:
    """Types chains into the program `exe`, drawn from `listing`."""

    def __init__(self, exe, listing, shim, keep=False):
        self.exe, self.listing, self.shim, self.keep = exe, listing, shim, keep

    def try_chain(self, seed, chain, fast_seeds):
        """The problems of one chain: of its slow run (the model's windows not shown, no end),
        and of each fast run that differs from it or whose Enter was late, by fast seed."""
        replayed = replay(self.listing, chain)
        slow = run(self.exe, f"chain{seed}", replayed, None, self.keep, self.shim)
        problems = {}
        told = [slow.problem] if slow.problem else []
        if not slow.ended:
            told.append("the program did not end")
        missing = unshown(replayed.shows, slow.windows)
        if missing:
            told.append(f"the slow run never showed {missing} (shown: {slow.windows})")
        if told:
            problems["slow"] = told
            return problems
        for fast_seed in fast_seeds:
            differences = slow.differences(run(self.exe, f"chain{seed}", replayed, fast_seed, self.keep, self.shim))
            if differences:
                problems[fast_seed] = differences
        return problems

    def shrink(self, seed, chain, problems, budget):
        """The shortest chain found, within `budget` tries, that still fails the same way (the
        slow run, or the fast seeds that failed); with its problems."""
        fast_seeds = [s for s in problems if s != "slow"]
        in_slow = "slow" in problems
        tries = 0
        improved = True
        while improved and tries < budget:
            improved = False
            for candidate in shorter(self.listing, chain):
                if tries >= budget:
                    break
                tries += 1
                found = self.try_chain(seed, candidate, fast_seeds)
                # A shortening whose slow run fails where the fast runs failed before is no
                # chain of the same fault, nor one whose slow run passes where it failed.
                if found and ("slow" in found) == in_slow:
                    chain, problems, improved = candidate, found, True
                    break
        return chain, problems


def check(job):
    checker, seed, station, devices, allowed, avoid, reach, fast_runs, budget, text = job
    started = time.monotonic()
    chain = parse(checker.listing, text) if text else \
        draw_chain(checker.listing, seed, station, devices, allowed, avoid=avoid, reach=reach)
    fast_seeds = [seed + k * SEED_STRIDE for k in range(fast_runs)]
    problems = checker.try_chain(seed, chain, fast_seeds)
    lines = [f"chain {seed} ({describe(chain)}): {'same' if not problems else 'DIFFERS'}"]
    if problems and budget:
        short, problems = checker.shrink(seed, chain, problems, budget)
        lines.append(f"  shortest failing chain of seed {seed}: {describe(short)}")
    for fast_seed, told in problems.items():
        for t in told:
            lines.append(f"  {'slow run' if fast_seed == 'slow' else f'fast seed {fast_seed}'}: {t}")
    lines.append(f"  ({time.monotonic() - started:.0f} s)")
    return seed, bool(problems), "\n".join(lines)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True)
    p.add_argument("--windows", help="the program's listing of its windows (list_windows' output)")
    p.add_argument("--lister", help="list_windows, to make the listing")
    p.add_argument("--keyer-lines", help="the library pty_modem_lines")
    p.add_argument("--seed", type=int)
    p.add_argument("--chain", help="a chain as printed, instead of the seed's")
    p.add_argument("--first", type=int, default=1)
    p.add_argument("--count", type=int, default=1)
    p.add_argument("--fresh", action="store_true")
    p.add_argument("--station", choices=["out", "in", "rover"])
    p.add_argument("--devices", help='"cw", "rig", "cw,rig" or "none"; drawn when not given')
    p.add_argument("--avoid", help="areas not to draw, joined by \",\": " + ", ".join(AREAS))
    p.add_argument("--reach", help="areas each chain must reach, joined by \",\"")
    p.add_argument("--jobs", type=int, default=1)
    p.add_argument("--fast-runs", type=int, default=1, help="0: the slow runs only (the model's check)")
    p.add_argument("--shrink", type=int, default=0)
    p.add_argument("--keep", action="store_true")
    a = p.parse_args()
    if tools_missing():
        return SKIPPED
    if not a.windows and not a.lister:
        p.error("--windows or --lister")
    listing = windows_listing.Listing.load(a.windows) if a.windows else windows_listing.make(a.lister)
    devices = None if a.devices is None else tuple(d for d in a.devices.split(",") if d and d != "none")
    if a.seed is not None:
        seeds = [a.seed]
    elif a.fresh:
        seeds = [random.randrange(1 << 31) for _ in range(a.count)]
    else:
        seeds = list(range(a.first, a.first + a.count))
    if a.chain:
        parse(listing, a.chain)  # told now if it is no chain
        seeds = seeds if a.seed is not None else [1]
    shim = str(Path(a.keyer_lines).resolve()) if a.keyer_lines else None
    checker = Checker(str(Path(a.exe).resolve()), listing, shim, a.keep)
    allowed = tuple(d for d in DEVICES if shim or d != "cw")  # a keyer needs the library
    if devices and not set(devices) <= set(allowed):
        p.error("a chain with a keyer needs --keyer-lines")
    avoid, reach = (tuple(area for area in (given or "").split(",") if area) for given in (a.avoid, a.reach))
    if set(avoid + reach) - set(AREAS):
        p.error(f"--avoid and --reach take {', '.join(AREAS)}")
    jobs = [(checker, s, a.station, devices, allowed, avoid, reach, a.fast_runs, a.shrink, a.chain) for s in seeds]
    started = time.monotonic()
    failed = []
    loads = [os.getloadavg()[0]]
    with multiprocessing.Pool(max(1, a.jobs)) as pool:
        for seed, failure, told in pool.imap_unordered(check, jobs):
            print(told, flush=True)
            loads.append(os.getloadavg()[0])
            if failure:
                failed.append(seed)
    print(f"{len(seeds)} chains: {len(seeds) - len(failed)} passed, {len(failed)} failed"
          f"{' (seeds ' + ' '.join(map(str, sorted(failed))) + ')' if failed else ''}"
          f" in {time.monotonic() - started:.0f} s, load {sum(loads) / len(loads):.1f} on average"
          f" (at most {max(loads):.1f})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
