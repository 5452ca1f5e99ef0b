#!/usr/bin/env bash
# Builds the Windows program and its tests (scripts/build-windows.sh --tests) and runs them
# under Wine on a private virtual X display, with a private PulseAudio null sink as the sound
# device:
#   1. test_windows.exe (the Windows shell's GoogleTest program), through ctest: a skipped test
#      fails the stage under CI (CI=true);
#   2. the presentation live for a few seconds: the display opens at 640x480, a screenshot shows
#      the picture, the recorded sound is not silent, Escape ends it with status 0;
#   3. the same with --bits 16 (Wine refuses 24-bit modes; 16 bits gives 5-6-5), and with
#      --window (a window on the Wine desktop, no mode switch);
#   4. --capture of a few seconds, compared pixel for pixel with the Linux build's capture;
#   5. --digest of every frame of the timeline at 60 fps, against the Linux build's golden table;
#   6. the sound device taken away under the live presentation (the null sink unloaded): one
#      line says so, the picture goes on, Escape still ends it with status 0;
# and between 3 and 4 the live cases every platform runs (scripts/lib/live_cases.sh): the seek
# keys, and Alt+Enter to a window and back with the picture and the music going on.
#
# Everything Wine and PulseAudio write (HOME, XDG_RUNTIME_DIR, WINEPREFIX) stays in a scratch
# folder under the build folder; the Wine prefix is kept there so a rerun starts faster.
# Environment: as scripts/build-windows.sh (SABLEWIND_WINDOWS_BUILD, SABLEWIND_LINUX_BUILD, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_WINDOWS_BUILD:-$ROOT/build-windows}
LINUX_BUILD=${SABLEWIND_LINUX_BUILD:-$ROOT/build}
SCRATCH=$OUT/wine-test
RESULTS=$SCRATCH/results
STARTED=$(date +%s)

say() { echo "test-windows: $*" >&2; }
failures=0
fail() { echo "test-windows: FAILED: $*" >&2; failures=$((failures + 1)); }
pass() { echo "test-windows: ok: $*" >&2; }
. "$ROOT/scripts/lib/packages.sh"  # install_packages
. "$ROOT/scripts/lib/xvfb.sh"      # start_xvfb, stop_xvfb
. "$ROOT/scripts/lib/skipped_tests.sh"  # run_checking_skips
. "$ROOT/scripts/lib/live_cases.sh"     # run_live_cases, wait_until
. "$ROOT/scripts/lib/null_sink.sh"      # start_null_sink, record_sound

# --- build ------------------------------------------------------------------------------------

install_packages wine wine64 xvfb xdotool pulseaudio pulseaudio-utils imagemagick x11-utils
bash "$ROOT/scripts/build-windows.sh" --tests
# The Linux program, for the capture comparison (its data is already there: build-windows.sh
# --tests copied it from this build).
say "building the Linux program in $LINUX_BUILD"
cmake -S "$ROOT" -B "$LINUX_BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$LINUX_BUILD" -j2 --target sablewind >/dev/null

# --- the private X display, sound server and Wine prefix --------------------------------------

mkdir -p "$SCRATCH/home" "$SCRATCH/run" "$RESULTS"
chmod 700 "$SCRATCH/run"
export HOME=$SCRATCH/home
export XDG_RUNTIME_DIR=$SCRATCH/run
export WINEPREFIX=$SCRATCH/prefix
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all
unset PULSE_SERVER || true

pids=()
cleanup() {
  # Our own processes only, by id; then the wine server of our own prefix.
  WINEPREFIX=$SCRATCH/prefix timeout 20 wineserver -k 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  stop_xvfb
}
trap cleanup EXIT

start_xvfb "$SCRATCH" 1024x768x24 || { say "Xvfb did not start"; exit 1; }
say "virtual display $DISPLAY"

start_null_sink "$SCRATCH" || { pids+=("$PULSE_PID"); say "PulseAudio did not start"; exit 1; }
pids+=("$PULSE_PID")

# A first start of Wine makes the prefix; it can be slow, so it gets time and a second try.
prepare_prefix() {
  timeout 240 wine wineboot --init >"$SCRATCH/wineboot.log" 2>&1 &&
    timeout 60 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1 &&
    timeout 60 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1 &&
    timeout 60 wineserver -w
}
if ! prepare_prefix; then
  say "Wine did not start on the first try; starting over with a fresh prefix"
  timeout 20 wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  prepare_prefix || { tail -20 "$SCRATCH/wineboot.log" >&2; say "Wine cannot start"; exit 1; }
fi
say "Wine ready ($(wine --version 2>/dev/null))"

# --- 1. the Windows shell's tests -------------------------------------------------------------

# Through ctest (the windows test preset), which runs it under Wine and reports a skipped test as
# skipped: under CI (CI=true) a skip fails the stage like a failed test.
if run_checking_skips "test_windows.exe" ctest --preset windows --test-dir "$OUT" --timeout 300 \
     >"$RESULTS/test_windows.log" 2>&1; then
  pass "test_windows.exe: $(grep -E 'tests passed' "$RESULTS/test_windows.log" | head -1)"
else
  tr -d '\r' <"$RESULTS/test_windows.log" | grep -E 'Failure|FAILED|Expected|Which is|actual|SKIPPED|Skipped|skip' >&2 || true
  fail "test_windows.exe (log: $RESULTS/test_windows.log)"
fi
cd "$OUT"

# --- 2. and 3. the presentation live ----------------------------------------------------------

window_id() { xdotool search --name '^fps: ' 2>/dev/null | head -n 1 || true; }
# The Wine desktop's size now.
wine_desktop() {
  (xwininfo -root -tree 2>/dev/null || true) | sed -n 's/.*"Default - Wine desktop".* \([0-9]*x[0-9]*\)+.*/\1/p' | head -n 1
}


# live_run NAME DESKTOP [ARGUMENTS...]: DESKTOP is the size the Wine desktop should have while
# the presentation runs (640x480 when full screen switched the mode).
live_run() {
  local name=$1 expected=$2; shift 2
  local log=$RESULTS/$name
  say "live run '$name': sablewind.exe $*"
  wine sablewind.exe "$@" >"$log.stdout" 2>"$log.stderr" &
  local program=$!
  pids+=("$program")

  local window="" waited=0
  while [ -z "$window" ] && [ $waited -lt 600 ] && kill -0 "$program" 2>/dev/null; do
    sleep 0.1; waited=$((waited + 1)); window=$(window_id)
  done
  if [ -z "$window" ]; then
    fail "$name: no frame within 60 s (stderr: $(tail -c 300 "$log.stderr" | tr '\n' ' '))"
    kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true
    return
  fi
  local size
  size=$(xdpyinfo 2>/dev/null | sed -n 's/.*dimensions: *\([0-9x]*\) pixels.*/\1/p')
  local desktop
  desktop=$(wine_desktop)
  [ "$desktop" = "$expected" ] && pass "$name: Wine desktop at $desktop while it runs" ||
    fail "$name: the Wine desktop is '$desktop', not $expected (screen $size)"

  # The sound of a few seconds, and a picture that is not black (the opening may start dark:
  # '1' jumps thirty seconds on).
  record_sound 4 "$log.raw"
  local shot=$log.png tries=0 colours=1
  while [ $tries -lt 8 ]; do
    import -window root -crop "${expected}+0+0" "$shot" 2>/dev/null || true
    colours=$(identify -format '%k' "$shot" 2>/dev/null || echo 1)
    [ "${colours:-1}" -gt 16 ] && break
    tries=$((tries + 1))
    [ $((tries % 3)) -eq 2 ] && xdotool key 1
    sleep 1
  done
  [ "${colours:-1}" -gt 16 ] && pass "$name: picture on screen ($colours colours, $shot)" ||
    fail "$name: the screen stays black ($shot)"
  local peak
  peak=$(live_peak "$log.raw")
  [ "$peak" -gt 1000 ] && pass "$name: sound recorded (peak $peak of 32767)" ||
    fail "$name: the recorded sound is silent (peak $peak)"

  local before after status=0
  before=$(date +%s%N)
  xdotool key Escape
  local left=0
  while kill -0 "$program" 2>/dev/null && [ $left -lt 200 ]; do sleep 0.1; left=$((left + 1)); done
  if kill -0 "$program" 2>/dev/null; then
    fail "$name: still running 20 s after Escape"
    kill "$program" 2>/dev/null || true
  fi
  wait "$program" || status=$?
  after=$(date +%s%N)
  [ $status -eq 0 ] && pass "$name: Escape ended it with status 0 after $(((after - before) / 1000000)) ms" ||
    fail "$name: exit status $status after Escape (stderr: $(tail -c 300 "$log.stderr" | tr '\n' ' '))"
}

live_run live 640x480
live_run bits16 640x480 --bits 16
live_run window 1024x768 --window

# --- the live cases every platform runs (scripts/lib/live_cases.sh) --------------------------

# Its hooks for sablewind.exe under Wine: the Wine desktop is 640x480 while the program holds the
# display mode (full screen) and the X screen's 1024x768 otherwise.
live_start() {
  local name=$1; shift
  say "live run '$name': sablewind.exe $*"
  live_launch "$name" wine sablewind.exe "$@"
}
live_window() { window_id; }
live_key() { xdotool key "$1"; }
live_shot() { import -window root -crop 640x480+0+0 "$1"; }
live_layout() { [ "$(wine_desktop)" = 640x480 ] && echo fullscreen || echo window; }
live_listen() { record_sound "$1" "$2"; }

run_live_cases

# --- 4. capture against the Linux build ------------------------------------------------------

compare_capture() {
  local from=$1 to=$2
  local windows=$RESULTS/capture-windows-$from linux=$RESULTS/capture-linux-$from
  rm -rf "$windows" "$linux"
  if ! timeout 300 wine sablewind.exe --capture "$(winepath -w "$windows")" --fps 10 --from "$from" --to "$to" \
       >"$RESULTS/capture.log" 2>&1; then
    fail "capture $from-$to s on Windows (log: $RESULTS/capture.log)"; return
  fi
  (cd "$LINUX_BUILD" && ./sablewind --capture "$linux" --fps 10 --from "$from" --to "$to" >/dev/null 2>&1) ||
    { fail "capture $from-$to s on Linux"; return; }
  local frames=0 differing=0
  for f in "$linux"/*.png; do
    frames=$((frames + 1))
    local other=$windows/$(basename "$f")
    [ -f "$other" ] || { differing=$((differing + 1)); continue; }
    cmp -s "$f" "$other" && continue
    local pixels
    pixels=$(compare -metric AE "$f" "$other" null: 2>&1 || true)
    [ "$pixels" = "0" ] || differing=$((differing + 1))
  done
  [ $frames -gt 0 ] && [ $differing -eq 0 ] && [ "$(ls "$windows" | wc -l)" -eq $frames ] &&
    pass "capture $from-$to s: $frames frames, same pixels as the Linux build" ||
    fail "capture $from-$to s: $differing of $frames frames differ from the Linux build"
}

compare_capture 20 22    # the opening
compare_capture 84 86    # cubes over the rippling floor
compare_capture 160 162  # the tower

# --- 5. the whole timeline against the Linux build's golden table -----------------------------

# Every frame at 60 per second, folded per second and compared as on every other target
# (scripts/compare-golden.sh): any pixel that differs from the Linux build anywhere on the
# timeline shows up as a second that differs.
compare_timeline() {
  if timeout 900 bash "$ROOT/scripts/compare-golden.sh" --all --runner wine "$OUT" >"$RESULTS/timeline.log" 2>&1; then
    pass "whole timeline: every frame at 60 fps equals the Linux build's"
  else
    fail "whole timeline: $(tail -n 3 "$RESULTS/timeline.log" | tr '\n' ' ')"
  fi
}
compare_timeline

# --- 6. the sound device lost during live play --------------------------------------------

# As when headphones are pulled: the only sink goes away under the playing program.
lost_device_run() {
  local log=$RESULTS/lost-device
  local expected="sablewind: the sound device was lost; the presentation goes on silent on the wall clock"
  say "live run 'lost-device': sablewind.exe --window, then the sound device unloaded"
  wine sablewind.exe --window >"$log.stdout" 2>"$log.stderr" &
  local program=$!
  pids+=("$program")
  local waited=0
  while [ -z "$(window_id)" ] && [ $waited -lt 600 ] && kill -0 "$program" 2>/dev/null; do
    sleep 0.1; waited=$((waited + 1))
  done
  [ -n "$(window_id)" ] || { fail "lost-device: no frame within 60 s"; kill "$program" 2>/dev/null || true; return; }
  sleep 2
  local module
  module=$(pactl list short modules | awk '$2 == "module-null-sink" { print $1; exit }')
  local unloaded
  unloaded=$(date +%s%N)
  pactl unload-module "$module"
  local said=0
  while [ $said -lt 100 ] && ! grep -q "the sound device was lost" "$log.stderr"; do sleep 0.05; said=$((said + 1)); done
  local noticed=$(( ($(date +%s%N) - unloaded) / 1000000 ))
  sleep 1
  import -window root "$log-a.png" 2>/dev/null || true
  sleep 1.5
  import -window root "$log-b.png" 2>/dev/null || true
  local changed
  changed=$(compare -metric AE "$log-a.png" "$log-b.png" null: 2>&1 || true)
  xdotool key Escape
  local left=0 status=0
  while kill -0 "$program" 2>/dev/null && [ $left -lt 200 ]; do sleep 0.1; left=$((left + 1)); done
  kill -0 "$program" 2>/dev/null && { fail "lost-device: still running 20 s after Escape"; kill "$program" 2>/dev/null || true; }
  wait "$program" || status=$?
  local lines
  lines=$(tr -d '\r' <"$log.stderr")
  [ "$lines" = "$expected" ] && pass "lost-device: one line, $noticed ms after the device went" ||
    fail "lost-device: stderr is not the one line (${lines:0:300})"
  [[ "$changed" =~ ^[0-9]+$ ]] && [ "$changed" -gt 0 ] && pass "lost-device: the picture goes on ($changed pixels changed in 1.5 s)" ||
    fail "lost-device: the picture stands still after the device went ($log-a.png, $log-b.png)"
  [ $status -eq 0 ] && pass "lost-device: Escape ended it with status 0" || fail "lost-device: exit status $status"
  # The sink back, for anything that runs after.
  pactl load-module module-null-sink sink_name=sablewind_test >/dev/null && pactl set-default-sink sablewind_test
}
lost_device_run

elapsed=$(( $(date +%s) - STARTED ))
if [ $failures -eq 0 ]; then
  say "all Windows checks passed in ${elapsed} s"
else
  say "$failures Windows check(s) failed (${elapsed} s); results in $RESULTS"
  exit 1
fi
