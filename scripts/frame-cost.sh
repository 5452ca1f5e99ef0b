#!/usr/bin/env bash
# Processor time per presented frame in live play: the presentation in a 1280 × 960 window on a
# virtual X server (SDL's software renderer, the dummy sound driver), 20 s of play measured by
# the program itself (SABLEWIND_REPORT_FRAME_COST) from its first frame shown, then ended with
# an interrupt like Ctrl-C. Extra arguments go to the program (for example --start 60).
#
#   bash scripts/frame-cost.sh [program options...]   (needs the build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xvfb.sh
need_live_build frame-cost Xvfb
SECONDS_MEASURED=${SABLEWIND_FRAME_COST_SECONDS:-20}

scratch=$(mktemp -d)
XVFB_PID=""
program=""
cleanup() {
  [ -n "$program" ] && kill -KILL "$program" 2>/dev/null || true
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT

# 1280 × 1024: the largest whole multiple of 640 × 480 that fits is twice, a 1280 × 960 window.
start_xvfb "$scratch" 1280x1024x24 || { echo "frame-cost: Xvfb did not start" >&2; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SABLEWIND_REPORT_FRAME_COST=$SECONDS_MEASURED
(cd build && exec ./sablewind --window "$@" 2>"$scratch/stderr") &
program=$!
line=""
for _ in $(seq 1 $(((SECONDS_MEASURED + 60) * 10))); do
  line=$(grep -o '[0-9]* frames shown in .*' "$scratch/stderr" 2>/dev/null || true)
  [ -n "$line" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
[ -n "$line" ] || { cat "$scratch/stderr" >&2; echo "frame-cost: no report from the program" >&2; exit 1; }
kill -INT "$program" 2>/dev/null || true
for _ in $(seq 1 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
echo "frame-cost: $line"
