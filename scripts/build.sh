#!/usr/bin/env bash
# Configures and builds the Release tree in build/, the run folder (sablewind, data/, music), from
# the CMake preset release.
# SABLEWIND_STRICT=ON in the environment (the test command sets it) makes every warning in the
# engine and the presentation an error.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release -DSABLEWIND_STRICT="${SABLEWIND_STRICT:-OFF}" >/dev/null
cmake --build --preset release
