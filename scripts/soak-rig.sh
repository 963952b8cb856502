#!/usr/bin/env bash
# Polls every family of the rig list over a noisy line (stray bytes at random moments, answers
# late and in pieces, the radio moving, contacts logged) on virtual time, for as many polls of
# each family as asked: 10,000 unless given. A failure prints RapidCheck's seed and the script
# shrunk to the cycles that matter; RC_PARAMS="seed=<seed>" runs the same scripts again.
#   bash scripts/soak-rig.sh [polls] [family, as the test names it: Yaesu, TenTecOrion ...]
set -euo pipefail
cd "$(dirname "$0")/.."
polls=${1:-10000}
family=${2:-*}
. scripts/soak-build.sh
soak_build rig_test
KEYSTONE_SOAK_POLLS="$polls" build/soak/tests/rig/rig_test --gtest_filter="EveryFamily/NoisyRigLine.*/$family"
