#!/usr/bin/env python3
"""Chains of windows drawn at random (chain_model.py), each typed into the real program as a
road of the table is (typed_ahead.py): slowly, each key once the program is idle, and at full
speed while the program is stopped at random; both must leave the same log.txt, QSOpref.txt,
backups and windows shown, and the program must have ended. The slow run must also show the
windows the model predicts, in their order, so that a chain that no longer reaches its windows
fails instead of passing idly.

  chains.py --exe app/keystone --seed S [--window out|in|rover]   one chain, S its seed
  chains.py --exe app/keystone --first A --count N [--jobs J]      the chains of seeds A .. A+N-1
  chains.py ... --fresh                                            N seeds drawn afresh
  chains.py --exe app/keystone --chain "out: contact 4 ; help enter ; end exit_keys" [--seed S]
                                        a chain as a failure prints it, typed with fast seed S

--fast-runs K: fast runs of each chain (seeds S, S+1000003, ...), 1 by default; 0 types the
chains slowly only, which checks the model against the program. --shrink R: a
failing chain is shortened, up to R chains tried, each typed again with the fast seeds that
failed; the shortest that still fails is printed with its seed. --keep keeps the scratch
folders. Each chain prints its seed, its steps and its verdict; the last line counts the chains
passed and failed, the time taken and the load meanwhile (of one minute, read as each chain
ends). Exits 77 (skipped) without Xvfb, openbox, xdotool or
xprop."""
import argparse
import multiprocessing
import os
import random
import shutil
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from chain_model import describe, draw_chain, parse, replay, shorter  # noqa: E402
from roads import Road  # noqa: E402
from typed_ahead import SKIPPED, TOOLS, run  # noqa: E402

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


def try_chain(exe, seed, chain, fast_seeds, keep=False):
    """The problems of one chain: of its slow run (the model's windows not shown, no end), and
    of each fast run that differs from it, by fast seed."""
    window, steps, end = chain
    keys, shows = replay(window, steps, end)
    road = Road(f"chain{seed}", window, keys)
    slow = run(exe, road, None, keep)
    problems = {}
    told = [slow.problem] if slow.problem else []
    if not slow.ended:
        told.append("the program did not end")
    missing = unshown(shows, slow.windows)
    if missing:
        told.append(f"the slow run never showed {missing} (shown: {slow.windows})")
    if told:
        problems["slow"] = told
        return problems
    for fast_seed in fast_seeds:
        differences = slow.differences(run(exe, road, fast_seed, keep))
        if differences:
            problems[fast_seed] = differences
    return problems


def shrink(exe, seed, chain, problems, budget):
    """The shortest chain found, within `budget` tries, that still fails with the fast seeds
    that failed; with its problems."""
    fast_seeds = [s for s in problems if s != "slow"]
    tries = 0
    improved = True
    while improved and tries < budget:
        improved = False
        window, steps, end = chain
        for candidate in shorter(window, steps, end):
            if tries >= budget:
                break
            tries += 1
            found = try_chain(exe, seed, (window, candidate, end), fast_seeds)
            # A shortening that the slow run no longer takes as the model says is no chain of
            # the same fault.
            if found and "slow" not in found:
                chain, problems, improved = (window, candidate, end), found, True
                break
    return chain, problems


def check(job):
    exe, seed, window, fast_runs, budget, keep, text = job
    started = time.monotonic()
    chain = parse(text) if text else draw_chain(seed, window)
    fast_seeds = [seed + k * SEED_STRIDE for k in range(fast_runs)]
    problems = try_chain(exe, seed, chain, fast_seeds, keep)
    lines = [f"chain {seed} ({describe(*chain)}): {'same' if not problems else 'DIFFERS'}"]
    if problems and "slow" not in problems and budget:
        short, problems = shrink(exe, seed, chain, problems, budget)
        lines.append(f"  shortest failing chain of seed {seed}: {describe(*short)}")
    for fast_seed, told in problems.items():
        for t in told:
            lines.append(f"  {'slow run' if fast_seed == 'slow' else f'fast seed {fast_seed}'}: {t}")
    lines.append(f"  ({time.monotonic() - started:.0f} s)")
    return seed, bool(problems), "\n".join(lines)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--exe", required=True)
    p.add_argument("--seed", type=int)
    p.add_argument("--chain", help="a chain as printed, instead of the seed's")
    p.add_argument("--first", type=int, default=1)
    p.add_argument("--count", type=int, default=1)
    p.add_argument("--fresh", action="store_true")
    p.add_argument("--window", choices=["out", "in", "rover"])
    p.add_argument("--jobs", type=int, default=1)
    p.add_argument("--fast-runs", type=int, default=1, help="0: the slow runs only (the model's check)")
    p.add_argument("--shrink", type=int, default=0)
    p.add_argument("--keep", action="store_true")
    a = p.parse_args()
    for tool in TOOLS:
        if shutil.which(tool) is None:
            print(f"SKIPPED: {tool} is not installed (scripts/install-deps.sh installs it)")
            return SKIPPED
    if a.seed is not None:
        seeds = [a.seed]
    elif a.fresh:
        seeds = [random.randrange(1 << 31) for _ in range(a.count)]
    else:
        seeds = list(range(a.first, a.first + a.count))
    exe = str(Path(a.exe).resolve())
    if a.chain:
        parse(a.chain)  # told now if it is no chain
        seeds = seeds if a.seed is not None else [1]
    jobs = [(exe, s, a.window, a.fast_runs, a.shrink, a.keep, a.chain) for s in seeds]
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
