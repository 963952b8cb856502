#!/usr/bin/env bash
# Types N chains drawn afresh (tests/typed_ahead/chain_model.py, its windows from the program's
# own listing) into the real program, JOBS at a time (each on an X display of its own; 4 unless
# given), slowly and at full speed while the program is stopped at random, and prints each
# failing chain's seed, its steps shortened to the fewest that still fail, and what differed;
# the last line counts the chains passed and failed and tells the time taken and the load.
#
#   bash scripts/soak-chains.sh N [JOBS]
#
# The program, its window listing (list_windows) and the keyer's line library are built in
# build/soak (RelWithDebInfo) unless KEYSTONE_EXE names a program, KEYSTONE_LISTER its lister
# and KEYSTONE_KEYER_LINES the library. A failing chain is typed again with: python3
# tests/typed_ahead/chains.py --exe EXE --lister LISTER --keyer-lines LIB --chain "CHAIN" --seed
# SEED. KEYSTONE_CHAINS_SHRINK sets how many shortened chains a failure may try (12 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:?usage: soak-chains.sh N [JOBS]}
jobs=${2:-4}
exe=${KEYSTONE_EXE:-}
lister=${KEYSTONE_LISTER:-}
lines=${KEYSTONE_KEYER_LINES:-}
if [ -z "$exe" ] || [ -z "$lister" ] || [ -z "$lines" ]; then
  . scripts/soak-build.sh
  soak_build keystone list_windows pty_modem_lines
  exe=${exe:-build/soak/app/keystone}
  lister=${lister:-build/soak/tests/typed_ahead/list_windows}
  lines=${lines:-build/soak/tests/typed_ahead/pty_modem_lines.so}
fi
exec python3 tests/typed_ahead/chains.py --exe "$exe" --lister "$lister" --keyer-lines "$lines" --fresh \
  --count "$count" --jobs "$jobs" --shrink "${KEYSTONE_CHAINS_SHRINK:-12}"
