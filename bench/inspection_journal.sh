#!/usr/bin/env bash
# Inspection journal benchmark of the real station (Xvfb, WebKitWebDriver, xdotool): a save from
# the page's call to the file renamed (reply after the rename; goal p99 under 5 ms) over SAVES
# saves (default 500), and key-down to the key's new colour painted in the keyboard test over 200
# presses while the main page saves every 20 ms (goal p95 under 16.7 ms). Needs a built tree.
#   bench/inspection_journal.sh [SAVES]
set -euo pipefail
. "$(dirname "$0")/lib/e2e-bench.sh"
run_e2e_bench inspection_journal --instant journal-bench.js "${1:-500}"
