#!/usr/bin/env bash
# Soak test: live play for MINUTES under a virtual X server with the dummy sound driver, a seek
# key (Left, Right, 1 or F5, at random) every few seconds, and the resident memory sampled every
# 10 s. Fails when the program stops or its memory grows past its start-up size plus 10 %.
#
#   bash scripts/soak.sh MINUTES        (needs the Release build in build/, with its data)
#
# Every sample goes to build/soak.log as "seconds rss_kb keys"; the last line sums it up.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/xvfb.sh
minutes=${1:-}
[[ "$minutes" =~ ^[0-9]+$ ]] && [ "$minutes" -gt 0 ] || { echo "usage: scripts/soak.sh MINUTES" >&2; exit 2; }
need_live_build soak Xvfb xdotool

scratch=$(mktemp -d)
XVFB_PID=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$app" ] && wait "$app" 2>/dev/null || true
  stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT

start_xvfb "$scratch" 1024x768x24 || { echo "soak: Xvfb did not start" >&2; exit 1; }
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }
log=$(pwd)/build/soak.log
(cd build && exec ./sablewind --window >"$scratch/stdout" 2>"$scratch/stderr") &
app=$!

# Start-up is over once the window carries its frame-rate title.
for _ in $(seq 1 600); do
  kill -0 "$app" 2>/dev/null || break
  xdotool search --name '^fps: ' >/dev/null 2>&1 && break
  sleep 0.2
done
kill -0 "$app" 2>/dev/null || { cat "$scratch/stderr" >&2; echo "soak: the presentation did not start" >&2; exit 1; }
sleep 2
start_kb=$(rss_kb "$app")
limit_kb=$((start_kb + start_kb / 10))
echo "0 $start_kb 0" >"$log"
echo "soak: $minutes min, start-up resident memory $start_kb kB, limit $limit_kb kB"

keys=(Left Right 1 F5)
pressed=0
peak_kb=$start_kb
end=$((SECONDS + minutes * 60))
next_sample=$((SECONDS + 10))
started=$SECONDS
while [ $SECONDS -lt $end ]; do
  sleep $((2 + RANDOM % 3))
  kill -0 "$app" 2>/dev/null || { cat "$scratch/stderr" >&2; echo "soak: the presentation stopped after $((SECONDS - started)) s" >&2; exit 1; }
  xdotool key --clearmodifiers "${keys[RANDOM % 4]}" >/dev/null 2>&1 && pressed=$((pressed + 1))
  if [ $SECONDS -ge $next_sample ]; then
    next_sample=$((next_sample + 10))
    now_kb=$(rss_kb "$app")
    [ -n "$now_kb" ] || { echo "soak: the presentation stopped" >&2; exit 1; }
    echo "$((SECONDS - started)) $now_kb $pressed" >>"$log"
    [ "$now_kb" -gt "$peak_kb" ] && peak_kb=$now_kb
    if [ "$now_kb" -gt "$limit_kb" ]; then
      echo "soak: resident memory $now_kb kB after $((SECONDS - started)) s, past the limit $limit_kb kB" >&2
      exit 1
    fi
  fi
done

final_kb=$(rss_kb "$app")
xdotool key --clearmodifiers Escape >/dev/null 2>&1 || true
status=0
for _ in $(seq 1 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
  echo "soak: Esc did not end the presentation" >&2
  exit 1
fi
wait "$app" || status=$?
app=""
summary="soak: $minutes min, $pressed keys, resident memory start $start_kb kB, peak $peak_kb kB, end $final_kb kB, exit status $status"
echo "# $summary" >>"$log"
echo "$summary"
[ "$status" -eq 0 ] || { cat "$scratch/stderr" >&2; exit 1; }
