#!/usr/bin/env bash
# Builds everything and runs every test: once plainly, once under AddressSanitizer and UBSan.
# Both builds treat a compiler warning in our own code as an error (KEYSTONE_WERROR). The plain
# build is a Release build, as scripts/run.sh's is: some of GCC's warnings come only from the
# inlining of its optimisation, which the Debug build of the sanitizers never sees. Neither the
# code nor the tests use assert(), and the sanitizers' build (Debug, with debug information)
# is the one that names the lines of a crash, so the plain build goes without -g.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# A compiler cache, where the machine has one, shared by clones in any folder.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
status=0
for kind in release asan; do
  dir=build/test-$kind
  if [ $kind = asan ]; then
    flags=(-DCMAKE_BUILD_TYPE=Debug -DKEYSTONE_SANITIZE=ON -DKEYSTONE_WERROR=ON)
  else
    flags=(-DCMAKE_BUILD_TYPE=Release -DKEYSTONE_WERROR=ON)
  fi
  cmake -S . -B "$dir" "${flags[@]}" "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # The typed-ahead table drives the real program through an X server for minutes; it checks
  # the order keys reach windows in, not memory, so it runs in the plain build only, and the
  # sanitizers watch the same key routes through the Qt tests of both builds.
  skip=()
  [ $kind = asan ] && skip=(-LE typed_ahead)
  echo "=== tests ($kind) ==="
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 300 "${skip[@]}") || status=1
done
exit $status
