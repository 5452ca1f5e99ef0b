# What the scripts that run the live program on a virtual X server share (source this file):
# their checks before starting, and starting and stopping the server.

# start_xvfb SCRATCH SCREEN: starts Xvfb with one screen of SCREEN (e.g. 1024x768x24) on a
# display number it picks itself (it writes the number to file descriptor 3, so two runs never
# race for one display), exports DISPLAY and sets XVFB_PID. Returns non-zero, with the server's
# log on stderr, when no display came within 20 s.
start_xvfb() {
  local scratch=$1 screen=$2 number=""
  : >"$scratch/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 200); do
    number=$(head -n 1 "$scratch/display" | tr -dc '0-9')
    [ -n "$number" ] && break
    sleep 0.1
  done
  [ -n "$number" ] || { cat "$scratch/xvfb.log" >&2; return 1; }
  export DISPLAY=:$number
}

# need_live_build NAME TOOL...: the built program with its data and each tool, or one line
# naming what is missing (NAME being the calling script's) and exit status 1.
need_live_build() {
  local name=$1 tool
  shift
  [ -x build/sablewind ] && [ -d build/data ] || { echo "$name: build/ has no program or data; run scripts/build.sh first" >&2; exit 1; }
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  done
}

# stop_xvfb: ends the server start_xvfb started, if there is one, and waits for it.
stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null || true
  wait "$XVFB_PID" 2>/dev/null || true
}
