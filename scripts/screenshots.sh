#!/usr/bin/env bash
# Takes the screenshots in docs/ from the real program: Keystone runs on a virtual X display
# (Xvfb) under a window manager (openbox) and is driven with xdotool as an operator drives it;
# ImageMagick's import takes the pictures. A developer's tool, not part of the build or tests:
# it installs xvfb, openbox, xdotool and imagemagick with apt-get when they are missing.
#
#   bash scripts/screenshots.sh [path/to/keystone]     (default: the build of run.sh, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. scripts/screenshot-kit.sh "$@"

# The station's settings file: the supplied one with a station's details filled in, inside
# the state ($1 = 0) or outside it ($1 = 1), a rover ($2 = 1) or not ($2 = 0).
write_settings() {
  local out_of_state=$1 rover=$2 file=$3
  printf '"%s"\r\n' W3ABC PA USA EPA JOE "SINGLE OP" Lehigh ALLENTOWN CW 20 >"$file"
  printf '%s\r\n' 5 75.5 40.6 '"NA"' 100 40960 255 3600 '"PA"' "$out_of_state" "$rover" 0 '"None"' 0 1 >>"$file"
}

# One run of the program on a screen of $1 x $2: the setup window, then the main window
# for a station inside ($3 = 0) or outside ($3 = 1) the state. Pictures are named by $4; $5
# names what more to show, and "rover" as $6 makes the station a rover.
run() {
  local width=$1 height=$2 out_of_state=$3 name=$4
  local rover=0
  [ "${6:-}" = rover ] && rover=1
  local home="$scratch/home-$name" work="$scratch/work-$name"
  mkdir -p "$home" "$work"
  cp "$root"/data/* "$work"/
  write_settings "$out_of_state" "$rover" "$work/QSOpref.txt"
  if [ "${5:-}" = reports ]; then
    python3 "$root/tools/make_contest_log.py" 300 >"$work/log.txt"
  fi
  start_display "$width" "$height"
  (cd "$work" && HOME=$home TZ=EST5 QT_QPA_PLATFORM=xcb "$exe" >/dev/null 2>&1) &
  pids+=($!)
  local setup
  setup=$(wait_window "Setup Information")
  sleep 1
  if [ "${5:-}" = setup ]; then
    import -window root "$root/docs/setup-${width}x${height}.png"
  fi
  xdotool windowactivate --sync "$setup" key Return
  wait_window "Open existing log" >/dev/null
  sleep 0.5
  xdotool key Return
  local main
  main=$(wait_window "Pennsylvania QSO Party")
  sleep 2
  if [ "${5:-}" = postcontest ]; then
    # Options > Post Contest Mode: the date and time boxes with their captions.
    xdotool windowactivate --sync "$main" key alt+o
    sleep 0.5
    xdotool key p
    sleep 1
  fi
  import -window root "$root/docs/$name-${width}x${height}.png"
  if [ "${5:-}" = colours ]; then
    xdotool windowactivate --sync "$main" key alt+o
    sleep 0.5
    xdotool key a
    sleep 0.5
    xdotool key c
    wait_window "Modify Multiplier Color Selections" >/dev/null
    sleep 1
    import -window root "$root/docs/colours-${width}x${height}.png"
  fi
  if [ "${5:-}" = reports ]; then
    # The rate graph and the county map of a 300-contact log, each from its menu.
    xdotool windowactivate --sync "$main" key alt+g
    wait_window "Activity Graph" >/dev/null
    sleep 1
    import -window root "$root/docs/graph-${width}x${height}.png"
    xdotool windowactivate --sync "$(wait_window "Activity Graph")" key alt+F4
    sleep 1
    xdotool windowactivate --sync "$main" key alt+a
    wait_window "Pennsylvania County Map" >/dev/null
    sleep 1
    import -window root "$root/docs/county-map-${width}x${height}.png"
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  pids=()
  sleep 1
}

run 1920 1080 1 outfrm
run 1920 1080 0 infrm colours
run 1280 1024 1 outfrm setup
run 1280 1024 0 infrm
run 1920 1080 1 outfrm-log reports
run 1366 768 0 infrm-rover-postcontest postcontest rover
run 1366 768 1 outfrm-postcontest postcontest
ls "$root"/docs/*.png
