#!/usr/bin/env bash
# Runs every test suite of the project; stops at the first failing one and prints how long
# each suite took (wall clock and CPU), so that the CI's budget can be watched.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
BUILD_ASAN=${BUILD_ASAN:-build-asan}
JOBS=${JOBS:-$(nproc)}
# Deterministic fuzzing: every seed input, then this many generated inputs per target from a
# fixed seed; the same inputs on every run, so a submission never fails on chance.
FUZZ_RUNS=${FUZZ_RUNS:-5000}

timings=()
# suite <name> <command...>: runs one suite and records its wall-clock and CPU seconds.
suite() {
  local name=$1 started cpu_before cpu_after
  shift
  echo "== $name"
  started=$(date +%s)
  cpu_before=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
  "$@"
  cpu_after=$(awk '{print $14+$15+$16+$17}' /proc/$$/stat)
  timings+=("$(printf '%-58s %5d s wall %6d s CPU' "$name" $(($(date +%s) - started)) $(((cpu_after - cpu_before) / $(getconf CLK_TCK))))")
}
report() {
  echo "== time per suite"
  printf '%s\n' "${timings[@]}"
}
trap report EXIT

suite "C++ unit and golden tests" bash -c "cd '$BUILD' && ctest --output-on-failure -j'$JOBS'"
# The script checks (label "scripts") do not depend on the build: they run once, above.
suite "C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer" \
  bash -c "cd '$BUILD_ASAN' && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j'$JOBS' -LE scripts"
suite "fuzzing (seed corpus + $FUZZ_RUNS inputs per target, fixed seed)" bash scripts/fuzz.sh --runs "$FUZZ_RUNS" --seed 1

for script in scripts/tests.d/*.sh; do
  [ -e "$script" ] || continue
  suite "$(basename "$script" .sh)" bash "$script"
done
