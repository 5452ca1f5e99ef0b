#!/usr/bin/env bash
# Runs the live cases every platform runs (scripts/lib/live_cases.sh: the seek keys, Alt+Enter to
# a window and back with the picture and the music going on) with the Linux program of build/ on
# a private Xvfb screen of 1024x768, its sound played through SDL into a private PulseAudio null
# sink and recorded back. Full screen there covers the whole screen (no 640x480 mode: the picture
# is scaled); a window is smaller than the screen.
#
#   bash scripts/test-live.sh      (needs the build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
say() { echo "test-live: $*" >&2; }
failures=0
fail() { echo "test-live: FAILED: $*" >&2; failures=$((failures + 1)); }
pass() { echo "test-live: ok: $*" >&2; }
. scripts/lib/xvfb.sh        # start_xvfb, stop_xvfb, need_live_build
. scripts/lib/null_sink.sh   # start_null_sink, record_sound
. scripts/lib/live_cases.sh  # run_live_cases, wait_until
need_live_build test-live Xvfb xdotool import pulseaudio parec
SCREEN=1024x768

SCRATCH=$(mktemp -d)
RESULTS=$SCRATCH/results
mkdir -p "$SCRATCH/home" "$SCRATCH/run" "$RESULTS"
chmod 700 "$SCRATCH/run"
export HOME=$SCRATCH/home XDG_RUNTIME_DIR=$SCRATCH/run
unset PULSE_SERVER || true
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  stop_xvfb
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
start_xvfb "$SCRATCH" ${SCREEN}x24 || { say "Xvfb did not start"; exit 1; }
start_null_sink "$SCRATCH" || { pids+=("$PULSE_PID"); say "PulseAudio did not start"; exit 1; }
pids+=("$PULSE_PID")
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=pulseaudio

# The hooks of scripts/lib/live_cases.sh for the Linux program on X.
live_window() { xdotool search --name '^fps: ' 2>/dev/null | head -n 1 || true; }
live_start() {
  local name=$1; shift
  say "live run '$name': sablewind $*"
  live_launch "$name" build/sablewind "$@"
}
live_key() { xdotool key --clearmodifiers "$1"; }
live_shot() {
  local window
  window=$(live_window)
  [ -n "$window" ] && import -window "$window" "$1"
}
live_layout() {
  local size
  size=$(xdotool getwindowgeometry "$(live_window)" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
  [ "$size" = "$SCREEN" ] && echo fullscreen || echo window
}
live_listen() { record_sound "$1" "$2"; }

run_live_cases
if [ $failures -eq 0 ]; then
  say "all live cases passed"
else
  say "$failures live check(s) failed"
  exit 1
fi
