#!/usr/bin/env bash
# Runs the committed benchmarks against the release build: scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/make_usb_document.py "$work/usb.xml"
echo "== foundation: profiler document decoding, dispatch + encode"
"$BUILD/bench_foundation" --document="$work/usb.xml" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
python3 bench/plistlib_throughput.py "$work/usb.xml" 10
"$BUILD/bench_foundation" --peak-memory="$work/usb.xml"
for extra in bench/*.sh; do
  [ -e "$extra" ] || continue
  echo "== $(basename "$extra" .sh)"
  BUILD=$BUILD bash "$extra"
done
