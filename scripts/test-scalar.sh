#!/usr/bin/env bash
# Builds the portable scalar kernels alone (-DSABLEWIND_SCALAR=ON, as a build for a processor
# without SSE2 would have them) in build-scalar/ and runs the tests of the kernels' folders.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-scalar -DCMAKE_BUILD_TYPE=Release -DSABLEWIND_SCALAR=ON -DSABLEWIND_ASSETS=OFF \
  -DSABLEWIND_BENCH=OFF >/dev/null
cmake --build build-scalar -j2 --target test_image test_core test_demo
build-scalar/tests/test_image
build-scalar/tests/test_core
build-scalar/tests/test_demo --gtest_filter='Enlargement*'
