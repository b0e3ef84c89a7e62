#!/usr/bin/env bash
# `kelvra-cli report --json` (every fact command at once, whole process) on each sample
# machine with instant tools (the compiled stand-in): median and slowest of 15 runs.
# Goal: under 150 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
RUNS=${RUNS:-15}
. bench/lib/instant-machines.sh
cli=$(realpath "$BUILD/kelvra-cli")
for machine in intel-t2-mbp16 apple-silicon-mba old-intel-mbp broken-machine; do
  bin=$instant_machines/$machine/bin
  resources=$(mktemp -d)
  times=()
  for _ in $(seq "$RUNS"); do
    start=$(date +%s%N)
    PATH="$bin:/usr/bin:/bin" KELVRA_TOOL_DIR="$bin" KELVRA_RESOURCE_DIR="$resources" \
      "$cli" report --json >/dev/null 2>&1
    times+=($(( ($(date +%s%N) - start) / 1000 )))
  done
  rm -rf "$resources"
  printf '%s\n' "${times[@]}" | sort -n | awk -v m="$machine" -v n="$RUNS" '
    { t[NR] = $1 } END { printf "kelvra-cli report %-18s median %6.1f ms  max %6.1f ms  (%d runs, goal < 150 ms)\n", m, t[int((n + 1) / 2)] / 1000, t[n] / 1000, n }'
done
