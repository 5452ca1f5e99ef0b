#!/usr/bin/env bash
# Installs what is needed, checks the formatting and that no include runs upward, builds, runs
# the test programs through ctest (the fastest feedback first), then every other stage: the live
# cases on X (the seek keys, Alt+Enter), picture against sound measured from outside at two
# output latencies, the whole presentation under the address and undefined-behaviour sanitizers,
# the offline frame path under ThreadSanitizer, every fuzz harness for 30 s with its saved
# reproducers replayed, two minutes of live play with seeks (memory must stay flat), the Windows
# build under Wine, the web build in headless Chromium, Firefox and WebKit (and phone tests in
# Chromium), the release files (installed, moved, linked, unpacked, validated, and rebuilt from a
# second clone to the same bytes), the portable scalar program, the aarch64 and the big-endian
# s390x programs under qemu-user (each against the first seconds of the golden table), and the
# live program on a headless Wayland compositor.
#
#   bash scripts/test.sh          everything (what CI runs)
#   bash scripts/test.sh --quick  the native build and ctest only, for local work
#
# Which tests each build runs is chosen by label in CMakePresets.json (tests/test_needs.cmake
# says what the labels mean). Under CI (CI=true) a skipped test fails the stage that ran it.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
[ "${1:-}" = "--quick" ] && quick=true
say() { echo "test: $*" >&2; }
. scripts/lib/skipped_tests.sh  # run_checking_skips
# Each stage says how long it took, so the CI log shows where the time goes.
stage() {
  local started=$SECONDS
  "$@"
  echo "test: '$*' took $((SECONDS - started)) s"
}
stage bash scripts/setup.sh
# The tree's own rules first, in seconds: the layout of .clang-format, and no include upward.
stage bash scripts/check-format.sh
stage bash scripts/check-layout.sh
SABLEWIND_STRICT=ON stage bash scripts/build.sh
stage run_checking_skips "ctest" ctest --preset release
if ! $quick; then
  stage bash scripts/test-live.sh
  stage bash scripts/test-sync.sh
  stage bash scripts/sanitize.sh
  stage bash scripts/tsan.sh
  stage bash scripts/fuzz.sh 30
  stage bash scripts/soak.sh 2
  stage bash scripts/test-windows.sh
  stage bash scripts/test-web.sh
  stage bash scripts/test-release.sh
  stage bash scripts/test-scalar.sh
  stage bash scripts/test-arm64.sh
  stage bash scripts/test-big-endian.sh
  stage bash scripts/test-wayland.sh
fi
