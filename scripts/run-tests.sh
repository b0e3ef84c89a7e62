#!/usr/bin/env bash
# Runs every test suite of the project (after `make build`) and prints how long each took
# (wall clock and CPU), so that the CI's budget can be watched.
# The sanitizer build and tests and the fuzzing (scripts/sanitizer-suites.sh) run alongside
# the others, their builds at the lowest CPU priority: the end-to-end tests spend most of their
# time waiting on windows, and those suites take up the idle cores. Their output is
# kept in $BUILD/sanitizer-suites.log and shown once they end. The first failing suite of the
# others ends the run and the sanitizer suites with it; the run fails when either fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/suites.sh
. scripts/lib/side_lane.sh
BUILD=${BUILD:-build}
JOBS=${JOBS:-$(nproc)}
# The sanitizer suites' bound: they take about 20 minutes beside the others on two cores.
SANITIZER_SUITES_LIMIT_S=${SANITIZER_SUITES_LIMIT_S:-3600}

trap 'stop_side_lane; report_suites' EXIT
trap 'exit 130' INT TERM
start_side_lane "$SANITIZER_SUITES_LIMIT_S" "$BUILD/sanitizer-suites.log" bash scripts/sanitizer-suites.sh
echo "== started alongside: the sanitizer build and tests, and fuzzing (output: $BUILD/sanitizer-suites.log)"

suite "C++ unit and golden tests" bash -c "cd '$BUILD' && ctest --output-on-failure -j'$JOBS'"
for script in scripts/tests.d/*.sh; do
  [ -e "$script" ] || continue
  suite "$(basename "$script" .sh)" bash "$script"
done

echo "== waiting for the sanitizer build and tests, and fuzzing"
finish_side_lane
