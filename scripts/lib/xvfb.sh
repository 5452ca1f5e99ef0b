# Starting a virtual X server for the scripts that run the live program (source this file).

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
