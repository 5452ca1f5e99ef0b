#!/usr/bin/env bash
# Configures and builds the Release tree in build/ (the run folder: sablewind, data/, music).
# SABLEWIND_STRICT=ON in the environment (the test command sets it) makes every warning in the
# engine and the presentation an error.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSABLEWIND_STRICT="${SABLEWIND_STRICT:-OFF}" >/dev/null
cmake --build build -j2
