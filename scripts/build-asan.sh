#!/usr/bin/env bash
# The unit tests and kelvra-cli built with AddressSanitizer and UndefinedBehaviorSanitizer
# into $BUILD_ASAN (default build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_ASAN=${BUILD_ASAN:-build-asan}
JOBS=${JOBS:-$(nproc)}
bash scripts/lib/cmake-configure.sh "$BUILD_ASAN" -DCMAKE_BUILD_TYPE=Debug -DKELVRA_SANITIZE=ON \
  -DKELVRA_BUILD_SHELL=OFF -DKELVRA_BUILD_BENCH=OFF
cmake --build "$BUILD_ASAN" -j"$JOBS" --target kelvra_tests kelvra-cli
