#!/usr/bin/env bash
# Timeline of one start of the real station (Xvfb, WebKitWebDriver, Intel sample machine,
# instant tools), in ms since process start: web processes, the main page's load and marks,
# the log's first lines and the first wave's last answer. Needs a built tree (make build).
#   bench/e2e_startup_timeline.sh
set -euo pipefail
. "$(dirname "$0")/lib/e2e-bench.sh"
run_e2e_bench e2e_startup_timeline --instant startup-timeline.js
