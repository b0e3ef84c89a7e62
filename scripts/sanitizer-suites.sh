#!/usr/bin/env bash
# The suites that need builds of their own: the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (built here into $BUILD_ASAN), then deterministic fuzzing (which
# builds its targets with clang). scripts/run-tests.sh runs them after the other suites. The
# builds and the fuzzing run at the lowest CPU priority, so a developer's machine stays usable;
# the tests keep the normal one, as some of them measure how a server behaves over a second.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/suites.sh
BUILD_ASAN=${BUILD_ASAN:-build-asan}
JOBS=${JOBS:-$(nproc)}
# Deterministic fuzzing: every seed input, then this many generated inputs per target from a
# fixed seed; the same inputs on every run, so a submission never fails on chance.
FUZZ_RUNS=${FUZZ_RUNS:-5000}
trap 'report_suites "sanitizers and fuzzing"' EXIT

suite "C++ build with AddressSanitizer and UndefinedBehaviorSanitizer" nice -n 19 bash scripts/build-asan.sh
# The script checks (label "scripts") do not depend on the build: the plain build's run has them.
suite "C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer" \
  bash -c "cd '$BUILD_ASAN' && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j'$JOBS' -LE scripts"
suite "fuzzing (seed corpus + $FUZZ_RUNS inputs per target, fixed seed)" nice -n 19 bash scripts/fuzz.sh --runs "$FUZZ_RUNS" --seed 1
