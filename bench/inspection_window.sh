#!/usr/bin/env bash
# Inspection window benchmark of the real station (Xvfb, WebKitWebDriver, xdotool): opening the
# window to the first test page painted (median of RUNS, default 5; goal under 800 ms), key-down
# to the key's new colour painted over 200 presses (goal p95 under 16.7 ms), PSS with the main
# and the inspection window open (goal under 320 MiB). Needs a built tree (make build).
#   bench/inspection_window.sh [RUNS]
set -euo pipefail
. "$(dirname "$0")/lib/e2e-bench.sh"
run_e2e_bench inspection_window --instant inspection-bench.js "${1:-5}"
