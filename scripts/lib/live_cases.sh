# The live cases, described once (source this file): what a viewer does to the running
# presentation and what must follow, on any platform. A stage that runs them (the Windows build
# under Wine, and any display server) defines these hooks first, then calls run_live_cases:
#
#   live_start NAME ARGUMENT...  starts the presentation with the arguments (full screen unless
#                                they say --window) through live_launch, below
#   live_window                  prints the id of the program's window, nothing while it has none
#   live_key KEY                 presses KEY, an xdotool key name (Right, Left, alt+Return, ...)
#   live_shot FILE               writes a PNG of what the program shows to FILE (its picture
#                                with any black bars, nothing of the desktop when full screen)
#   live_layout                  prints "fullscreen" or "window": how the picture is shown now
#   live_listen SECONDS FILE     records SECONDS of the sound played into FILE (16-bit samples)
#   pass TEXT, fail TEXT         count and report one check
#
# and RESULTS, the folder for the logs, screenshots and recordings, and the array pids (what the
# stage ends on exit). Each wait has a deadline; no case sleeps for a fixed time to let something
# happen.

# wait_until SECONDS COMMAND...: true as soon as COMMAND succeeds, false once SECONDS have passed.
wait_until() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000))
  shift
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The number of colours the program shows now (1 is a black screen).
live_colours() {
  live_shot "$RESULTS/live-colours.png" >/dev/null 2>&1 || { echo 0; return; }
  identify -format '%k' "$RESULTS/live-colours.png" 2>/dev/null || echo 0
}
live_picture_is_black() { [ "$(live_colours)" = 1 ]; }
live_picture_is_drawn() { [ "$(live_colours)" -gt 16 ]; }
live_layout_is() { [ "$(live_layout)" = "$1" ]; }

# live_launch NAME COMMAND...: starts COMMAND (the program with its arguments) with its output in
# RESULTS/NAME.stdout and .stderr, sets LIVE_PID, and returns once the program's window shows a
# frame (non-zero when none came within 60 s, or the program ended first).
live_launch() {
  local name=$1; shift
  "$@" >"$RESULTS/$name.stdout" 2>"$RESULTS/$name.stderr" &
  LIVE_PID=$!
  pids+=("$LIVE_PID")
  wait_until 60 live_window_or_gone
  [ -n "$(live_window)" ]
}
live_window_or_gone() { [ -n "$(live_window)" ] || live_gone; }
live_gone() { ! kill -0 "$LIVE_PID" 2>/dev/null; }

# live_end: waits up to 20 s for the program to end and sets LIVE_STATUS to its exit status.
live_end() {
  wait_until 20 live_gone || { fail "still running 20 s after Escape"; kill "$LIVE_PID" 2>/dev/null || true; }
  LIVE_STATUS=0
  wait "$LIVE_PID" || LIVE_STATUS=$?
}

# Peak magnitude of 16-bit samples in a raw recording.
live_peak() { od -An -v -t d2 -w2 "$1" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'; }

# live_escape NAME: Escape ends the run with status 0.
live_escape() {
  live_key Escape
  live_end
  [ "$LIVE_STATUS" = 0 ] && pass "$1: Escape ended it with status 0" ||
    fail "$1: exit status $LIVE_STATUS after Escape"
}

# Right and Left seek six seconds each way: from 268 s, three steps forward reach the black
# after the final fade (285.2 s) at once, where playing on would take seventeen seconds; three
# steps back bring the picture back.
live_case_seek_keys() {
  live_start seek-keys --start 268 || { fail "seek-keys: no frame"; return; }
  wait_until 10 live_picture_is_drawn || fail "seek-keys: no picture at 268 s"
  live_key Right && live_key Right && live_key Right
  if wait_until 8 live_picture_is_black; then
    pass "seek-keys: three times Right reach the end's black"
    live_key Left && live_key Left && live_key Left
    wait_until 8 live_picture_is_drawn && pass "seek-keys: three times Left bring the picture back" ||
      fail "seek-keys: still black after three times Left"
  else
    fail "seek-keys: still a picture of $(live_colours) colours after three times Right (6 s each) from 268 s"
    fail "seek-keys: Left not tried (it would go back from the black Right did not reach)"
  fi
  live_escape seek-keys
}

# Alt+Enter switches full screen to a window and back, and the picture and the music go on.
live_case_alt_enter() {
  live_start alt-enter --start 100 || { fail "alt-enter: no frame"; return; }
  wait_until 10 live_layout_is fullscreen || fail "alt-enter: not full screen at the start ($(live_layout))"
  live_key alt+Return
  local switched=false
  if wait_until 10 live_layout_is window; then
    pass "alt-enter: full screen became a window"
    switched=true
  else
    fail "alt-enter: still $(live_layout) 10 s after Alt+Enter"
  fi
  live_listen 3 "$RESULTS/alt-enter.raw"
  local peak
  peak=$(live_peak "$RESULTS/alt-enter.raw")
  [ "$peak" -gt 1000 ] && pass "alt-enter: the music goes on after Alt+Enter (peak $peak)" ||
    fail "alt-enter: silent after Alt+Enter (peak $peak)"
  wait_until 5 live_picture_is_drawn && pass "alt-enter: the picture goes on after Alt+Enter" ||
    fail "alt-enter: no picture after Alt+Enter"
  if $switched; then
    live_key alt+Return
    wait_until 10 live_layout_is fullscreen && pass "alt-enter: the window became full screen again" ||
      fail "alt-enter: still $(live_layout) 10 s after the second Alt+Enter"
  else
    fail "alt-enter: the way back not tried (there was no window to leave)"
  fi
  live_escape alt-enter
}

LIVE_CASES=(seek_keys alt_enter)

run_live_cases() {
  local name
  for name in "${LIVE_CASES[@]}"; do
    "live_case_$name"
  done
}
