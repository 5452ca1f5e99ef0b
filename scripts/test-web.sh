#!/usr/bin/env bash
# Builds the web version and the Linux program, then runs the page tests (tests/web) in
# Debian's headless Chromium, in its Firefox ESR and in WebKitGTK (MiniBrowser under Xvfb through
# WebKitWebDriver), and the phone tests in Chromium with a phone's emulation. puppeteer-core and
# selenium-webdriver come from the npm registry (installed into the web build's cache folder,
# pointed at Debian's browsers: no browser download). SABLEWIND_BROWSERS="chromium" runs the page
# tests in one of them; the phone tests run with chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT=${SABLEWIND_WEB_BUILD:-$ROOT/build-web}
LINUX_BUILD=${SABLEWIND_LINUX_BUILD:-$ROOT/build}
say() { echo "test-web: $*" >&2; }
. "$ROOT/scripts/lib/packages.sh"  # install_packages
. "$ROOT/scripts/lib/skipped_tests.sh"  # run_checking_skips

install_packages chromium firefox-esr webkit2gtk-driver xvfb
# Node and npm: Debian's packages unless the machine has them already (a nodejs that carries
# its own npm conflicts with Debian's npm package).
command -v node >/dev/null && command -v npm >/dev/null || install_packages nodejs npm
bash "$ROOT/scripts/build-web.sh" --tests
say "building the Linux program in $LINUX_BUILD (reference digests)"
cmake -S "$ROOT" -B "$LINUX_BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$LINUX_BUILD" -j2 --target sablewind >/dev/null

NODE_DIR=$OUT/deps/node
# The versions the lock file names, installed again only when it changes.
if ! cmp -s "$ROOT/tests/web/package-lock.json" "$NODE_DIR/package-lock.json" || [ ! -d "$NODE_DIR/node_modules" ]; then
  say "installing the test's Node packages"
  rm -rf "$NODE_DIR" && mkdir -p "$NODE_DIR"
  cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$NODE_DIR/"
  (cd "$NODE_DIR" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >npm.log 2>&1) || {
    cat "$NODE_DIR/npm.log" >&2; exit 1; }
fi
export NODE_PATH=$NODE_DIR/node_modules
export SABLEWIND_WEB_BUILD=$OUT SABLEWIND_LINUX_BUILD=$LINUX_BUILD
# ES modules do not read NODE_PATH: the test folder gets a link to the installed packages.
ln -sfn "$NODE_DIR/node_modules" "$ROOT/tests/web/node_modules"
# The kernels' tests in wasm through ctest (the web test preset, under Node), which reports a
# GoogleTest skip as a skip; then the page tests, whose runner counts skips and todos. Under CI
# (CI=true) either kind of skip fails the stage.
run_checking_skips "the kernels' tests in wasm" ctest --preset web --test-dir "$OUT/cmake"
browsers=${SABLEWIND_BROWSERS:-chromium firefox webkit}
for browser in $browsers; do
  say "page tests in $browser"
  SABLEWIND_BROWSER=$browser run_checking_skips "the page tests in $browser" \
    node --test --test-reporter=spec "$ROOT/tests/web/page.test.mjs"
done
if [[ " $browsers " == *" chromium "* ]]; then
  say "phone tests in chromium"
  run_checking_skips "the phone tests in chromium" node --test --test-reporter=spec "$ROOT/tests/web/phone.test.mjs"
fi
