#!/usr/bin/env bash
# Installs with apt-get whatever the build, the tests and the program need and the machine lacks.
set -euo pipefail
# fonts-liberation2 and fonts-liberation (for its Sans Narrow): faces with the metrics of the
# Windows faces that the windows were laid out with (see platform/qt/appearance.cpp).
# pulseaudio and libasound2-plugins (ALSA's pulse plugin): a sound server that the voice
# keyer's tests play through, as desktop sound goes (tests/sound_server).
# xvfb and xdotool: a display of its own and an operator's keys for the tests that end the real
# program from outside (tests/program_end); openbox (a window manager), x11-utils (xprop) and
# python3 for the test that types ahead across the windows a key opens (tests/typed_ahead).
packages=(cmake g++ make libasound2-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libgl-dev
          fonts-liberation fonts-liberation2 locales pulseaudio libasound2-plugins xvfb xdotool openbox x11-utils
          python3)
# librapidcheck-dev: the property tests' random cases and sequences, shrunk on failure
# (cmake/RapidCheck.cmake).
packages+=(librapidcheck-dev)
# qt6-base-private-dev: Qt's window-system event hook, through which each key goes to the window
# that has the program's keyboard at its turn (platform/qt/key_turns.h).
packages+=(qt6-base-private-dev)
# libxcb-xkb-dev: the X keyboard extension's requests, by which the view asks the X server to send
# a held key's repeats without releases between them (platform/qt/x_key_repeat.h).
packages+=(libxcb-xkb-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}"
fi
# A German locale (decimal comma), so the test that numbers are written with a point whatever
# the process's locale has one to run under.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 ||
    echo "install-deps: the de_DE.UTF-8 locale could not be made; its test will be skipped" >&2
fi
# A published ADIF parser that the export's tests read the written file back with. Without
# node and npm that test is skipped and says why.
reader="$(cd "$(dirname "$0")/.." && pwd)/tests/reports/adif_reader"
if command -v npm >/dev/null 2>&1; then
  if [ ! -d "$reader/node_modules/adif-parser-ts" ]; then
    (cd "$reader" && npm ci --no-audit --no-fund --loglevel=error) ||
      echo "install-deps: npm could not install the ADIF parser; its read-back test will be skipped" >&2
  fi
else
  echo "install-deps: npm not found; the ADIF read-back through a published parser will be skipped" >&2
fi
