#!/usr/bin/env bash
# Runs every test suite of the project (after `make build`) and prints how long each took
# (wall clock and CPU), so that the CI's budget can be watched.
# The sanitizer build and tests and the fuzzing (scripts/sanitizer-suites.sh) run last, once the
# end-to-end tests are over: beside them, the extra load let a USB page pass before the harness
# read it. Their output is kept in $BUILD/sanitizer-suites.log and shown once they end.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/suites.sh
. scripts/lib/side_lane.sh
BUILD=${BUILD:-build}
JOBS=${JOBS:-$(nproc)}
# The sanitizer suites' bound: they take about 15 minutes on two cores.
SANITIZER_SUITES_LIMIT_S=${SANITIZER_SUITES_LIMIT_S:-3600}

trap 'stop_side_lane; report_suites' EXIT
trap 'exit 130' INT TERM
suite "C++ unit and golden tests" bash -c "cd '$BUILD' && ctest --output-on-failure -j'$JOBS'"
for script in scripts/tests.d/*.sh; do
  [ -e "$script" ] || continue
  suite "$(basename "$script" .sh)" bash "$script"
done

echo "== the sanitizer build and tests, and fuzzing (output: $BUILD/sanitizer-suites.log)"
start_side_lane "$SANITIZER_SUITES_LIMIT_S" "$BUILD/sanitizer-suites.log" bash scripts/sanitizer-suites.sh
finish_side_lane
