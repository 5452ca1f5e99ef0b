#!/usr/bin/env bash
# Cross-builds the big-endian (s390x) scalar program and its test programs
# (scripts/build-big-endian.sh --tests) and runs them under qemu-user: the test programs that
# need no display, then --digest over the first seconds of the timeline against the golden
# table (scripts/compare-golden.sh).
#
#   bash scripts/test-big-endian.sh                # seconds 0–11 of the timeline
#   bash scripts/test-big-endian.sh --seconds 40   # seconds 0–39
#   bash scripts/test-big-endian.sh --all          # the whole timeline (hours under qemu)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_BIG_ENDIAN_BUILD:-$ROOT/build-big-endian}
. "$ROOT/scripts/lib/cache.sh" # SABLEWIND_CACHE
LIBS=$SABLEWIND_CACHE/big-endian-libs/root
# The scalar program under emulation draws a second of frames in about ten seconds.
compare=(--seconds 12)
case "${1:-}" in
  --all) compare=(--all) ;;
  --seconds) compare=(--seconds "$2") ;;
  "") ;;
  *) echo "usage: $0 [--all | --seconds N]" >&2; exit 2 ;;
esac
bash scripts/build-big-endian.sh --tests
TRIPLE=s390x-linux-gnu
RUNNER="qemu-s390x -L /usr/$TRIPLE -E LD_LIBRARY_PATH=$LIBS/usr/lib/$TRIPLE:$LIBS/lib/$TRIPLE:$LIBS/usr/lib/$TRIPLE/pulseaudio"
# Left to the native build, each for its reason:
# - the shell's window and sound tests need a display and an audio device (label platform);
# - the golden digest test renders every frame of the timeline, which compare-golden samples;
# - the music generator's tests start the generator, which is not cross-built (the data comes
#   from the Linux build), and the music file's check that build's file, decoding all of it
#   once per test.
# The tests that start the presentation start it under the same emulator.
(cd "$OUT" && ctest --output-on-failure -j2 --timeout 900 -LE platform -E 'GoldenDigest\.|MusicGenerator\.|MusicFile\.')
bash scripts/compare-golden.sh "${compare[@]}" --runner "$RUNNER" "$OUT"
