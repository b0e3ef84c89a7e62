#!/usr/bin/env bash
# The unit tests and kelvra-cli built with AddressSanitizer and UndefinedBehaviorSanitizer
# into $BUILD_ASAN (default build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_ASAN=${BUILD_ASAN:-build-asan}
JOBS=${JOBS:-$(nproc)}
# Line tables (-g1) are all a sanitizer's report needs for the file and line of each frame;
# full debug information took a tenth of the build's time.
bash scripts/lib/cmake-configure.sh "$BUILD_ASAN" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DKELVRA_SANITIZE=ON -DKELVRA_BUILD_SHELL=OFF -DKELVRA_BUILD_BENCH=OFF
cmake --build "$BUILD_ASAN" -j"$JOBS" --target kelvra_tests kelvra-cli
