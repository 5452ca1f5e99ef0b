# What the scripts that run the live program on a headless Wayland compositor share (source
# this file): starting and stopping Debian's sway with one headless output drawn by its pixman
# renderer, and running clients in its session. sway refuses to run as root: as root, the
# compositor and its clients run as nobody.

# start_sway SCRATCH OUTPUT_SETTINGS: starts sway with the output HEADLESS-1 set up by
# OUTPUT_SETTINGS (e.g. "mode 1280x1024 scale 2"), its runtime folder in SCRATCH, and sets
# SWAY_PID, AS_USER (the command prefix for its clients) and exports XDG_RUNTIME_DIR and
# WAYLAND_DISPLAY. Returns non-zero, with sway's log on stderr, when no socket came within 20 s.
start_sway() {
  local scratch=$1 settings=$2 socket=""
  AS_USER=()
  mkdir -p "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$scratch"
    chown 65534:65534 "$scratch/runtime"
    AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  printf 'xwayland disable\noutput HEADLESS-1 %s\n' "$settings" >"$scratch/sway.conf"
  chmod 644 "$scratch/sway.conf"
  export XDG_RUNTIME_DIR="$scratch/runtime"
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${AS_USER[@]}" env -u WAYLAND_DISPLAY -u DISPLAY sway -c "$scratch/sway.conf" >"$scratch/sway.log" 2>&1 &
  SWAY_PID=$!
  for _ in $(seq 1 200); do
    socket=$(cd "$scratch/runtime" && ls wayland-? 2>/dev/null | head -n 1 || true)
    [ -n "$socket" ] && break
    sleep 0.1
  done
  [ -n "$socket" ] || { cat "$scratch/sway.log" >&2; return 1; }
  export WAYLAND_DISPLAY=$socket
}

# stop_sway: ends the compositor start_sway started, if there is one, and waits for it.
stop_sway() {
  [ -n "${SWAY_PID:-}" ] || return 0
  kill "$SWAY_PID" 2>/dev/null || true
  wait "$SWAY_PID" 2>/dev/null || true
}
