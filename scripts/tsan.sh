#!/usr/bin/env bash
# Runs the offline frame path under ThreadSanitizer: frames are packed on the rendering thread
# and hashed, encoded and written on worker threads. Builds the program and the pipeline's tests
# with -fsanitize=thread in build-tsan/, then runs --digest (its lines must equal the Release
# build's), --capture (scaled, and stopped by SIGTERM with frames still queued) and --video over
# short spans, and the pipeline's tests. Any report ends the stage. Needs the Release build in
# build/ (for the generated data and the reference digests).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
say() { echo "tsan: $*"; }
[ -d build/data ] && [ -f build/tolmefixed.ogg ] && [ -x build/sablewind ] \
  || { echo "tsan: build/ has no program or generated data; run scripts/build.sh first" >&2; exit 1; }

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSABLEWIND_SANITIZE_THREAD=ON \
      -DSABLEWIND_ASSETS=OFF -DSABLEWIND_BENCH=OFF >/dev/null
cmake --build build-tsan -j2 --target sablewind test_program
ln -sfn "$root/build/data" build-tsan/data
ln -sf "$root/build/tolmefixed.ogg" build-tsan/tolmefixed.ogg

# A report stops the program at once with a status of its own, which no run below expects.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd build-tsan
run() {  # run NAME EXPECTED-STATUS COMMAND...: the command's status must be the expected one
  local name=$1 expected=$2; shift 2
  local status=0
  "$@" >"$scratch/out" 2>"$scratch/log" || status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "tsan: $name ended with status $status, not $expected" >&2
    cat "$scratch/log" >&2
    exit 1
  fi
  say "$name"
}

run "--digest, 0 to 2 s" 0 ./sablewind --digest --fps 15 --from 0 --to 2
"$root/build/sablewind" --digest --fps 15 --from 0 --to 2 >"$scratch/release-digests" 2>/dev/null
cmp -s "$scratch/out" "$scratch/release-digests" \
  || { echo "tsan: the digests differ from the Release build's" >&2; exit 1; }

run "--capture at 1080p, 60 to 61 s" 0 ./sablewind --capture "$scratch/frames" --size 1080p --fps 10 --from 60 --to 61
[ -f "$scratch/frames/frame_000009.png" ] || { echo "tsan: the capture left no tenth frame" >&2; exit 1; }

# Stopped while frames are queued: the ones under way are finished, the rest dropped. SIGTERM,
# since a background job of a script starts with SIGINT ignored.
./sablewind --capture "$scratch/stopped" --fps 60 --from 0 --to 60 2>"$scratch/log" &
capture=$!
for _ in $(seq 600); do
  [ -f "$scratch/stopped/frame_000002.png" ] && break
  sleep 0.1
done
kill -TERM "$capture"
status=0
wait "$capture" || status=$?
[ "$status" -eq 143 ] || { echo "tsan: the stopped capture ended with $status, not 143" >&2; cat "$scratch/log" >&2; exit 1; }
say "--capture stopped by SIGTERM"

if command -v ffmpeg >/dev/null; then
  run "--video .mkv, 197 to 198 s" 0 ./sablewind --video "$scratch/water.mkv" --fps 15 --from 197 --to 198
  [ -s "$scratch/water.mkv" ] || { echo "tsan: the video was not written" >&2; exit 1; }
else
  echo "tsan: ffmpeg is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

run "the pipeline's tests" 0 ./tests/test_program --gtest_filter='FramePipeline.*:FramePacker.*' --gtest_brief=1
grep -q '^\[  PASSED  \]' "$scratch/out" || { cat "$scratch/out" >&2; exit 1; }
! grep -q 'SKIPPED' "$scratch/out" || { echo "tsan: a pipeline test was skipped" >&2; cat "$scratch/out" >&2; exit 1; }
say "no ThreadSanitizer reports"
