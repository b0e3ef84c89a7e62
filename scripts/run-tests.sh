#!/usr/bin/env bash
# Runs every test suite of the project; stops at the first failing one.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BUILD_ASAN=${BUILD_ASAN:-build-asan}
JOBS=${JOBS:-$(nproc)}

echo "== C++ unit and golden tests"
(cd "$BUILD" && ctest --output-on-failure -j"$JOBS")

echo "== C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer"
(cd "$BUILD_ASAN" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$JOBS")

echo "== fuzzing (30 s per target on its seed corpus)"
bash scripts/fuzz.sh 30

for suite in scripts/tests.d/*.sh; do
  [ -e "$suite" ] || continue
  echo "== $(basename "$suite" .sh)"
  bash "$suite"
done
