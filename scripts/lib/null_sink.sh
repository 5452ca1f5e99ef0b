# A private PulseAudio server whose only sink is a null sink (source this file): what the live
# stages play their sound into and record it back from (its monitor), with no sound card.

# start_null_sink SCRATCH: starts the server (HOME and XDG_RUNTIME_DIR already private), makes
# sablewind_test the default sink and sets PULSE_PID. Returns non-zero, with the server's log
# on stderr, when it did not answer within 10 s.
start_null_sink() {
  local scratch=$1
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
    --load="module-native-protocol-unix" --load="module-null-sink sink_name=sablewind_test" \
    --log-target=stderr >"$scratch/pulse.log" 2>&1 &
  PULSE_PID=$!
  local tries
  for tries in $(seq 1 50); do pactl info >/dev/null 2>&1 && break; sleep 0.2; done
  pactl info >/dev/null 2>&1 || { tail -20 "$scratch/pulse.log" >&2; return 1; }
  pactl set-default-sink sablewind_test
}

# record_sound SECONDS FILE: what the sink plays for SECONDS, as 16-bit stereo samples at 44.1 kHz.
record_sound() {
  timeout "$1" parec --latency-msec=20 -d sablewind_test.monitor --format=s16le --rate=44100 --channels=2 \
    >"$2" 2>/dev/null || true
}
