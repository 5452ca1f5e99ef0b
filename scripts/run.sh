#!/usr/bin/env bash
# Installs what is needed, builds, and runs the presentation from its run folder.
# Extra arguments go to the presentation (for example --window).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build
exec ./sablewind "$@"
