#!/usr/bin/env bash
# Builds everything and runs every test: once plainly, once under AddressSanitizer and UBSan.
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
    flags=(-DCMAKE_BUILD_TYPE=Debug -DKEYSTONE_SANITIZE=ON)
  else
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  fi
  cmake -S . -B "$dir" "${flags[@]}" "${launcher[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "=== tests ($kind) ==="
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 300) || status=1
done
exit $status
