#!/usr/bin/env bash
# Processor time per presented frame in live play, and the resident memory it takes: the
# presentation in a 1280 × 960 window on a virtual X server (SDL's software renderer, the dummy
# sound driver), 20 s of play measured by the program itself (SABLEWIND_REPORT_FRAME_COST) from
# its first frame shown, then ended with an interrupt like Ctrl-C. Extra arguments go to the
# program (for example --start 60, or --window for a window instead of full screen).
#
# SABLEWIND_FRAME_COST_DISPLAY picks the display (default x11-window):
#   x11-window    a 1280 × 960 window on a 1280 × 1024 Xvfb screen
#   x11-scaled    full screen on that screen, the picture scaled to fit
#   x11-mode      full screen on a 640 × 480 Xvfb screen: the real 640 × 480 mode
#   wayland       full screen on a headless sway with a 1280 × 1024 output (OpenGL, mesa's
#                 software rasteriser without a GPU); add --window for a window
#   wayland-scale2  the same output at scale 2 (2560 × 2048 pixels)
#
#   bash scripts/frame-cost.sh [program options...]   (needs the build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xvfb.sh
source scripts/lib/sway.sh
SECONDS_MEASURED=${SABLEWIND_FRAME_COST_SECONDS:-20}
DISPLAY_KIND=${SABLEWIND_FRAME_COST_DISPLAY:-x11-window}
case "$DISPLAY_KIND" in
  x11-*) need_live_build frame-cost Xvfb ;;
  wayland*) need_live_build frame-cost sway ;;
  *) echo "frame-cost: unknown SABLEWIND_FRAME_COST_DISPLAY $DISPLAY_KIND" >&2; exit 2 ;;
esac

scratch=$(mktemp -d)
XVFB_PID=""
SWAY_PID=""
AS_USER=()
program=""
cleanup() {
  [ -n "$program" ] && kill -KILL "$program" 2>/dev/null || true
  stop_xvfb
  stop_sway
  rm -rf "$scratch"
}
trap cleanup EXIT

arguments=()
case "$DISPLAY_KIND" in
  # 1280 × 1024: the largest whole multiple of 640 × 480 that fits is twice, a 1280 × 960 window.
  x11-window) start_xvfb "$scratch" 1280x1024x24 && arguments=(--window) ;;
  x11-scaled) start_xvfb "$scratch" 1280x1024x24 ;;
  x11-mode) start_xvfb "$scratch" 640x480x24 ;;
  wayland) start_sway "$scratch" "mode 1280x1024" ;;
  wayland-scale2) start_sway "$scratch" "mode 2560x2048 scale 2" ;;
esac || { echo "frame-cost: the display server did not start" >&2; exit 1; }
case "$DISPLAY_KIND" in
  x11-*) export SDL_VIDEODRIVER=x11 ;;
  wayland*) export SDL_VIDEODRIVER=wayland ;;
esac
export SDL_AUDIODRIVER=dummy SABLEWIND_REPORT_FRAME_COST=$SECONDS_MEASURED
(cd build && exec "${AS_USER[@]}" ./sablewind "${arguments[@]}" "$@" 2>"$scratch/stderr") &
program=$!
line=""
for _ in $(seq 1 $(((SECONDS_MEASURED + 60) * 10))); do
  line=$(grep -o '[0-9]* frames shown in .*' "$scratch/stderr" 2>/dev/null || true)
  [ -n "$line" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
[ -n "$line" ] || { cat "$scratch/stderr" >&2; echo "frame-cost: no report from the program" >&2; exit 1; }
resident=$(awk '/^VmRSS/ {print int($2 / 1024) " MB resident now"} /^VmHWM/ {print int($2 / 1024) " MB at the peak"}' \
  "/proc/$program/status" | paste -sd, -)
kill -INT "$program" 2>/dev/null || true
for _ in $(seq 1 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
echo "frame-cost ($DISPLAY_KIND): $line; $resident"
