#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the whole presentation under the
# address and undefined-behaviour sanitizers, every fuzz harness for 30 s with its saved
# reproducers replayed, two minutes of live play with seeks (memory must stay flat), the
# Windows build under Wine, the web build in headless Chromium, the release files (installed,
# moved, linked, unpacked, validated, and rebuilt from a second clone to the same bytes), the
# portable scalar program and the aarch64 program under qemu-user (each against the first
# seconds of the golden table), then
# the test programs through ctest.
#
#   bash scripts/test.sh          everything (what CI runs)
#   bash scripts/test.sh --quick  the native build and ctest only, for local work
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
[ "${1:-}" = "--quick" ] && quick=true
bash scripts/setup.sh
SABLEWIND_STRICT=ON bash scripts/build.sh
if ! $quick; then
  bash scripts/sanitize.sh
  bash scripts/fuzz.sh 30
  bash scripts/soak.sh 2
  bash scripts/test-windows.sh
  bash scripts/test-web.sh
  bash scripts/test-scalar.sh
  bash scripts/test-arm64.sh
  bash scripts/test-release.sh
fi
cd build
ctest --output-on-failure -j2 --timeout 1200
