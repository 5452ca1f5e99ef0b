#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the whole presentation under the
# address and undefined-behaviour sanitizers, the Windows build under Wine, the web build in headless
# Chromium, then the test programs through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
bash scripts/sanitize.sh
bash scripts/test-windows.sh
bash scripts/test-web.sh
cd build
ctest --output-on-failure -j2 --timeout 1200
