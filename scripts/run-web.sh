#!/usr/bin/env bash
# Builds the web version (scripts/build-web.sh) and serves build-web/ on 127.0.0.1 until
# interrupted. Open the printed address in a browser.
#
#   bash scripts/run-web.sh [PORT]     # default port 8080
set -euo pipefail
cd "$(dirname "$0")/.."
PORT=${1:-8080}
OUT=${SABLEWIND_WEB_BUILD:-$PWD/build-web}
bash scripts/build-web.sh
echo "run-web: serving $OUT at http://127.0.0.1:$PORT/ (Ctrl-C stops)" >&2
cd "$OUT"
exec python3 -m http.server "$PORT" --bind 127.0.0.1
