#!/usr/bin/env bash
# The nine machine-probe commands at once on each sample machine (median of 9 runs), with
# instant tools (the compiled stand-in), and where the time goes: one tool start, a bare
# process start, reading the documents without tools. STUB=script measures with the
# sample machines' script stand-in instead.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
machines=$PWD/samples/machines
if [ "${STUB:-compiled}" != script ]; then
  . bench/lib/instant-machines.sh
  machines=$instant_machines
fi
for machine in intel-t2-mbp16 apple-silicon-mba old-intel-mbp; do
  "$BUILD/bench_probes" --machine="$machine" --machines-dir="$machines" --benchmark_repetitions=9 \
    --benchmark_report_aggregates_only=true --benchmark_filter="${BENCH_FILTER:-.}" 2>/dev/null
done
