#!/usr/bin/env bash
# Report benchmark of the real station (Xvfb, WebKitWebDriver, Intel sample machine with
# instant tools, the stand-in answering at once): press of "生成质检APP报告" to the
# report-code dialog, median of RUNS (default 5), with the snapshot's share (goal under 1.5 s);
# then the front end's bundle sizes (start-up JavaScript under 250 KB gzip, the symbol
# libraries in a chunk of their own). Needs a built tree (make build).
#   bench/e2e_report.sh [RUNS]
set -euo pipefail
. "$(dirname "$0")/lib/e2e-bench.sh"
run_e2e_bench e2e_report --instant report-bench.js "${1:-5}"
echo "== bundle sizes (web/dist)"
(cd web && node scripts/bundle-size.mjs)
