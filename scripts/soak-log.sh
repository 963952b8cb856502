#!/usr/bin/env bash
# Runs the random sequences of the log store's steps and another program's writes of log.txt
# (tests/logstore/log_sequence_test.cpp) as many times as asked: scripts/soak-log.sh [COUNT]
# (10000 by default). A failure prints the shortest sequence found and its seed; run it again
# with RC_PARAMS="seed=SEED" scripts/soak-log.sh COUNT.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-10000}
dir=build/soak
. scripts/soak-build.sh
soak_build log_sequence_test
start=$(date +%s)
KEYSTONE_LOG_SEQUENCES=$count "$dir/tests/logstore/log_sequence_test"
echo "soak-log: $count sequences in $(( $(date +%s) - start )) s"
