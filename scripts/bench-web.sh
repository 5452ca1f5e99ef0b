#!/usr/bin/env bash
# The frame cost of every scene in Debian's headless Chromium, Firefox ESR and WebKitGTK, beside
# bench_timeline's native sceneFrame rows: builds the web version with --bench, then times it in
# each browser. SABLEWIND_BROWSERS="webkit" times one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_WEB_BUILD:-$ROOT/build-web}
bash scripts/build-web.sh --bench
# The page tests' Node packages (puppeteer-core, selenium-webdriver); test-web.sh installs them.
[ -d "$OUT/deps/node/node_modules" ] || { echo "bench-web: run scripts/test-web.sh once first" >&2; exit 1; }
# The browser is launched by tests/web/headless_chromium.mjs: its folder is where Node looks.
ln -sfn "$OUT/deps/node/node_modules" "$ROOT/tests/web/node_modules"
for browser in ${SABLEWIND_BROWSERS:-chromium firefox webkit}; do
  SABLEWIND_WEB_BUILD=$OUT SABLEWIND_BROWSER=$browser node "$ROOT/bench/web/measure.mjs"
done
