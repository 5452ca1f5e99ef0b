#!/usr/bin/env bash
# The frame cost of every scene in Debian's headless Chromium, beside bench_timeline's native
# sceneFrame rows: builds the web version with --bench, then times it in the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_WEB_BUILD:-$ROOT/build-web}
bash scripts/build-web.sh --bench
# The page tests' Node packages (puppeteer-core); test-web.sh installs them.
[ -d "$OUT/deps/node/node_modules" ] || { echo "bench-web: run scripts/test-web.sh once first" >&2; exit 1; }
# The browser is launched by tests/web/headless_chromium.mjs: its folder is where Node looks.
ln -sfn "$OUT/deps/node/node_modules" "$ROOT/tests/web/node_modules"
SABLEWIND_WEB_BUILD=$OUT node "$ROOT/bench/web/measure.mjs"
