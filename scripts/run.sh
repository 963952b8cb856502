#!/usr/bin/env bash
# Builds Keystone (release build in build/run) and starts it in the operator's working folder.
#
# The working folder is $KEYSTONE_HOME, or $HOME/Keystone when that is not set. On the first
# run it is made and given the files the program comes with (data/); later runs add only a
# supplied file that is missing, so a file the operator already has there is never replaced
# (names are compared without regard to case, as the program compares them).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The program needs a desktop session: without one, say so before building for minutes.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): start Keystone from a desktop session." >&2
  exit 1
fi
. scripts/build-targets.sh
build_program

work=${KEYSTONE_HOME:-$HOME/Keystone}
mkdir -p "$work"
for supplied in data/*; do
  [ -f "$supplied" ] || continue
  name=$(basename "$supplied")
  if [ -z "$(find "$work" -maxdepth 1 -iname "$name" -print -quit)" ]; then
    cp "$supplied" "$work/$name"
  fi
done
echo "Keystone's working folder: $work"

cd "$work"
exec "$root/build/run/app/keystone"
