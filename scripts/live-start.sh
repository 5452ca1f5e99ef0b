#!/usr/bin/env bash
# Live start-up, measured: the presentation started RUNS times (default 5) in a window on a
# virtual X server with the dummy sound driver. Each run reports, through
# SABLEWIND_REPORT_START=1, when its first frame reached the screen (wall seconds after launch
# and the processor seconds used by then); it is then let run two seconds, ended with an
# interrupt like Ctrl-C, and its peak resident memory read from /usr/bin/time -v. Prints each
# run and the medians. Extra arguments go to the program (for example --smooth).
#
#   bash scripts/live-start.sh [RUNS] [program options...]   (needs the build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xvfb.sh
runs=5
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then runs=$1; shift; fi
need_live_build live-start Xvfb /usr/bin/time

scratch=$(mktemp -d)
XVFB_PID=""
timer=""
cleanup() {
  [ -n "$timer" ] && kill "$timer" 2>/dev/null || true
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT

start_xvfb "$scratch" 1280x1024x24 || { echo "live-start: Xvfb did not start" >&2; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SABLEWIND_REPORT_START=1

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: >"$scratch/results"
for run in $(seq 1 "$runs"); do
  (cd build && exec /usr/bin/time -v -o "$scratch/time" ./sablewind --window "$@" 2>"$scratch/stderr") &
  timer=$!
  shown=""
  for _ in $(seq 1 600); do
    shown=$(grep -o 'first frame shown [0-9.]* s after launch, [0-9.]* s' "$scratch/stderr" 2>/dev/null || true)
    [ -n "$shown" ] && break
    kill -0 "$timer" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$shown" ] || { cat "$scratch/stderr" >&2; echo "live-start: run $run showed no frame" >&2; exit 1; }
  sleep 2
  program=$(pgrep -P "$timer" || true)
  [ -n "$program" ] && kill -INT "$program"
  # The music's tape stop takes a moment; a program that has not ended after ten seconds is
  # ended (its peak memory is still reported).
  for _ in $(seq 1 100); do
    kill -0 "$timer" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$program" ] && kill -0 "$program" 2>/dev/null && kill -KILL "$program"
  wait "$timer" || true
  timer=""
  wall=$(echo "$shown" | awk '{ print $4 }')
  cpu=$(echo "$shown" | awk '{ print $8 }')
  rss=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$scratch/time")
  echo "run $run: first frame $wall s after launch, $cpu s processor, peak resident $rss kB"
  echo "$wall $cpu $rss" >>"$scratch/results"
done
echo "median: first frame $(cut -d' ' -f1 "$scratch/results" | median) s after launch," \
  "$(cut -d' ' -f2 "$scratch/results" | median) s processor, peak resident $(cut -d' ' -f3 "$scratch/results" | median) kB"
