#!/usr/bin/env bash
# Types N chains of windows drawn afresh (tests/typed_ahead/chain_model.py) into the real
# program, JOBS at a time (each on an X display of its own; 4 unless given), slowly and at full
# speed while the program is stopped at random, and prints each failing chain's seed, its
# steps shortened to the fewest that still fail, and what differed; the last line counts the
# chains passed and failed and tells the time taken and the load.
#
#   bash scripts/soak-chains.sh N [JOBS]
#
# The program is built in build/soak (RelWithDebInfo) unless KEYSTONE_EXE names one. A failing
# chain is typed again with: python3 tests/typed_ahead/chains.py --exe EXE --seed SEED.
# KEYSTONE_CHAINS_SHRINK sets how many shortened chains a failure may try (12 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:?usage: soak-chains.sh N [JOBS]}
jobs=${2:-4}
exe=${KEYSTONE_EXE:-}
if [ -z "$exe" ]; then
  . scripts/soak-build.sh
  soak_build keystone
  exe=build/soak/app/keystone
fi
exec python3 tests/typed_ahead/chains.py --exe "$exe" --fresh --count "$count" --jobs "$jobs" \
  --shrink "${KEYSTONE_CHAINS_SHRINK:-12}"
