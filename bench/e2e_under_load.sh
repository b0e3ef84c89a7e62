#!/usr/bin/env bash
# The whole end-to-end suite on a busy machine: one busy loop per processor core (two on the
# development machine) for as long as the runs take, and the suite RUNS times in a row
# (default 3). Goal: every run green. Prints each run's tests passed and wall time, then how
# many runs were green. Needs a built tree (make build).
#   bench/e2e_under_load.sh [RUNS]
# The loops are this script's own children: each ends by itself after LOAD_LIMIT_S (default
# 3 h) and the script ends them by their PIDs on every way out.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib/processes.sh
export BUILD=${BUILD:-build}
runs=${1:-3}
limit=${LOAD_LIMIT_S:-10800}
[ -x "$BUILD/kelvra" ] || { echo "e2e_under_load: $BUILD/kelvra is missing: run make build" >&2; exit 1; }

loops=()
end_loops() {
  for pid in "${loops[@]}"; do stop_process "$pid" 2; done
  loops=()
}
trap end_loops EXIT
trap 'exit 130' INT TERM
for _ in $(seq "$(nproc)"); do
  timeout "$limit" bash -c 'while :; do :; done' &
  loops+=($!)
done
echo "e2e_under_load: ${#loops[@]} busy loops (PIDs ${loops[*]}), $runs runs of the suite"

green=0
for run in $(seq "$runs"); do
  out=$(mktemp)
  started=$(date +%s)
  status=0
  bash scripts/tests.d/e2e.sh >"$out" 2>&1 || status=$?
  seconds=$(($(date +%s) - started))
  # The test runner's closing summary: "ℹ tests N", "ℹ pass N", "ℹ fail N".
  count() { grep -E "^ℹ $1 [0-9]+$" "$out" | tail -n 1 | awk '{print $3}'; }
  tests=$(count tests) pass=$(count pass) fail=$(count fail)
  echo "run $run: ${pass:-?} of ${tests:-?} tests passed, ${fail:-?} failed, ${seconds} s, load $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ "$status" = 0 ]; then
    green=$((green + 1))
  else
    grep -E "✖" "$out" | head -n 20 | sed 's/^/  /' || true
    kept="$(realpath -m "$BUILD")/e2e-under-load-run-$run.log"
    cp "$out" "$kept"
    echo "  the run's output: $kept"
  fi
  rm -f "$out"
done
end_loops
echo "e2e_under_load: $green of $runs runs green"
