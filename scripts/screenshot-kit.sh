# Sourced by the screenshot scripts, from the source tree's root, with the script's arguments:
# sets exe to the program given as $1, or else builds the program as run.sh does and takes
# build/run/app/keystone; installs Xvfb, openbox, xdotool and ImageMagick when they are missing;
# gives a scratch folder whose processes (pids) end with the script; start_display and
# wait_window.
if [ -n "${1:-}" ]; then
  exe=$(realpath -m "$1")
  [ -x "$exe" ] || { echo "No program at $exe." >&2; exit 1; }
else
  . scripts/build-targets.sh
  build_program
  exe=$(realpath build/run/app/keystone)
fi

missing=()
for p in xvfb openbox xdotool imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${missing[@]}" >/dev/null
fi

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# start_display WIDTH HEIGHT: a virtual X server of that size, on a display number that no other
# server holds (the server takes one and tells it), with openbox on it; exports DISPLAY.
start_display() {
  local told
  told=$(mktemp "$scratch/display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$told" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 1 50); do [ -s "$told" ] && break; sleep 0.1; done
  [ -s "$told" ] || { echo "Xvfb did not start." >&2; exit 1; }
  export DISPLAY=:$(cat "$told")
  sleep 1
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

# Waits up to 20 s for a window whose title holds $1; prints its id.
wait_window() {
  for _ in $(seq 1 200); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "No window \"$1\" appeared." >&2
  return 1
}
