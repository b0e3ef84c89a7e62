#!/usr/bin/env bash
# The USB monitor's CPU use and period over 30 s, with the Intel sample machine's recorded
# system_profiler as an instant tool (the compiled stand-in): bench/usb_monitor.sh [seconds]
# Targets: cpu_percent under 2, period_min_s and period_max_s between 1.0 and 1.1.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
. bench/lib/instant-machines.sh
PATH="$instant_machines/intel-t2-mbp16/bin:$PATH" "$BUILD/bench_usb_monitor" --seconds="${1:-30}"
