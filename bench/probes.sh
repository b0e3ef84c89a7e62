#!/usr/bin/env bash
# The nine machine-probe commands at once on each sample machine (median of 9 runs),
# with the cost of one tool start and of reading the documents without tools.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
for machine in intel-t2-mbp16 apple-silicon-mba old-intel-mbp; do
  "$BUILD/bench_probes" --machine="$machine" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_filter="${BENCH_FILTER:-.}" 2>/dev/null
done
