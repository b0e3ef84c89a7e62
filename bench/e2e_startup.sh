#!/usr/bin/env bash
# Start-up benchmark of the real station (Xvfb, WebKitWebDriver, Intel sample machine):
# process start to the main window's first wave of commands all answered (goal under 1.2 s) and
# to the information panel complete with the item list shown (goal under 2.0 s), medians of
# RUNS (default 5), and the PSS of all the station's processes one minute after
# start (goal under 250 MiB). Needs a built tree (make build).
#   bench/e2e_startup.sh [RUNS]
set -euo pipefail
. "$(dirname "$0")/lib/e2e-bench.sh"
run_e2e_bench e2e_startup --instant startup-bench.js "${1:-5}"
