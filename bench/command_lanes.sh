#!/usr/bin/env bash
# An unrelated command's answer time while 25 tools hang and during a flood of 500 calls
# from another window (bench/bench_command_lanes.cpp), on the Intel sample machine with
# instant tools: bench/command_lanes.sh [runs]. Goal: under 50 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
. bench/lib/instant-machines.sh
"$BUILD/bench_command_lanes" --bin="$instant_machines/intel-t2-mbp16/bin" --runs="${1:-15}"
